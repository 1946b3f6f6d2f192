#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RunState.h"

// The device back button (Escape in a window): a stack of named actions, the topmost
// answered first, with a 2-second lock after each press. Every scene load clears the
// stack; on the home screen an empty stack quits. Lives in a scene loaded once per run
// and survives every later scene.
class EscapeButtonManager : public engine::Behaviour {
public:
    // Entries are an action name, or an action and its argument joined by "*".
    static inline std::vector<std::string> EscapeButonFunctionStack;
    bool bDisableEsc = false;

    static void AddEscapeButonFunction(const std::string& functionName, const std::string& param = "");
    // The topmost entry, or an empty text.
    static std::string Top();
    static void Pop();

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    static constexpr float kLockSeconds = 2;

private:
    // Back to a fresh start of the app: an empty stack.
    static void ResetRunState() { EscapeButonFunctionStack.clear(); }
    static inline const engine::RunState runState{&ResetRunState};

    void OnSceneLoaded();
    void AnswerTopEntry();
    engine::Routine WEnableEsc();

    int sceneListener_ = -1;
};
