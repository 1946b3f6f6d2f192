/*
 * Loads, shows and logs five ad formats through the platform's ads SDK, and tells the salon's
 * menus how a rewarded video ended. Start stores the main thread and the SDK, and a finished
 * initialization begins a spaced-out preload of the full-screen formats. SDK callbacks hold a
 * MainThreadHop instead of a pointer to the controller, so its state is touched on the main thread
 * and only while it still exists. Each format keeps one handle, replaced when a later ad arrives.
 * Load requests made before Start do nothing, as sdk_ is still null.
 */
#include "game/ads/GoogleAdMobController.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ads/AdPacing.h"
#include "game/ads/VestaAdsManager.h"
#include "platform/MobileAds.h"

using namespace engine;
using platform::AdError;
using platform::AdValue;
using platform::FullScreenAd;

namespace {

constexpr const char* kConsentScene = "GoogleUmpScene";
constexpr float kPreloadGap = 0.2f;

// The values index kTexts, so a new format needs its row at the same position there.
enum Format { kBanner, kInterstitial, kRewarded, kRewardedInterstitial, kAppOpen };

// What the log says about each format's events.
struct FormatTexts {
    const char* request;
    const char* loaded;
    const char* loadError;
    const char* noAd;
    const char* opened;
    const char* closed;
    const char* impression;
    const char* click;
    const char* showError;
    const char* paid;
};

// Rows are filled by position, in the order of the FormatTexts fields. The two error texts end in
// ": " because the SDK's message is appended to them. The banner row leaves noAd and showError
// empty, since the banner code reads neither.
constexpr FormatTexts kTexts[] = {
    {"Requesting Banner ad.", "Banner ad loaded.", "Banner ad failed to load with error: ", "", "Banner ad opening.",
     "Banner ad closed.", "Banner ad recorded an impression.", "Banner ad recorded a click.", "",
     "Banner ad received a paid event."},
    {"Requesting Interstitial ad.", "Interstitial ad loaded.", "Interstitial ad failed to load with error: ",
     "Interstitial ad failed to load.", "Interstitial ad opening.", "Interstitial ad closed.",
     "Interstitial ad recorded an impression.", "Interstitial ad recorded a click.",
     "Interstitial ad failed to show with error: ", "Interstitial ad received a paid event."},
    {"Requesting Rewarded ad.", "Rewarded ad loaded.", "Rewarded ad failed to load with error: ",
     "Rewarded ad failed to load.", "Rewarded ad opening.", "Rewarded ad closed.",
     "Rewarded ad recorded an impression.", "Rewarded ad recorded a click.", "Rewarded ad failed to show with error: ",
     "Rewarded ad received a paid event."},
    {"Requesting Rewarded Interstitial ad.", "Rewarded interstitial ad loaded.",
     "Rewarded interstitial ad failed to load with error: ", "Rewarded interstitial ad failed to load.",
     "Rewarded interstitial ad opening.", "Rewarded interstitial ad closed.",
     "Rewarded interstitial ad recorded an impression.", "Rewarded interstitial ad recorded a click.",
     "Rewarded interstitial ad failed to show with error: ", "Rewarded interstitial ad received a paid event."},
    {"Requesting App Open ad.", "App Open ad loaded. Please background the app and return.",
     "App open ad failed to load with error: ", "App open ad failed to load.", "App open ad opened.",
     "App open ad closed.", "App open ad recorded an impression.", "App open ad recorded a click.",
     "App open ad failed to show with error: ", "App open ad received a paid event."},
};

void Info(const std::string& text) { Log::Info(text); }

// "{0} (currency: {1}, value: {2}", as the studio's ad dashboard parses it.
std::string PaidText(int format, const AdValue& value) {
    return std::string(kTexts[format].paid) + " (currency: " + value.currencyCode +
           ", value: " + std::to_string(value.value);
}

// A stream drops trailing zeros: 10 is logged as "10", where std::to_string would give
// "10.000000".
std::string AmountText(double amount) {
    std::ostringstream out;
    out << amount;
    return out.str();
}

// The next index of a list of `count` ids, wrapping to 0 after the last; true when it
// moved on rather than wrapped.
bool Rotate(int& index, size_t count) {
    // With three ids the index goes 0 to 1 and 1 to 2, both true, then 2 to 0, false. Callers that
    // retry only on true therefore stop at the wrap. The cast comes before the subtraction so that
    // an empty list gives -1, not a huge unsigned number, and the index falls to 0.
    if (index < static_cast<int>(count) - 1) {
        ++index;
        return true;
    }
    index = 0;
    return false;
}

}  // namespace

