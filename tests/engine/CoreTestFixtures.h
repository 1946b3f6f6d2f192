#pragma once
// Small behaviours and a one-scene fixture for the engine core's tests.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "engine/testing/World.h"

namespace coretest {

using namespace engine;

// Records every callback it gets as "<tag>:<callback>".
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>& journal, std::string tag) : journal_(&journal), tag_(std::move(tag)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }
    std::vector<std::string>* journal_;
    std::string tag_;
};

// Counts in a list how often each operation ran, for messages and invokes.
class Counter : public Behaviour {
public:
    Counter() {
        Answer("Ping", &Counter::Ping);
        Answer("Add", &Counter::Add);
        Answer("Name", &Counter::Name);
    }
    void Ping() { ++pings; }
    void Add(int n) { total += n; }
    void Name(const std::string& s) { names.push_back(s); }
    int pings = 0;
    int total = 0;
    std::vector<std::string> names;
};

// Entries of `journal` that end with `suffix`, in order.
inline std::vector<std::string> Only(const std::vector<std::string>& journal, const std::string& suffix) {
    std::vector<std::string> out;
    for (auto& e : journal)
        if (e.size() >= suffix.size() && e.compare(e.size() - suffix.size(), suffix.size(), suffix) == 0) out.push_back(e);
    return out;
}

}  // namespace coretest
