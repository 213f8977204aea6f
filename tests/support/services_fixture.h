#pragma once
// The services object alone on a display root, with doubles for the device services, stores in a
// temporary folder and the debug trace captured; `build()` makes it, counting the start callback.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/tarnhookAPI.h"
#include "platform/display.h"
#include "support/fake_services.h"

class ServicesFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void build();
    void advance(double ms);
    // A press and release on the middle of a display object.
    void clickOn(pf::DisplayObject& target);
    // The start-up gate's lines with the times they were written at, relative to build().
    std::vector<std::pair<double, std::string>> gateLines() const;
    bool logged(const std::string& line) const;

    double stageWidth = 1280, stageHeight = 720;
    FakeServices services;
    std::shared_ptr<pf::Stage> stage;
    std::unique_ptr<tarnhookAPI> api;
    int starts = 0;
    double startedAt = -1;        // relative to build()
    bool splashUpAtStart = false; // the first screen is built under the splash
    double builtAt = 0;
    std::string folder;
};
