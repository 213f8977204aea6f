// Tweens and frame listeners in crowds: many targets, many leaving at once, and leaving from inside the
// calls that walk them. The order rules must hold however the lists are kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/display.h"
#include "platform/tween.h"

using pf::Prop;
using pf::Tweens;
using pf::TweenVars;
namespace EventType = pf::EventType;

namespace {

class CrowdTest : public ::testing::Test {
  protected:
    void SetUp() override { pf::Clock::instance().reset(); }
    void TearDown() override { pf::Clock::instance().reset(); }

    static void advance(double ms) { pf::Clock::instance().advance(ms); }

    static TweenVars after(double delay, std::function<void()> onComplete) {
        TweenVars v;
        v.ease = pf::Ease::Linear;
        v.delay = delay;
        v.onComplete = std::move(onComplete);
        return v;
    }

    std::vector<std::string> order;
    std::function<void()> log(std::string name) {
        return [this, name] { order.push_back(std::move(name)); };
    }
};

std::vector<std::shared_ptr<pf::Sprite>> sprites(int n) {
    std::vector<std::shared_ptr<pf::Sprite>> out;
    for (int i = 0; i < n; ++i) out.push_back(std::make_shared<pf::Sprite>());
    return out;
}

TEST_F(CrowdTest, OverwriteAndKillAcrossManyTargetsKeepCreationOrder) {
    // 200 targets, each tweening x then y, all due at one instant; most of the targets are then killed
    // (more than enough to close the holes they leave), and every third survivor's x is taken over.
    auto all = sprites(200);
    for (size_t i = 0; i < all.size(); ++i) {
        Tweens::to(all[i], 1, {{Prop::X, 10}}, after(0, log("x" + std::to_string(i))));
        Tweens::to(all[i], 1, {{Prop::Y, 10}}, after(0, log("y" + std::to_string(i))));
    }
    advance(100);
    for (size_t i = 0; i < all.size(); ++i)
        if (i % 10 != 0) Tweens::killTweensOf(all[i].get());
    for (size_t i = 0; i < all.size(); i += 30)
        Tweens::to(all[i], 0.9, {{Prop::X, 20}}, after(0, log("x" + std::to_string(i) + " again")));
    EXPECT_EQ(Tweens::count(), 40u); // twenty survivors' y and x, seven of those x taken over
    EXPECT_FALSE(Tweens::isTweening(all[1].get()));

    advance(900);
    std::vector<std::string> expected;
    for (size_t i = 0; i < all.size(); i += 10) {
        if (i % 30 != 0) expected.push_back("x" + std::to_string(i));
        expected.push_back("y" + std::to_string(i));
    }
    for (size_t i = 0; i < all.size(); i += 30) expected.push_back("x" + std::to_string(i) + " again");
    EXPECT_EQ(order, expected);
    EXPECT_EQ(Tweens::count(), 0u);
    EXPECT_DOUBLE_EQ(all[30]->x, 20);
    EXPECT_DOUBLE_EQ(all[10]->x, 10);
    EXPECT_DOUBLE_EQ(all[11]->y, 1); // killed a tenth of the way
}

TEST_F(CrowdTest, CompletionKillsAnotherTargetsTweensDueInTheSamePassAndStartsNewOnes) {
    auto a = std::make_shared<pf::Sprite>(), b = std::make_shared<pf::Sprite>();
    Tweens::to(a, 1, {{Prop::X, 10}}, after(0, [&] {
                   order.push_back("a");
                   Tweens::killTweensOf(b.get());
                   Tweens::killTweensOf(a.get()); // its own target's other tween, due now too
                   Tweens::to(b, 0, {{Prop::Y, 7}}, after(0, log("b again")));
               }));
    Tweens::to(b, 1, {{Prop::X, 10}}, after(0, log("b running")));
    Tweens::to(b, 0.5, {{Prop::Alpha, 0}}, after(1, log("b waiting")));
    Tweens::delayedCall(1, log("b's call"), b.get());
    Tweens::to(a, 1, {{Prop::Y, 10}}, after(0, log("a's y")));
    Tweens::delayedCall(1, log("unowned call"));

    advance(2000);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "unowned call", "b again"}));
    EXPECT_DOUBLE_EQ(b->y, 7);
    EXPECT_DOUBLE_EQ(b->alpha, 1);
    EXPECT_EQ(Tweens::count(), 0u);
}

// Kills tweens of another object and starts a call as it goes.
struct Loud : pf::Sprite {
    pf::Sprite* neighbour = nullptr;
    std::vector<std::string>* order = nullptr;
    ~Loud() override {
        Tweens::killTweensOf(neighbour);
        Tweens::delayedCall(0.1, [o = order] { o->push_back("left by the loud one"); });
    }
};

TEST_F(CrowdTest, ReleasedTargetWhoseDestructorKillsAndStartsTweens) {
    auto neighbour = std::make_shared<pf::Sprite>();
    for (int round = 0; round < 2; ++round) {
        auto loud = std::make_shared<Loud>();
        loud->neighbour = neighbour.get();
        loud->order = &order;
        std::weak_ptr<Loud> watch = loud;
        Tweens::to(neighbour, 1, {{Prop::X, 10}}, after(0, log("neighbour")));
        // Dies with its tween: killed in the first round, completed in the second.
        auto tween = Tweens::to(std::static_pointer_cast<pf::DisplayObject>(loud), 0.5, {{Prop::X, 5}});
        loud.reset();
        if (round == 0) tween.kill();
        advance(600);
        EXPECT_TRUE(watch.expired()) << round;
        EXPECT_FALSE(Tweens::isTweening(neighbour.get())) << round;
        advance(1000);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"left by the loud one", "left by the loud one"}));
}

TEST_F(CrowdTest, FrameListenersLeaveAndReturnWhileAFrameWalksThem) {
    // 100 listeners; the first drops two in three (enough to close the holes mid-frame), the tenth
    // leaves and registers again from inside its own call, the 22nd destroys the 31st.
    auto all = sprites(100);
    std::vector<std::vector<int>> frames(2);
    int frame = 0;
    const pf::ListenerKey key{this, 0}, again{this, 1};
    for (int i = 0; i < 100; ++i) {
        all[i]->addEventListener(EventType::ENTER_FRAME, key, [&, i](pf::Event&) {
            frames[frame].push_back(i);
            if (frame != 0) return;
            if (i == 0)
                for (int j = 0; j < 100; ++j)
                    if (j % 3 != 0) all[j]->removeEventListener(EventType::ENTER_FRAME, key);
            if (i == 9) {
                all[9]->removeEventListener(EventType::ENTER_FRAME, key);
                all[9]->addEventListener(EventType::ENTER_FRAME, key, [&](pf::Event&) { frames[frame].push_back(9); });
                all[9]->addEventListener(EventType::ENTER_FRAME, again, [](pf::Event&) {}); // still once a frame
            }
            if (i == 21) all[30].reset();
        });
    }
    advance(1000.0 / 30);
    frame = 1;
    advance(1000.0 / 30);

    std::vector<int> first, second;
    for (int i = 0; i < 100; i += 3)
        if (i != 30) first.push_back(i);
    for (int i = 0; i < 100; i += 3)
        if (i != 30 && i != 9) second.push_back(i);
    second.push_back(9);
    EXPECT_EQ(frames[0], first);
    EXPECT_EQ(frames[1], second);
}

} // namespace
