/*
 * Builds a coin pill under a given parent from two pictures and a label, then hands the label to a
 * CoinCounter that keeps it current.
 */
#include "game/coins/CoinsSceneBuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/coins/CoinCounter.h"
#include "game/kit/SceneKit.h"

using namespace engine;

SceneObject& BuildCoinCounter(Transform& parent, Vector2 position) {
    // The popup's counter pill at 0.7 of its size.
    RectTransform& pill = kit::Rect(parent, "CoinCounter", position, {182, 56});
    kit::Image(pill, "Pill", "rewards/coin_counter", {0, 0}, {182, 56}).raycastTarget = false;
    kit::Image(pill, "Coin", "rewards/coin", {-62, 1}, {42, 42}).raycastTarget = false;
    // The 0 is only a starting text: shown_ begins at -1 and the counter's first Refresh writes
    // the real balance over it.
    Text& balance = kit::Label(pill, "Balance", "0", {17, 0}, {105, 42}, 28, kit::palette::Cream,
                               TextAnchor::MiddleCenter, true);
    balance.raycastTarget = false;
    pill.gameObject().AddComponent<CoinCounter>().label = balance;
    return pill.gameObject();
}
