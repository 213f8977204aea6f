#include "game/view/effect/MyLightManger.h"

// Placeholder bodies: the sparks are being written.
std::map<int, std::shared_ptr<const pf::Picture>> MyLightManger::lightBitmaps;
std::vector<std::shared_ptr<MyLightParticle>> MyLightManger::lightParticesHash;
std::shared_ptr<const pf::Picture> LightningParticle::lightnBitdata;

MyLightParticle::MyLightParticle() = default;
MyLightParticle::~MyLightParticle() = default;
void MyLightParticle::startFly() {}
void MyLightParticle::stopFly() {}
void MyLightParticle::onFrame(pf::Event&) {}
std::shared_ptr<MyLightParticle> MyLightManger::createLightPartices(double, double, int) {
    return std::make_shared<MyLightParticle>();
}
std::vector<std::shared_ptr<MyLightParticle>> MyLightManger::createNumsLightPartices(int n, int kind) {
    std::vector<std::shared_ptr<MyLightParticle>> out;
    for (int i = 0; i < 2 * n; ++i) out.push_back(createLightPartices(0, 0, kind));
    return out;
}
void MyLightManger::resetForTests() {}
LightningParticle::LightningParticle() = default;
void LightningParticle::resetForTests() {}
