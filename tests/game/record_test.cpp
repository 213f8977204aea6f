// The player record in its store: what a save writes, what a load gives back, and how a damaged or
// hand-edited store is repaired.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game/controller/DataController.h"
#include "game/model/PlayerData.h"
#include "game/util/RecordData.h"
#include "platform/trace.h"
#include "support/game_fixture.h"
#include "support/store_files.h"

namespace {

// The tests here put a store in place, by saving a record or by writing raw text, then compare
// what comes back field by field. RecordData is called directly where the load alone matters, and
// DataController where a missing or damaged store must still end in a usable record. After the
// file has been changed, storefiles::reopen comes before the next load, and every test works on
// this one store name.
const char* const STORE = "NewVorrelin";

// Starts from fresh(), so the armour and statue flags keep their defaults. The levels stay within
// 1 to 3 and the health is above zero, because loading repairs values outside those bounds and the
// round trip would then not return an equal record. Money is zero on purpose:
// ARecordWithNoMoneyIsStillARecord depends on it.
PlayerData sample() {
    PlayerData r = PlayerData::fresh();
    r.money = 0;
    r.health = 140;
    r.maxArcherLevel = 3;
    r.maxBerserkerLevel = 2;
    r.maxMageLevel = 1;
    r.maxRogueLevel = 2;
    r.maxWarriorLevel = 3;
    r.isSwordBought = true;
    r.isPotionBought = true;
    // Index 14 is the last of the 15 points, so a list saved or loaded one entry short shows up as
    // a difference.
    r.levelArr[0] = r.levelArr[1] = r.levelArr[14] = true;
    r.levelScoreArr[0] = 1250;
    r.levelScoreArr[14] = 99000;
    return r;
}

class RecordTest : public GameFixture {};

TEST_F(RecordTest, SaveWritesThirteenKeysAndLoadGivesTheSameRecord) {
    const PlayerData saved = sample();
    RecordData::saveGameData(saved);

    // Reads the file as plain JSON instead of through RecordData, so a key misspelt the same way
    // in saving and loading is still caught.
    nlohmann::json file = storefiles::read(STORE);
    ASSERT_TRUE(file.is_object());
    std::vector<std::string> keys;
    // A default nlohmann::json object iterates its keys in sorted order, so the expected list is
    // alphabetical whatever order the save used. A new key goes in at its alphabetical place, and
    // the count of 13 in DamagedStoresLoadAsSoundRecords changes with it.
    for (auto& [key, value] : file.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"health", "isArmorBought", "isPotionBought", "isStatueBought",
                                              "isSwordBought", "levelArr", "levelScoreArr", "maxArcherLevel",
                                              "maxBerserkerLevel", "maxMageLevel", "maxRogueLevel",
                                              "maxWarriorLevel", "money"}));
    // Checks the JSON type as well as the value: 0.0 would fail here, and a flag stored as 1 would
    // fail below. The loader takes a numeric flag as false, so a purchase saved that way would be
    // lost.
    EXPECT_TRUE(file["money"].is_number_integer());
    EXPECT_TRUE(file["isSwordBought"].is_boolean());
    EXPECT_EQ(file["levelArr"].size(), 15u);

    storefiles::reopen();
    // Capturing begins after the reopen, so the lines belong to the load alone. They are compared
    // as a whole: one line holding levelArr, true at 0, 1 and 14, and nothing else.
    pf::Trace::startCapture();
    auto loaded = RecordData::loadGameData();
    auto lines = pf::Trace::stopCapture();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(*loaded, saved);
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "true,true,false,false,false,false,false,false,false,false,false,false,false,false,true"}));
}

