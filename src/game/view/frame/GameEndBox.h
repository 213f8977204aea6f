#pragma once
// The result box of a finished battle: a won or lost picture, side 1's figures counted down from
// 1000000 to their values within 3 seconds, OK (the battle screen's handler), a menu control back to the
// title and a rewarded-video control that pays 50 money.
#include <array>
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

    static constexpr int COUNT_MS = 3000;
    static constexpr double INTERSTITIAL_DELAY_S = 0.5;
    static constexpr int COUNT_FROM = 1000000;

    int startTime = 0;
    int prevTime = 0;
    int unitLost = 0, enemyUnitKilled = 0, maxCombo = 0, time = 0, score = 0, money = 0;
    int tempUnitLost = COUNT_FROM, tempEnemyUnitKilled = COUNT_FROM, tempMaxCombo = COUNT_FROM,
        tempTime = COUNT_FROM, tempScore = COUNT_FROM, tempMoney = COUNT_FROM;
    DialogBox::ClickHandler okHandler;

    std::shared_ptr<pf::MovieClip> bgwinLost; // frame 1: won, 2: lost
    std::shared_ptr<pf::TextField> unitLostTxt, maxComboTxt, timeTxt, scoreTxt, moneyTxt;
    std::shared_ptr<pf::Sprite> okBtn, menuBtn, earnBtn;

  private:
    void onFrame(pf::Event& e);
    void onMenuClick(pf::MouseEvent& e);
    void endCount();
    void takeCounters();

    // The tweened values, in the order of the six figures. The tweens hold them, not the box, so that a
    // box dropped during its count goes at once.
    std::shared_ptr<std::array<double, 6>> m_counters;
    bool m_counting = false;
};
