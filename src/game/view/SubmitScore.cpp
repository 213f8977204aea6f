/*
 * Fills the score field on construction and handles both buttons in one click handler. OK reads
 * the local list, inserts the score, writes the list back and then leaves; Cancel goes straight to
 * the switch.
 */
#include "game/view/SubmitScore.h"

#include "game/controller/DataController.h"
#include "game/controller/GameController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/util/StageReference.h"
#include "game/view/HighscoreList.h"
#include "game/view/frame/Layout.h"
#include "platform/store.h"
#include "platform/trace.h"

SubmitScore::SubmitScore() : Screen("SubmitScore") {
    // Without its layout the screen stays empty: no score, no listeners and no change to the
    // display state.
    if (!adoptLayout(*this, "SubmitScoreScreen")) return;
    scoreTxt = childShared<pf::TextField>("scoreTxt");
    okBtn = childShared<pf::Sprite>("okBtn");
    cancelBtn = childShared<pf::Sprite>("cancelBtn");

    const DataController& data = DataController::getInstance();
    const int score =
        data.isQuickBattle ? GameController::getInstance().getQuickBattleScore() : data.getTotalPlayerScore();
    if (scoreTxt) scoreTxt->setText(std::to_string(score));
    for (auto& b : {okBtn, cancelBtn}) {
        if (!b) continue;
        b->buttonMode = true;
        b->addEventListener(pf::EventType::CLICK, this, &SubmitScore::onClick);
    }
    if (StageReference::stage) StageReference::stage->displayState = pf::Stage::DisplayState::Normal;
}

// The value is only traced, with an absent one logged as empty text; it does not affect where the
// screen leads.
void SubmitScore::returnToTitle(const std::optional<std::string>& value) {
    pf::trace("param=" + value.value_or(""));
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::TITLE_SCREEN));
}

void SubmitScore::onClick(pf::MouseEvent& e) {
    if (m_leaving) return;
    m_leaving = true;
    // The score stored is parsed from the text field as it stands now, not taken from the number
    // worked out in the constructor. A missing field gives an empty string to parse.
    if (okBtn && e.currentTarget == okBtn.get()) {
        auto store = pf::Store::getLocal(HighscoreList::STORE_NAME);
        auto list = HighscoreList::read(*store);
        // A text that is no whole number enters nothing; the list is written back all the same.
        if (auto score = HighscoreList::parseScore(scoreTxt ? scoreTxt->text() : std::string()))
            HighscoreList::insert(list, *score);
        HighscoreList::write(*store, list);
    }
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::MAP_SCREEN));
}