// Statics outlive the scene objects, so a new run has to drop the old instance and any substitute
// clock.
void GoogleAdMobController::ResetRunState() {
    instance.Reset();
    clockForTests_ = nullptr;
}

GoogleAdMobController::Clock::time_point GoogleAdMobController::Now() {
    // A substitute clock lets the four-hour life of an app-open ad be tested without waiting for
    // it.
    return clockForTests_ ? clockForTests_() : Clock::now();
}

// Each string is the name a message must carry to reach the method, so it has to match the senders
// even if the C++ method is renamed.
GoogleAdMobController::GoogleAdMobController() : APPOPEN_TIMEOUT(std::chrono::hours(4)) {
    Answer("RequestBannerAd", &GoogleAdMobController::RequestBannerAd);
    Answer("DestroyBannerAd", &GoogleAdMobController::DestroyBannerAd);
    Answer("ShowInterstitialAd", &GoogleAdMobController::ShowInterstitialAd);
    Answer("DestroyInterstitialAd", &GoogleAdMobController::DestroyInterstitialAd);
    Answer("ShowRewardedAd", &GoogleAdMobController::ShowRewardedAd);
    Answer("ShowRewardedInterstitialAd", &GoogleAdMobController::ShowRewardedInterstitialAd);
    Answer("OpenAdInspector", &GoogleAdMobController::OpenAdInspector);
    Answer("LoadUmpScene", &GoogleAdMobController::LoadUmpScene);
}

// The first controller becomes the instance and survives scene changes. A later one, made when its
// scene is built again, destroys its whole object, which takes the other components on that object
// with it.
void GoogleAdMobController::Awake() {
    if (!instance) {
        instance = this;
        World::DontDestroyOnLoad(gameObject());
    } else if (instance.Get() != this) {
        World::Destroy(gameObject());
    }
}

void GoogleAdMobController::Start() {
    // A duplicate that gets this far must not initialize the SDK or subscribe a second time.
    if (instance.Get() != this) return;
    // The thread id and sdk_ must be set before the first Hop(), because each hop copies both when
    // it is made.
    mainThread_ = std::this_thread::get_id();
    sdk_ = platform::MobileAds::Current();
    sdk_->SetiOSAppPauseOnBackground(true);

    platform::RequestConfiguration configuration;
    configuration.tagForChildDirectedTreatment = platform::RequestConfiguration::kTagForChildDirectedTreatmentUnspecified;
    configuration.testDeviceIds = {platform::kSimulatorTestDevice, testDeviceId};
    // Handed over before Initialize, whose callback starts the first loads.
    sdk_->SetRequestConfiguration(configuration);

    sdk_->Initialize([hop = Hop()](const platform::InitializationStatus&) {
        hop([](GoogleAdMobController& c) {
            Info("Initialization complete.");
            c.StartRoutine("OnInitSuccess", c.OnInitSuccess());
        });
    });
    // The SDK's notifier may call on any thread: the handler touches nothing of the
    // controller's there.
    appStateSubscription_ =
        sdk_->SubscribeAppStateChanged([hop = Hop()](platform::AppState state) { AppStateChanged(hop, state); });
}

// This runs for a duplicate too, whose Start returned early and left sdk_ null, hence the check
// before unsubscribing.
void GoogleAdMobController::OnDestroy() {
    if (sdk_ && appStateSubscription_) sdk_->UnsubscribeAppStateChanged(appStateSubscription_);
    DestroyBannerAd();
}

GoogleAdMobController::MainThreadHop GoogleAdMobController::Hop() { return {Ref(this), sdk_, mainThread_}; }

