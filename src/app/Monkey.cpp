/*
 * Plays the game with random input and watches it for faults. Each rendered frame first checks
 * whether the game still offers a button to touch, then either lets the bot play or feeds the
 * events of the current planned move that have fallen due. A move is planned whole, as events
 * timed from its start, and the next is planned once it has been fed and a pause has passed. After
 * too long in one scene the random moves give way to an orderly search for a way out. The first
 * fault, be it a logged error, blocked input or a failed search, is kept and ends the run.
 */
#include "Monkey.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "AutoplayScript.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/salon/TattooSalonGameplay.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
// GCC announces AddressSanitizer with a macro, Clang through __has_feature; both cases end in this
// one name, which the code below tests.
#define SALON_MONKEY_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define SALON_MONKEY_SANITIZED 1
#endif
#endif

using namespace engine;

namespace {

// What a crash or a sanitizer report adds to its own output, written without the heap.
char crashNote[128];

// May run inside a signal handler, so it calls just write and strlen on a buffer filled
// beforehand.
void WriteCrashNote() {
    const ssize_t ignored = write(STDERR_FILENO, crashNote, std::strlen(crashNote));
    (void)ignored;
}

#ifndef SALON_MONKEY_SANITIZED
// Restoring the default action before raising the signal again lets the process still die of that
// signal, so whoever started it sees a crash and not a normal exit.
void OnCrashSignal(int signal) {
    WriteCrashNote();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

int frame = 0;

// Formatted ahead of time on each frame, because formatting is not allowed in a signal handler.
// snprintf cuts a long note short but still ends it with a zero.
void UpdateCrashNote(uint32_t seed) {
    std::snprintf(crashNote, sizeof crashNote, "Monkey: FAULT at frame %d (seed %u): the game crashed\n", frame, seed);
}

// The back key on the home screen leaves the game, which would end the run.
constexpr const char* kBackLeavesTheGame = "HomeScene";

// "Canvas/Panel/Button": how the search for the way out tells buttons apart.
std::string PathOf(const SceneObject& obj) {
    std::string path = obj.name;
    for (const Transform* t = obj.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

// The root counts as under itself, and a null object is under nothing.
bool IsUnder(const SceneObject* obj, const SceneObject& root) {
    for (const Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &root) return true;
    return false;
}

}  // namespace

// The seed fixes the sequence of random numbers, but moves are played against frame time, so two
// runs with one seed can still drift apart if their frames take different times.
Monkey::Monkey(InputSystem& input, std::vector<AutoplayBot::Step> script, uint32_t seed, int frames)
    : input_(input), seed_(seed), framesPlanned_(frames), random_(seed),
      bot_(input, std::move(script), AutoplayDismissals()) {
    bot_.bQuitWhenDone = false;
    fault_.clear();
    frame = 0;
    UpdateCrashNote(seed_);
#ifdef SALON_MONKEY_SANITIZED
    // The sanitizer reports bad accesses through its own handlers; the callback adds the note
    // without replacing them.
    __sanitizer_set_death_callback(&WriteCrashNote);
#else
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, &OnCrashSignal);
#endif
    // The sink holds this object's pointer, so the destructor has to remove it. Fail prints to
    // stderr and not to the log, so it does not feed itself.
    logSink_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        if (level == LogLevel::Error) Fail("an error in the log: " + std::string(text));
    });
    move_.reserve(64);
    buttons_.reserve(64);
    Log::Info("Monkey: " + std::to_string(frames) + " frames, seed " + std::to_string(seed));
}

Monkey::~Monkey() {
    Log::RemoveSink(logSink_);
#ifdef SALON_MONKEY_SANITIZED
    __sanitizer_set_death_callback(nullptr);
#else
    for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, SIG_DFL);
#endif
    Report();
}

// Later faults are dropped, since they may just follow from the first.
void Monkey::Fail(const std::string& why) {
    if (!fault_.empty()) return;
    fault_ = "frame " + std::to_string(frame) + " (seed " + std::to_string(seed_) + "): " + why;
    std::fprintf(stderr, "Monkey: FAULT at %s\n", fault_.c_str());
    Application::Quit();
}

