/*
 * Fills two text fields side by side from the stored high-score list, once, when the screen is
 * built. The list is read, sorted highest first and cut to SHOWN entries; the exit asks for the
 * title screen.
 */
#include "game/view/Highscore.h"

#include <algorithm>
#include <string>

#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/StageReference.h"
#include "game/view/HighscoreList.h"
#include "game/view/frame/Layout.h"
#include "platform/store.h"
#include "platform/trace.h"

Highscore::Highscore() : Screen("Highscore") {
    if (!adoptLayout(*this, "HighscoreScreen")) return;
    exitBtn = childShared<pf::Sprite>("exitBtn");
    if (exitBtn) {
        exitBtn->buttonMode = true;
        exitBtn->addEventListener(pf::EventType::CLICK, this, &Highscore::onClick);
    }
    highscore1TxtPlayer = childShared<pf::TextField>("highscore1TxtPlayer");
    highscore1TxtSocre = childShared<pf::TextField>("highscore1TxtSocre");

    // Reading may also write: an empty store gets its starting entries here. The sort below
    // changes this copy, not the stored order.
    auto list = HighscoreList::read(*pf::Store::getLocal(HighscoreList::STORE_NAME));
    // Stable, so that equal scores keep the order in which they were entered.
    std::stable_sort(list.begin(), list.end(),
                     [](const HighscoreEntry& a, const HighscoreEntry& b) { return a.score > b.score; });
    // Line n of both texts belongs to the same entry, so both get one line per turn.
    std::string names, scores;
    for (size_t i = 0; i < list.size() && i < size_t(SHOWN); ++i) {
        names += list[i].name + "\n";
        scores += std::to_string(list[i].score) + "\n";
    }
    if (highscore1TxtPlayer) highscore1TxtPlayer->setText(names);
    if (highscore1TxtSocre) highscore1TxtSocre->setText(scores);
}

void Highscore::onClick(pf::MouseEvent&) {
    if (m_leaving) return;
    m_leaving = true;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::TITLE_SCREEN));
}