// On the main thread the action runs at once, inside the SDK's callback; from another thread it is
// queued through the SDK. Either way the controller is looked up just before the action runs, so
// an answer that comes after its destruction is dropped. It is dropped as well when the SDK itself
// is gone.
void GoogleAdMobController::MainThreadHop::operator()(std::function<void(GoogleAdMobController&)> action) const {
    if (std::this_thread::get_id() == mainThread) {
        if (GoogleAdMobController* c = self.Get()) action(*c);
        return;
    }
    // The queued lambda takes its own copy of the reference, since this hop may be gone by the
    // time it runs.
    if (auto s = sdk.lock())
        s->ExecuteInUpdate([self = self, action = std::move(action)] {
            if (GoogleAdMobController* c = self.Get()) action(*c);
        });
}

void GoogleAdMobController::OnAppStateChanged(platform::AppState state) {
    if (sdk_) AppStateChanged(Hop(), state);
}

// Unlike a hop, this queues the work even when called on the main thread, so an app-open ad never
// goes up from inside the notifier's own call. Going to the background is only logged.
void GoogleAdMobController::AppStateChanged(const MainThreadHop& hop, platform::AppState state) {
    Info(std::string("App State is ") + platform::ToString(state));
    if (auto sdk = hop.sdk.lock())
        sdk->ExecuteInUpdate([self = hop.self, state] {
            if (GoogleAdMobController* c = self.Get())
                if (state == platform::AppState::Foreground) c->ShowAppOpenAd();
        });
}

// The loads start about 0, 0.2, 0.4 and 0.6 seconds after initialization instead of all at once.
// The routine does not wait for their answers. Banners are left out, as they are requested when
// wanted.
Routine GoogleAdMobController::OnInitSuccess() {
    Info("Init Success");
    RequestAndLoadInterstitialAd();
    co_await WaitSeconds{kPreloadGap};
    RequestAndLoadRewardedAd();
    co_await WaitSeconds{kPreloadGap};
    RequestAndLoadRewardedInterstitialAd();
    co_await WaitSeconds{kPreloadGap};
    RequestAndLoadAppOpenAd();
}

platform::AdRequest GoogleAdMobController::NewRequest() const { return platform::AdRequest{{kRequestKeyword}}; }

// Callers index the list right after this, so false also keeps them from reading an empty one.
// bReported is the format's own flag, passed by reference: requests repeat whenever an ad is found
// missing, but the error is logged once.
bool GoogleAdMobController::HasIds(const std::vector<std::string>& ids, const char* format, bool& bReported) {
    if (!ids.empty()) return true;
    if (!bReported)
        Log::Error(std::string("GoogleAdMobController: the ") + format + " ad unit id list is empty; no " + format +
                   " ads are requested");
    bReported = true;
    return false;
}

// ---- banners ---------------------------------------------------------------------------

void GoogleAdMobController::RequestBannerAd() {
    if (!sdk_ || !HasIds(BannerAppId, "banner", bBannerIdsReported_)) return;
    Info(kTexts[kBanner].request);
    const std::string id = BannerAppId[banneridcount];
    // The old banner goes first, so two never share the top of the screen.
    DestroyBannerAd();
    bannerView = sdk_->CreateBanner(id, platform::AdSize::Banner(), platform::AdPosition::Top);
    const MainThreadHop hop = Hop();
    platform::BannerView::Events events;
    events.loaded = [hop] {
        hop([](GoogleAdMobController& c) {
            Info(kTexts[kBanner].loaded);
            c.OnAdLoadedEvent.Invoke();
        });
    };
    // The error is copied into the action, because a queued action runs after the call that lent
    // the reference has returned.
    events.loadFailed = [hop](const AdError& error) {
        hop([error](GoogleAdMobController& c) {
            // Not retried: the next request takes the next id.
            Rotate(c.banneridcount, c.BannerAppId.size());
            Info(kTexts[kBanner].loadError + error.GetMessage());
            c.OnAdFailedToLoadEvent.Invoke();
        });
    };
    events.opened = [hop] {
        hop([](GoogleAdMobController& c) {
            Info(kTexts[kBanner].opened);
            c.OnAdOpeningEvent.Invoke();
        });
    };
    events.closed = [hop] {
        hop([](GoogleAdMobController& c) {
            Info(kTexts[kBanner].closed);
            c.OnAdClosedEvent.Invoke();
        });
    };
    events.impression = [hop] { hop([](GoogleAdMobController&) { Info(kTexts[kBanner].impression); }); };
    events.clicked = [hop] { hop([](GoogleAdMobController&) { Info(kTexts[kBanner].click); }); };
    events.paid = [hop](const AdValue& value) {
        hop([value](GoogleAdMobController&) { Info(PaidText(kBanner, value)); });
    };
    // Handlers are attached before loading, so an answer that comes during LoadAd still finds
    // them.
    bannerView->SetEvents(std::move(events));
    bannerView->LoadAd(NewRequest());
}

