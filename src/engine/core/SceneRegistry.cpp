/*
 * Keeps scene names and their builders in one list, searched from the front. Find returns a
 * pointer into that list, so it must not be kept across an Add of a new name, which may move the
 * entries.
 */
#include "engine/core/SceneRegistry.h"

#include <utility>
#include <vector>

namespace engine {
namespace {
std::vector<std::pair<std::string, SceneRegistry::Builder>>& Entries() {
    static std::vector<std::pair<std::string, SceneRegistry::Builder>> entries;
    return entries;
}
}  // namespace

void SceneRegistry::Add(const std::string& name, Builder builder) {
    for (auto& [n, b] : Entries()) {
        if (n == name) {
            // Replacing in place keeps the entry's position, so FirstScene and the order of Names
            // do not change.
            b = std::move(builder);
            return;
        }
    }
    Entries().emplace_back(name, std::move(builder));
}

const SceneRegistry::Builder* SceneRegistry::Find(const std::string& name) {
    for (auto& [n, b] : Entries())
        if (n == name) return &b;
    return nullptr;
}

const std::string& SceneRegistry::FirstScene() {
    static const std::string none;
    return Entries().empty() ? none : Entries().front().first;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (auto& [n, b] : Entries()) names.push_back(n);
    return names;
}

}  // namespace engine
