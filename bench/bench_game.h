#pragma once
// A fresh game on a 1280 x 768 display for a benchmark: everything reset, the saves in a temporary folder
// that goes again with it, the embedded assets registered and Main on the display, not yet started (the
// publisher's splash holds the start for at most 2 seconds of the clock).
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "art/art.h"
#include "game/Main.h"
#include "game/tarnhookAPI.h"
#include "game/util/TestHooks.h"
#include "platform/display.h"
#include "platform/services/local.h"
#include "platform/store.h"

class BenchGame {
  public:
    // Without the start-up advertisement, the desktop's stand-ins leave the screens uncovered.
    explicit BenchGame(bool startupAdvertisement = true) {
        resetGameForTests();
        pf::Store::resetForTests();
        m_folder = (std::filesystem::temp_directory_path() / "vorrelin-bench-XXXXXX").string();
        m_ok = mkdtemp(m_folder.data()) && pf::Store::setFolder(m_folder);
        if (!m_ok) return;
        art::init();
        if (!startupAdvertisement) {
            std::string folder = m_folder;
            tarnhookAPI::makeServices = [folder](pf::Stage& root) {
                return pf::localServices(root, nullptr, folder, false);
            };
        }
        stage = std::make_shared<pf::Stage>(1280, 768);
        stage->addChild(std::make_shared<Main>());
    }
    ~BenchGame() {
        tarnhookAPI::makeServices = nullptr;
        resetGameForTests();
        stage.reset();
        pf::Store::resetForTests();
        std::error_code ignored;
        if (m_ok) std::filesystem::remove_all(m_folder, ignored);
    }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    // False when there is no folder for the saves: the benchmark cannot run.
    bool ok() const { return m_ok; }

    std::shared_ptr<pf::Stage> stage;

  private:
    std::string m_folder;
    bool m_ok = false;
};
