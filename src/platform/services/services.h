#pragma once
// The device services that a phone's platform offers through its extensions: an interstitial-ad
// service, a rewarded-video service, an analytics tracker, opening web addresses and the bridge to a
// hosting web page. Plain interfaces; a desktop has local stand-ins (local.h), tests have doubles.
// Every service delivers its reports later, on the clock, never from inside the call that caused them.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace pf {

class Stage;

enum class DevicePlatform { Android, IOS, Other };

struct InterstitialHandlers {
    std::function<void(const std::string& location, const std::string& error)> failedToLoad;
    std::function<void(const std::string& location)> clicked;
    std::function<void(const std::string& location)> closed;
    std::function<void(const std::string& location)> dismissed;
    std::function<void(const std::string& location)> cached;
    std::function<void(const std::string& location)> displayed;
};

class InterstitialService {
  public:
    virtual ~InterstitialService() = default;
    virtual DevicePlatform platform() const = 0;
    // The location the service itself names for the start of the application.
    virtual std::string startupLocation() const = 0;
    virtual void start(const std::string& appId, const std::string& appSignature) = 0;
    virtual void setHandlers(InterstitialHandlers handlers) = 0;
    virtual void cacheInterstitial(const std::string& location) = 0;
    virtual void showInterstitial(const std::string& location) = 0;
    // The device's own log (logcat, the console); the stand-ins keep nothing.
    virtual void nativeLog(const std::string& message) = 0;
};

// What a rewarded-video service answers when the device has none: creating it, or asking the
// service that could not be created anything.
struct ServiceUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct VideoConfig {
    bool autoRotateOnAndroid = false;
    bool soundOn = true;
};

struct VideoHandlers {
    std::function<void(double secondsWatched, double lengthSeconds)> viewed;
    std::function<void()> playable;
    std::function<void(const std::string& message)> log;
};

class RewardedVideoService {
  public:
    virtual ~RewardedVideoService() = default;
    virtual void configure(const VideoConfig& config) = 0;
    virtual void setHandlers(VideoHandlers handlers) = 0;
    virtual bool isAvailable() = 0;
    virtual void play() = 0;
};

// Makes the rewarded-video service with its application keys; throws ServiceUnavailable when the
// device has no such service.
using VideoServiceFactory =
    std::function<std::shared_ptr<RewardedVideoService>(const std::vector<std::string>& appKeys)>;

class AnalyticsTracker {
  public:
    virtual ~AnalyticsTracker() = default;
    virtual void trackScreen(const std::string& name) = 0;
    virtual void trackEvent(const std::string& category, const std::string& action) = 0;
    virtual void trackSocial(const std::string& network, const std::string& action,
                             const std::string& target) = 0;
    // Sends the hits queued so far at once.
    virtual void dispatch() = 0;
};

class Analytics {
  public:
    virtual ~Analytics() = default;
    virtual bool isSupported() const = 0;
    virtual std::shared_ptr<AnalyticsTracker> createTracker(const std::string& propertyId) = 0;
};

class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    // Opens the address in the browser window of that name (on a phone or desktop, the system browser).
    // The address is handed over as one value, never through a shell.
    virtual void open(const std::string& address, const std::string& windowName) = 0;
};

// The page that hosts the game when it runs inside a browser.
class PageBridge {
  public:
    virtual ~PageBridge() = default;
    virtual bool available() const = 0;
    // Asks the page to run one of its functions with the given arguments.
    virtual void call(const std::string& function, const std::vector<std::string>& args) = 0;
    // Asks the page to open the address in the window of that name.
    virtual void openWindow(const std::string& address, const std::string& windowName) = 0;
};

struct DeviceServices {
    std::shared_ptr<InterstitialService> interstitial;
    VideoServiceFactory createVideo;
    std::shared_ptr<Analytics> analytics;
    std::shared_ptr<UrlOpener> urls;
    std::shared_ptr<PageBridge> page;
};

} // namespace pf
