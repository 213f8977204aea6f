// Every bus request type reaches its operation with the payload in the operation's order, and keys
// that the request lacks arrive as zero values.
#include <functional>
#include <set>

#include "game/event/DataEvent.h"
#include "game/event/EffectEvent.h"
#include "game/event/GameEvent.h"
#include "game/event/ScreenEvent.h"
#include "game/event/SoundEvent.h"
#include "game/util/StageReference.h"
#include "game/view/Game.h"
#include "game/view/Map.h"
#include "game/view/Shop.h"
#include "game/view/Upgrade.h"
#include "platform/clock.h"
#include "support/game_fixture.h"

namespace {

using Maker = std::function<std::unique_ptr<pf::Event>()>;
using Args = std::vector<std::string>;

// Builds the event only when the Maker is called, and gives each one its own copy of the record,
// so an operation that changes its parameters cannot alter the table. Type and params are captured
// by value because the arguments are gone by the time the loop runs.
template <class E> Maker withParams(std::string type, Params params) {
    return [type, params] { return std::make_unique<E>(type, std::make_shared<Params>(params)); };
}
// Passes no record at all, which differs from a record that lacks a key. Both must arrive as zero
// values: a bare setCurrentLevel routes "0" and a bare gameComplete routes "false".
template <class E> Maker bare(std::string type) {
    return [type] { return std::make_unique<E>(type); };
}
// SoundEvent takes a name instead of a parameter record, so it needs its own maker. The mute and
// unmute rows leave the name out, and their routes expect no arguments.
Maker sound(std::string type, std::string name = "") {
    return [type, name] { return std::make_unique<SoundEvent>(type, name); };
}

// One row of the routing table. The type is stored beside the maker so that the loop can label
// failures and count distinct types without building an event.
struct RouteCase {
    std::string type; // the type string as it travels on the bus
    Maker make;
    // Often differs from the type: "setBlockTarget" runs startBlockTarget, "initEffect" runs init,
    // and "aiSolveProblem" runs AISolveProblem with other capitals. The comparison is exact.
    std::string operation;
    // The arguments as text, in the order the operation takes them. Screens appear by class name,
    // the candidate list and the timer event as "object", and an absent object as "null".
    // Fractions are cut toward zero, so 100.7 gives "100" and -20.2 gives "-20", where rounding
    // down would give "-21".
    Args args;
};

class RouterTest : public GameFixture {};

// Sends one event per row and compares the first recorded route with the row's operation and
// arguments. A slip in a type string, in a key name or in the argument order shows as a mismatch
// in that row alone, since SCOPED_TRACE names it.
TEST_F(RouterTest, EveryRequestTypeReachesItsOperation) {
    // Real screens are needed because their class names are part of the expected routes. These
    // pointers keep them alive until the last row has been sent.
    auto map = std::make_shared<Map>();
    auto shop = std::make_shared<Shop>();
    auto upgrade = std::make_shared<Upgrade>();
    auto game = std::make_shared<Game>();
    // Its contents play no part in the comparison; the row only tells a list that is present,
    // "object", from one that is missing, "null".
    auto candidates = std::make_shared<std::vector<int>>();
    auto tick = std::make_shared<pf::TimerEvent>(pf::EventType::TIMER);

    // Some rows list their keys out of order to show that arguments are found by name. showHint is
    // given y2, y1, x2, x1, player and must arrive as player, x1, x2, y1, y2, that is 1, 0, 1, 3,
    // 2: both x values come before both y values. Five types appear twice to cover absent keys or
    // a missing record; createTextEffect without textColor and data ends in "0", "0", and buyItem
    // without a shop starts with "null".
    const std::vector<RouteCase> cases = {
        {"changeScreen",
         [] { return std::make_unique<ScreenEvent>("changeScreen", 7); },
         "onChangeScreen",
         {"7"}},
        {"muteSoundEvent", sound("muteSoundEvent"), "muteSound", {}},
        {"unmuteSoundEvent", sound("unmuteSoundEvent"), "unmuteSound", {}},
        {"muteMusicEvent", sound("muteMusicEvent"), "muteMusic", {}},
        {"unmuteMusicEvent", sound("unmuteMusicEvent"), "unmuteMusic", {}},
        {"playSoundEvent", sound("playSoundEvent", "MatchSFX"), "playSound", {"MatchSFX"}},
        {"loopSoundEvent", sound("loopSoundEvent", "Battle"), "loopSound", {"Battle"}},
        {"stopSoundEvent", sound("stopSoundEvent", "LastBattle"), "stopSound", {"LastBattle"}},

        {"initPlayerGameData", bare<DataEvent>("initPlayerGameData"), "initPlayerData", {}},
        {"initMapData", withParams<DataEvent>("initMapData", {{"map", map}}), "initMapData", {"Map"}},
        {"initShopData", withParams<DataEvent>("initShopData", {{"shop", shop}}), "initShopData", {"Shop"}},
        {"initUpgradeData",
         withParams<DataEvent>("initUpgradeData", {{"upgrade", upgrade}}),
         "initUpgradeData",
         {"Upgrade"}},
        {"setCurrentLevel",
         withParams<DataEvent>("setCurrentLevel", {{"currentLevel", 7.9}}),
         "setCurrentLevel",
         {"7"}},
        {"setCurrentLevel", bare<DataEvent>("setCurrentLevel"), "setCurrentLevel", {"0"}},
        {"saveData", bare<DataEvent>("saveData"), "saveData", {}},
        {"resetData", bare<DataEvent>("resetData"), "resetData", {}},
        {"buyItem",
         withParams<DataEvent>("buyItem", {{"shop", shop}, {"itemType", 3}}),
         "buyItem",
         {"Shop", "3"}},
        {"buyItem", withParams<DataEvent>("buyItem", {{"itemType", 2}}), "buyItem", {"null", "2"}},
        {"upgradeUnit",
         withParams<DataEvent>("upgradeUnit", {{"unitType", 10}, {"upgrade", upgrade}}),
         "upgradeUnit",
         {"Upgrade", "10"}},

        {"initEffect", withParams<EffectEvent>("initEffect", {{"gameScreen", game}}), "init", {"Game"}},
        {"updateEffect", bare<EffectEvent>("updateEffect"), "update", {}},
        {"createScreenTextInformation",
         withParams<EffectEvent>(
             "createScreenTextInformation",
             {{"screen", map}, {"message", "hi"}, {"posX", 1}, {"posY", 2}, {"textColor", 255}}),
         "createScreenTextInformation",
         {"Map", "hi", "1", "2", "255"}},
        {"createTextEffect",
         withParams<EffectEvent>("createTextEffect", {{"type", 4}, {"num", 2}, {"posX", 10}, {"posY", 0}}),
         "createTextEffect",
         {"4", "2", "10", "0", "0", "0"}},
        {"createTextEffect",
         withParams<EffectEvent>(
             "createTextEffect",
             {{"data", 3}, {"textColor", 16711680}, {"posY", 155}, {"posX", 410}, {"num", 50}, {"type", 6}}),
         "createTextEffect",
         {"6", "50", "410", "155", "16711680", "3"}},
        {"createScoreEffect",
         withParams<EffectEvent>("createScoreEffect", {{"message", "120"}, {"posX", 64}, {"posY", 128}}),
         "createScoreEffect",
         {"120", "64", "128", "0"}},
        {"createClashEffect",
         withParams<EffectEvent>("createClashEffect", {{"posX", 300}, {"posY", 13}}),
         "createClashEffect",
         {"300", "13"}},
        {"createMatchEffect",
         withParams<EffectEvent>("createMatchEffect", {{"posX", 100.7}, {"posY", -20.2}, {"intensity", 3}}),
         "createMatchEffect",
         {"100", "-20", "3"}},
        {"createBuildingEffect",
         withParams<EffectEvent>("createBuildingEffect", {{"posX", 800}, {"posY", 40}}),
         "createBuildingEffect",
         {"800", "40"}},
        {"createBloodEffect",
         withParams<EffectEvent>("createBloodEffect", {{"player", 2}, {"posX", 5}, {"posY", 6}}),
         "createBloodEffect",
         {"2", "5", "6"}},
        {"createSmokeEffect",
         withParams<EffectEvent>("createSmokeEffect", {{"posX", 7}, {"posY", 8}}),
         "createSmokeEffect",
         {"7", "8"}},
        {"createLightningEffect",
         withParams<EffectEvent>("createLightningEffect", {{"posX", 9}, {"posY", 10}}),
         "createLightningEffect",
         {"9", "10"}},

        {"initGameScreen",
         withParams<GameEvent>("initGameScreen", {{"gameScreen", game}}),
         "initGameScreen",
         {"Game"}},
        {"setBlockTarget",
         withParams<GameEvent>("setBlockTarget", {{"player", 1}, {"idxX", 2}, {"idxY", 3}}),
         "startBlockTarget",
         {"1", "2", "3"}},
        {"endBlockTarget",
         withParams<GameEvent>("endBlockTarget", {{"player", 2}, {"idxX", 5}, {"idxY", 4}}),
         "endBlockTarget",
         {"2", "5", "4"}},
        {"dispatchUnit",
         withParams<GameEvent>("dispatchUnit", {{"player", 1}, {"unitType", 3}, {"matchingBlock", 4}}),
         "dispatchUnit",
         {"1", "3", "4"}},
        {"aiSolveProblem",
         withParams<GameEvent>("aiSolveProblem", {{"player", 2}, {"solvableArr", candidates}}),
         "AISolveProblem",
         {"2", "object"}},
        {"aiSolveProblem",
         withParams<GameEvent>("aiSolveProblem", {{"player", 2}}),
         "AISolveProblem",
         {"2", "null"}},
        {"aiCheckSolution",
         withParams<GameEvent>("aiCheckSolution", {{"player", 2}}),
         "AICheckSolution",
         {"2"}},
        {"addScore",
         withParams<GameEvent>("addScore", {{"player", 1}, {"score", 30}}),
         "addScore",
         {"1", "30"}},
        {"addMoney",
         withParams<GameEvent>("addMoney", {{"player", 2}, {"money", 12}}),
         "addMoney",
         {"2", "12"}},
        {"updateGame", withParams<GameEvent>("updateGame", {{"timerEvent", tick}}), "updateGame", {"object"}},
        {"updatePlayerStatus", bare<GameEvent>("updatePlayerStatus"), "updatePlayerStatus", {}},
        {"gameComplete", withParams<GameEvent>("gameComplete", {{"isWin", true}}), "gameComplete", {"true"}},
        {"gameComplete", bare<GameEvent>("gameComplete"), "gameComplete", {"false"}},
        {"shootFireball",
         withParams<GameEvent>("shootFireball", {{"player", 2}, {"power", 14}, {"posX", 500}, {"posY", 13}}),
         "shootFireball",
         {"2", "14", "500", "13"}},
        {"shootArrow",
         withParams<GameEvent>("shootArrow", {{"player", 1}, {"power", 9}, {"posX", 120.5}, {"posY", 13}}),
         "shootArrow",
         {"1", "9", "120", "13"}},
        {"showHint",
         withParams<GameEvent>("showHint", {{"y2", 2}, {"y1", 3}, {"x2", 1}, {"x1", 0}, {"player", 1}}),
         "showHint",
         {"1", "0", "1", "3", "2"}},
    };

    // From here on the fixture records routes. The screens are built before this, so nothing they
    // request while being constructed is recorded.
    watchRoutes();
    // A set, because the 47 rows hold five types twice and the final check wants the 42 distinct
    // ones. A new request type needs a row here and a higher count there.
    std::set<std::string> types;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type + " -> " + c.operation);
        types.insert(c.type);
        // Cleared for each row: front() would otherwise keep returning the very first route, and a
        // request that reached nothing would go unnoticed.
        routes.clear();
        auto event = c.make();
        sendEvent(*event);
        // An operation may go on to ask for more (gameComplete changes the screen): the request's own
        // route comes first.
        ASSERT_FALSE(routes.empty());
        // Route equality covers the operation and its whole argument list, so two swapped
        // arguments or one too many fail.
        EXPECT_EQ(routes.front(), (Route{c.operation, c.args}));
    }
    // The table names every type string of the bus, and they are all distinct.
    EXPECT_EQ(types.size(), 42u);
}

