#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

// Every behaviour's timed sequences (routines) and delayed calls (invokes). The frame
// loop that owns it calls Resume at the points of the frame where waits end, and
// measures the waits on its own scaled clock. A wait set at one point is never ended at
// that same point, so a routine that waits for the next fixed step really waits for it.
class Scheduler {
public:
    // The points of the frame at which suspended routines resume.
    enum class Point {
        FixedStep,    // after each fixed step's FixedUpdate: WaitFixedStep
        AfterUpdate,  // NextFrame, and WaitSeconds that have run out
        EndOfFrame,   // after drawing: WaitEndOfFrame
    };

    // `clock` is the frame loop's scaled time in seconds, read at every call.
    explicit Scheduler(const double& clock) : clock_(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine's first step at once. Refused with a warning when the owner is
    // inactive or destroyed.
    void StartRoutine(Behaviour& owner, std::string name, Routine routine);
    // Stops the owner's routines of that name, or all of them.
    void StopRoutines(const Behaviour& owner, std::string_view name, bool all);
    bool HasRoutine(const Behaviour& owner, std::string_view name) const;

    // Calls the owner's operation `name` after `delay` seconds, then every `rate` seconds
    // when `rate` is positive. Ignored on an inactive owner.
    void AddInvoke(Behaviour& owner, std::string name, float delay, float rate);
    void CancelInvokes(const Behaviour& owner, std::string_view name, bool all);
    bool HasInvoke(const Behaviour& owner, std::string_view name) const;

    // A deactivated owner's routines and invokes end with it.
    void StopAll(const Behaviour& owner);

    // Whether a wait that ends at clock time `due` is over at `now`. Within a microsecond
    // counts, so that waits adding up to whole frames are not pushed a frame late by
    // rounding.
    static bool Reached(double now, double due) { return now + 1e-6 >= due; }

    // Resumes every routine whose wait ends at `point`.
    void Resume(Point point);
    // Runs the invokes that are due. Invokes added by these calls wait for a later frame.
    void RunDueInvokes();
    // Frees finished routines and spent invokes; once a frame, at its end.
    void RemoveFinished();

private:
    struct RoutineEntry {
        Ref<Behaviour> owner;
        std::string name;
        Routine::Handle handle;
        WaitKind wait = WaitKind::None;
        double until = 0;       // a WaitSeconds ends at this clock time
        uint64_t waitPass = 0;  // the resume pass that set the wait
        int64_t waitFrame = 0;  // the frame that set the wait
        bool dead = false;
    };
    struct InvokeEntry {
        Ref<Behaviour> owner;
        std::string name;
        double due = 0;
        float rate = -1;  // negative: once
        int64_t frameAdded = 0;
        bool dead = false;
    };

    // Runs the routine to its next wait or its end and files what it now waits for.
    void Step(RoutineEntry& entry);
    bool EndsAt(const RoutineEntry& entry, Point point) const;

    const double& clock_;
    uint64_t pass_ = 0;  // bumps at every resume pass
    // Entries stay where they are while a step starts more routines: the list may grow.
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<InvokeEntry> invokes_;
};

}  // namespace engine
