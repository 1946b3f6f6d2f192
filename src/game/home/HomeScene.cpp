#include "game/home/HomeScene.h"

#include "engine/input/Input.h"
#include "game/audio/SoundManager.h"
#include "game/state/BlockClicks.h"
#include "game/state/GameData.h"
#include "game/state/LevelTransition.h"

using namespace engine;

HomeScene::HomeScene() { Answer("btnPlayClick", &HomeScene::btnPlayClick); }

void HomeScene::Start() {
    Input::multiTouchEnabled = false;
    if (LevelTransition::Instance) LevelTransition::Instance->ShowScene();
}

void HomeScene::btnPlayClick() {
    if (SoundManager* sm = SoundManager::Instance()) sm->Play_ButtonClick();
    if (BlockClicks::Instance) BlockClicks::Instance->SetBlockAll(true);
    if (LevelTransition::Instance) LevelTransition::Instance->HideSceneAndLoadNext("Select Place");
}
