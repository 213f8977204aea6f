/*
 * Runs the closing count of a battle and then marks the stage as ended. initContent puts the
 * starting values into an array shared with six tweens and adds an ENTER_FRAME listener; onFrame
 * rounds the array into the public counters and writes them to the text fields. Once COUNT_MS has
 * passed, onFrame raises StageEnd, shows the exact money and schedules the interstitial. The menu
 * control and stopCount cut the count short without those steps. The figures, their seconds, the
 * array and the counters share one order of six, so a change to one must be made in all.
 */
#include "game/view/frame/GameEndBox.h"

#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "art/battle.h"
#include "game/controller/DataController.h"
#include "game/controller/GameController.h"
#include "game/event/ScreenEvent.h"
#include "game/model/ScreenType.h"
#include "game/tarnhookAPI.h"
#include "game/util/StageReference.h"
#include "game/view/VideoReward.h"
#include "platform/clock.h"
#include "platform/trace.h"
#include "platform/tween.h"

namespace {

// Seconds over which each counter reaches its figure, in the order of the six figures.
constexpr double COUNT_SECONDS[6] = {2.0, 2.2, 2.4, 2.6, 2.8, 3.0};

void show(const std::shared_ptr<pf::TextField>& field, const std::string& text) {
    if (field) field->setText(text);
}

// The whole number a text holds, or 0 when it holds anything else.
int wholeNumber(const std::string& text) {
    // from_chars stops at the first character that does not belong to the number, so "12 seconds."
    // ends early and gives 0, as does a number too large for int.
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

} // namespace

GameEndBox::GameEndBox() : m_counters(std::make_shared<std::array<double, 6>>()) {
    name = "gameEndBox";
    art::buildGameEndBox(*this);
    m_counters->fill(COUNT_FROM);

    // A child missing from the art leaves its pointer null, which is why later uses test it first.
    bgwinLost = childShared<pf::MovieClip>("bgwinLost");
    unitLostTxt = childShared<pf::TextField>("unitLostTxt");
    maxComboTxt = childShared<pf::TextField>("maxComboTxt");
    timeTxt = childShared<pf::TextField>("timeTxt");
    scoreTxt = childShared<pf::TextField>("scoreTxt");
    moneyTxt = childShared<pf::TextField>("moneyTxt");
    okBtn = childShared<pf::Sprite>("okBtn");
    menuBtn = childShared<pf::Sprite>("menuBtn");
    earnBtn = childShared<pf::Sprite>("earnBtn");

    if (okBtn) okBtn->buttonMode = true;
    if (menuBtn) menuBtn->buttonMode = true;

    offerVideoReward(*this, earnBtn.get());
}

GameEndBox::~GameEndBox() = default;

void GameEndBox::initContent(int frame, int unitLostIn, int enemyUnitKilledIn, int maxComboIn, int timeIn,
                             int scoreIn, int moneyIn, DialogBox::ClickHandler handler) {
    if (bgwinLost) bgwinLost->gotoAndStop(frame);

    unitLost = unitLostIn;
    enemyUnitKilled = enemyUnitKilledIn;
    maxCombo = maxComboIn;
    time = timeIn;
    score = scoreIn;
    money = moneyIn;

    // Registration comes before the move below, which may empty the handler. The member keeps the
    // key that destroy() needs to take it off again.
    if (okBtn && handler) okBtn->addEventListener(pf::EventType::CLICK, handler.key, handler.call);
    if (menuBtn) menuBtn->addEventListener(pf::EventType::CLICK, this, &GameEndBox::onMenuClick);
    okHandler = std::move(handler);

    const int figures[6] = {unitLost, enemyUnitKilled, maxCombo, time, score, money};
    auto& counters = *m_counters;
    // Each count runs from what its public counter holds now, which is 1000000 unless set otherwise.
    counters = {double(tempUnitLost), double(tempEnemyUnitKilled), double(tempMaxCombo),
                double(tempTime),     double(tempScore),           double(tempMoney)};
    for (int i = 0; i < 6; ++i) {
        pf::TweenVars vars;
        vars.round = true;
        // The pointer into the array stays good for the whole tween: a std::array never
        // reallocates, and the tween is given its owner too.
        pf::Tweens::toFields(m_counters, COUNT_SECONDS[i], {{&counters[i], double(figures[i])}}, vars);
    }

    startTime = pf::getTimer();
    prevTime = 0;
    m_counting = true;
    addEventListener(pf::EventType::ENTER_FRAME, this, &GameEndBox::onFrame);
}

void GameEndBox::takeCounters() {
    const auto& c = *m_counters;
    // Rounds to the nearest whole number, so 41.6 becomes 42. The order must match that of the
    // array filled in initContent.
    int* temps[6] = {&tempUnitLost, &tempEnemyUnitKilled, &tempMaxCombo, &tempTime, &tempScore, &tempMoney};
    for (int i = 0; i < 6; ++i)
        *temps[i] = static_cast<int>(std::lround(c[i]));
}

void GameEndBox::onFrame(pf::Event&) {
    takeCounters();
    // Despite its name this holds the milliseconds since the count began, not the time of the
    // previous frame.
    prevTime = pf::getTimer() - startTime;
    // The enemy kills are counted too but have no text field here.
    show(unitLostTxt, std::to_string(tempUnitLost));
    show(maxComboTxt, std::to_string(tempMaxCombo));
    show(timeTxt, std::to_string(tempTime) + " seconds.");
    show(scoreTxt, std::to_string(tempScore));
    // Money has the longest tween, 3.0 s, which equals COUNT_MS. At 2999 ms its moving value is
    // still shown; from 3000 ms the real figure is written directly, whether or not the tween has
    // landed.
    if (prevTime < COUNT_MS) {
        show(moneyTxt, std::to_string(tempMoney));
        return;
    }
    GameController::getInstance().StageEnd = true;
    show(moneyTxt, std::to_string(money));
    endCount();
    // Not tied to the box: the call is due even when the battle screen has been left meanwhile.
    pf::Tweens::delayedCall(INTERSTITIAL_DELAY_S, [] {
        // Nothing is captured, and the instance is looked up only when the call falls due, so it
        // may be null by then.
        pf::trace("mostrando intertitial");
        if (tarnhookAPI::instance) tarnhookAPI::instance->showInterstitial();
    });
}

void GameEndBox::endCount() {
    m_counting = false;
    removeEventListener(pf::EventType::ENTER_FRAME, this, &GameEndBox::onFrame);
}

void GameEndBox::stopCount() {
    if (m_counting) endCount();
}

bool GameEndBox::isCounting() const {
    return m_counting;
}

void GameEndBox::onMenuClick(pf::MouseEvent&) {
    // The count ends first, because a later frame of it would set StageEnd back to true.
    stopCount();
    GameController::getInstance().StageEnd = false;
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::TITLE_SCREEN));
}

void GameEndBox::earnDone() {
    DataController::getInstance().addMoney();
    // Works on the text on view, so "1200" becomes "1250" while the money member keeps the
    // battle's own figure.
    if (moneyTxt) moneyTxt->setText(std::to_string(wholeNumber(moneyTxt->text()) + 50));
}

void GameEndBox::destroy() {
    // The key is needed here, so the handler is cleared last. A second call finds okBtn null and
    // skips the removal.
    if (okBtn && okHandler) okBtn->removeEventListener(pf::EventType::CLICK, okHandler.key);
    okBtn.reset();
    okHandler = {};
}
