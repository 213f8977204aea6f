/*
 * A match asks for sparks, and they come from a free list or are newly made, with speeds and a
 * picture set but neither placed nor started. Starting one pins it in the in-flight list and hooks
 * it to display frames, where it moves itself until it is out of bounds. Stopping then moves it
 * from the in-flight list to the free list, so the same objects serve later matches. The lists and
 * pictures are static and shared by the whole process.
 */
#include "game/view/effect/MyLightManger.h"

#include <algorithm>

#include "platform/library.h"

std::map<int, std::shared_ptr<const pf::Picture>> MyLightManger::lightBitmaps;
std::vector<std::shared_ptr<MyLightParticle>> MyLightManger::lightParticesHash;
std::vector<std::shared_ptr<MyLightParticle>> MyLightManger::inFlight;
std::shared_ptr<const pf::Picture> LightningParticle::lightnBitdata;

namespace {

// A spark is done once it has fallen 50 units below the canvas or left it sideways.
constexpr double STOP_BELOW_Y = 530;
constexpr double CANVAS_W = 800;

// Compares addresses, so a spark can look itself up by its plain `this`.
template <class T> bool holds(const std::vector<std::shared_ptr<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& p) { return p.get() == item; });
}

} // namespace

MyLightParticle::MyLightParticle() = default;
MyLightParticle::~MyLightParticle() = default;

void MyLightParticle::startFly() {
    // Without this guard a second start would hook onFrame twice and the spark would move at
    // double speed.
    if (m_flying) return;
    m_flying = true;
    // The layer the spark sits on may be dropped mid-flight; the spark still has to finish and come back.
    if (auto self = std::static_pointer_cast<MyLightParticle>(weak_from_this().lock()))
        if (!holds(MyLightManger::inFlight, this)) MyLightManger::inFlight.push_back(std::move(self));
    addEventListener(pf::EventType::ENTER_FRAME, this, &MyLightParticle::onFrame);
}

void MyLightParticle::stopFly() {
    removeEventListener(pf::EventType::ENTER_FRAME, this, &MyLightParticle::onFrame);
    m_flying = false;
    // Keeps the spark alive through the steps below, whoever held it last.
    auto self = std::static_pointer_cast<MyLightParticle>(weak_from_this().lock());
    if (parent()) parent()->removeChild(this);
    // The free list takes the spark before the in-flight list lets go of it. A spark not owned by
    // a shared_ptr has no `self` and is not pooled.
    if (self && !holds(MyLightManger::lightParticesHash, this)) MyLightManger::lightParticesHash.push_back(self);
    std::erase_if(MyLightManger::inFlight, [this](const auto& p) { return p.get() == this; });
}

void MyLightParticle::onFrame(pf::Event&) {
    // The pull is added before the move: a spark starting at speedY -8 with a pull of 1 rises 7
    // units on its first frame, then 6.
    speedY += addSpeedY;
    x += speedX;
    y += speedY;
    // There is no test against the top edge, since a spark that flies out above is pulled back
    // down.
    if (y > STOP_BELOW_Y || x < 0 || x > CANVAS_W) stopFly();
}

std::shared_ptr<MyLightParticle> MyLightManger::createLightPartices(double speedX, double speedY, int kind) {
    // A reference into the map, so filling `picture` also fills the slot for later sparks of this
    // kind.
    auto& picture = lightBitmaps[kind];
    if (!picture) picture = pf::Library::instance().picture(kind == 1 ? Light : kind == 2 ? Light2 : Light3);

    std::shared_ptr<MyLightParticle> spark;
    if (lightParticesHash.empty()) {
        spark = std::make_shared<MyLightParticle>();
    } else {
        spark = lightParticesHash.front();
        lightParticesHash.erase(lightParticesHash.begin());
    }
    // Everything a past flight changed is overwritten except x and y: a reused spark still stands
    // where it stopped, so the caller has to place it before startFly.
    spark->addSpeedY = GSpeed;
    spark->speedX = speedX;
    spark->speedY = speedY;
    spark->setPicture(picture);
    return spark;
}

std::vector<std::shared_ptr<MyLightParticle>> MyLightManger::createNumsLightPartices(int n, int kind) {
    std::vector<std::shared_ptr<MyLightParticle>> out;
    for (int i = 0; i < 2 * n; ++i) {
        // For n = 3 the six sparks get speedX -6, -4, -2, 0, 2, 4 and speedY -8, -6, -4, -2, -7,
        // -6: the second rule takes over after i = n.
        const double speedX = -2 * n + 2 * i;
        const double speedY = i <= n ? -8 + 2 * i : -8 + (i - n);
        out.push_back(createLightPartices(speedX, speedY, kind));
    }
    return out;
}

void MyLightManger::resetForTests() {
    for (const auto& spark : std::vector(inFlight)) {
        spark->removeEventListener(pf::EventType::ENTER_FRAME, spark.get(), &MyLightParticle::onFrame);
        // startFly ignores a spark marked as flying, so one still held elsewhere could not fly
        // again without this.
        spark->m_flying = false;
    }
    inFlight.clear();
    lightParticesHash.clear();
    lightBitmaps.clear();
}

LightningParticle::LightningParticle() {
    if (!lightnBitdata) lightnBitdata = pf::Library::instance().picture(Lightning);
    auto bolt = std::make_shared<pf::Bitmap>(lightnBitdata);
    // Lifts the picture by its own height, so its bottom edge lies at y 0 and the bolt is placed
    // by its foot.
    bolt->y = -lightnBitdata->height;
    addChild(std::move(bolt));
}

void LightningParticle::resetForTests() {
    lightnBitdata.reset();
}
