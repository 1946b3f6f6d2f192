#pragma once
#include <vector>

namespace engine {

// The reset point of the state that outlives scenes: static fields such as the run's
// choices, the stored switches read once, and the instance fields of managers that
// survive scene loads. A class with such fields names, in one static member, the
// function that puts every one of them back to its start value:
//
//   static inline const engine::RunState runState{&ResetRunState};
//
// The member registers that function during static initialisation, so the class joins
// by itself. A run of the game never resets (its statics live as long as the process);
// the test world resets all of them when it starts and when it ends, so that each test
// runs as a fresh start of the app would.
class RunState {
public:
    using Reset = void (*)();

    explicit RunState(Reset reset);
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    // Every registered reset, in the order the classes registered.
    static void ResetAll();

private:
    static std::vector<Reset>& Resets();
};

}  // namespace engine
