#include "game/controller/DataController.h"

#include "game/view/Screen.h"

namespace {
std::unique_ptr<DataController>& slot() {
    static std::unique_ptr<DataController> inst;
    return inst;
}
} // namespace

DataController& DataController::getInstance() {
    auto& inst = slot();
    if (!inst) inst = std::make_unique<DataController>(Token{});
    return *inst;
}

void DataController::resetForTests() {
    slot().reset();
}

void DataController::initPlayerData() {}
void DataController::initMapData(std::shared_ptr<Screen>) {}
void DataController::initShopData(std::shared_ptr<Screen>) {}
void DataController::initUpgradeData(std::shared_ptr<Screen>) {}
void DataController::setCurrentLevel(int) {}
void DataController::saveData() {}
void DataController::resetData() {}
void DataController::buyItem(std::shared_ptr<Screen>, int) {}
void DataController::upgradeUnit(std::shared_ptr<Screen>, int) {}
void DataController::gameComplete(bool) {}