void Monkey::Report() const {
    std::string scenes, phases;
    for (auto& [name, times] : scenesReached_)
        scenes += (scenes.empty() ? "" : ", ") + name + " x" + std::to_string(times);
    for (int phase : salonPhases_) phases += (phases.empty() ? "" : ", ") + std::to_string(phase);
    std::fprintf(stderr,
                 "Monkey: %d of %d frames, seed %u\nMonkey: scenes reached: %s\nMonkey: salon phases: %s\n"
                 "Monkey: time scale at the end: %g\n",
                 frame, framesPlanned_, seed_, scenes.c_str(), phases.empty() ? "none" : phases.c_str(),
                 static_cast<double>(Time::timeScale));
    // The joined string is a temporary that lives until fprintf returns, so its c_str stays valid
    // for the call.
    std::fprintf(stderr, "Monkey: %s\n", fault_.empty() ? "0 reports" : ("1 report: " + fault_).c_str());
}

// What the search learned holds for one scene. Forgetting the last tap keeps the new scene's first
// screen from being recorded as a place inside the old one. The planned move is left alone, so a
// finger that is down still gets its release.
void Monkey::OnSceneLoaded() {
    ++scenesReached_[SceneManager::GetActiveSceneName()];
    sceneSeconds_ = 0;
    bot_.OnSceneLoaded();
    blockedSeconds_ = 0;
    tried_.clear();
    ledTo_.clear();
    lastTap_ = {};
    wayOutStage_ = 0;
}

void Monkey::OnRender() {
    ++frame;
    UpdateCrashNote(seed_);
    // Unscaled time, so a game that sets its time scale to zero is still played and still timed.
    const float dt = Time::unscaledDeltaTime;
    CheckStuck(dt);
    Play(dt);
}

void Monkey::CheckStuck(float dt) {
    sceneSeconds_ += dt;
    checkClock_ += dt;
    if (checkClock_ < 0.5f) return;
    // The check walks the whole object tree, so it waits for half a second to gather and then
    // counts all of it: with frames of 0.2 s it runs on the third, with a step of 0.6.
    const float step = checkClock_;
    checkClock_ = 0;
    // Sampled at these checks, so a phase shorter than the gap between two of them can be absent
    // from the report.
    if (SceneManager::GetActiveSceneName() == "TattooSalon") {
        std::vector<TattooSalonGameplay*> salon;
        Engine::Current().ForEachRoot([&](SceneObject& root) { root.GetComponentsInChildren(salon); });
        for (auto* s : salon) salonPhases_.insert(PhaseNumber(s->phase()));
    }
    // Input counts as blocked while no button a touch would reach is on screen; the
    // scenes that load by themselves get there well within the limit.
    ReachableButtons(buttons_);
    blockedSeconds_ = buttons_.empty() ? blockedSeconds_ + step : 0;
    if (blockedSeconds_ > kLongestBlock)
        Fail("input blocked for " + std::to_string(static_cast<int>(blockedSeconds_)) + " s in '" +
             SceneManager::GetActiveSceneName() + "'");
}

// With no event system the list is empty, which CheckStuck counts as blocked. The pointers are
// used at once and gathered afresh by each caller, as the objects may be gone later.
void Monkey::ReachableButtons(std::vector<SceneObject*>& out) const {
    out.clear();
    EventSystem* events = EventSystem::current();
    if (!events) return;
    std::vector<Button*> all;
    Engine::Current().ForEachRoot([&](SceneObject& root) { root.GetComponentsInChildren(all); });
    std::vector<RaycastResult> hits;
    for (Button* button : all) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        SceneObject& obj = button->gameObject();
        const Vector2 at = RectTransformUtility::ScreenPointOf(obj);
        if (!Screen::Contains(at)) continue;
        hits.clear();
        events->RaycastAll(at, hits);
        // The first hit decides: a label inside the button counts as the button, something else in
        // front of it does not.
        if (!hits.empty() && IsUnder(hits.front().gameObject.Get(), obj)) out.push_back(&obj);
    }
}

// With a 32-bit draw, the shift leaves 24 bits, which a float holds exactly. A draw of 0x80000000
// gives one half, so Uniform(1, 8) returns 4.5.
float Monkey::Uniform(float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(random_() >> 8) / static_cast<float>(1u << 24);
}

// From 0 to n - 1. For n of 1 or less it returns 0 without drawing, so there is no division by
// zero, but a caller with an empty list must check that first.
int Monkey::Below(int n) { return n <= 1 ? 0 : static_cast<int>(random_() % static_cast<uint32_t>(n)); }

