#include "game/state/LevelTransition.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/World.h"
#include "game/state/BlockClicks.h"

using namespace engine;

namespace {
const std::string kTransitionScene = "TransitionScene";
}

void LevelTransition::ResetRunState() {
    Instance.Reset();
    nextLevelName.clear();
}

LevelTransition::LevelTransition() {
    Answer("HideSceneAndLoadNext", &LevelTransition::HideSceneAndLoadNext);
    Answer("ShowScene", &LevelTransition::ShowScene);
}

void LevelTransition::Awake() {
    // The copy in the intermediate scene only forwards to the requested scene.
    if (!nextLevelName.empty() && SceneManager::GetActiveSceneName() == kTransitionScene) {
        SceneManager::LoadScene(nextLevelName);
        return;
    }
    // Every scene may bring its own cover; the first one wins.
    if (Instance && Instance.Get() != this) {
        World::Destroy(gameObject());
        return;
    }
    Instance = this;
}

void LevelTransition::Start() {
    if (Instance.Get() != this) return;  // a forwarding or duplicate copy goes with its scene
    World::DontDestroyOnLoad(gameObject());
    anim = gameObject().GetComponent<Animator>();
}

void LevelTransition::LoadNext(const std::string& levelName) {
    if (Instance) Instance->HideSceneAndLoadNext(levelName);
}

void LevelTransition::Reveal() {
    if (Instance) Instance->ShowScene();
}

void LevelTransition::CoverAndUncover() {
    if (Instance) Instance->HideAndShowSceneWithoutLoading();
}

void LevelTransition::HideSceneAndLoadNext(const std::string& levelName) {
    if (bLoadScene) return;
    // A scene that is not in the build would leave the player on the closed cover: the
    // load is refused with the engine's error line and the player stays on this screen,
    // with the cover open and input back.
    if (!SceneRegistry::Find(levelName)) {
        SceneManager::LoadScene(levelName);
        ShowScene();
        return;
    }
    bLoadScene = true;
    nextLevelName = levelName;
    StopAllRoutines();
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    StartRoutine("LoadScene", LoadScene());
    SetClosed(true);
}

void LevelTransition::ShowScene() {
    if (anim) SetClosed(false);
    BlockNowReleaseLater();
}

void LevelTransition::HideAndShowSceneWithoutLoading() {
    StopAllRoutines();
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    SetClosed(true);
    StartRoutine("WaitHideAndShowScene", WaitHideAndShowScene());
}

Routine LevelTransition::LoadScene() {
    co_await WaitSeconds{kCloseSeconds};
    bLoadScene = false;
    SceneManager::LoadScene(kTransitionScene);
}

Routine LevelTransition::WaitHideAndShowScene() {
    co_await WaitSeconds{kCloseSeconds};
    SetClosed(false);
    BlockNowReleaseLater();
}

void LevelTransition::SetClosed(bool closed) {
    if (anim) anim->SetBool("bClose", closed);
}

void LevelTransition::BlockNowReleaseLater() {
    if (!BlockClicks::Instance) return;
    BlockClicks::Instance->SetBlockAll(true);
    BlockClicks::Instance->SetBlockAllDelay(1, false);
}
