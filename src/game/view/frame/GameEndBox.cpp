#include "game/view/frame/GameEndBox.h"

#include "art/battle.h"

GameEndBox::GameEndBox() {
    name = "gameEndBox";
    art::buildGameEndBox(*this);
}

GameEndBox::~GameEndBox() = default;

void GameEndBox::initContent(int, int, int, int, int, int, int, DialogBox::ClickHandler handler) {
    okHandler = std::move(handler);
}
void GameEndBox::earnDone() {}
void GameEndBox::destroy() {}
void GameEndBox::stopCount() {}
bool GameEndBox::isCounting() const {
    return false;
}
