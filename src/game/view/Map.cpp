/*
 * Runs the campaign map. setUp() finds the controls, then sends INIT_MAP_DATA with the map itself;
 * initMapPoint() and initMapData() take in the points, scores and money. A click on an open point
 * makes it the current level and shows its details in the shared dialog box, whose OK leads to the
 * battle. Other controls lead to further screens or switch sound and music. The per-frame pulse
 * runs until stopUpdate(), and m_leaving blocks clicks once a screen change has been asked for.
 */
#include "game/view/Map.h"

#include <cmath>

#include "game/controller/DataController.h"
#include "game/controller/SoundController.h"
#include "game/event/DataEvent.h"
#include "game/event/ScreenEvent.h"
#include "game/event/SoundEvent.h"
#include "game/model/ScreenType.h"
#include "game/tarnhookAPI.h"
#include "game/util/StageReference.h"
#include "game/view/frame/DialogBox.h"
#include "game/view/frame/Layout.h"
#include "game/view/VideoReward.h"
#include "platform/tween.h"

namespace {

// Frames of the music and sound toggles: the frame showing is also the state that flip() reads.
constexpr int ON = 1, MUTED = 2;
constexpr double STORY_LIFT = 25;
const std::string MONEY_SIGN = "\xC3\x86";

// Takes the current state from the toggle's frame, so setUp() must first set that frame from the
// sound controller's mute flags.
void flip(pf::MovieClip& toggle, const std::string& mute, const std::string& unmute) {
    if (toggle.currentFrame() == ON) {
        sendEvent(SoundEvent(mute));
        toggle.gotoAndStop(MUTED);
    } else {
        sendEvent(SoundEvent(unmute));
        toggle.gotoAndStop(ON);
    }
}

// Grows the control to 1.2 and back over a second, once.
void pulse(const std::shared_ptr<pf::Sprite>& control) {
    if (!control) return;
    pf::TweenVars grow;
    grow.ease = pf::Ease::Linear;
    pf::Tweens::to(control, 0.5, {{pf::Prop::ScaleX, 1.2}, {pf::Prop::ScaleY, 1.2}}, grow);
    pf::TweenVars shrink;
    shrink.ease = pf::Ease::Linear;
    // Waits exactly as long as the growing takes, so the two tweens follow one another.
    shrink.delay = 0.5;
    pf::Tweens::to(control, 0.5, {{pf::Prop::ScaleX, 1}, {pf::Prop::ScaleY, 1}}, shrink);
}

// A point beyond the stored list counts as score 0, which openPoint() treats the same as a point
// not yet scored.
int scoreAt(const std::vector<int>& levelScoreArr, int id) {
    return id >= 0 && id < static_cast<int>(levelScoreArr.size()) ? levelScoreArr[static_cast<size_t>(id)] : 0;
}

} // namespace

const std::string Map::STORY =
    "Five orphans grew up together in the slums of Lostar, sharing every crust of bread and every scar "
    "the cruel streets gave them. Years of hunger made them an archer, a berserker, a mage, a rogue and a warrior, bound "
    "closer than any family. Now they march out of the gutters with a single dream: to conquer the whole wide world.";

Map::Map() : Screen("Map") {}

Map::~Map() {
    // Stops the frame updates, then the tweens that pulse() may have left running on these four
    // controls.
    stopUpdate();
    for (auto* control : {shopBtn.get(), upgradeBtn.get(), achievementBtn.get(), earnBtn.get()})
        if (control) pf::Tweens::killTweensOf(control);
}

std::shared_ptr<Map> Map::create() {
    auto map = std::make_shared<Map>();
    map->setUp();
    return map;
}

// Clears both statics, so the next map built acts as the first one again.
void Map::resetForTests() {
    instance.reset();
    s_shownBefore = false;
}

