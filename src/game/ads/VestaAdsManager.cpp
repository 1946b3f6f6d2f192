/*
 * Runs one ads network behind a single manager that outlives scene loads. Awake claims the
 * instance, starts the SDK and requests the interstitial and rewarded ads; the show methods later
 * use the unit ids chosen there. Answers to these calls come back through one shared listener,
 * which passes them on to the manager. Load results and failures are only logged, while a
 * completed rewarded ad runs the callback stored by ShowRewardedAd.
 */
#include "game/ads/VestaAdsManager.h"

#include <string_view>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

using namespace engine;
using platform::VestaAds;

// Forwards the network's calls to the manager while it exists.
class VestaAdsManager::Listener : public VestaAds::InitializationListener,
                                  public VestaAds::LoadListener,
                                  public VestaAds::ShowListener {
public:
    explicit Listener(VestaAdsManager& manager) : manager_(manager) {}

    void OnInitializationComplete() override {
        if (auto* m = manager_.Get()) m->OnInitializationComplete();
    }
    void OnInitializationFailed(VestaAds::InitializationError error, const std::string& message) override {
        if (auto* m = manager_.Get()) m->OnInitializationFailed(error, message);
    }
    void OnVestaAdsAdLoaded(const std::string& id) override {
        if (auto* m = manager_.Get()) m->OnVestaAdsAdLoaded(id);
    }
    void OnVestaAdsFailedToLoad(const std::string& id, VestaAds::LoadError error, const std::string& message) override {
        if (auto* m = manager_.Get()) m->OnVestaAdsFailedToLoad(id, error, message);
    }
    void OnVestaAdsShowFailure(const std::string& id, VestaAds::ShowError error, const std::string& message) override {
        if (auto* m = manager_.Get()) m->OnVestaAdsShowFailure(id, error, message);
    }
    void OnVestaAdsShowStart(const std::string& id) override {
        if (auto* m = manager_.Get()) m->OnVestaAdsShowStart(id);
    }
    void OnVestaAdsShowClick(const std::string& id) override {
        if (auto* m = manager_.Get()) m->OnVestaAdsShowClick(id);
    }
    void OnVestaAdsShowComplete(const std::string& id, VestaAds::ShowCompletionState state) override {
        if (auto* m = manager_.Get()) m->OnVestaAdsShowComplete(id, state);
    }

private:
    // A Ref rather than a plain pointer, because the SDK is handed the listener and may call it
    // after the manager is destroyed; Get() then gives null and the call is dropped.
    Ref<VestaAdsManager> manager_;
};

// Searches the world when no live manager is cached, so it also works before Awake has run; the
// result is null when there is none.
VestaAdsManager* VestaAdsManager::Instance() {
    if (!_instance) _instance = World::FindObjectOfType<VestaAdsManager>();
    return _instance.Get();
}

VestaAdsManager::VestaAdsManager() {
    Answer("ShowInterstitialAd", &VestaAdsManager::ShowInterstitialAd);
    Answer("ShowBannerAd", &VestaAdsManager::ShowBannerAd);
    Answer("HideBannerAd", &VestaAdsManager::HideBannerAd);
}

VestaAdsManager::~VestaAdsManager() = default;

// Any platform name other than exactly "iPhone" gets the Android unit ids.
bool VestaAdsManager::IsIPhone() { return std::string_view(Application::platform()) == "iPhone"; }

void VestaAdsManager::Awake() {
    // Instance() may already have stored this very object, so a set instance alone does not mean a
    // duplicate. A real duplicate returns before it touches the SDK and requests no ads.
    if (_instance && _instance.Get() != this) {
        World::Destroy(gameObject());
        return;
    }
    _instance = this;
    World::DontDestroyOnLoad(gameObject());
    sdk_ = VestaAds::Current();
    // Has to exist before the calls below, which hand it to the SDK.
    listener_ = std::make_shared<Listener>(*this);
    InitializeAds();
    // Issued at once, without waiting for the initialisation's answer.
    LoadInterstitialAd();
    LoadRewardedAd();
    LoadBannerAd();
}

void VestaAdsManager::InitializeAds() {
    _gameId = _androidGameId;
    // An SDK that is already initialised or not supported is left as it is, and then neither
    // initialisation callback is asked for here.
    if (!sdk_->isInitialized() && sdk_->isSupported()) sdk_->Initialize(_gameId, _testMode, listener_);
}

