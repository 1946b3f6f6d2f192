/*
 * Declares a fallback ad network whose state is open to tests: they set the flags the game reads,
 * inspect the recorded calls and trigger listener events by hand. There is no locking, so the
 * game's calls and the test's belong on one thread.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/VestaAds.h"

namespace platform {

// The fallback network as a test scripts it: calls are recorded, and the listeners hear
// only what the test makes them hear.
class ScriptedVestaAds : public VestaAds {
public:
    bool bInitialized = false;
    // Starts true, so a test of an unsupported platform must clear it before the game asks.
    bool bSupported = true;

    struct Init {
        std::string gameId;
        bool testMode;
    };
    // The recorded lists grow in call order and are not cleared here, so repeated calls show up as
    // repeated entries.
    std::vector<Init> initializations;
    std::vector<std::string> loads, shows, bannerShows;
    std::vector<BannerPosition> bannerPositions;
    int bannerHides = 0;
    // Holds the options of the latest BannerShow only; earlier ones are overwritten.
    BannerOptions lastBannerOptions;

    bool isInitialized() const override { return bInitialized; }
    bool isSupported() const override { return bSupported; }
    void Initialize(const std::string& gameId, bool testMode, std::weak_ptr<InitializationListener> listener) override;
    void Load(const std::string& placementId, std::weak_ptr<LoadListener> listener) override;
    void Show(const std::string& placementId, std::weak_ptr<ShowListener> listener) override;
    void BannerSetPosition(BannerPosition position) override { bannerPositions.push_back(position); }
    void BannerShow(const std::string& placementId, BannerOptions options) override;
    // Only counts; the stored hideCallback is not run, so a test that needs it must call it.
    void BannerHide() override { ++bannerHides; }

    // The test's side: the listeners of the latest calls hear these.
    void CompleteInitialization();
    void FailInitialization(InitializationError error, const std::string& message);
    void Loaded(const std::string& placementId);
    void FailLoad(const std::string& placementId, LoadError error, const std::string& message);
    void StartShow(const std::string& placementId);
    void ClickShow(const std::string& placementId);
    void CompleteShow(const std::string& placementId, ShowCompletionState state);
    void FailShow(const std::string& placementId, ShowError error, const std::string& message);

private:
    // Weak, so this object does not keep the game's listeners alive, and an expired one turns the
    // matching event into a no-op.
    std::weak_ptr<InitializationListener> initListener_;
    std::weak_ptr<LoadListener> loadListener_;
    std::weak_ptr<ShowListener> showListener_;
};

}  // namespace platform