void Map::setUp() {
    auto self = std::static_pointer_cast<Map>(shared_from_this());
    // The order matters: mostrado takes the old value before the flag is set, so it is false for
    // the first map and true for later ones.
    mostrado = s_shownBefore;
    s_shownBefore = true;
    instance = self;

    // The result is not tested: if the layout lacks a child, its pointer is null and the code
    // below passes over it.
    adoptLayout(*this, "MapScreen");
    shopBtn = childShared<pf::Sprite>("shopBtn");
    upgradeBtn = childShared<pf::Sprite>("upgradeBtn");
    exitBtn = childShared<pf::Sprite>("exitBtn");
    earnBtn = childShared<pf::Sprite>("earnBtn");
    totalScoreTxt = childShared<pf::TextField>("totalScoreTxt");
    totalMoneyTxt = childShared<pf::TextField>("totalMoneyTxt");
    twitterShare = childShared<pf::Sprite>("twitterShare");
    facebookLike = childShared<pf::Sprite>("facebookLike");
    musicBtn = childShared<pf::MovieClip>("musicBtn");
    soundBtn = childShared<pf::MovieClip>("soundBtn");
    achievementBtn = childShared<pf::Sprite>("achievementBtn");

    if (musicBtn) musicBtn->gotoAndStop(SoundController::_isMusicMute ? MUTED : ON);
    if (soundBtn) soundBtn->gotoAndStop(SoundController::_isSoundMute ? MUTED : ON);

    // Built before INIT_MAP_DATA goes out, because initMapPoint() may put the opening story into
    // it.
    dialogBox = std::make_shared<DialogBox>();
    dialogBox->x = (800 - dialogBox->width()) / 2;
    dialogBox->y = (480 - dialogBox->height()) / 2;
    dialogBox->visible = false;
    addChild(dialogBox);

    for (auto* control : {shopBtn.get(), upgradeBtn.get(), exitBtn.get()})
        if (control) control->buttonMode = true;
    // earnBtn is not among these; it is handed to offerVideoReward() below.
    for (pf::DisplayObject* control : {static_cast<pf::DisplayObject*>(shopBtn.get()),
                                       static_cast<pf::DisplayObject*>(upgradeBtn.get()),
                                       static_cast<pf::DisplayObject*>(exitBtn.get()),
                                       static_cast<pf::DisplayObject*>(achievementBtn.get()),
                                       static_cast<pf::DisplayObject*>(musicBtn.get()),
                                       static_cast<pf::DisplayObject*>(soundBtn.get())})
        if (control) control->addEventListener(pf::EventType::CLICK, this, &Map::onClick);

    // Sent once the text fields and the dialog box are in place, since the map's data are written
    // into them.
    sendEvent(DataEvent(DataEvent::INIT_MAP_DATA, std::make_shared<Params>(Params{{"map", self}})));
    sendEvent(SoundEvent(SoundEvent::LOOP_SOUND, "Menu"));

    // All four controls pulse once when the player holds at least PULSE_MONEY.
    if (DataController::getInstance().getPlayerMoney() >= PULSE_MONEY)
        for (auto& control : {shopBtn, upgradeBtn, achievementBtn, earnBtn})
            pulse(control);

    addEventListener(pf::EventType::ENTER_FRAME, this, &Map::onUpdate);
    m_updating = true;

    offerVideoReward(*this, earnBtn.get());
    if (auto* api = tarnhookAPI::instance) {
        if (facebookLike) api->setup_like_fanpage(facebookLike.get());
        if (twitterShare) api->setup_share_twitter(twitterShare.get());
    }
}

