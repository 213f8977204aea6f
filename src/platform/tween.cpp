#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "platform/clock.h"

namespace pf {

double applyEase(Ease ease, double t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return t * (2 - t);
    case Ease::QuadInOut: return t < 0.5 ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::CubicOut: {
        double u = t - 1;
        return u * u * u + 1;
    }
    case Ease::SineIn: return 1 - std::cos(t * M_PI / 2);
    case Ease::SineOut: return std::sin(t * M_PI / 2);
    case Ease::SineInOut: return -0.5 * (std::cos(M_PI * t) - 1);
    case Ease::BackIn: {
        const double s = 1.70158;
        return t * t * ((s + 1) * t - s);
    }
    case Ease::BackOut: {
        const double s = 1.70158;
        double u = t - 1;
        return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::ElasticOut: {
        const double p = 0.3, s = p / 4;
        return std::pow(2, -10 * t) * std::sin((t - s) * (2 * M_PI) / p) + 1;
    }
    case Ease::BounceOut: {
        if (t < 1 / 2.75) return 7.5625 * t * t;
        if (t < 2 / 2.75) {
            t -= 1.5 / 2.75;
            return 7.5625 * t * t + 0.75;
        }
        if (t < 2.5 / 2.75) {
            t -= 2.25 / 2.75;
            return 7.5625 * t * t + 0.9375;
        }
        t -= 2.625 / 2.75;
        return 7.5625 * t * t + 0.984375;
    }
    }
    return t;
}

namespace {

struct Channel {
    std::uintptr_t key; // property identity within the target
    std::function<double()> get;
    std::function<void(double)> set;
    double start = 0, end = 0;
    bool haveStart = false;
};

struct TweenState {
    std::uint64_t seq = 0;
    const void* target = nullptr;
    std::shared_ptr<void> keep;
    std::shared_ptr<bool> alive; // set when the target cannot be kept alive
    double begin = 0, duration = 0;
    TweenVars vars;
    std::vector<Channel> channels;
    bool hasProps = false; // a delayed call has none, and is never overwritten
    bool begun = false;
    bool dead = false;
    size_t slot = 0; // place in Engine::tweens
    TweenState* prevSame = nullptr; // the live tweens of the same target, in no particular order
    TweenState* nextSame = nullptr;
};

// Starting, killing and finishing a tween cost the same however many others run: each live tween has a
// place in the creation-ordered list (the order completions and beginnings follow) and in its target's
// chain (all that overwrite and killTweensOf look at). A tween that dies leaves its target's chain at
// once but stays in the creation list, marked dead and emptied of what it held, until the dead outnumber
// the live and the list is closed up.
struct Engine {
    std::vector<std::shared_ptr<TweenState>> tweens; // creation order, dead ones included
    std::unordered_map<const void*, TweenState*> byTarget; // the first of each target's live tweens
    std::vector<std::shared_ptr<TweenState>> gone; // dead, still holding their targets and callbacks
    size_t live = 0, dead = 0;
    int stepping = 0; // while a step walks the creation list, its places must stay put
    std::uint64_t seq = 0;
};

Engine& engine() {
    // Never destroyed: a tween's target may be destroyed at exit and cancel tweens from its destructor.
    static Engine* const e = new Engine();
    return *e;
}

// Marks a live tween dead and takes it out of its target's chain; what it holds goes in release().
void retire(TweenState& t) {
    if (t.dead) return;
    t.dead = true;
    auto& e = engine();
    if (t.nextSame) t.nextSame->prevSame = t.prevSame;
    if (t.prevSame) {
        t.prevSame->nextSame = t.nextSame;
    } else if (t.nextSame) {
        e.byTarget.find(t.target)->second = t.nextSame;
    } else {
        e.byTarget.erase(t.target);
    }
    t.prevSame = t.nextSame = nullptr;
    e.gone.push_back(e.tweens[t.slot]);
    --e.live;
    ++e.dead;
}

// Closes up the creation list once the dead outnumber the live (so each death costs O(1) on average),
// and lets the dead go of their targets and callbacks. Not during a step, which keeps those of its pass
// whole until the pass ends (a callback may be running), and only once the lists are whole: releasing a
// target may destroy it, and its destructor may start or kill tweens in turn.
void release() {
    auto& e = engine();
    if (e.stepping > 0) return;
    if (e.dead > 32 && e.dead > e.live) {
        size_t kept = 0;
        for (auto& t : e.tweens) {
            if (t->dead) continue;
            t->slot = kept;
            e.tweens[kept++] = std::move(t);
        }
        e.tweens.resize(kept);
        e.dead = 0;
    }
    if (e.gone.empty()) return;
    std::vector<std::shared_ptr<TweenState>> dying;
    dying.swap(e.gone);
    for (auto& t : dying) {
        t->keep.reset();
        t->vars = TweenVars{};
        t->channels.clear();
    }
}

bool targetGone(const TweenState& t) { return t.alive && !*t.alive; }

double displayGet(DisplayObject* o, Prop p) {
    switch (p) {
    case Prop::X: return o->x;
    case Prop::Y: return o->y;
    case Prop::ScaleX: return o->scaleX;
    case Prop::ScaleY: return o->scaleY;
    case Prop::Rotation: return o->rotation;
    case Prop::Alpha: return o->alpha;
    }
    return 0;
}

void displaySet(DisplayObject* o, Prop p, double v) {
    switch (p) {
    case Prop::X: o->x = v; break;
    case Prop::Y: o->y = v; break;
    case Prop::ScaleX: o->scaleX = v; break;
    case Prop::ScaleY: o->scaleY = v; break;
    case Prop::Rotation: o->rotation = v; break;
    case Prop::Alpha: o->alpha = v; break;
    }
}

double roundHalfUp(double v) { return std::floor(v + 0.5); }

void applyAt(TweenState& t, double progress) {
    if (targetGone(t)) return;
    double k = applyEase(t.vars.ease, progress);
    for (auto& c : t.channels) {
        double v = c.start + (c.end - c.start) * k;
        if (progress >= 1) v = c.end;
        if (t.vars.round) v = roundHalfUp(v);
        c.set(v);
    }
}

// The tween begins: read missing start values and take its properties over from every running tween
// of the same target, whenever that one was made (a delayed tween made first takes over from a tween
// made later that began before it). A tween left with no properties dies without completing.
void beginTween(const std::shared_ptr<TweenState>& t) {
    t->begun = true;
    if (targetGone(*t)) return;
    for (auto& c : t->channels)
        if (!c.haveStart) c.start = c.get(), c.haveStart = true;
    if (!t->hasProps || !t->target || t->channels.empty()) return;
    auto mine = engine().byTarget.find(t->target);
    if (mine == engine().byTarget.end()) return;
    std::vector<TweenState*> emptied;
    for (TweenState* other = mine->second; other; other = other->nextSame) {
        if (other == t.get() || !other->begun || !other->hasProps) continue;
        auto& ch = other->channels;
        auto kept = std::remove_if(ch.begin(), ch.end(), [&](const Channel& oc) {
            return std::any_of(t->channels.begin(), t->channels.end(),
                               [&](const Channel& nc) { return nc.key == oc.key; });
        });
        if (kept == ch.end()) continue;
        ch.erase(kept, ch.end());
        if (ch.empty()) emptied.push_back(other);
    }
    for (TweenState* other : emptied) retire(*other);
}

// Moves a begun tween to `now`; at its end it dies and its completion runs.
void advanceTween(const std::shared_ptr<TweenState>& t, double now) {
    // The end is compared as nextEventTime computes it: (now - begin) / duration can fall short of 1
    // at that very time.
    bool done = now >= t->begin + t->duration;
    applyAt(*t, done ? 1 : (now - t->begin) / t->duration);
    if (t->vars.onUpdate && !targetGone(*t)) t->vars.onUpdate();
    if (!done || t->dead) return;
    retire(*t);
    auto complete = std::move(t->vars.onComplete);
    if (complete && !targetGone(*t)) complete();
}

std::shared_ptr<TweenState> makeState(const void* target, std::shared_ptr<void> keep, std::shared_ptr<bool> alive,
                                      double seconds, TweenVars vars) {
    auto t = std::make_shared<TweenState>();
    t->seq = ++engine().seq;
    t->target = target;
    t->keep = std::move(keep);
    t->alive = std::move(alive);
    t->duration = std::max(0.0, seconds) * 1000.0;
    t->begin = Clock::instance().now() + std::max(0.0, vars.delay) * 1000.0;
    t->vars = std::move(vars);
    return t;
}

std::vector<Channel> displayChannels(DisplayObject* o, const std::vector<PropValue>& props) {
    std::vector<Channel> out;
    for (auto& pv : props) {
        Prop p = pv.prop;
        out.push_back(Channel{static_cast<std::uintptr_t>(p) + 1, [o, p] { return displayGet(o, p); },
                              [o, p](double v) { displaySet(o, p, v); }, 0, pv.value, false});
    }
    return out;
}

TweenHandle launch(std::shared_ptr<TweenState> t) {
    auto& e = engine();
    t->slot = e.tweens.size();
    e.tweens.push_back(t);
    auto [mine, first] = e.byTarget.try_emplace(t->target, t.get());
    if (!first) {
        t->nextSame = mine->second;
        mine->second->prevSame = t.get();
        mine->second = t.get();
    }
    ++e.live;
    if (t->vars.delay <= 0) {
        beginTween(t);
        applyAt(*t, t->duration <= 0 ? 1 : 0);
    }
    release();
    return TweenHandle(t);
}

std::shared_ptr<bool> aliveOf(DisplayObject* o) {
    // The tween cannot own the object: watch its lifetime token instead.
    auto w = o->aliveToken().lock();
    return w;
}

TweenHandle displayTween(DisplayObject* o, std::shared_ptr<void> keep, double seconds,
                         const std::vector<PropValue>* fromProps, const std::vector<PropValue>* toProps,
                         TweenVars vars) {
    if (!o) return TweenHandle();
    std::shared_ptr<bool> alive = keep ? nullptr : aliveOf(o);
    auto t = makeState(o, std::move(keep), std::move(alive), seconds, std::move(vars));
    t->hasProps = true;
    if (toProps) {
        t->channels = displayChannels(o, *toProps);
        if (fromProps)
            for (auto& fp : *fromProps)
                for (auto& c : t->channels)
                    if (c.key == static_cast<std::uintptr_t>(fp.prop) + 1) c.start = fp.value, c.haveStart = true;
    } else if (fromProps) {
        // from: the current values are the end; the given ones the start, shown at once.
        for (auto& fp : *fromProps) {
            auto chans = displayChannels(o, {PropValue{fp.prop, displayGet(o, fp.prop)}});
            chans[0].start = fp.value;
            chans[0].haveStart = true;
            t->channels.push_back(chans[0]);
        }
    }
    // Start values of from/fromTo show at once, even when the tween waits.
    bool showNow = fromProps != nullptr;
    if (showNow && t->vars.delay > 0)
        for (auto& c : t->channels) c.set(t->vars.round ? roundHalfUp(c.start) : c.start);
    return launch(t);
}

} // namespace

bool TweenHandle::active() const {
    auto p = std::static_pointer_cast<TweenState>(m_tween.lock());
    return p && !p->dead;
}

void TweenHandle::kill() {
    if (auto p = std::static_pointer_cast<TweenState>(m_tween.lock())) {
        retire(*p);
        release();
    }
}

TweenHandle Tweens::to(const DisplayObjectPtr& target, double seconds, std::vector<PropValue> props, TweenVars vars) {
    return displayTween(target.get(), target, seconds, nullptr, &props, std::move(vars));
}

TweenHandle Tweens::from(const DisplayObjectPtr& target, double seconds, std::vector<PropValue> props,
                         TweenVars vars) {
    return displayTween(target.get(), target, seconds, &props, nullptr, std::move(vars));
}

TweenHandle Tweens::fromTo(const DisplayObjectPtr& target, double seconds, std::vector<PropValue> fromProps,
                           std::vector<PropValue> toProps, TweenVars vars) {
    return displayTween(target.get(), target, seconds, &fromProps, &toProps, std::move(vars));
}

TweenHandle Tweens::to(DisplayObject* target, double seconds, std::vector<PropValue> props, TweenVars vars) {
    if (!target) return TweenHandle();
    return displayTween(target, target->weak_from_this().lock(), seconds, nullptr, &props, std::move(vars));
}

TweenHandle Tweens::from(DisplayObject* target, double seconds, std::vector<PropValue> props, TweenVars vars) {
    if (!target) return TweenHandle();
    return displayTween(target, target->weak_from_this().lock(), seconds, &props, nullptr, std::move(vars));
}

TweenHandle Tweens::toFields(std::shared_ptr<void> owner, double seconds, std::vector<FieldValue> fields,
                             TweenVars vars) {
    const void* id = owner.get();
    auto t = makeState(id, std::move(owner), nullptr, seconds, std::move(vars));
    t->hasProps = true;
    for (auto& f : fields) {
        double* p = f.field;
        t->channels.push_back(Channel{reinterpret_cast<std::uintptr_t>(p), [p] { return *p; },
                                      [p](double v) { *p = v; }, 0, f.value, false});
    }
    return launch(t);
}

TweenHandle Tweens::delayedCall(double seconds, std::function<void()> fn, const void* owner) {
    TweenVars vars;
    vars.delay = 0;
    vars.onComplete = std::move(fn);
    auto t = makeState(owner, nullptr, nullptr, seconds, std::move(vars));
    t->hasProps = false;
    return launch(t);
}

void Tweens::killTweensOf(const void* target) {
    if (!target) return;
    auto& e = engine();
    auto mine = e.byTarget.find(target);
    if (mine == e.byTarget.end()) return;
    for (TweenState* t = mine->second; t;) {
        TweenState* next = t->nextSame;
        retire(*t);
        t = next;
    }
    release();
}

bool Tweens::isTweening(const void* target) {
    return engine().byTarget.count(target) > 0;
}

size_t Tweens::count() {
    return engine().live;
}

double Tweens::nextEventTime() {
    double next = std::numeric_limits<double>::infinity();
    for (auto& t : engine().tweens) {
        if (t->dead) continue;
        next = std::min(next, t->begun ? t->begin + t->duration : t->begin);
    }
    return next;
}

bool Tweens::anyMoving() {
    return std::any_of(engine().tweens.begin(), engine().tweens.end(), [](auto& t) {
        return !t->dead && t->begun && (t->hasProps || t->vars.onUpdate);
    });
}

void Tweens::step(double now) {
    auto& e = engine();
    // Completions can start new tweens (which begin at once); repeat until this instant is settled.
    for (int pass = 0; pass < 1000; ++pass) {
        // A pass sees the tweens that existed when it started: those started during it wait for the
        // next. Each is held while it moves, since its own callbacks may kill it.
        const size_t seen = e.tweens.size();
        auto at = [&](size_t i) { return i < e.tweens.size() ? e.tweens[i] : nullptr; }; // killAll empties it
        ++e.stepping;
        // Running tweens move first, and those due now complete, in creation order, each completion
        // before the next tween moves (it may kill or take over that one). Then the waiting tweens
        // whose delay ends now begin: a tween that has reached its end is not taken over.
        for (size_t i = 0; i < seen; ++i)
            if (auto t = at(i); t && !t->dead && t->begun) advanceTween(t, now);
        for (size_t i = 0; i < seen; ++i) {
            auto t = at(i);
            if (!t || t->dead || t->begun || now < t->begin) continue;
            beginTween(t);
            if (!t->dead) advanceTween(t, now);
        }
        --e.stepping;
        release();
        bool more = std::any_of(e.tweens.begin(), e.tweens.end(), [&](auto& t) {
            return !t->dead && (t->begun ? t->begin + t->duration : t->begin) <= now;
        });
        if (!more) break;
    }
}

void Tweens::killAll() {
    auto& e = engine();
    for (auto& t : e.tweens)
        if (t) t->dead = true;
    std::vector<std::shared_ptr<TweenState>> dying;
    dying.swap(e.tweens);
    if (e.stepping == 0) {
        dying.insert(dying.end(), e.gone.begin(), e.gone.end());
        e.gone.clear();
    }
    e.byTarget.clear();
    e.live = e.dead = 0;
}

} // namespace pf
