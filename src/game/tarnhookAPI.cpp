/*
 * Brings up the ad, video and analytics services with settings checked on load, and holds the
 * game's start until three signals are counted. Two signals come from initialize itself; the third
 * can come from the startup interstitial being cached or failing, or from a timer. Service reports
 * arrive through handlers that first check m_alive, because they may outlive the object. A
 * rewarded video runs from displayVideo, which notes the clicked button's callback, to
 * onVideoViewed, which calls it.
 */
#include "game/tarnhookAPI.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/files.h"
#include "platform/library.h"
#include "platform/services/local.h"
#include "platform/store.h"
#include "platform/trace.h"
#include "platform/tween.h"

namespace {

// Upper bound on the wait, so that an interstitial service that never reports cannot keep the game
// from starting.
constexpr double GATE_SECONDS = 2;
constexpr double REWARD_RATIO = 0.8;

// Each tag is the second half of a listener key whose first half is this object, so one control
// can carry several of these listeners and each can be removed by itself.
enum LinkTag : std::uint64_t { VIDEO_CLICK = 1, FANPAGE = 2, TWITTER = 3, FACEBOOK = 4, CLOSE = 5 };

bool isLowerHex(const std::string& s, size_t length) {
    return s.size() == length && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Two capital letters, a dash, 8 digits, a dash, 1 digit.
bool isPropertyId(const std::string& s) {
    // Called only after the length check in the return below has passed, so the iterators stay
    // inside the string.
    auto digits = [&](size_t from, size_t n) {
        return std::all_of(s.begin() + from, s.begin() + from + n,
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    return s.size() == 13 && s[0] >= 'A' && s[0] <= 'Z' && s[1] >= 'A' && s[1] <= 'Z' && s[2] == '-' &&
           digits(3, 8) && s[11] == '-' && digits(12, 1);
}

// Default stream formatting drops trailing zeros: 30.0 becomes "30" and 12.5 stays "12.5".
std::string seconds(double s) {
    std::ostringstream out;
    out << s;
    return out.str();
}

} // namespace

ServiceSettings ServiceSettings::load(const std::string& folder,
                                      const std::function<void(const std::string&)>& log) {
    // Every early return hands back this object with its values still empty, so the caller needs
    // no error path.
    ServiceSettings s;
    if (folder.empty()) return s;
    const std::string path = folder + "/" + FILE_NAME;
    pf::FileRead file = pf::readSmallFile(path, MAX_FILE_BYTES);
    // A missing file is an ordinary case and is not logged, unlike an unreadable one.
    if (file.result == pf::FileRead::Result::Missing) return s;
    if (file.result == pf::FileRead::Result::Unreadable) {
        log("The service settings in " + path + " cannot be read (" + file.why +
            "); the services start without accounts");
        return s;
    }
    // Depth-limited: settings are one flat object, and a deeper document is not ours.
    bool tooDeep = false;
    // The final false turns parse exceptions off: malformed text gives a discarded value, which
    // fails the is_object test below just as an array or a bare number does.
    nlohmann::json j = nlohmann::json::parse(
        file.text,
        [&tooDeep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > 16) tooDeep = true;
            return !tooDeep;
        },
        false);
    if (tooDeep || !j.is_object()) {
        log("The service settings in " + path + " cannot be read; the services start without accounts");
        return s;
    }
    const std::string hex24 = "24 lower-case hexadecimal digits", hex40 = "40 lower-case hexadecimal digits";
    // Handles one key on its own, so a bad value does not cost the others. An absent key is passed
    // over silently; one of the wrong type or form is logged by name only.
    auto take = [&](const char* key, std::string& out, const std::function<bool(const std::string&)>& valid,
                    const std::string& formName) {
        auto it = j.find(key);
        if (it == j.end()) return;
        if (it->is_string() && valid(it->get<std::string>()))
            out = it->get<std::string>();
        else
            log(std::string("The service setting ") + key + " is not " + formName + "; it is left empty");
    };
    auto hex = [](size_t n) { return [n](const std::string& v) { return isLowerHex(v, n); }; };
    take("interstitialAppIdAndroid", s.interstitialAppIdAndroid, hex(24), hex24);
    take("interstitialSignatureAndroid", s.interstitialSignatureAndroid, hex(40), hex40);
    take("interstitialAppIdIOS", s.interstitialAppIdIOS, hex(24), hex24);
    take("interstitialSignatureIOS", s.interstitialSignatureIOS, hex(40), hex40);
    take("videoKeyAndroid", s.videoKeyAndroid, hex(24), hex24);
    take("videoKeyIOS", s.videoKeyIOS, hex(24), hex24);
    take("analyticsPropertyId", s.analyticsPropertyId, isPropertyId, "of the form AA-00000000-0");
    return s;
}

tarnhookAPI::tarnhookAPI(std::function<void()> callback, pf::Stage* root) {
    // A second object stays inert: it reports through the first one and never becomes the
    // instance, starts services or arms the timer.
    if (instance) {
        instance->log("Already Created");
        return;
    }
    instance = this;
    callbackStart = std::move(callback);
    stage = root;
    // The weak copy lets the destructor find out whether the stage still exists, which the plain
    // pointer cannot tell.
    if (root) m_stage = root->weak_from_this();

    if (root) {
        if (auto splash = pf::Library::instance().symbol("splashScreen")) {
            const double w = root->stageWidth(), h = root->stageHeight();
            splash->x = w / 2;
            splash->y = h / 2;
            // The tighter dimension decides the scale: on a 1920 by 1080 stage, 1080/720 = 1.5
            // beats 1920/720 = 2.67, so the splash grows by 1.5.
            splash->scaleX = splash->scaleY = std::min(h / 720, w / 720);
            splash->mouseEnabled = false;
            root->addChild(splash);
            spScreen = splash;
        }
    }
    // Gives two of the three signals before the timer is armed, so the timer's one signal is
    // enough to release the game.
    initialize();
    std::weak_ptr<bool> alive = m_alive;
    // Passing this as the call's target is what lets killTweensOf(this) cancel it in the
    // destructor.
    pf::Tweens::delayedCall(
        GATE_SECONDS,
        [this, alive] {
            if (alive.lock()) nextStart();
        },
        this);
}

tarnhookAPI::~tarnhookAPI() {
    pf::Tweens::killTweensOf(this);
    *m_alive = false;
    // Controls may already be gone, hence the locks; those still alive must lose their listeners,
    // which point back at this object.
    for (auto& weak : buttonShowVideo)
        if (auto control = weak.lock())
            control->removeEventListener(pf::EventType::CLICK, pf::ListenerKey{this, VIDEO_CLICK});
    // The list does not record which link a control got, so all three tags are tried on each.
    for (auto& weak : m_linkedControls)
        if (auto control = weak.lock())
            for (std::uint64_t tag : {FANPAGE, TWITTER, FACEBOOK})
                control->removeEventListener(pf::EventType::CLICK, pf::ListenerKey{this, tag});
    if (auto root = m_stage.lock())
        root->removeEventListener(pf::EventType::EXITING, pf::ListenerKey{this, CLOSE});
    if (spScreen && spScreen->parent()) spScreen->parent()->removeChild(spScreen.get());
    // An inert second object must not clear the pointer to the first one when it is destroyed.
    if (instance == this) instance = nullptr;
}

// Until holdInterstitial has run, lines are also queued for the device log; after that, with no
// service, they go to the trace alone.
void tarnhookAPI::log(const std::string& message) {
    if (m_interstitial) m_interstitial->nativeLog(message);
    else if (m_holdingLog) m_heldLog.push_back(message);
    pf::trace(message);
}

// Replays the queued lines to the device log only, as log already traced them. The queue is
// emptied and closed even when the service is null, so it cannot grow for the rest of the run.
void tarnhookAPI::holdInterstitial(std::shared_ptr<pf::InterstitialService> service) {
    m_interstitial = std::move(service);
    // The device log starts with the lines written before the service was there, in their order.
    if (m_interstitial)
        for (const std::string& line : m_heldLog) m_interstitial->nativeLog(line);
    m_heldLog.clear();
    m_holdingLog = false;
}

void tarnhookAPI::initialize() {
    log("Setting up the interstitial service");
    if (stage) {
        m_services =
            makeServices ? makeServices(*stage) : pf::localServices(*stage, nullptr, pf::Store::folder());
    }
    holdInterstitial(m_services.interstitial);
    // Read once the device log is there, so that a complaint about the file reaches it too.
    m_settings = ServiceSettings::load(pf::Store::folder(), [this](const std::string& line) { log(line); });

    // On any other platform both stay empty, and the service, if there is one, is still started
    // with them.
    std::string appId, signature;
    const pf::DevicePlatform platform =
        m_interstitial ? m_interstitial->platform() : pf::DevicePlatform::Other;
    if (platform == pf::DevicePlatform::Android) {
        appId = m_settings.interstitialAppIdAndroid, signature = m_settings.interstitialSignatureAndroid;
    } else if (platform == pf::DevicePlatform::IOS) {
        appId = m_settings.interstitialAppIdIOS, signature = m_settings.interstitialSignatureIOS;
    } else {
        log("The interstitial service is not supported on this platform (neither Android nor iOS)");
    }
    if (m_interstitial) {
        m_interstitial->start(appId, signature);
        // The handlers go in before the first ad is requested, so that a report made during the
        // request itself is not lost. That report may already be a start signal.
        addDelegateMethods();
        m_interstitial->cacheInterstitial(m_interstitial->startupLocation());
    }
    // First signal: the interstitial service has been dealt with, whether it exists or not.
    nextStart();

    buttonShowVideo.clear();
    callbackVideo.clear();
    // A missing factory, a null service and an exception from the service all end in the one catch
    // below, so a failed video service does not stop the rest of the start-up.
    try {
        log("Setting up the video service");
        if (!m_services.createVideo) throw pf::ServiceUnavailable("no video service");
        // The iOS key goes first here, unlike the order in which the settings declare them.
        m_video = m_services.createVideo({m_settings.videoKeyIOS, m_settings.videoKeyAndroid});
        if (!m_video) throw pf::ServiceUnavailable("no video service");
        m_video->configure(pf::VideoConfig{true, true});
        std::weak_ptr<bool> alive = m_alive;
        pf::VideoHandlers handlers;
        handlers.viewed = [this, alive](double watched, double length) {
            if (alive.lock()) onVideoViewed(watched, length);
        };
        handlers.playable = [this, alive] {
            if (alive.lock()) onAdPlayable();
        };
        handlers.log = [this, alive](const std::string& message) {
            if (alive.lock()) onVideoLog(message);
        };
        m_video->setHandlers(std::move(handlers));
    } catch (const std::exception&) {
        // Drops a service that failed halfway through its setup; later code takes a null m_video
        // to mean that there are no videos.
        m_video.reset();
        log("The video service is not supported on this platform (neither Android nor iOS)");
    }

    // m_tracker stays null when analytics is not supported, and trackerSupported tests just that.
    if (m_services.analytics && m_services.analytics->isSupported())
        m_tracker = m_services.analytics->createTracker(m_settings.analyticsPropertyId);
    else
        log("Analytics works only on iOS or Android");

    if (stage)
        stage->addEventListener(pf::EventType::EXITING, pf::ListenerKey{this, CLOSE},
                                [this](pf::Event& e) { onColse(e); });
    // Second signal: the video and analytics setup is over, whatever came of it.
    nextStart();
}

// Counts signals from all sources. Testing for exactly 3 makes the start happen once: a timer
// firing after the startup ad was cached is signal 4 and is only logged.
void tarnhookAPI::nextStart() {
    ++countStart;
    if (countStart == 3) {
        if (trackerSupported()) trackScreen("game");
        // Runs while the splash is still on the stage; the splash comes off once the callback has
        // returned.
        if (callbackStart) callbackStart();
        if (spScreen) {
            if (auto* parent = spScreen->parent()) parent->removeChild(spScreen.get());
            spScreen.reset();
        }
    }
    log("Next Start N " + std::to_string(countStart));
}

// Wraps each report in a check of m_alive. The shared flag is owned by this object alone, so a
// failed lock means that the object is gone and the captured this must not be touched.
void tarnhookAPI::addDelegateMethods() {
    std::weak_ptr<bool> alive = m_alive;
    auto guarded = [this, alive](void (tarnhookAPI::*handler)(const std::string&)) {
        return [this, alive, handler](const std::string& location) {
            if (alive.lock()) (this->*handler)(location);
        };
    };
    auto logged = [this, alive](const std::string& what) {
        return [this, alive, what](const std::string& location) {
            if (alive.lock()) log("Interstitial " + what + " at " + location);
        };
    };
    pf::InterstitialHandlers h;
    // Needs its own lambda because it carries an error text beside the location, which guarded
    // cannot pass on.
    h.failedToLoad = [this, alive](const std::string& location, const std::string& error) {
        if (alive.lock()) onFailedToLoad(location, error);
    };
    h.clicked = logged("clicked");
    h.closed = logged("closed");
    h.dismissed = logged("dismissed");
    h.cached = guarded(&tarnhookAPI::onCached);
    h.displayed = logged("shown");
    m_interstitial->setHandlers(std::move(h));
}

void tarnhookAPI::onFailedToLoad(const std::string& location, const std::string& error) {
    log("Interstitial failed to load at " + location + ": " + error);
    // Only the startup ad counts toward the start. Its failure is a signal too, so the game need
    // not sit out the timer.
    if (location == m_interstitial->startupLocation()) nextStart();
}

void tarnhookAPI::onCached(const std::string& location) {
    log("Interstitial cached at " + location);
    // Ads cached elsewhere, or cached again at the startup location, are logged and nothing more.
    if (location != m_interstitial->startupLocation() || oneTime) return;
    // Set before the ad is shown, so that a repeated report arriving during that call is turned
    // away above.
    oneTime = true;
    m_interstitial->showInterstitial(location);
    nextStart();
    trackAnalytics(1, "ADS", "cross_promotion_" + INTERSTITIAL_TAG);
}

void tarnhookAPI::setVideoButton(pf::DisplayObject* button, std::function<void()> callback) {
    log("Setting Video Button");
    if (!button) return;
    // The two lists must grow together, since displayVideo uses a button's index to find its
    // callback. Expired buttons therefore keep their slots.
    buttonShowVideo.push_back(button->weak_from_this());
    callbackVideo.push_back(std::move(callback));
    std::weak_ptr<bool> alive = m_alive;
    button->addEventListener(pf::EventType::CLICK, pf::ListenerKey{this, VIDEO_CLICK},
                             [this, alive](pf::Event& e) {
                                 if (alive.lock()) displayVideo(e);
                             });
    // Hidden until a video is known to be available. If the query throws, the button stays hidden
    // and onAdPlayable can show it later.
    button->visible = false;
    try {
        if (!m_video) throw pf::ServiceUnavailable("no video service");
        if (m_video->isAvailable()) button->visible = true;
    } catch (const std::exception&) {
    }
}

void tarnhookAPI::displayVideo(pf::Event& e) {
    try {
        // Availability is asked again at the click, as it may have changed since the button was
        // shown. When there is no video or play throws, the chosen callback stays as it was and no
        // event is tracked.
        if (!m_video || !m_video->isAvailable()) return;
        m_video->play();
    } catch (const std::exception&) {
        return;
    }
    for (size_t i = 0; i < buttonShowVideo.size(); ++i) {
        auto control = buttonShowVideo[i].lock();
        // The first match wins, so a button registered twice gets its earlier callback.
        if (control && control.get() == e.currentTarget) {
            callbackVideoActual = callbackVideo[i];
            break;
        }
    }
    trackAnalytics(1, "ADS", "video_" + VIDEO_TAG);
}

void tarnhookAPI::onVideoViewed(double secondsWatched, double lengthSeconds) {
    log("Video viewed: " + seconds(secondsWatched) + " of " + seconds(lengthSeconds) + " seconds");
    // A video without a length has not been watched, whatever the seconds say.
    const double ratio = lengthSeconds > 0 ? secondsWatched / lengthSeconds : 0;
    // Strictly more than the ratio: 24 of 30 seconds is 0.8 and earns nothing, while 25 of 30 is
    // about 0.83 and pays.
    if (ratio > REWARD_RATIO) {
        log("Video view complete: the reward is given");
        if (callbackVideoActual) {
            // Calling a copy keeps the function alive even if the reward leads to
            // callbackVideoActual being replaced while it runs.
            auto reward = callbackVideoActual;
            reward();
        }
    }
    // One video may have been the last, so availability is checked after every view, complete or
    // not. An exception counts as none available. Buttons are only hidden here; showing them again
    // is left to onAdPlayable.
    bool available = false;
    try {
        available = m_video && m_video->isAvailable();
    } catch (const std::exception&) {
    }
    if (!available) showVideoButtons(false);
}

void tarnhookAPI::onAdPlayable() {
    log("A video is playable");
    showVideoButtons(true);
}

void tarnhookAPI::onVideoLog(const std::string& message) {
    log("Video service: " + message);
}

void tarnhookAPI::showVideoButtons(bool visible) {
    for (auto& weak : buttonShowVideo)
        if (auto control = weak.lock()) control->visible = visible;
}

void tarnhookAPI::showInterstitial() {
    log("Show Interstitial");
}

void tarnhookAPI::trackAnalytics(int kind, const std::string& a, const std::string& b, const std::string& c) {
    if (!trackerSupported()) {
        log("Analytics works only on iOS or Android");
        return;
    }
    if (kind == 1)
        m_tracker->trackEvent(a, b);
    else if (kind == 2)
        m_tracker->trackSocial(a, b, c);
}

// Does not test m_tracker itself: the caller must have checked trackerSupported, as nextStart
// does.
void tarnhookAPI::trackScreen(const std::string& name) {
    m_tracker->trackScreen(name);
}

// Runs on the stage's EXITING event and asks the tracker to dispatch before the program ends.
void tarnhookAPI::onColse(pf::Event&) {
    log("Application Close");
    if (trackerSupported()) m_tracker->dispatch();
}

// The link to open comes in as a member function pointer, so the three setup methods share one
// listener. The control is held weakly and may be destroyed before this object.
void tarnhookAPI::linkControl(pf::DisplayObject* control, std::uint64_t tag, void (tarnhookAPI::*open)()) {
    if (!control) return;
    m_linkedControls.push_back(control->weak_from_this());
    std::weak_ptr<bool> alive = m_alive;
    control->buttonMode = true;
    control->addEventListener(pf::EventType::CLICK, pf::ListenerKey{this, tag},
                              [this, alive, open](pf::Event&) {
                                  if (alive.lock()) (this->*open)();
                              });
}

void tarnhookAPI::setup_like_fanpage(pf::DisplayObject* control) {
    linkControl(control, FANPAGE, &tarnhookAPI::likeFanpage);
}

void tarnhookAPI::setup_share_twitter(pf::DisplayObject* control) {
    linkControl(control, TWITTER, &tarnhookAPI::shareTwitter);
}

void tarnhookAPI::setup_share_facebook(pf::DisplayObject* control) {
    linkControl(control, FACEBOOK, &tarnhookAPI::shareFacebook);
}

void tarnhookAPI::likeFanpage() {
    openPage(fanpage, "_blank");
    // Reported whether or not a page could be opened, since openPage returns nothing.
    trackAnalytics(2, "Facebook", "like_fanpage", fanpage);
}

void tarnhookAPI::shareTwitter() {
    openPage(tweetEndpoint + "?source=webclient&text=" + escape(txt_share) + " " + escape(playstoreLink),
             "_popup");
    trackAnalytics(2, "Twitter", "share_link", playstoreLink);
}

void tarnhookAPI::shareFacebook() {
    openPage(shareEndpoint + "?t=" + escape(txt_share) + "&u=" + escape(playstoreLink), "_popup");
    trackAnalytics(2, "Facebook", "share_link", playstoreLink);
}

// Tries the page bridge first, then the url opener, and logs the address when there is neither.
// Only the bridge can make a sized popup, so without it "_popup" turns into an ordinary "_blank"
// window.
void tarnhookAPI::openPage(const std::string& address, const std::string& target) {
    const bool bridge = m_services.page && m_services.page->available();
    if (target == "_popup" && bridge) {
        m_services.page->call("window.open",
                              {address, "PopUpWindow", "width=800,height=600,toolbar=yes,scrollbars=yes"});
        return;
    }
    const std::string window = target == "_popup" ? "_blank" : target;
    if (bridge)
        m_services.page->openWindow(address, window);
    else if (m_services.urls)
        m_services.urls->open(address, window);
    else
        log("No browser to open " + address);
}

std::string tarnhookAPI::escape(const std::string& text) {
    static const std::string kept = "@*_+-./";
    std::string out;
    // The bytes are read as unsigned so that those above 127 print as two digits: "é" in UTF-8
    // becomes %C3%A9. As plain char they could be negative and widen to eight digits.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            kept.find(static_cast<char>(c)) != std::string::npos) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the terminating zero.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

// Only forgets the object and does not destroy it; the destructor of a forgotten one leaves a
// newer instance in place.
void tarnhookAPI::resetForTests() {
    instance = nullptr;
    makeServices = nullptr;
}
