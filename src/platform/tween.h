#pragma once
// Tweens on the virtual clock, always in automatic overwrite mode: when a tween begins (after its delay)
// it takes its properties over from the running tweens of the same target; a tween left with no
// properties dies and its completion never runs. `to` reads its start values when it begins; `from` and
// `fromTo` show their start values at once. A delayed call is a tween without properties.
// At one instant, running tweens move and complete first, in creation order, then waiting ones begin.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace pf {

enum class Ease {
    Linear,
    QuadIn,
    QuadOut, // the default
    QuadInOut,
    CubicOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    ElasticOut,
    BounceOut,
};
double applyEase(Ease ease, double t);

enum class Prop { X, Y, ScaleX, ScaleY, Rotation, Alpha };

struct PropValue {
    Prop prop;
    double value;
};

// A numeric field of a plain object (the result box's counters, for instance).
struct FieldValue {
    double* field;
    double value;
};

struct TweenVars {
    double delay = 0; // seconds
    Ease ease = Ease::QuadOut;
    bool round = false; // round every value to the nearest whole number
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<void> t) : m_tween(std::move(t)) {}
    bool active() const;
    void kill();

private:
    std::weak_ptr<void> m_tween;
};

class Tweens {
public:
    static TweenHandle to(const DisplayObjectPtr& target, double seconds, std::vector<PropValue> props,
                          TweenVars vars = {});
    static TweenHandle from(const DisplayObjectPtr& target, double seconds, std::vector<PropValue> props,
                            TweenVars vars = {});
    static TweenHandle fromTo(const DisplayObjectPtr& target, double seconds, std::vector<PropValue> fromProps,
                              std::vector<PropValue> toProps, TweenVars vars = {});
    // For objects that cannot hand out a shared pointer yet (a screen tweening itself in its constructor).
    static TweenHandle to(DisplayObject* target, double seconds, std::vector<PropValue> props, TweenVars vars = {});
    static TweenHandle from(DisplayObject* target, double seconds, std::vector<PropValue> props,
                            TweenVars vars = {});

    // Fields of a plain object; `owner` keeps it alive and identifies it for overwrite and kill.
    static TweenHandle toFields(std::shared_ptr<void> owner, double seconds, std::vector<FieldValue> fields,
                                TweenVars vars = {});

    // `owner` (optional) lets killTweensOf(owner) cancel the call.
    static TweenHandle delayedCall(double seconds, std::function<void()> fn, const void* owner = nullptr);

    // Cancels running and waiting tweens and delayed calls of the target; their completions do not run.
    static void killTweensOf(const void* target);
    static bool isTweening(const void* target);
    static size_t count();

    // Driven by the clock.
    static void step(double nowMs);
    static double nextEventTime();
    // Whether a begun tween moves something (a delayed call waits, it does not move).
    static bool anyMoving();
    static void killAll();
};

} // namespace pf