TEST_F(RecordTest, EmptyStoreHoldsNoRecordUntilTheControllerMakesAFreshOne) {
    // Both checks must precede getInstance, which stores a fresh record. They also show that a
    // load which finds nothing returns null and leaves no store behind.
    EXPECT_EQ(RecordData::loadGameData(), nullptr);
    EXPECT_FALSE(storefiles::read(STORE).is_object());

    pf::Trace::startCapture();
    auto& data = DataController::getInstance();
    auto lines = pf::Trace::stopCapture();
    EXPECT_EQ(*data.playerData, PlayerData::fresh());
    // Searches for the line instead of comparing the whole capture, so the controller may trace
    // other things while it starts.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "playerData=null"), lines.end());

    // The test itself saves nothing, so a record found after the reopen must have been written by
    // getInstance.
    storefiles::reopen();
    auto stored = RecordData::loadGameData();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, PlayerData::fresh());
    // Literal numbers pin the defaults themselves; the comparison with fresh() would still pass if
    // fresh() changed.
    EXPECT_EQ(stored->health, 100);
    EXPECT_EQ(stored->maxArcherLevel, 1);
}

// A store left by a run reloads as what it holds, and a later run starts from it.
TEST_F(RecordTest, ARecordWithNoMoneyIsStillARecord) {
    // The sample has money 0 and health 140. If zero money were taken to mean an empty store,
    // fresh() with health 100 would come back instead.
    RecordData::saveGameData(sample());
    storefiles::reopen();
    EXPECT_EQ(*DataController::getInstance().playerData, sample());
}

