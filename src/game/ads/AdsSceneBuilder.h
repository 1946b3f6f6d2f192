#pragma once

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

// The ad controllers, the triggers, the promotions and the consent scene.

// Puts both ad controllers and the analytics start-up on the privacy notice's
// "Ad_Manager", with the studio's ad unit ids, game ids and test device.
void BuildAdManager(engine::SceneObject& adManager);
// "ShowBanner": asks for a banner while it is on.
engine::SceneObject& BuildBannerTrigger(engine::Transform& parent);
// "ShowInter": asks for an interstitial each time it comes on; built inactive when
// something else is to switch it on.
engine::SceneObject& BuildInterstitialTrigger(engine::Transform& parent, bool bActive);
// "Promotions": one featured game, chosen at random, over the top of the more-games
// popup's content; its close button comes after 3 seconds.
engine::SceneObject& BuildPromotions(engine::Transform& content);
// A small round button that opens the ad consent choice.
engine::SceneObject& BuildPrivacyOptionsButton(engine::Transform& parent, float x, float y);
// "GoogleUmpScene": the ad consent choice.
void BuildGoogleUmpScene();
