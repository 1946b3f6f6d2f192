#pragma once
#include <functional>
#include <string_view>

namespace engine {

// Lookups by name or path that find nothing (World::Find, Transform::Find), told to one
// installed observer. A miss is no error in itself, since code may ask whether an object
// is there; the scene checks install an observer to catch a behaviour that looks for an
// object its scene lacks.
class LookupObserver {
public:
    // `from` is the object whose children were searched, empty for a search of the
    // whole world; `path` is the name or path that was looked for.
    using Observer = std::function<void(std::string_view from, std::string_view path)>;

    // One at a time; an empty observer removes it.
    static void Install(Observer observer);
    static void Miss(std::string_view from, std::string_view path);
};

}  // namespace engine
