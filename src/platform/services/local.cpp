/*
 * Runs an advertisement panel, a timed video panel and a JSON-lines event log in place of device
 * services, and localServices puts them together. Both panel services follow one cycle: a delayed
 * call marks something ready, showing uses that up and lays a library symbol over the stage, and
 * closing removes the panel and queues the reports. Delayed calls and click listeners hold the
 * services weakly, so a destroyed service gets no late callback. The log shares no state with the
 * panels.
 */
#include "platform/services/local.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/clock.h"
#include "platform/library.h"
#include "platform/trace.h"
#include "platform/tween.h"

namespace pf {

namespace {

// Reports go out on a later step of the clock, never from inside the call that caused them.
template <class S, class F> void later(const std::shared_ptr<S>& self, double ms, F report) {
    // A pending report must not prolong the service's life. The callers' lambdas read m_handlers
    // when they run, so handlers replaced in the meantime are the ones called.
    std::weak_ptr<S> weak = self;
    Tweens::delayedCall(ms / 1000.0, [weak, report] {
        if (auto s = weak.lock()) report(*s);
    });
}

// The panel over the whole display root: a dark veil that stops the pointer, and the panel scaled
// evenly into the middle of it.
std::shared_ptr<Sprite> overRoot(Stage& root, DisplayObjectPtr panel) {
    auto cover = std::make_shared<Sprite>();
    const double w = root.stageWidth(), h = root.stageHeight();
    cover->addChild(std::make_shared<Shape>(Rect{0, 0, w, h}, 0x000000, 0.85));
    Rect b = panel->localBounds();
    if (b.width > 0 && b.height > 0) {
        double s = std::min(w / b.width, h / b.height);
        panel->scaleX = panel->scaleY = s;
        // Subtracting b.x * s cancels bounds that do not start at the panel's origin. A 400 by 300
        // panel with bounds from (0, 0) on an 800 by 800 stage gets s = 2, x = 0 and y = 100.
        panel->x = (w - b.width * s) / 2 - b.x * s;
        panel->y = (h - b.height * s) / 2 - b.y * s;
    }
    // The veil must stay child 0 and the panel child 1: LocalRewardedVideo::update finds the panel
    // by that index.
    cover->addChild(std::move(panel));
    root.addChild(cover);
    return cover;
}

// A click on the control reaches the service while it lives.
template <class S, class F> void onClick(DisplayObject& control, std::weak_ptr<S> weak, F f) {
    control.buttonMode = true;
    control.addEventListener(EventType::CLICK, ListenerKey{&control, 1}, [weak, f](Event&) {
        if (auto s = weak.lock()) f(*s);
    });
}

// Accepts an empty pointer, so destructors may call it whether or not a panel is up, and leaves
// the pointer empty, which the services read as "nothing shown".
void takeAway(std::shared_ptr<Sprite>& panel) {
    if (!panel) return;
    if (auto* parent = panel->parent()) parent->removeChild(panel.get());
    panel.reset();
}

// `keep` must outlive every use of the returned pointer, as it holds the stage alive. The cast
// relies on the weak pointer having been made from a Stage, as both constructors do. Null once the
// stage is gone.
Stage* lockStage(const std::weak_ptr<DisplayObject>& root, std::shared_ptr<DisplayObject>& keep) {
    keep = root.lock();
    return static_cast<Stage*>(keep.get());
}

} // namespace

void LocalInterstitial::cacheInterstitial(const std::string& location) {
    if (location.empty() || location == m_cached || location == m_loading) return;
    m_loading = location;
    later(shared_from_this(), CACHE_MS, [location](LocalInterstitial& self) {
        // Asking for A and then B within CACHE_MS leaves B in m_loading, so A's timer ends here
        // without a report.
        if (self.m_loading != location) return;
        self.m_loading.clear();
        if (!Library::instance().hasSymbol("HouseAdvertisement")) {
            if (self.m_handlers.failedToLoad)
                self.m_handlers.failedToLoad(location, "no advertisement to show");
            return;
        }
        // One location is held at a time; a newly cached one displaces the last.
        self.m_cached = location;
        if (self.m_handlers.cached) self.m_handlers.cached(location);
    });
}

void LocalInterstitial::showInterstitial(const std::string& location) {
    std::shared_ptr<DisplayObject> keep;
    Stage* root = lockStage(m_root, keep);
    if (m_panel || location != m_cached || !root) {
        trace("Interstitial: nothing cached for " + location);
        return;
    }
    // Returns before m_cached is cleared, so the location stays cached and no displayed, dismissed
    // or closed report follows.
    if (!m_startupAdvertisement && location == STARTUP) {
        trace("Interstitial: the start-up advertisement is left out");
        return;
    }
    // One caching pays for one showing; the location moves to m_shownAt so that close() can name
    // it.
    m_cached.clear();
    m_shownAt = location;
    auto panel = Library::instance().symbol("HouseAdvertisement");
    if (auto* sprite = dynamic_cast<Sprite*>(panel.get()))
        if (auto* closeButton = sprite->getChildByName("closeButton"))
            onClick(*closeButton, weak_from_this(), [](LocalInterstitial& self) { self.close(); });
    m_panel = overRoot(*root, panel);
    later(shared_from_this(), 0, [location](LocalInterstitial& self) {
        if (self.m_handlers.displayed) self.m_handlers.displayed(location);
    });
}

void LocalInterstitial::close() {
    if (!m_panel) return;
    takeAway(m_panel);
    // Copied because another showing could overwrite m_shownAt before the report runs.
    const std::string location = m_shownAt;
    later(shared_from_this(), 0, [location](LocalInterstitial& self) {
        if (self.m_handlers.dismissed) self.m_handlers.dismissed(location);
        if (self.m_handlers.closed) self.m_handlers.closed(location);
    });
}

LocalInterstitial::~LocalInterstitial() {
    takeAway(m_panel);
}

LocalRewardedVideo::~LocalRewardedVideo() {
    // The tween would otherwise go on moving a bar whose panel is gone.
    if (m_fill) Tweens::killTweensOf(m_fill.get());
    takeAway(m_panel);
}

// Kept out of the constructor because load() calls shared_from_this(), which throws until a shared
// pointer owns the object.
void LocalRewardedVideo::begin() {
    load();
}

void LocalRewardedVideo::load() {
    later(shared_from_this(), READY_MS, [](LocalRewardedVideo& self) {
        if (self.m_available || self.m_panel) return;
        self.m_available = true;
        if (self.m_handlers.playable) self.m_handlers.playable();
    });
}

void LocalRewardedVideo::play() {
    std::shared_ptr<DisplayObject> keep;
    Stage* root = lockStage(m_root, keep);
    if (!m_available || m_panel || !root) return;
    // From here only load() makes a video available again: queued below when the symbol is
    // missing, otherwise called by close().
    m_available = false;
    auto panel = Library::instance().symbol("RewardedVideo");
    auto* sprite = dynamic_cast<Sprite*>(panel.get());
    if (!sprite) {
        later(shared_from_this(), 0, [](LocalRewardedVideo& self) {
            if (self.m_handlers.log) self.m_handlers.log("no video to play");
            self.load();
        });
        return;
    }
    if (auto* closeButton = sprite->getChildByName("closeButton"))
        onClick(*closeButton, weak_from_this(), [](LocalRewardedVideo& self) { self.close(); });
    if (auto* done = sprite->getChildByName("doneText")) done->visible = false;
    m_fill = sprite->childShared<DisplayObject>("progressFill");
    // Both the start time and m_panel must be set before update(), which computes the countdown
    // from one and finds its children through the other.
    m_startedAt = Clock::instance().now();
    m_panel = overRoot(*root, panel);
    update();
    if (m_fill) {
        TweenVars vars;
        vars.ease = Ease::Linear;
        std::weak_ptr<LocalRewardedVideo> weak = weak_from_this();
        // The tween moves the bar and acts as the ticker, while the countdown itself is computed
        // from the Clock.
        vars.onUpdate = [weak] {
            if (auto s = weak.lock()) s->update();
        };
        vars.onComplete = vars.onUpdate;
        Tweens::fromTo(m_fill, LENGTH_SECONDS, {{Prop::ScaleX, 0}}, {{Prop::ScaleX, 1}}, vars);
    }
    later(shared_from_this(), 0, [](LocalRewardedVideo& self) {
        if (self.m_handlers.log) self.m_handlers.log("playing a video of 15 seconds");
    });
}

void LocalRewardedVideo::update() {
    auto* sprite = m_panel ? dynamic_cast<Sprite*>(m_panel->getChildAt(1)) : nullptr;
    if (!sprite) return;
    double watched = std::min(LENGTH_SECONDS, (Clock::instance().now() - m_startedAt) / 1000.0);
    // After 3.2 seconds, 11.8 remain and 12 is shown. The 1e-9 keeps a rounding residue just above
    // a whole number from showing one second too many.
    if (auto* text = sprite->child<TextField>("timeLeft"))
        text->setText(std::to_string(static_cast<int>(std::ceil(LENGTH_SECONDS - watched - 1e-9))));
    if (auto* done = sprite->getChildByName("doneText")) done->visible = watched >= LENGTH_SECONDS;
}

void LocalRewardedVideo::close() {
    if (!m_panel) return;
    // Closing after 4 seconds reports 4 of 15; a panel left open for 20 reports 15.
    double watched = std::min(LENGTH_SECONDS, (Clock::instance().now() - m_startedAt) / 1000.0);
    if (m_fill) Tweens::killTweensOf(m_fill.get());
    m_fill.reset();
    takeAway(m_panel);
    later(shared_from_this(), 0, [watched](LocalRewardedVideo& self) {
        if (self.m_handlers.viewed) self.m_handlers.viewed(watched, LENGTH_SECONDS);
    });
    load();
}

namespace {

class LocalTracker : public AnalyticsTracker {
  public:
    explicit LocalTracker(std::string path) : m_path(std::move(path)) { write({{"type", "start"}}); }

