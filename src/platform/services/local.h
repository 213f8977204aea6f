#pragma once
// The desktop's stand-ins for the device services. No network: the interstitial is a house
// advertisement of our own, the rewarded video a short panel of our own that reports how much of it
// was watched, analytics go to a JSON-lines file in the data folder, and there is no hosting page.
// Their panels are library symbols drawn by the art layer, laid over the whole display root:
//   "HouseAdvertisement": a child "closeButton";
//   "RewardedVideo": children "closeButton", "progressFill" (its scaleX, 0 to 1, shows the progress),
//   "timeLeft" (a text field) and "doneText" (shown once the video has played to its end).
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "platform/display.h"
#include "platform/services/services.h"

namespace pf {

class LocalInterstitial : public InterstitialService, public std::enable_shared_from_this<LocalInterstitial> {
  public:
    static constexpr double CACHE_MS = 400; // how long "loading" an interstitial takes
    static inline const std::string STARTUP = "Startup";

    // Without the start-up advertisement, showing the start-up location's interstitial shows nothing;
    // the reports that open the game's start still come.
    explicit LocalInterstitial(Stage& root, bool startupAdvertisement = true)
        : m_root(root.weak_from_this()), m_startupAdvertisement(startupAdvertisement) {}
    ~LocalInterstitial() override;

    DevicePlatform platform() const override { return DevicePlatform::Other; }
    std::string startupLocation() const override { return STARTUP; }
    void start(const std::string&, const std::string&) override {}
    void setHandlers(InterstitialHandlers handlers) override { m_handlers = std::move(handlers); }
    void cacheInterstitial(const std::string& location) override;
    void showInterstitial(const std::string& location) override;
    void nativeLog(const std::string&) override {}

    // The panel while it is shown.
    DisplayObject* panel() const { return m_panel.get(); }

  private:
    void close();

    std::weak_ptr<DisplayObject> m_root;
    bool m_startupAdvertisement;
    InterstitialHandlers m_handlers;
    std::string m_cached;  // the location whose interstitial is ready, empty when none is
    std::string m_loading; // the location being cached
    std::string m_shownAt;
    std::shared_ptr<Sprite> m_panel;
};

class LocalRewardedVideo : public RewardedVideoService,
                           public std::enable_shared_from_this<LocalRewardedVideo> {
  public:
    static constexpr double READY_MS = 1500;     // from creation, and again after each view
    static constexpr double LENGTH_SECONDS = 15; // the length of every video

    explicit LocalRewardedVideo(Stage& root) : m_root(root.weak_from_this()) {}
    ~LocalRewardedVideo() override;
    // Starts loading the first video; call once the service is held by a shared pointer.
    void begin();

    void configure(const VideoConfig&) override {}
    void setHandlers(VideoHandlers handlers) override { m_handlers = std::move(handlers); }
    bool isAvailable() override { return m_available; }
    void play() override;

    DisplayObject* panel() const { return m_panel.get(); }

  private:
    void load();
    void close();
    void update();

    std::weak_ptr<DisplayObject> m_root;
    VideoHandlers m_handlers;
    bool m_available = false;
    double m_startedAt = 0;
    std::shared_ptr<Sprite> m_panel;
    std::shared_ptr<DisplayObject> m_fill;
};

// Appends one JSON object per call to a file; `path` empty keeps nothing (no data folder). A line that
// would take the file past MAX_LOG_BYTES first moves it to "<path>.1" (replacing the one before), so
// the log holds the last few thousand starts and never more than twice the cap.
class LocalAnalytics : public Analytics {
  public:
    static constexpr std::size_t MAX_LOG_BYTES = std::size_t(1) << 20;

    explicit LocalAnalytics(std::string path) : m_path(std::move(path)) {}
    bool isSupported() const override { return true; }
    std::shared_ptr<AnalyticsTracker> createTracker(const std::string& propertyId) override;

  private:
    std::string m_path;
};

class NoPageBridge : public PageBridge {
  public:
    bool available() const override { return false; }
    void call(const std::string&, const std::vector<std::string>&) override {}
    void openWindow(const std::string&, const std::string&) override {}
};

inline const std::string ANALYTICS_LOG = "analytics.jsonl";

// The stand-ins for a desktop, their panels shown on `root`, the analytics log in `dataFolder`.
// `startupAdvertisement` false keeps the house advertisement off the start (a run that opens a given
// screen to look at it).
DeviceServices localServices(Stage& root, std::shared_ptr<UrlOpener> urls, const std::string& dataFolder,
                             bool startupAdvertisement = true);

} // namespace pf