void VestaAdsManager::LoadInterstitialAd() {
    // Stored as well as loaded: ShowInterstitialAd shows this id, so the load has to come first.
    _interstitialAdUnitId = IsIPhone() ? _iOsAdUnitId : _androidAdUnitId;
    sdk_->Load(_interstitialAdUnitId, listener_);
}

void VestaAdsManager::LoadRewardedAd() {
    // The stored id also lets OnVestaAdsShowComplete tell a rewarded ad from an interstitial.
    _rewardedAdUnitId = IsIPhone() ? _iOsRewardedAdUnitId : _androidRewardedAdUnitId;
    sdk_->Load(_rewardedAdUnitId, listener_);
}

// Only picks the unit id; the SDK is not asked for a banner until ShowBannerAd.
void VestaAdsManager::LoadBannerAd() { _bannerAdUnitId = IsIPhone() ? _iOSBannerAdUnitId : _androidBannerAdUnitId; }

void VestaAdsManager::ShowInterstitialAd() {
    if (sdk_) sdk_->Show(_interstitialAdUnitId, listener_);
}

void VestaAdsManager::ShowRewardedAd(std::function<void()> RewardGet) {
    if (!sdk_) return;
    sdk_->Show(_rewardedAdUnitId, listener_);
    reward = std::move(RewardGet);
}

void VestaAdsManager::ShowBannerAd() {
    if (!sdk_) return;
    VestaAds::BannerOptions options;
    // The callbacks capture this Ref instead of the raw pointer, so one that fires after the
    // manager is gone does nothing.
    const Ref<VestaAdsManager> self(this);
    options.clickCallback = [self] {
        if (auto* m = self.Get()) m->OnBannerClicked();
    };
    options.hideCallback = [self] {
        if (auto* m = self.Get()) m->OnBannerHidden();
    };
    options.showCallback = [self] {
        if (auto* m = self.Get()) m->OnBannerShown();
    };
    // Passed on at every show, so a changed BannerPos takes effect the next time a banner is
    // shown.
    sdk_->BannerSetPosition(BannerPos);
    sdk_->BannerShow(_bannerAdUnitId, std::move(options));
}

void VestaAdsManager::HideBannerAd() {
    if (sdk_) sdk_->BannerHide();
}

void VestaAdsManager::OnInitializationComplete() { Log::Info("Vesta Ads initialization complete."); }

void VestaAdsManager::OnInitializationFailed(VestaAds::InitializationError error, const std::string& message) {
    Log::Info(std::string("Vesta Ads Initialization Failed: ") + VestaAds::Name(error) + " - " + message);
}

void VestaAdsManager::OnVestaAdsAdLoaded(const std::string& adUnitId) {
    Log::Info("Ad loaded successfully: " + adUnitId);
}

void VestaAdsManager::OnVestaAdsFailedToLoad(const std::string& adUnitId, VestaAds::LoadError error,
                                             const std::string& message) {
    Log::Info("Error loading Ad Unit: " + adUnitId + " - " + VestaAds::Name(error) + " - " + message);
}

void VestaAdsManager::OnVestaAdsShowFailure(const std::string& adUnitId, VestaAds::ShowError error,
                                            const std::string& message) {
    Log::Info("Error showing Ad Unit " + adUnitId + ": " + VestaAds::Name(error) + " - " + message);
}

void VestaAdsManager::OnVestaAdsShowStart(const std::string&) {}

void VestaAdsManager::OnVestaAdsShowClick(const std::string&) {}

void VestaAdsManager::OnVestaAdsShowComplete(const std::string& adUnitId,
                                             VestaAds::ShowCompletionState completionState) {
    // Interstitials report through the same listener, so both the id and the state must match: a
    // finished interstitial, or a rewarded ad that ends in any state but COMPLETED, pays nothing.
    if (adUnitId != _rewardedAdUnitId || completionState != VestaAds::ShowCompletionState::COMPLETED) return;
    Log::Info("Vesta Ads Rewarded Ad Completed");
    // Calling an empty std::function would throw, so a rewarded ad shown without a callback just
    // ends here.
    if (reward) reward();
}
