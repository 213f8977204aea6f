#include "game/tarnhookAPI.h"

tarnhookAPI::tarnhookAPI(std::function<void()> callback, pf::Stage* stage)
    : m_start(std::move(callback)), m_stage(stage) {
    instance = this;
    if (!holdStartForTests) releaseStart();
}

tarnhookAPI::~tarnhookAPI() {
    if (instance == this) instance = nullptr;
}

void tarnhookAPI::releaseStart() {
    auto start = std::move(m_start);
    m_start = nullptr;
    if (start) start();
}

void tarnhookAPI::resetForTests() {
    instance = nullptr;
    holdStartForTests = false;
}