TEST_F(RecordTest, DamagedStoresLoadAsSoundRecords) {
    // Has no braces, so a case can append keys. Several append a key that is already here, and
    // their expected results rely on the later duplicate winning: 900 followed by "money": -250
    // loads as -250 and is then raised to 0.
    const std::string good = R"("money": 900, "health": 120, "maxArcherLevel": 2, "maxBerserkerLevel": 3,
        "maxMageLevel": 1, "maxRogueLevel": 2, "maxWarriorLevel": 1, "isArmorBought": true,
        "isPotionBought": false, "isStatueBought": true, "isSwordBought": false)";
    // Kept apart from the scalar keys so that the list cases can supply their own versions.
    const std::string lists =
        R"("levelArr": [true,false,false,false,false,false,false,false,false,false,false,false,false,false,false],
        "levelScoreArr": [500,0,0,0,0,0,0,0,0,0,0,0,0,0,0])";
    // The record that good and lists describe together. Fields not set here, such as maxMageLevel,
    // rely on fresh() matching the text.
    auto base = [] {
        PlayerData r = PlayerData::fresh();
        r.money = 900;
        r.health = 120;
        r.maxArcherLevel = 2;
        r.maxBerserkerLevel = 3;
        r.maxRogueLevel = 2;
        r.maxWarriorLevel = 1;
        r.isArmorBought = true;
        r.isStatueBought = true;
        r.levelArr[0] = true;
        r.levelScoreArr[0] = 500;
        return r;
    };
    // An expect that does nothing means the file must load exactly as base(); the missing-keys
    // case replaces the whole record instead.
    struct Case {
        const char* name;
        std::string file;
        std::function<void(PlayerData&)> expect; // changes from base()
    };
    const std::vector<Case> cases = {
        {"missing keys take their defaults", R"({"money": 900})",
         [](PlayerData& r) { r = PlayerData::fresh(), r.money = 900; }},
        {"short levelArr is filled up",
         "{" + good + R"(, "levelArr": [true, true], "levelScoreArr": [500])" + "}",
         [](PlayerData& r) { r.levelArr[1] = true; }},
        {"long lists are cut to the campaign",
         "{" + good +
             R"(, "levelArr": [true,false,false,false,false,false,false,false,false,false,false,false,false,false,false,true,true],
             "levelScoreArr": [500,0,0,0,0,0,0,0,0,0,0,0,0,0,0,777,888])" +
             "}",
         [](PlayerData&) {}},
        {"a string where a number belongs",
         R"({"money": "lots", "health": "full", "maxArcherLevel": "3", "maxBerserkerLevel": 3,
             "maxMageLevel": 1, "maxRogueLevel": 2, "maxWarriorLevel": 1, "isArmorBought": true,
             "isPotionBought": false, "isStatueBought": true, "isSwordBought": false, )" +
             lists + "}",
         [](PlayerData& r) { r.money = 0, r.health = 100, r.maxArcherLevel = 1, r.maxRogueLevel = 2; }},
        {"levels 0 and 7 are held to 1 and 3",
         R"({"money": 900, "health": 120, "maxArcherLevel": 0, "maxBerserkerLevel": 7,
             "maxMageLevel": -5, "maxRogueLevel": 2, "maxWarriorLevel": 1e9, "isArmorBought": true,
             "isPotionBought": false, "isStatueBought": true, "isSwordBought": false, )" +
             lists + "}",
         [](PlayerData& r) {
             // Traced: 0 and -5 rise to 1, 7 and 1e9 drop to 3, and 2 stays. JSON reads 1e9 as a
             // floating-point number, so the limit has to hold for those too.
             r.maxArcherLevel = 1, r.maxBerserkerLevel = 3, r.maxMageLevel = 1, r.maxRogueLevel = 2,
             r.maxWarriorLevel = 3;
         }},
        {"a negative purse is empty", "{" + good + ", " + lists + R"(, "money": -250})",
         [](PlayerData& r) { r.money = 0; }},
        {"a purse beyond int is held at its end",
         "{" + good + ", " + lists + R"(, "money": 99999999999999999999})",
         [](PlayerData& r) { r.money = 2147483647; }},
        {"fractions are cut", "{" + good + ", " + lists + R"(, "money": 12.9})",
         [](PlayerData& r) { r.money = 12; }},
        {"headquarters without health get the default", "{" + good + ", " + lists + R"(, "health": 0})",
         [](PlayerData& r) { r.health = 100; }},
        {"flags and list entries of the wrong type",
         "{" + good + R"(, "isArmorBought": 1, "isStatueBought": "yes",
             "levelArr": [1, "true", true, null], "levelScoreArr": ["500", -3, 70.5, true, {"a": 1}]})",
         [](PlayerData& r) {
             r.isArmorBought = false, r.isStatueBought = false;
             // Only a real JSON boolean counts: 1, "true" and null give false, and the eleven
             // absent entries are filled with false.
             r.levelArr[0] = false, r.levelArr[2] = true;
             // "500", true and the object are not numbers and give 0, -3 is raised to 0, and 70.5
             // is cut to 70.
             r.levelScoreArr[0] = 0, r.levelScoreArr[2] = 70;
         }},
        {"lists that are not lists", "{" + good + R"(, "levelArr": "won", "levelScoreArr": 5})",
         [](PlayerData& r) { r.levelArr[0] = false, r.levelScoreArr[0] = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        storefiles::write(STORE, c.file);
        // Without the reopen, getInstance could still hold the previous case's record; each case
        // depends on a load from its own file.
        storefiles::reopen();
        auto& data = DataController::getInstance();
        PlayerData expected = base();
        c.expect(expected);
        EXPECT_EQ(*data.playerData, expected) << data.playerData->toString();

        // The next save writes the repaired record whole.
        data.addMoney();
        // addMoney adds 50 and also saves, so 12 becomes 62. At 2147483647 the purse stays put,
        // and testing for that first keeps this sum from overflowing int.
        expected.money = expected.money == 2147483647 ? expected.money : expected.money + 50;
        storefiles::reopen();
        auto stored = RecordData::loadGameData();
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(*stored, expected);
        // Holds even for the case whose file had only "money": the save fills in the other twelve
        // keys.
        EXPECT_EQ(storefiles::read(STORE).size(), 13u);
    }
}

// A file that is not a store at all is set aside, and the game starts afresh.
TEST_F(RecordTest, UnreadableStoreStartsAFreshRecord) {
    storefiles::write(STORE, "\x01\x02 not json {");
    storefiles::reopen();
    EXPECT_EQ(*DataController::getInstance().playerData, PlayerData::fresh());
    // The damaged file must survive under a numbered name beside the store instead of being
    // overwritten by the fresh record.
    EXPECT_TRUE(std::filesystem::exists(storefiles::path(STORE) + ".corrupt-1"));
}

} // namespace