    void trackScreen(const std::string& name) override { write({{"type", "screen"}, {"name", name}}); }
    void trackEvent(const std::string& category, const std::string& action) override {
        write({{"type", "event"}, {"category", category}, {"action", action}});
    }
    void trackSocial(const std::string& network, const std::string& action,
                     const std::string& target) override {
        write({{"type", "social"}, {"network", network}, {"action", action}, {"target", target}});
    }
    // Nothing is buffered, so this only leaves a marker line.
    void dispatch() override { write({{"type", "dispatch"}}); }

  private:
    void write(nlohmann::json line) {
        if (m_path.empty()) return;
        std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm utc{};
        gmtime_r(&now, &utc);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &utc);
        line["at"] = stamp;
        line["clock"] = getTimer();
        // Invalid UTF-8 is replaced instead of making dump() throw. Newlines inside strings are
        // escaped, so each record stays on one line.
        std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
        std::string why;
        // The append is tried on every call, even after a failure; m_failed only limits the trace
        // to one per tracker.
        if (!append(text, why) && !m_failed) {
            m_failed = true;
            trace("Analytics: cannot write " + m_path + " (" + why + "); events are not kept");
        }
    }

    // The log follows no link (a planted one would have us append to any file we may write), opens
    // nothing but a regular file without waiting (a FIFO), and is rotated once it would pass its cap.
    int openLog(std::string& why) const {
        int fd = ::open(m_path.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) {
            why = errno == ELOOP ? "it is a link" : std::strerror(errno);
            return -1;
        }
        struct stat st {};
        // Checks the open descriptor, not the path, so the file examined is the one written to.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            why = "it is not a regular file";
            ::close(fd);
            return -1;
        }
        return fd;
    }

