#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/RunState.h"

namespace platform {

// The fallback ad network's SDK as the game uses it: placements loaded and shown with
// listeners, and a banner. Listeners are called on the main thread.
class VestaAds {
public:
    enum class InitializationError { INTERNAL_ERROR, INVALID_ARGUMENT, UNKNOWN };
    enum class LoadError { NOT_INITIALIZED, NO_FILL, TIMEOUT, INTERNAL_ERROR, UNKNOWN };
    enum class ShowError { NOT_INITIALIZED, NOT_READY, ALREADY_SHOWING, INTERNAL_ERROR, UNKNOWN };
    enum class ShowCompletionState { SKIPPED, COMPLETED, UNKNOWN };
    enum class BannerPosition { TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER };

    static const char* Name(InitializationError error);
    static const char* Name(LoadError error);
    static const char* Name(ShowError error);

    class InitializationListener {
    public:
        virtual ~InitializationListener() = default;
        virtual void OnInitializationComplete() = 0;
        virtual void OnInitializationFailed(InitializationError error, const std::string& message) = 0;
    };
    class LoadListener {
    public:
        virtual ~LoadListener() = default;
        virtual void OnVestaAdsAdLoaded(const std::string& adUnitId) = 0;
        virtual void OnVestaAdsFailedToLoad(const std::string& adUnitId, LoadError error, const std::string& message) = 0;
    };
    class ShowListener {
    public:
        virtual ~ShowListener() = default;
        virtual void OnVestaAdsShowFailure(const std::string& adUnitId, ShowError error, const std::string& message) = 0;
        virtual void OnVestaAdsShowStart(const std::string& placementId) = 0;
        virtual void OnVestaAdsShowClick(const std::string& placementId) = 0;
        virtual void OnVestaAdsShowComplete(const std::string& adUnitId, ShowCompletionState state) = 0;
    };
    struct BannerOptions {
        std::function<void()> clickCallback, hideCallback, showCallback;
    };

    VestaAds() = default;
    virtual ~VestaAds() = default;
    VestaAds(const VestaAds&) = delete;
    VestaAds& operator=(const VestaAds&) = delete;

    // The SDK the game talks to: the one installed (the game installs its house-ad network
    // where none is), or null.
    static std::shared_ptr<VestaAds> Current();
    static void Use(std::shared_ptr<VestaAds> sdk);

    virtual bool isInitialized() const = 0;
    virtual bool isSupported() const = 0;
    // The listeners are held weakly: a listener that is gone hears nothing.
    virtual void Initialize(const std::string& gameId, bool testMode,
                            std::weak_ptr<InitializationListener> listener) = 0;
    virtual void Load(const std::string& placementId, std::weak_ptr<LoadListener> listener) = 0;
    virtual void Show(const std::string& placementId, std::weak_ptr<ShowListener> listener) = 0;
    virtual void BannerSetPosition(BannerPosition position) = 0;
    virtual void BannerShow(const std::string& placementId, BannerOptions options) = 0;
    // Hides the banner and keeps it for the next show.
    virtual void BannerHide() = 0;

private:
    static void ResetRunState();
    static inline const engine::RunState runState{&ResetRunState};
};

}  // namespace platform