Vector2 Monkey::RandomPoint() {
    return {Uniform(0, static_cast<float>(Screen::width)), Uniform(0, static_cast<float>(Screen::height))};
}

// Play stops at the first event not yet due, so events must end up in order of time.
void Monkey::Plan(float at, InputEventType type, Vector2 position, int pointer) {
    InputEvent e;
    e.type = type;
    e.position = position;
    e.pointerId = pointer;
    move_.push_back({at, e});
}

void Monkey::PlanTap(Vector2 at, float holdSeconds, int pointer) {
    Plan(0, InputEventType::PointerDown, at, pointer);
    Plan(holdSeconds, InputEventType::PointerUp, at, pointer);
}

void Monkey::PlanDrag(Vector2 from, Vector2 by, float seconds, int pointer) {
    Plan(0, InputEventType::PointerDown, from, pointer);
    // At least two moves, however quick the drag: 0.03 s would give one, and instead moves go out
    // at 0.015 and 0.03. The release is planned after the last move, at the same time and place.
    const int steps = std::max(2, static_cast<int>(seconds * 60));
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        Plan(seconds * k, InputEventType::PointerMove, from + by * k, pointer);
    }
    Plan(seconds, InputEventType::PointerUp, from + by, pointer);
}

bool Monkey::PlanBotMove() {
    botLeft_ = Uniform(1.f, 8.f);
    return true;
}

bool Monkey::PlanButtonTap() {
    ReachableButtons(buttons_);
    if (buttons_.empty()) return false;
    const SceneObject& button = *buttons_[static_cast<size_t>(Below(static_cast<int>(buttons_.size())))];
    PlanTap(RectTransformUtility::ScreenPointOf(button), Uniform(0.02f, 0.2f));
    return true;
}

// The screen's key holds one line per button, so its line breaks give the number of buttons to
// compare with those tried.
bool Monkey::HasUntried(const std::string& screen) const {
    const auto tried = tried_.find(screen);
    const auto buttons = static_cast<std::size_t>(std::count(screen.begin(), screen.end(), '\n'));
    return tried == tried_.end() || tried->second.size() < buttons;
}

void Monkey::TapInSearch(const std::string& screen, const SceneObject& button) {
    lastTap_ = {screen, PathOf(button)};
    Log::Info("Monkey: looking for the way out: tap " + lastTap_.button);
    PlanTap(RectTransformUtility::ScreenPointOf(button), 0.1f);
}

// Takes one step of the search per call and returns false once nothing is left. For example, if
// Open led from screen A to B, and A is used up while B has an untapped button, Open is tapped
// again to get back to B.
bool Monkey::PlanWayOut() {
    ReachableButtons(buttons_);
    // Sorted so that the same set of buttons gives the same key, whatever order they were found
    // in.
    std::sort(buttons_.begin(), buttons_.end(),
              [](const SceneObject* a, const SceneObject* b) { return PathOf(*a) < PathOf(*b); });
    std::string screen;
    for (const SceneObject* button : buttons_) screen += PathOf(*button) + "\n";
    // The previous tap has had its time to work, so the screen seen now is where it led.
    if (!lastTap_.button.empty()) ledTo_[lastTap_] = screen;
    lastTap_ = {};

    // A button not yet tapped on this screen.
    std::set<std::string>& tried = tried_[screen];
    for (const SceneObject* button : buttons_)
        if (tried.insert(PathOf(*button)).second) {
            TapInSearch(screen, *button);
            return true;
        }
    // All tapped: back to a screen with buttons left, through a button that led there.
    for (const SceneObject* button : buttons_) {
        const auto led = ledTo_.find({screen, PathOf(*button)});
        if (led != ledTo_.end() && led->second != screen && HasUntried(led->second)) {
            TapInSearch(screen, *button);
            return true;
        }
    }
    // The back key and the bot get one turn each per scene. If either brings up new buttons, the
    // loops above take those first.
    if (wayOutStage_ == 0) {
        wayOutStage_ = 1;
        Log::Info("Monkey: looking for the way out: the back key");
        PlanBack();
        return true;
    }
    if (wayOutStage_ == 1) {
        wayOutStage_ = 2;
        Log::Info("Monkey: looking for the way out: the bot's moves");
        botLeft_ = 2 * kEffectSeconds;
        return true;
    }
    return false;
}