    bool append(const std::string& text, std::string& why) {
        int fd = openLog(why);
        if (fd < 0) return false;
        struct stat st {};
        // An empty file is not rotated, so a single line longer than the cap is still written. At
        // 1048500 bytes, a 76-byte line just fits and a 77-byte one rotates.
        if (::fstat(fd, &st) == 0 && st.st_size > 0 &&
            static_cast<std::uintmax_t>(st.st_size) + text.size() > LocalAnalytics::MAX_LOG_BYTES) {
            ::close(fd);
            // rename replaces a link at the old name itself, never what it points to.
            const std::string previous = m_path + ".1";
            if (std::rename(m_path.c_str(), previous.c_str()) != 0) {
                why = std::string("cannot rotate it: ") + std::strerror(errno);
                return false;
            }
            if ((fd = openLog(why)) < 0) return false;
        }
        std::size_t done = 0;
        bool ok = true;
        while (done < text.size()) {
            // A write may take only part of the text, so the loop resumes at `done`; a zero return
            // counts as failure, or the loop might never end.
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                why = n < 0 ? std::strerror(errno) : "nothing written";
                ok = false;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        // Closing can report a late write error, but an earlier reason in `why` is kept.
        if (::close(fd) != 0 && ok) {
            why = std::strerror(errno);
            ok = false;
        }
        return ok;
    }

    std::string m_path;
    bool m_failed = false;
};

} // namespace

std::shared_ptr<AnalyticsTracker> LocalAnalytics::createTracker(const std::string&) {
    return std::make_shared<LocalTracker>(m_path);
}

DeviceServices localServices(Stage& root, std::shared_ptr<UrlOpener> urls, const std::string& dataFolder,
                             bool startupAdvertisement) {
    DeviceServices s;
    s.interstitial = std::make_shared<LocalInterstitial>(root, startupAdvertisement);
    // Held weakly so that the stored factory does not keep the stage alive; once the stage is
    // gone, the factory throws.
    std::weak_ptr<DisplayObject> weakRoot = root.weak_from_this();
    s.createVideo = [weakRoot](const std::vector<std::string>&) -> std::shared_ptr<RewardedVideoService> {
        auto keep = weakRoot.lock();
        if (!keep) throw ServiceUnavailable("no display for videos");
        auto video = std::make_shared<LocalRewardedVideo>(*static_cast<Stage*>(keep.get()));
        video->begin();
        return video;
    };
    // An empty folder must give an empty path, which turns logging off; joined as usual it would
    // name a file in the root directory.
    s.analytics =
        std::make_shared<LocalAnalytics>(dataFolder.empty() ? "" : dataFolder + "/" + ANALYTICS_LOG);
    s.urls = std::move(urls);
    s.page = std::make_shared<NoPageBridge>();
    return s;
}

} // namespace pf
