/*
 * Stands in for the interstitial, video, analytics, address and page services behind the same
 * interfaces the game uses. Calls go into plain lists of strings that a test compares in order,
 * and public fields set what the doubles answer. Reports travel the other way: the game hands over
 * its handlers, and a deliver method calls them on the spot. FakeServices owns one double of each
 * kind, and bundle() gives the game shared pointers to those same objects, so a test can change
 * answers and read records while the game runs.
 */
#pragma once
// Test doubles of the device services: they record every call and deliver reports only when a test
// tells them to, at the time it chooses.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/services/services.h"

struct FakeInterstitial : pf::InterstitialService {
    pf::DevicePlatform reported = pf::DevicePlatform::Other;
    std::vector<std::string> calls; // "start(id,signature)", "cache(location)", "show(location)"
    // Kept apart from calls so that log lines do not disturb a comparison of the service calls.
    // The time is the clock's own, not relative to any start.
    std::vector<std::pair<double, std::string>> nativeLines; // the clock's time, the line
    pf::InterstitialHandlers handlers;
    // Static, because a default argument such as those of the deliver methods cannot use a member
    // of the object.
    static inline const std::string STARTUP = "Default";

    pf::DevicePlatform platform() const override { return reported; }
    std::string startupLocation() const override { return STARTUP; }
    void start(const std::string& id, const std::string& signature) override {
        calls.push_back("start(" + id + "," + signature + ")");
    }
    // The call is recorded as well as the handlers kept, so a test can check that it comes before
    // or after start and cache.
    void setHandlers(pf::InterstitialHandlers h) override {
        calls.push_back("setHandlers");
        handlers = std::move(h);
    }
    void cacheInterstitial(const std::string& location) override {
        calls.push_back("cache(" + location + ")");
    }
    void showInterstitial(const std::string& location) override { calls.push_back("show(" + location + ")"); }
    void nativeLog(const std::string& message) override {
        nativeLines.emplace_back(pf::Clock::instance().now(), message);
    }

    // The handlers must have been set by now. They run inside this call, so their effects can be
    // checked as soon as it returns.
    void deliverCached(const std::string& location = STARTUP) { handlers.cached(location); }
    void deliverFailed(const std::string& location = STARTUP, const std::string& error = "no fill") {
        handlers.failedToLoad(location, error);
    }
};

struct FakeVideo : pf::RewardedVideoService {
    bool available = false;
    bool failQuestions = false; // asking anything throws, as a service that could not start does
    std::vector<std::string> calls;
    std::vector<std::string> createdWith;
    pf::VideoConfig config;
    pf::VideoHandlers handlers;

    // Keeps the latest configuration without adding to calls, which holds just the availability
    // questions and plays.
    void configure(const pf::VideoConfig& c) override { config = c; }
    void setHandlers(pf::VideoHandlers h) override { handlers = std::move(h); }
    bool isAvailable() override {
        // Recorded before the throw, so a question that fails is counted too.
        calls.push_back("isAvailable");
        if (failQuestions) throw pf::ServiceUnavailable("no video service");
        return available;
    }
    void play() override { calls.push_back("play"); }

    // The flag goes up first, so a handler that asks isAvailable at once is told yes. It stays up
    // until a test lowers it.
    void deliverPlayable() {
        available = true;
        handlers.playable();
    }
    void deliverViewed(double watched, double length) { handlers.viewed(watched, length); }
};

struct FakeTracker : pf::AnalyticsTracker {
    // One list for the four kinds of call, so the order between screens, events and dispatches can
    // be checked.
    std::vector<std::string> hits; // "screen game", "event ADS video_x", "social Twitter share_link target"
    void trackScreen(const std::string& name) override { hits.push_back("screen " + name); }
    void trackEvent(const std::string& category, const std::string& action) override {
        hits.push_back("event " + category + " " + action);
    }
    void trackSocial(const std::string& network, const std::string& action,
                     const std::string& target) override {
        hits.push_back("social " + network + " " + action + " " + target);
    }
    void dispatch() override { hits.push_back("dispatch"); }
};

struct FakeAnalytics : pf::Analytics {
    bool supported = true;
    std::string createdWith;
    std::shared_ptr<FakeTracker> tracker = std::make_shared<FakeTracker>();
    bool isSupported() const override { return supported; }
    // Hands out the same tracker however often it is asked, so hits from repeated creations
    // collect in one list, while createdWith keeps the latest id. The supported flag is not
    // consulted here.
    std::shared_ptr<pf::AnalyticsTracker> createTracker(const std::string& propertyId) override {
        createdWith = propertyId;
        return tracker;
    }
};

struct FakeUrls : pf::UrlOpener {
    std::vector<std::pair<std::string, std::string>> opened; // address, window
    void open(const std::string& address, const std::string& window) override {
        opened.emplace_back(address, window);
    }
};

struct FakePage : pf::PageBridge {
    bool present = false;
    std::vector<std::vector<std::string>> calls;              // function, then its arguments
    std::vector<std::pair<std::string, std::string>> windows; // address, window
    bool available() const override { return present; }
    // Records the call whatever present says. A function "f" with arguments "a" and "b" is stored
    // as f, a, b, and one without arguments as a single entry.
    void call(const std::string& function, const std::vector<std::string>& args) override {
        std::vector<std::string> c{function};
        c.insert(c.end(), args.begin(), args.end());
        calls.push_back(c);
    }
    void openWindow(const std::string& address, const std::string& window) override {
        windows.emplace_back(address, window);
    }
};

struct FakeServices {
    std::shared_ptr<FakeInterstitial> interstitial = std::make_shared<FakeInterstitial>();
    std::shared_ptr<FakeVideo> video = std::make_shared<FakeVideo>();
    bool videoMissing = false; // creating the video service fails
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FakeUrls> urls = std::make_shared<FakeUrls>();
    std::shared_ptr<FakePage> page = std::make_shared<FakePage>();

    // The video factory keeps a pointer to this object, so FakeServices must stay in place and
    // outlive the bundle and its copies.
    pf::DeviceServices bundle() {
        pf::DeviceServices s;
        s.interstitial = interstitial;
        s.createVideo =
            [this](const std::vector<std::string>& keys) -> std::shared_ptr<pf::RewardedVideoService> {
            // Read when the factory runs, not when the bundle is made, so a test may still set it
            // in between. On failure createdWith keeps its earlier value.
            if (videoMissing) throw pf::ServiceUnavailable("no video service");
            video->createdWith = keys;
            return video;
        };
        s.analytics = analytics;
        s.urls = urls;
        s.page = page;
        return s;
    }
};
