/*
 * Decides what the Escape key does by keeping a stack of named actions, the newest on top. The
 * object survives scene changes, so each scene load clears the stack. Update takes a key press,
 * AnswerTopEntry sends the top action as a message, and bDisableEsc ignores further presses until
 * WEnableEsc releases it.
 */
#include "game/popup/EscapeButtonManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/gfx/Camera.h"
#include "engine/input/Input.h"

using namespace engine;

namespace {

void SendToMainCamera(const std::string& action, const MessageArg& arg = {}) {
    if (Camera* camera = Camera::main()) SendMessage(camera->gameObject(), action, arg);
}

}  // namespace

// Joins name and parameter with a star, so the name itself must not contain one.
void EscapeButtonManager::AddEscapeButonFunction(const std::string& functionName, const std::string& param) {
    EscapeButonFunctionStack.push_back(param.empty() ? functionName : functionName + "*" + param);
}

std::string EscapeButtonManager::Top() {
    return EscapeButonFunctionStack.empty() ? std::string() : EscapeButonFunctionStack.back();
}

void EscapeButtonManager::Pop() {
    if (!EscapeButonFunctionStack.empty()) EscapeButonFunctionStack.pop_back();
}

void EscapeButtonManager::Awake() {
    World::DontDestroyOnLoad(gameObject());
    sceneListener_ = SceneManager::AddSceneLoadedListener([this](Scene&) { OnSceneLoaded(); });
}

// The listener captures this, so it must be removed before the object is gone.
void EscapeButtonManager::OnDestroy() {
    if (sceneListener_ >= 0) SceneManager::RemoveSceneLoadedListener(sceneListener_);
    sceneListener_ = -1;
}

void EscapeButtonManager::OnSceneLoaded() {
    EscapeButonFunctionStack.clear();
    bDisableEsc = false;
    if (SceneManager::GetActiveSceneName() == "HomeScene") AddEscapeButonFunction("ExitGame");
}

void EscapeButtonManager::Update() {
    if (bDisableEsc || !Input::GetKeyDown(KeyCode::Escape)) return;
    if (!EscapeButonFunctionStack.empty()) {
        bDisableEsc = true;
        AnswerTopEntry();
    }
    // Restarts the lock's wait, so an older one can't end it early.
    StopAllRoutines();
    StartRoutine("WEnableEsc", WEnableEsc());
}

void EscapeButtonManager::AnswerTopEntry() {
    const std::string entry = Top();
    const size_t star = entry.find('*');
    // In "ClosePopUpMenuEsc*PopUpRate" the star is at 17: the 17 characters before it are the
    // action, and the rest from 18 is the argument.
    if (star != std::string::npos) {
        const std::string action = entry.substr(0, star);
        const std::string argument = entry.substr(star + 1);
        if (action == "ClosePopUpMenuEsc") {
            // The menu manager closes that popup, and the close pops the entry.
            if (SceneObject* canvas = World::Find("Canvas")) SendMessage(*canvas, action, argument);
        } else {
            // Popped here, as this branch does not count on the receiver to remove the entry.
            Pop();
            SendToMainCamera(action, argument);
        }
    } else if (entry == "CloseDailyReward") {
        // Collecting closes the popup, which pops the entry.
        if (SceneObject* popup = World::Find("Canvas/PopUps/DailyReward")) SendMessage(*popup, "Collect");
    } else {
        Pop();
        SendToMainCamera(entry);
    }
}

Routine EscapeButtonManager::WEnableEsc() {
    co_await WaitSeconds{kLockSeconds};
    bDisableEsc = false;
}