// On the home screen the move stays empty, and Play simply waits out the pause.
void Monkey::PlanBack() {
    if (SceneManager::GetActiveSceneName() != kBackLeavesTheGame) Plan(0, InputEventType::BackKey);
}

void Monkey::PlanMove() {
    move_.clear();
    nextPlanned_ = 0;
    moveClock_ = 0;
    // Long in one scene: the search for the way out.
    if (sceneSeconds_ > kRestlessAfter) {
        if (!PlanWayOut())
            Fail("no way out of '" + SceneManager::GetActiveSceneName() + "': tapped every button a touch reaches on " +
                 std::to_string(tried_.size()) + " screen(s), pressed back and let the bot play, " +
                 std::to_string(static_cast<int>(kEffectSeconds)) + " s each");
        return;
    }
    // Out of 100: 45 bot, 5 button, 10 drag, 6 fling, 5 long press, 5 two fingers, 4 back, 4 away,
    // and 16 a short tap. A button tap that finds no button also ends as the short tap.
    const int roll = Below(100);
    if (roll < 45) {
        if (PlanBotMove()) return;
    } else if (roll < 50) {
        if (PlanButtonTap()) return;
    } else if (roll < 60) {
        PlanDrag(RandomPoint(), {Uniform(-400, 400), Uniform(-400, 400)}, Uniform(0.2f, 1.2f));
        return;
    } else if (roll < 66) {
        PlanDrag(RandomPoint(), {Uniform(-900, 900), Uniform(-900, 900)}, Uniform(0.03f, 0.1f));  // a fling
        return;
    } else if (roll < 71) {
        PlanTap(RandomPoint(), Uniform(0.8f, 2.5f));  // a long press
        return;
    } else if (roll < 76) {
        // Two fingers: the second comes down while the first drags.
        const Vector2 a = RandomPoint(), b = RandomPoint();
        PlanDrag(a, {Uniform(-200, 200), Uniform(-200, 200)}, 0.5f);
        Plan(0.1f, InputEventType::PointerDown, b, 1);
        Plan(0.3f, InputEventType::PointerMove, b + Vector2{30, -30}, 1);
        Plan(Uniform(0.2f, 0.8f), InputEventType::PointerUp, b + Vector2{30, -30}, 1);
        // The second finger's events were added after the whole drag, so they are sorted in. A
        // stable sort keeps the drag's last move ahead of its release, both at 0.5 s.
        std::stable_sort(move_.begin(), move_.end(), [](const Planned& l, const Planned& r) { return l.at < r.at; });
        return;
    } else if (roll < 80) {
        PlanBack();
        return;
    } else if (roll < 84) {
        const bool bPause = Below(2) == 0;
        Plan(0, InputEventType::FocusLost);
        if (bPause) Plan(0, InputEventType::Pause);
        const float away = Uniform(0.1f, 3.f);
        // Coming back mirrors going away: resume first, then focus, at the same moment and in the
        // order planned.
        if (bPause) Plan(away, InputEventType::Resume);
        Plan(away, InputEventType::FocusGained);
        return;
    }
    PlanTap(RandomPoint(), Uniform(0.02f, 0.2f));
}

void Monkey::Play(float dt) {
    // The bot keeps its turn past the end of its time until its touch is finished, so no finger is
    // left down when random moves start again.
    if (botLeft_ > 0 || bot_.busy()) {
        botLeft_ -= dt;
        bot_.OnRender();
        return;
    }
    if (nextPlanned_ >= move_.size()) {
        if (pauseLeft_ > 0) {
            pauseLeft_ -= dt;
            return;
        }
        PlanMove();
        // In the search each try gets its time to work.
        pauseLeft_ = sceneSeconds_ > kRestlessAfter ? kEffectSeconds : Uniform(0.05f, 0.6f);
    }
    // Events at time 0 go out in the frame that planned them, since the clock advances afterwards.
    // A slow frame feeds all that has come due at once, in order.
    for (; nextPlanned_ < move_.size() && move_[nextPlanned_].at <= moveClock_; ++nextPlanned_)
        input_.Feed(move_[nextPlanned_].event);
    moveClock_ += dt;
}
