#pragma once
// The publisher services object: the game's one path to the interstitial-ad service, the rewarded-video
// service, the analytics tracker and social links. Main builds it once; it covers the display with the
// publisher's splash and holds the game's start back until its third start-up signal, at most 2 seconds
// after it was built. Screens reach it later through `instance`.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/services/services.h"

// The account ids and keys of a build, read from "services.json" in the data folder (any of them may
// be missing: it is then empty). They are handed to the services and never written to a log.
struct ServiceSettings {
    std::string interstitialAppIdAndroid, interstitialSignatureAndroid;
    std::string interstitialAppIdIOS, interstitialSignatureIOS;
    std::string videoKeyAndroid, videoKeyIOS;
    std::string analyticsPropertyId;

    static inline const std::string FILE_NAME = "services.json";
    // A few hundred bytes in practice; anything past this is not a settings file.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;
    // A value not of its form is left empty, with a line naming the key (not the value) through `log`.
    static ServiceSettings load(const std::string& folder,
                                const std::function<void(const std::string&)>& log);
};

class tarnhookAPI {
  public:
    tarnhookAPI(std::function<void()> callback, pf::Stage* stage);
    ~tarnhookAPI();
    tarnhookAPI(const tarnhookAPI&) = delete;
    tarnhookAPI& operator=(const tarnhookAPI&) = delete;

    static inline tarnhookAPI* instance = nullptr;

    // The device's services, made during initialization with the display root their panels go on. The
    // program sets the desktop's; tests set doubles. Unset, the local stand-ins are used without a browser.
    static inline std::function<pf::DeviceServices(pf::Stage&)> makeServices;

    static inline const std::string txt_share = "I'm Playing #VORRELIN a fun game of @Osmerly";
    static inline const std::string fanpage = "https://www.facebook.com/Osmerly";
    static inline const std::string playstoreLink =
        "https://play.google.com/store/apps/details?id=com.brackwell.vorrelin";
    static inline const std::string tweetEndpoint = "https://twitter.com/intent/tweet";
    static inline const std::string shareEndpoint = "https://www.facebook.com/sharer/sharer.php";
    static inline const std::string INTERSTITIAL_TAG = "houseads";
    static inline const std::string VIDEO_TAG = "rewardvideo";

    // Every line the services object writes: the device's log, then the debug trace.
    void log(const std::string& message);

    // The control is hidden while no video is available and shown while one is; a click plays one, and
    // a view of more than 80 percent of it calls `callback`. The control is held weakly; the callback
    // is kept for good and may run after the control's screen is gone, so it must not hold the screen
    // by a plain pointer.
    void setVideoButton(pf::DisplayObject* button, std::function<void()> callback);
    void showInterstitial();

    // kind 1: an event (category a, action b); kind 2: a social interaction (network a, action b,
    // target c); any other kind sends nothing.
    void trackAnalytics(int kind, const std::string& a, const std::string& b, const std::string& c = "");
    void setup_like_fanpage(pf::DisplayObject* control);
    void setup_share_twitter(pf::DisplayObject* control);
    void setup_share_facebook(pf::DisplayObject* control);

    // Every character but letters, digits and @*_+-./ becomes %XX, byte by byte.
    static std::string escape(const std::string& text);

    std::function<void()> callbackStart;
    std::vector<std::function<void()>> callbackVideo; // parallel to buttonShowVideo
    std::function<void()> callbackVideoActual;        // of the video control clicked last
    std::shared_ptr<pf::DisplayObject> spScreen;      // the splash while it is shown
    pf::Stage* stage = nullptr;
    int countStart = 0;
    std::vector<std::weak_ptr<pf::DisplayObject>> buttonShowVideo;
    bool oneTime = false;

    // Test hook: one start-up signal, as a service report gives one. The test fixture sends it so that
    // the game has started when a test begins (unless the test holds the start back).
    void releaseStart() { nextStart(); }
    static void resetForTests();

  private:
    void nextStart();
    void initialize();
    void addDelegateMethods();
    // Takes the interstitial service and hands its device log the lines written before it was held.
    void holdInterstitial(std::shared_ptr<pf::InterstitialService> service);
    bool trackerSupported() const { return m_tracker != nullptr; }
    void trackScreen(const std::string& name);

    void onFailedToLoad(const std::string& location, const std::string& error);
    void onCached(const std::string& location);
    void displayVideo(pf::Event& e);
    void onVideoViewed(double secondsWatched, double lengthSeconds);
    void onAdPlayable();
    void onVideoLog(const std::string& message);
    void showVideoButtons(bool visible);

    void onColse(pf::Event& e);
    void likeFanpage();
    void shareTwitter();
    void shareFacebook();
    void openPage(const std::string& address, const std::string& target = "_blank");
    void linkControl(pf::DisplayObject* control, std::uint64_t tag, void (tarnhookAPI::*open)());

    ServiceSettings m_settings;
    pf::DeviceServices m_services;
    std::shared_ptr<pf::InterstitialService> m_interstitial;
    // Lines written before the interstitial service is held, kept for its device log; once initialization
    // has taken the service (or found none), nothing more is held.
    std::vector<std::string> m_heldLog;
    bool m_holdingLog = true;
    std::shared_ptr<pf::RewardedVideoService> m_video;
    std::shared_ptr<pf::AnalyticsTracker> m_tracker;
    std::weak_ptr<pf::DisplayObject> m_stage;
    std::vector<std::weak_ptr<pf::DisplayObject>> m_linkedControls;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
