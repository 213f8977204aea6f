/*
 * Looks up the panel's parts by name at each update and skips those that are missing; without a
 * panel, only the trace line is written.
 */
#include "game/view/frame/PlayerInfoT.h"

#include <string>
#include <utility>

#include "platform/trace.h"

PlayerInfoT::PlayerInfoT(std::shared_ptr<pf::Sprite> panel) : testPlayer(std::move(panel)) {}

void PlayerInfoT::updateStatus(int money, int score, double health) {
    pf::trace("updating status money: " + std::to_string(money) + " , score:" + std::to_string(score) +
              " __");
    if (!testPlayer) return;
    if (auto* t = testPlayer->child<pf::TextField>("moneyTxt"))
        t->setText("\xC3\x86 : " + std::to_string(money));
    if (auto* t = testPlayer->child<pf::TextField>("scoreTxt"))
        t->setText("Score : " + std::to_string(score));
    // Health 0.5 gives a width of 150, and 0 or less gives 1. Values above 1 are not capped.
    if (auto* bar = testPlayer->getChildByName("dummyMask"))
        bar->setWidth(health <= 0 ? 1 : health * BAR_WIDTH);
}
