#include "game/view/frame/GamePauseBox.h"

#include "art/battle.h"

GamePauseBox::GamePauseBox() {
    name = "gamePauseBox";
    art::buildGamePauseBox(*this);
}

void GamePauseBox::init(DialogBox::ClickHandler ok, DialogBox::ClickHandler cancel) {
    okHandler = std::move(ok);
    cancelHandler = std::move(cancel);
}
void GamePauseBox::destroy() {}
