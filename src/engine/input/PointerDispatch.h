#pragma once
#include "engine/platform/InputEvent.h"

namespace engine {

// Where the primary pointer's events go once Input has them. Input knows nothing of what
// sits above it: the UI installs a finder for its current event system, and without one
// only Input sees the pointer.
class PointerDispatch {
public:
    using Finder = PointerDispatch* (*)();

    virtual ~PointerDispatch() = default;
    // The primary pointer's event of this moment (down, move, up).
    virtual void ProcessPointer(const InputEvent& event) = 0;
    // The pointer is gone without a release (the app lost the focus).
    virtual void CancelPointer() = 0;

    static void Install(Finder finder) { finder_ = finder; }
    // The dispatch of this moment, or nullptr.
    static PointerDispatch* current() { return finder_ ? finder_() : nullptr; }

private:
    static inline Finder finder_ = nullptr;
};

}  // namespace engine
