#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/RunState.h"

namespace engine {
class Animator;
}

// The cover every screen leaves through: it closes over the screen, goes through the
// empty "TransitionScene" to the next scene, and the next scene opens it again.
class LevelTransition : public engine::Behaviour {
public:
    static inline engine::Ref<LevelTransition> Instance;
    static inline std::string nextLevelName;  // the last requested scene, never cleared

    engine::Ref<engine::Animator> anim;
    bool bLoadScene = false;

    LevelTransition();
    void Awake() override;
    void Start() override;

    // Ignored while a request is in progress, so a double tap loads one scene only. A scene
    // that is not in the build is refused with an error line; the screen stays as it is.
    void HideSceneAndLoadNext(const std::string& levelName);
    // Every screen calls this when it starts: the cover opens, input returns 1 s later.
    void ShowScene();
    // Covers and uncovers without changing scene.
    void HideAndShowSceneWithoutLoading();

    // The entries every caller uses, each doing nothing in a run without the cover.
    static void LoadNext(const std::string& levelName);  // HideSceneAndLoadNext
    static void Reveal();                                 // ShowScene
    static void CoverAndUncover();                        // HideAndShowSceneWithoutLoading

    static constexpr float kCloseSeconds = 1.2f;

private:
    engine::Routine LoadScene();
    engine::Routine WaitHideAndShowScene();
    void SetClosed(bool closed);
    void BlockNowReleaseLater();

    static void ResetRunState();
    static inline const engine::RunState runState{&ResetRunState};
};
