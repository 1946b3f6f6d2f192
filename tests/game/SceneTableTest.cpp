#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/LookupObserver.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/GameScenes.h"
#include "game/GameWorld.h"
#include "game/state/GameData.h"

// Every scene the game registers, built on its own and run for a moment: a scene that
// misses an asset, logs a warning or an error, binds a button or an animation event to
// a name nobody answers, animates an object it does not have, or holds a behaviour that
// looks for an object that is not there, fails here before a player finds it. A new
// scene joins this table by being registered.

using namespace engine;
using gametest::GameWorld;

namespace {

// Long enough for every behaviour to start and for the screens' one-second input
// release; short of the boot scenes moving on by themselves.
constexpr float kRunSeconds = 1.5f;

std::string PathOf(const SceneObject& obj) {
    std::string path = obj.name;
    for (Transform* t = obj.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

bool SomeoneAnswers(const SceneObject& target, const std::string& name) {
    for (auto& b : target.behaviours())
        if (b->Answers(name)) return true;
    return false;
}

// Every behaviour of type T in the loaded scenes, inactive objects included.
template <class T>
std::vector<T*> AllOfType(Engine& engine) {
    std::vector<T*> found;
    for (Scene* scene : {&engine.activeScene(), &engine.survivorScene()})
        for (int i = 0; i < scene->rootCount(); ++i) scene->GetRoot(i).GetComponentsInChildren<T>(found, true);
    return found;
}

void CheckBindings(const UiEvent& event, const std::string& owner, std::vector<std::string>& faults) {
    for (int i = 0; i < event.bindingCount(); ++i) {
        const UiEvent::Binding& binding = event.GetBinding(i);
        if (!binding.target)
            faults.push_back(owner + " sends '" + binding.method + "' to an object that is gone");
        else if (!SomeoneAnswers(*binding.target, binding.method))
            faults.push_back(owner + " sends '" + binding.method + "' to '" + PathOf(*binding.target) +
                             "', where no behaviour answers it");
    }
}

// The component a track writes to is on the object it names.
bool TrackHasTarget(const Transform& root, const AnimationTrack& track) {
    Transform* t = root.Find(track.path);
    if (!t) return false;
    switch (track.property) {
        case AnimatedProperty::AnchoredPosition: return t->gameObject().transformAs<RectTransform>() != nullptr;
        case AnimatedProperty::GraphicColor: return t->gameObject().GetComponent<Graphic>() != nullptr;
        case AnimatedProperty::CanvasGroupAlpha: return t->gameObject().GetComponent<CanvasGroup>() != nullptr;
        default: return true;
    }
}

void CheckAnimator(const Animator& animator, std::vector<std::string>& faults) {
    if (!animator.runtimeAnimatorController) return;
    const std::string owner = "the animator on '" + PathOf(animator.gameObject()) + "'";
    for (const AnimatorController::State& state : animator.runtimeAnimatorController->states) {
        if (!state.clip) continue;
        for (const AnimationEvent& e : state.clip->events)
            if (!SomeoneAnswers(animator.gameObject(), e.function))
                faults.push_back(owner + " sends '" + e.function + "' in state '" + state.name +
                                 "', and no behaviour there answers it");
        for (const AnimationTrack& track : state.clip->tracks)
            if (!TrackHasTarget(animator.transform(), track))
                faults.push_back(owner + " animates '" + track.path + "' in state '" + state.name +
                                 "', which is not there or lacks the animated part");
    }
}

// The run state the scene flow guarantees on the way to any scene: a customer and a
// body place have been chosen.
void ArriveAsInPlay() {
    GameData::selectedModel = 0;
    GameData::selectedLocation = 1;
}

// What is wrong with the scene `name`, one line per fault.
std::vector<std::string> FaultsOf(const std::string& name) {
    GameWorld world;
    ArriveAsInPlay();
    std::vector<std::string> faults;
    LookupObserver::Install([&](std::string_view from, std::string_view path) {
        faults.push_back("a lookup of '" + std::string(path) + "'" +
                         (from.empty() ? std::string() : " under '" + std::string(from) + "'") + " found nothing");
    });
    world.LoadScene(name);
    world.Advance(kRunSeconds);
    LookupObserver::Install({});

    for (const auto& line : world.log())
        if (line.level != LogLevel::Info) faults.push_back(std::string(ToString(line.level)) + ": " + line.text);
    for (Button* button : AllOfType<Button>(world.engine()))
        CheckBindings(button->onClick, "the button '" + PathOf(button->gameObject()) + "'", faults);
    for (EventTrigger* trigger : AllOfType<EventTrigger>(world.engine())) {
        const std::string owner = "the event trigger on '" + PathOf(trigger->gameObject()) + "'";
        for (const UiEvent* event : {&trigger->onPointerDown, &trigger->onPointerUp, &trigger->onPointerClick,
                                     &trigger->onPointerEnter, &trigger->onPointerExit})
            CheckBindings(*event, owner, faults);
    }
    for (Animator* animator : AllOfType<Animator>(world.engine())) CheckAnimator(*animator, faults);
    return faults;
}

std::vector<std::string> RegisteredScenes() {
    RegisterGameScenes();
    return SceneRegistry::Names();
}

class SceneTable : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneTable, BuildsAndRunsWithoutAFault) {
    std::string report;
    for (const std::string& fault : FaultsOf(GetParam())) report += "\n  " + fault;
    EXPECT_TRUE(report.empty()) << "scene \"" << GetParam() << "\":" << report;
}

INSTANTIATE_TEST_SUITE_P(EveryRegisteredScene, SceneTable, ::testing::ValuesIn(RegisteredScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string id;
                             for (char c : info.param) id += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return id;
                         });

}  // namespace
