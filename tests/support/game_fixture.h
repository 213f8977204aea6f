#pragma once
// A fresh game on a 1280 x 720 display for every test: everything reset, stores in a temporary folder,
// the embedded assets registered, the device services replaced by doubles (`services`), and Main placed
// on the display and started at once: the fixture gives the services object's start-up gate its third
// signal itself, unless holdStart (then `tarnhookAPI::instance->releaseStart()` gives it).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <initializer_list>
#include <string>
#include <vector>

#include "game/Main.h"
#include "support/fake_services.h"
#include "platform/display.h"

class GameFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A press and release at a point of the design canvas, turned into device units through the scale.
    void click(double x, double y);
    void advance(double ms);

    // Records every routed call from now on.
    struct Route {
        std::string operation;
        std::vector<std::string> args;
        bool operator==(const Route&) const = default;
        friend std::ostream& operator<<(std::ostream& os, const Route& r) {
            os << r.operation << "(";
            for (size_t i = 0; i < r.args.size(); ++i)
                os << (i ? ", " : "") << r.args[i];
            return os << ")";
        }
    };
    void watchRoutes();
    // Writes what the display shows now to $VORRELIN_SNAPSHOTS/<name>.png when that variable is set,
    // so that every screen can be looked at from the tests that build it.
    void snapshot(const std::string& name);
    int routeCount(const std::string& operation) const;
    // The recorded routes without the set-up requests a newly opened screen sends itself (its data
    // request, its music), so a test of the screen being left sees only what that screen asked for.
    std::vector<Route> routesWithout(std::initializer_list<std::string> operations) const;
    std::vector<Route> routes;

    // Set before SetUp runs (in a derived constructor) to keep the start callback back.
    bool holdStart = false;
    // Set before SetUp runs to use the desktop's stand-ins (their panels, the analytics file in
    // storeFolder) instead of the doubles; the start then waits for the gate like a player's does.
    bool localServices = false;
    FakeServices services;

    double stageWidth = 1280, stageHeight = 720;
    std::shared_ptr<pf::Stage> stage;
    std::shared_ptr<Main> main;
    std::string storeFolder;
};