void GoogleAdMobController::DestroyBannerAd() {
    if (!bannerView) return;
    bannerView->Destroy();
    bannerView.reset();
}

// ---- full-screen ad events ----------------------------------------------------------------

void GoogleAdMobController::SubscribeFullScreenEvents(FullScreenAd& ad, int format) {
    // One set of handlers serves all four full-screen formats. The format is captured by value to
    // pick the log texts and to single out rewarded videos, whose end the salon's menus wait for.
    const MainThreadHop hop = Hop();
    FullScreenAd::Events events;
    events.opened = [hop, format] {
        hop([format](GoogleAdMobController& c) {
            Info(kTexts[format].opened);
            c.OnAdOpeningEvent.Invoke();
        });
    };
    events.closed = [hop, format] {
        hop([format](GoogleAdMobController& c) {
            Info(kTexts[format].closed);
            // The asking menu hears about an unpaid video before the general closed listeners run.
            if (format == kRewarded) c.RewardedVideoGone("VideoClosedEarly");
            c.OnAdClosedEvent.Invoke();
        });
    };
    events.impression = [hop, format] { hop([format](GoogleAdMobController&) { Info(kTexts[format].impression); }); };
    events.clicked = [hop, format] { hop([format](GoogleAdMobController&) { Info(kTexts[format].click); }); };
    events.showFailed = [hop, format](const AdError& error) {
        hop([format, error](GoogleAdMobController& c) {
            Info(kTexts[format].showError + error.GetMessage());
            // A video that could not be shown is reported to the menu just like one that was never
            // loaded.
            if (format == kRewarded) c.RewardedVideoGone("VideoNotReady");
        });
    };
    events.paid = [hop, format](const AdValue& value) {
        hop([format, value](GoogleAdMobController&) { Info(PaidText(format, value)); });
    };
    ad.SetEvents(std::move(events));
}

// ---- interstitials -----------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadInterstitialAd() {
    if (!sdk_ || !HasIds(InterAppId, "interstitial", bInterIdsReported_)) return;
    Info(kTexts[kInterstitial].request);
    const std::string id = InterAppId[interidcount];
    // The handle stays in the field until a new ad loads.
    if (interstitialAd) interstitialAd->Destroy();
    sdk_->LoadInterstitial(id, NewRequest(), [hop = Hop()](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        hop([ad, error](GoogleAdMobController& c) {
            if (error || !ad) {
                // One failing pass walks the list once, then rests at the first id.
                if (Rotate(c.interidcount, c.InterAppId.size())) c.RequestAndLoadInterstitialAd();
                Info(error ? kTexts[kInterstitial].loadError + error->GetMessage() : kTexts[kInterstitial].noAd);
                return;
            }
            Info(kTexts[kInterstitial].loaded);
            c.interstitialAd = ad;
            c.SubscribeFullScreenEvents(*ad, kInterstitial);
        });
    });
}

bool GoogleAdMobController::InterAvailable() {
    // The answer is fixed before the new load is asked for, so even a load that completes at once
    // counts only from the next call. Asking thus has a side effect: each miss starts a load.
    const bool r = interstitialAd && interstitialAd->CanShowAd();
    if (!r) RequestAndLoadInterstitialAd();
    return r;
}

void GoogleAdMobController::ShowInterstitialAd() {
    Info("Inter Show Called");
    // Counted as shown either way: the fallback network shows one when this one cannot.
    AdPacing::FullScreenAdShown();
    if (InterAvailable()) {
        Info("Inter Available");
        // An interstitial grants nothing, so no reward callback is passed.
        interstitialAd->Show(nullptr);
        return;
    }
    if (VestaAdsManager* fallback = VestaAdsManager::Instance()) fallback->ShowInterstitialAd();
    Info("Interstitial ad is not ready yet.");
}