void Map::initMapPoint(const std::vector<bool>& levelArr, const std::vector<std::shared_ptr<MapPoint>>& points,
                       const std::vector<int>& levelScoreArr) {
    // Opens the points reachable from the levels flagged in levelArr. If only level 0 is flagged
    // and its network is {1, 2}, points 1 and 2 open and n becomes 2. Flags without a matching
    // entry in points are ignored.
    mapDataArr = points;
    pointArr.clear();
    // The layout counts from 1 and the vector from 0, so "point1" is at index 0. A missing sprite
    // keeps its place as null, so the indices still agree with the level numbers.
    for (int k = 1; k <= POINTS; ++k)
        pointArr.push_back(childShared<pf::Sprite>("point" + std::to_string(k)));

    // Point 0 is always playable, whatever the stored list holds.
    openPoint(0, levelScoreArr);
    int n = 0;
    for (size_t i = 0; i < levelArr.size() && i < mapDataArr.size(); ++i) {
        if (!levelArr[i] || !mapDataArr[i]) continue;
        for (int j : mapDataArr[i]->network) {
            if (j < 0 || j >= static_cast<int>(pointArr.size()) || !pointArr[static_cast<size_t>(j)]) continue;
            // openPoint() hides the lock but does not remove it, so this asks whether the point
            // has a lock at all, not whether it is still closed.
            if (!pointArr[static_cast<size_t>(j)]->getChildByName("lock")) continue;
            ++n;
            openPoint(j, levelScoreArr);
        }
    }

    // Shows the story when this is the first map and no level has opened a point. The cancel
    // button is hidden and the text raised for it; onCloseInit() undoes both, since the same box
    // later shows the level details.
    if (!mostrado && n == 0 && dialogBox) {
        dialogBox->initContent("", STORY, DialogBox::ClickHandler::of(this, &Map::onCloseInit));
        dialogBox->visible = true;
        if (dialogBox->cancelBtn) dialogBox->cancelBtn->visible = false;
        if (dialogBox->descriptionTxt) dialogBox->descriptionTxt->y -= STORY_LIFT;
    }
}

// Unlocks one point: hides its lock, makes it clickable and, while its score is 0, lets it pulse.
// An index out of range or a missing sprite is ignored.
void Map::openPoint(int id, const std::vector<int>& levelScoreArr) {
    if (id < 0 || id >= static_cast<int>(pointArr.size())) return;
    const auto& point = pointArr[static_cast<size_t>(id)];
    if (!point) return;
    if (auto* lock = point->getChildByName("lock")) lock->visible = false;
    point->buttonMode = true;
    point->addEventListener(pf::EventType::CLICK, this, &Map::onMapPointClick);
    if (scoreAt(levelScoreArr, id) == 0) animatedIconArr.push_back(point);
}

void Map::initMapData(int money, int totalScore) {
    if (totalMoneyTxt) totalMoneyTxt->setText(MONEY_SIGN + std::to_string(money));
    if (totalScoreTxt) totalScoreTxt->setText(std::to_string(totalScore));
}

// The money is added first, so the text shows the new sum.
void Map::earnDone() {
    auto& data = DataController::getInstance();
    data.addMoney();
    if (totalMoneyTxt) totalMoneyTxt->setText(MONEY_SIGN + std::to_string(data.getPlayerMoney()));
}

void Map::onCloseInit(pf::MouseEvent&) {
    if (!dialogBox) return;
    // The box's OK button serves onGoToMapPoint() later, so the story's handler must not stay on
    // it.
    if (dialogBox->okBtn) dialogBox->okBtn->removeEventListener(pf::EventType::CLICK, this, &Map::onCloseInit);
    dialogBox->visible = false;
    if (dialogBox->cancelBtn) dialogBox->cancelBtn->visible = true;
    if (dialogBox->descriptionTxt) dialogBox->descriptionTxt->y += STORY_LIFT;
}

// The sine swings between -1 and 1, so the scale runs from 1.0 to 1.2 around 1.1. With steps of
// 0.1 a full swing takes about 63 frames. At a count of 0.1 the scale is about 1.11.
void Map::onUpdate(pf::Event&) {
    scalingCount += 0.1;
    const double scale = std::sin(scalingCount) * 0.1 + 1.1;
    for (auto& point : animatedIconArr) {
        point->scaleX = scale;
        point->scaleY = scale;
    }
}

void Map::stopUpdate() {
    removeEventListener(pf::EventType::ENTER_FRAME, this, &Map::onUpdate);
    m_updating = false;
}

