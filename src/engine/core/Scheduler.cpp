/*
 * Runs routines and delayed calls against a clock owned by the frame loop. A routine is stepped
 * once when started, then Resume steps it again whenever its recorded wait ends at the given
 * point; RunDueInvokes does the like for calls by name. Stopping or finishing only marks an entry
 * dead, and RemoveFinished later frees it, so the lists never shrink while they are being walked.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// A coroutine handle does not free its frame by itself, so routines still in the list are
// destroyed by hand.
Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
}

// ---- routines -----------------------------------------------------------------------

void Scheduler::StartRoutine(Behaviour& owner, std::string name, Routine routine) {
    if (!owner.owner_->activeInHierarchy() || owner.destroyed_) {
        Log::Warning("Routine '" + name + "' couldn't be started because '" + owner.owner_->name + "' is inactive");
        return;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->owner = Ref<Behaviour>(owner);
    entry->name = std::move(name);
    entry->handle = routine.Release();
    if (!entry->handle) return;
    RoutineEntry& e = *entry;
    // Filed before the first step, so that code run by that step can already find or stop this
    // routine by name.
    routines_.push_back(std::move(entry));
    Step(e);
}

void Scheduler::Step(RoutineEntry& e) {
    e.handle.resume();
    // The routine may have been stopped during its own step, in which case its new wait is not
    // recorded.
    if (e.dead || e.handle.done()) {
        e.dead = true;
        return;
    }
    const Routine::promise_type& promise = e.handle.promise();
    e.wait = promise.wait;
    // Other kinds of wait may leave an old value in seconds; that is harmless because EndsAt reads
    // until for WaitKind::Seconds alone.
    e.until = clock_ + promise.seconds;
    e.waitPass = pass_;
    e.waitFrame = Time::frameCount;
}

bool Scheduler::EndsAt(const RoutineEntry& e, Point point) const {
    switch (point) {
        case Point::FixedStep:
            return e.wait == WaitKind::FixedStep;
        case Point::AfterUpdate:
            // Set this frame: it waits for the next one, whatever its kind.
            if (e.waitFrame >= Time::frameCount) return false;
            return e.wait == WaitKind::NextFrame || (e.wait == WaitKind::Seconds && Reached(clock_, e.until));
        case Point::EndOfFrame:
            return e.wait == WaitKind::EndOfFrame;
    }
    return false;
}

void Scheduler::Resume(Point point) {
    ++pass_;
    // Index loop: a step may start new routines, which append (and wait for a later pass).
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.dead) continue;
        if (!e.owner || e.owner->gameObject().isDestroyed()) {
            e.dead = true;
            continue;
        }
        // A wait set during pass 7 carries waitPass 7 and can end in pass 8 at the earliest, even
        // if the loop has yet to reach its entry.
        if (e.waitPass < pass_ && EndsAt(e, point)) Step(e);
    }
}

void Scheduler::StopRoutines(const Behaviour& owner, std::string_view name, bool all) {
    // Marking is enough even when a routine stops itself: its frame is still running and could not
    // be destroyed here.
    for (auto& e : routines_)
        if (!e->dead && e->owner.Get() == &owner && (all || e->name == name)) e->dead = true;
}

bool Scheduler::HasRoutine(const Behaviour& owner, std::string_view name) const {
    for (auto& e : routines_)
        if (!e->dead && e->owner.Get() == &owner && e->name == name) return true;
    return false;
}

// ---- invokes ------------------------------------------------------------------------

void Scheduler::AddInvoke(Behaviour& owner, std::string name, float delay, float rate) {
    if (!owner.owner_->activeInHierarchy()) return;
    invokes_.push_back({Ref<Behaviour>(owner), std::move(name), clock_ + delay, rate > 0 ? rate : -1,
                        Time::frameCount, false});
}

void Scheduler::CancelInvokes(const Behaviour& owner, std::string_view name, bool all) {
    for (auto& e : invokes_)
        if (!e.dead && e.owner.Get() == &owner && (all || e.name == name)) e.dead = true;
}

bool Scheduler::HasInvoke(const Behaviour& owner, std::string_view name) const {
    for (auto& e : invokes_)
        if (!e.dead && e.owner.Get() == &owner && e.name == name) return true;
    return false;
}

void Scheduler::RunDueInvokes() {
    const size_t count = invokes_.size();
    for (size_t i = 0; i < count; ++i) {
        InvokeEntry& e = invokes_[i];
        if (e.dead) continue;
        Behaviour* b = e.owner.Get();
        if (!b) {
            e.dead = true;
            continue;
        }
        // An invoke with zero delay still waits for the frame after the one that added it.
        if (e.frameAdded >= Time::frameCount || !Reached(clock_, e.due)) continue;
        if (e.rate > 0) {
            // Counting from the due time, not the clock, keeps the rhythm: due at 1.0 with rate
            // 0.5 and run at 1.02, it is next due at 1.5. A long frame still makes one call per
            // pass.
            e.due += e.rate;
        } else {
            e.dead = true;
        }
        // The call may grow the vector: keep the name out of it. A spent entry gives its own.
        std::string name = e.dead ? std::move(e.name) : e.name;
        b->ReceiveMessage(name);
    }
}

// ---- both ---------------------------------------------------------------------------

void Scheduler::StopAll(const Behaviour& owner) {
    StopRoutines(owner, {}, true);
    CancelInvokes(owner, {}, true);
}

void Scheduler::RemoveFinished() {
    for (auto& e : routines_)
        if (e->dead && e->handle) {
            // A finished routine rests at its final suspend point, so its frame still exists; a
            // stopped one is destroyed at its last wait, which also destroys its locals.
            e->handle.destroy();
            e->handle = {};
        }
    std::erase_if(routines_, [](auto& e) { return e->dead; });
    std::erase_if(invokes_, [](const InvokeEntry& e) { return e.dead; });
}

}  // namespace engine
