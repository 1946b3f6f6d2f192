#pragma once
// A world with the scripted ad networks installed and an "Ad_Manager" as the privacy
// notice leaves it once accepted: both controllers, with the ids the test chooses.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/SceneRegistry.h"
#include "game/GameWorld.h"
#include "game/ads/GoogleAdMobController.h"
#include "game/ads/VestaAdsManager.h"
#include "game/kit/SceneKit.h"
#include "platform/ScriptedMobileAds.h"
#include "platform/ScriptedVestaAds.h"

namespace gametest {

struct AdIds {
    std::vector<std::string> banner{"banner-0"};
    std::vector<std::string> inter{"inter-0"};
    std::vector<std::string> reward{"reward-0"};
};

inline void BuildAdManagerForTest(const AdIds& ids) {
    engine::SceneObject& manager = engine::SceneObject::Create("Ad_Manager");
    GoogleAdMobController& admob = manager.AddComponent<GoogleAdMobController>();
    admob.BannerAppId = ids.banner;
    admob.InterAppId = ids.inter;
    admob.RewardAppId = ids.reward;
    admob.testDeviceId = "TEST-PHONE";
    manager.AddComponent<VestaAdsManager>()._androidGameId = "game-android";
}

struct AdsWorld : GameWorld {
    std::shared_ptr<platform::ScriptedMobileAds> ads = std::make_shared<platform::ScriptedMobileAds>();
    std::shared_ptr<platform::ScriptedVestaAds> vesta = std::make_shared<platform::ScriptedVestaAds>();

    explicit AdsWorld(AdIds ids = {}, Options options = FreshOptions()) : GameWorld(std::move(options)) {
        platform::MobileAds::Use(ads);
        platform::VestaAds::Use(vesta);
        engine::SceneRegistry::Add("AdsTest", [ids] {
            kit::MainCamera();
            BuildAdManagerForTest(ids);
        });
        LoadScene("AdsTest");
        Frames(1);
    }

    GoogleAdMobController& admob() { return *GoogleAdMobController::instance; }
    // The SDK says it is ready and the start-up sequence requests its four ads.
    void Initialise() {
        ads->CompleteInitialization();
        Advance(0.7f);
    }
};

}  // namespace gametest
