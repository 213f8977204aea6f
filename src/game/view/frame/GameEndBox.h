#pragma once
// The result box of a finished battle: a won or lost picture, side 1's figures counted down from
// 1000000 to their values within 3 seconds, OK (the battle screen's handler), a menu control back to the
// title and a rewarded-video control that pays 50 money.
#include <memory>

#include "game/view/frame/DialogBox.h"
#include "platform/display.h"

class GameEndBox : public pf::Sprite {
  public:
    GameEndBox();
    ~GameEndBox() override;

    // Frame 1 for a win, 2 for a loss; then the six figures of side 1 and the OK handler. Starts the count.
    void initContent(int frame, int unitLost, int enemyUnitKilled, int maxCombo, int time, int score, int money,
                     DialogBox::ClickHandler okHandler);
    // The reward of a rewarded video watched through.
    void earnDone();
    void destroy();
    // Ends a running count because the player is leaving the battle: no flag, no interstitial call.
    void stopCount();
    bool isCounting() const;

    int startTime = 0;
    int prevTime = 0;
    int unitLost = 0, enemyUnitKilled = 0, maxCombo = 0, time = 0, score = 0, money = 0;
    int tempUnitLost = 1000000, tempEnemyUnitKilled = 1000000, tempMaxCombo = 1000000, tempTime = 1000000,
        tempScore = 1000000, tempMoney = 1000000;
    DialogBox::ClickHandler okHandler;
};
