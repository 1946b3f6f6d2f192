#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The values the primary ads SDK and the game pass each other.
namespace platform {

enum class AppState { Background, Foreground };
const char* ToString(AppState state);

enum class ScreenOrientation { Portrait, Landscape };
enum class AdPosition { Top, Bottom };

// The standard phone banner, in device-independent points.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize Banner() { return {}; }
};

struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// What an impression earned: `value` in millionths of the currency unit.
struct AdValue {
    std::string currencyCode;
    int64_t value = 0;
};

struct Reward {
    std::string type;
    double amount = 0;
};

struct AdRequest {
    std::vector<std::string> keywords;
};

// Applies to every request made after it is set.
struct RequestConfiguration {
    static constexpr int kTagForChildDirectedTreatmentUnspecified = -1;
    int tagForChildDirectedTreatment = kTagForChildDirectedTreatmentUnspecified;
    std::vector<std::string> testDeviceIds;
};

// The SDK's simulator marker among the test devices.
inline constexpr const char* kSimulatorTestDevice = "SIMULATOR";

struct InitializationStatus {
    bool bReady = true;
};

}  // namespace platform