// A clone copies the event but not its parameter record. Code that changes a record after cloning
// therefore changes what each copy delivers, which this test fixes as the expected behaviour.
TEST_F(RouterTest, CopiedRequestsShareTheirRecordAndRouteAlike) {
    auto params = std::make_shared<Params>(Params{{"player", 1}, {"score", 5}});
    GameEvent original(GameEvent::ADD_SCORE, params);
    auto copy = original.clone();
    // Compares with the literal text, so the value of the ADD_SCORE constant is checked too.
    EXPECT_EQ(copy->type, "addScore");
    // Compares shared pointers, so a separate record with equal contents would fail.
    EXPECT_EQ(copy->params, params);
    // Uses the same record in another event class, to check that its clone shares in the same way.
    // This event is never sent, so the score keys do not matter to it.
    EffectEvent effect(EffectEvent::CREATE_CLASH_EFFECT, params);
    EXPECT_EQ(effect.clone()->params, params);

    watchRoutes();
    // Changed after the clone was made and before it is sent: the route must carry 9. A clone with
    // a record of its own would still deliver 5.
    params->set("score", 9);
    sendEvent(*copy);
    // Compares the whole list, unlike the table test, so the copy must cause exactly one route and
    // adding score must ask for nothing further.
    EXPECT_EQ(routes, (std::vector<Route>{{"addScore", {"1", "9"}}}));
}

} // namespace