// Sets the flag before the event goes out, so a click arriving during the change is ignored.
void Map::leaveTo(int screenType) {
    m_leaving = true;
    stopUpdate();
    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, screenType));
}

// One handler for six controls, told apart by the object the listener sits on. The two toggles do
// not set m_leaving, so they can be switched back and forth.
void Map::onClick(pf::MouseEvent& e) {
    if (m_leaving) return;
    auto* target = e.currentTarget;
    if (shopBtn && target == shopBtn.get())
        leaveTo(ScreenType::SHOP_SCREEN);
    else if (upgradeBtn && target == upgradeBtn.get())
        leaveTo(ScreenType::UPGRADE_SCREEN);
    else if (exitBtn && target == exitBtn.get())
        leaveTo(ScreenType::TITLE_SCREEN);
    else if (achievementBtn && target == achievementBtn.get())
        leaveTo(ScreenType::ACHIEVEMENT_SCREEN);
    else if (musicBtn && target == musicBtn.get())
        flip(*musicBtn, SoundEvent::MUTE_MUSIC, SoundEvent::UNMUTE_MUSIC);
    else if (soundBtn && target == soundBtn.get())
        flip(*soundBtn, SoundEvent::MUTE_SOUND, SoundEvent::UNMUTE_SOUND);
}

void Map::onMapPointClick(pf::MouseEvent& e) {
    if (m_leaving) return;
    int i = -1;
    // The index of the clicked sprite is the level number. If it is not in the list, i stays -1
    // and nothing happens.
    for (size_t k = 0; k < pointArr.size(); ++k)
        if (pointArr[k] && pointArr[k].get() == e.currentTarget) i = static_cast<int>(k);
    if (i < 0) return;
    currentLevel = i;
    // Must come before getCurrentLevelScore() below, which takes no level and reads the score of
    // the current one.
    sendEvent(DataEvent(DataEvent::SET_CURRENT_LEVEL, std::make_shared<Params>(Params{{"currentLevel", i}})));

    std::string name, detail;
    // A point without data still opens the box, with an empty name and just the score line.
    if (i < static_cast<int>(mapDataArr.size()) && mapDataArr[static_cast<size_t>(i)]) {
        const MapPoint& point = *mapDataArr[static_cast<size_t>(i)];
        name = point.locationName.value_or("");
        detail = point.locationDetail.value_or("");
    }
    showMapInfo(name, detail + "\n\nHighest Battle Score : " +
                          std::to_string(DataController::getInstance().getCurrentLevelScore()));
}

void Map::showMapInfo(const std::string& title, const std::string& text) {
    if (!dialogBox) return;
    dialogBox->initContent(title, text, DialogBox::ClickHandler::of(this, &Map::onGoToMapPoint));
    dialogBox->visible = true;
}

// Takes the map apart before asking for the battle. The listeners go while the pointers to their
// controls are still set; then the pointers are cleared, so the null tests in the other handlers
// hold. currentLevel is a plain number and outlives the cleared lists, which the tracking call at
// the end relies on.
void Map::onGoToMapPoint(pf::MouseEvent&) {
    if (m_leaving) return;
    m_leaving = true;
    stopUpdate();
    for (auto* control : {shopBtn.get(), upgradeBtn.get(), exitBtn.get()})
        if (control) control->removeEventListener(pf::EventType::CLICK, this, &Map::onClick);
    shopBtn.reset();
    upgradeBtn.reset();
    exitBtn.reset();
    for (auto it = pointArr.rbegin(); it != pointArr.rend(); ++it)
        if (*it) (*it)->removeEventListener(pf::EventType::CLICK, this, &Map::onMapPointClick);
    pointArr.clear();
    if (dialogBox) dialogBox->destroy();
    dialogBox.reset();

    sendEvent(ScreenEvent(ScreenEvent::CHANGE_SCREEN, ScreenType::GAME_SCREEN));
    if (auto* api = tarnhookAPI::instance) api->trackAnalytics(1, "level_started", std::to_string(currentLevel));
}