void GoogleAdMobController::DestroyInterstitialAd() {
    // The handle is kept after Destroy, so whether an ad can be shown rests on CanShowAd and not
    // on the pointer alone.
    if (interstitialAd) interstitialAd->Destroy();
}

// ---- rewarded videos ------------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadRewardedAd() {
    if (!sdk_ || !HasIds(RewardAppId, "rewarded", bRewardIdsReported_)) return;
    Info(kTexts[kRewarded].request);
    const std::string id = RewardAppId[rewardcount];
    // The previous video is not destroyed here; its handle stays in use until a new one loads, and
    // a failed load leaves it in place.
    sdk_->LoadRewarded(id, NewRequest(), [hop = Hop()](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
        hop([ad, error](GoogleAdMobController& c) {
            if (error || !ad) {
                if (Rotate(c.rewardcount, c.RewardAppId.size())) c.RequestAndLoadRewardedAd();
                Info(error ? kTexts[kRewarded].loadError + error->GetMessage() : kTexts[kRewarded].noAd);
                return;
            }
            Info(kTexts[kRewarded].loaded);
            c.rewardedAd = ad;
            c.SubscribeFullScreenEvents(*ad, kRewarded);
        });
    });
}

bool GoogleAdMobController::RewardAvailable() {
    const bool r = rewardedAd && rewardedAd->CanShowAd();
    if (!r) RequestAndLoadRewardedAd();
    return r;
}

void GoogleAdMobController::ShowRewardedAd() {
    Info("Reward Show Called");
    // A miss tells the menu at once, so the player is not left waiting, and does not count for
    // pacing. RewardAvailable has already asked for another video by then.
    if (!RewardAvailable()) {
        Info("reward ad is not ready yet.");
        TellAsker("VideoNotReady");
        return;
    }
    Info("Reward Available");
    AdPacing::FullScreenAdShown();
    // Both flags are set before Show, because its callbacks can run at once on the main thread;
    // setting them afterwards could wipe out a reward just earned.
    bRewardedUp_ = true;
    bRewardEarned_ = false;
    rewardedAd->Show([hop = Hop()](const platform::Reward& reward) {
        hop([amount = reward.amount](GoogleAdMobController& c) {
            // Marked first, so that the closing event that follows does not report the video as
            // unpaid. The amount is only logged: the unlock does not depend on it.
            c.bRewardEarned_ = true;
            c.ShowRewardedTattoo();
            Info("Rewarded ad granted a reward: " + AmountText(amount));
        });
    });
}

void GoogleAdMobController::ShowRewardedTattoo() {
    Info("VIDEO REWARDED");
    // Outside the salon there is no menu to pay, so the request flags are left as they are.
    if (SceneManager::GetActiveSceneName() != kSalonScene) return;
    // The asking menu unlocks the item it stored, saves the list and plays its moment.
    TellAsker("EndWatchingVideoDecoration");
    bVideoTattoo = false;
    bVideoInk = false;
}

// The request flags choose the receiver: the decorations menu, the ink menu, both if both are set,
// or nobody. A menu that cannot be found is skipped.
void GoogleAdMobController::TellAsker(const char* message) const {
    if (SceneManager::GetActiveSceneName() != kSalonScene) return;
    if (bVideoTattoo)
        if (SceneObject* menu = World::Find(kDecorationsMenuPath)) SendMessage(*menu, message);
    if (bVideoInk)
        if (SceneObject* menu = World::Find(kInkMenuPath)) SendMessage(*menu, message);
}

// Whichever of the closed and show-failed events comes first uses up bRewardedUp_, so one showing
// sends at most one unpaid message. Reward then close sends nothing from here; close without a
// reward sends "VideoClosedEarly".
void GoogleAdMobController::RewardedVideoGone(const char* unpaidMessage) {
    if (!bRewardedUp_) return;
    bRewardedUp_ = false;
    if (!bRewardEarned_) TellAsker(unpaidMessage);
}

// ---- rewarded interstitial ------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadRewardedInterstitialAd() {
    // This format has one fixed id, so there is no list to check or rotate, and a failed load is
    // logged without a retry.
    if (!sdk_) return;
    Info(kTexts[kRewardedInterstitial].request);
    sdk_->LoadRewardedInterstitial(
        kRewardedInterstitialId, NewRequest(),
        [hop = Hop()](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
            hop([ad, error](GoogleAdMobController& c) {
                if (error || !ad) {
                    Info(error ? kTexts[kRewardedInterstitial].loadError + error->GetMessage()
                               : kTexts[kRewardedInterstitial].noAd);
                    return;
                }
                Info(kTexts[kRewardedInterstitial].loaded);
                c.rewardedInterstitialAd = ad;
                c.SubscribeFullScreenEvents(*ad, kRewardedInterstitial);
            });
        });
}

void GoogleAdMobController::ShowRewardedInterstitialAd() {
    if (!rewardedInterstitialAd) {
        Info("Rewarded interstitial ad is not ready yet.");
        return;
    }
    AdPacing::FullScreenAdShown();
    rewardedInterstitialAd->Show([hop = Hop()](const platform::Reward& reward) {
        // The grant is only logged: no menu is told and the rewarded-video flags stay untouched.
        hop([amount = reward.amount](GoogleAdMobController&) {
            Info("Rewarded interstitial granded a reward: " + AmountText(amount));
        });
    });
}

// ---- app-open ad ---------------------------------------------------------------------------

void GoogleAdMobController::RequestAndLoadAppOpenAd() {
    if (!sdk_) return;
    Info(kTexts[kAppOpen].request);
    // The old ad is destroyed and its handle cleared before the request, so no app-open ad counts
    // as available until the new one arrives.
    if (appOpenAd) DestroyAppOpenAd();
    sdk_->LoadAppOpen(kAppOpenId, platform::ScreenOrientation::Portrait, NewRequest(),
                      [hop = Hop()](std::shared_ptr<FullScreenAd> ad, std::optional<AdError> error) {
                          hop([ad, error](GoogleAdMobController& c) {
                              if (error || !ad) {
                                  Info(error ? kTexts[kAppOpen].loadError + error->GetMessage() : kTexts[kAppOpen].noAd);
                                  return;
                              }
                              Info(kTexts[kAppOpen].loaded);
                              c.appOpenAd = ad;
                              // The life of the ad is counted from the moment its answer is
                              // handled here. One stored at 10:00 can be shown until just before
                              // 14:00; at 14:00 exactly the strict comparison in
                              // IsAppOpenAdAvailable refuses it.
                              c.appOpenExpireTime = Now() + c.APPOPEN_TIMEOUT;
                              c.SubscribeFullScreenEvents(*ad, kAppOpen);
                          });
                      });
}

bool GoogleAdMobController::IsAppOpenAdAvailable() const {
    return appOpenAd && appOpenAd->CanShowAd() && Now() < appOpenExpireTime;
}

void GoogleAdMobController::ShowAppOpenAd() {
    // With nothing fit to show, the return to the app passes silently and leaves the pacing clock
    // alone, so a later interstitial is not held back.
    if (!IsAppOpenAdAvailable()) return;
    AdPacing::FullScreenAdShown();
    appOpenAd->Show(nullptr);
}

void GoogleAdMobController::DestroyAppOpenAd() {
    if (!appOpenAd) return;
    // Destroy releases the ad on the SDK's side; the reset then makes a second call harmless and
    // the availability check false.
    appOpenAd->Destroy();
    appOpenAd.reset();
}

// ---- tools -----------------------------------------------------------------------------------

void GoogleAdMobController::OpenAdInspector() {
    if (!sdk_) return;
    Info("Opening Ad inspector.");
    // The SDK answers with an empty error when the inspector opened.
    sdk_->OpenAdInspector([hop = Hop()](std::optional<AdError> error) {
        hop([error](GoogleAdMobController&) {
            if (error)
                Info("Ad inspector failed to open with error: " + error->GetMessage());
            else
                Info("Ad inspector opened successfully.");
        });
    });
}

void GoogleAdMobController::LoadUmpScene() { SceneManager::LoadScene(kConsentScene); }
