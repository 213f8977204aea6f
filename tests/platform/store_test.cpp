/*
 * Checks that saved progress survives a round trip through JSON files, and that bad files, broken
 * writes, odd names and unusable folders never cost more than the unsaved change. Tests open a
 * store by name, edit its JSON object in memory and flush it to disk. Stores are cached by name
 * for the whole process, so a test that wants to see what is really on disk must call
 * resetForTests() before opening the store again. Failures show as a false result from flush() or
 * setFolder() and as a line in the captured trace.
 */
#include "platform/store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/trace.h"
#include "disk_files.h"

namespace fs = std::filesystem;
using nlohmann::json;
using pf::Store;

namespace {

using diskfiles::filesIn;
using diskfiles::readFile;
using diskfiles::writeFile;

// Looks for a piece of text inside the captured trace lines. Tests that loop over cases restart
// the capture for each one, so that a match belongs to the case at hand.
bool traced(const std::string& part) {
    const auto& lines = pf::Trace::captured();
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// Each test gets its own empty save folder (inside a scratch parent, so escapes would show) and an
// empty store cache.
class StoreTest : public testing::Test {
  protected:
    // mkdtemp writes into its argument and needs a closing zero, hence the copy into a vector. The
    // saves folder is not created here, so setFolder() has to accept a path that does not exist
    // yet. Capture starts before that call so its messages are caught too.
    void SetUp() override {
        std::string tmpl = testing::TempDir() + "store-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        scratch = buf.data();
        dir = scratch / "saves";
        Store::resetForTests();
        pf::Trace::startCapture();
        ASSERT_TRUE(Store::setFolder(dir.string()));
    }
    // The cached stores are dropped and the folder setting is changed before the scratch folder is
    // deleted, so nothing carries over into the next test.
    void TearDown() override {
        Store::resetForTests();
        Store::setFolder("");
        pf::Trace::stopCapture();
        fs::remove_all(scratch);
    }
    // The ending is appended to the name, not swapped in as an extension, so
    // "com.brackwell.vorrelin" keeps its last part.
    fs::path file(const std::string& name) const { return dir / (name + ".json"); }

    fs::path scratch;
    fs::path dir;
};

TEST_F(StoreTest, RoundTripKeepsValuesAndTypes) {
    // Holds values that a careless save could lose or change: a zero, false entries, nested arrays
    // and objects, and a name with a letter outside ASCII.
    const json record = {{"money", 0},
                         {"isSwordBought", true},
                         {"levelArr", {true, false, false}},
                         {"levelScoreArr", {120, 0, 7}},
                         {"highscore", {{{"name", "Æsa"}, {"score", 990}}}}};
    for (const std::string name : {"NewVorrelin", "Vorrelin-Achievement1", "com.brackwell.vorrelin"}) {
        SCOPED_TRACE(name);
        auto store = Store::getLocal(name);
        EXPECT_TRUE(store->data().empty());
        EXPECT_FALSE(fs::exists(file(name))) << "opening alone writes nothing";
        EXPECT_EQ(Store::getLocal(name), store) << "one object per name";

        store->data() = record;
        EXPECT_TRUE(store->has("money"));
        EXPECT_FALSE(store->has("health"));
        ASSERT_TRUE(store->flush());
    }
    // The expected list is in byte order, with capitals before small letters.
    EXPECT_EQ(filesIn(dir), (std::vector<std::string>{"NewVorrelin.json", "Vorrelin-Achievement1.json",
                                                      "com.brackwell.vorrelin.json"}));

    // Without this the same objects would come back from the cache and the file contents would
    // never be read.
    Store::resetForTests();
    for (const std::string name : {"NewVorrelin", "Vorrelin-Achievement1", "com.brackwell.vorrelin"}) {
        SCOPED_TRACE(name);
        auto store = Store::getLocal(name);
        EXPECT_EQ(store->data(), record);
        // The JSON library compares numbers by value, so 0 equals 0.0 in the check above; the
        // integer type needs a check of its own.
        EXPECT_TRUE(store->data()["money"].is_number_integer());
        EXPECT_TRUE(store->data()["isSwordBought"].is_boolean());
    }
}

TEST_F(StoreTest, ClearEmptiesAndTheNextFlushPersistsIt) {
    auto store = Store::getLocal("NewVorrelin");
    store->data()["money"] = 5;
    ASSERT_TRUE(store->flush());
    // clear() empties the object in memory, and the flush after it carries that to disk. The reset
    // and reopening show that the old money value does not come back.
    store->clear();
    EXPECT_FALSE(store->has("money"));
    ASSERT_TRUE(store->flush());
    Store::resetForTests();
    EXPECT_TRUE(Store::getLocal("NewVorrelin")->data().empty());
}

TEST_F(StoreTest, UnreadableFilesAreMovedAsideAndReadAsAbsent) {
    // The last three cases are well-formed JSON but still refused: the top level must be an
    // object, and nesting 5000 deep is too much. The garbage text is given its length because it
    // starts with a zero byte, where a plain C string would end.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"truncated", R"({"money": 5, "levelArr": [tru)"},
        {"garbage", std::string("\x00\xff\xfe not json", 13)},
        {"empty", ""},
        {"trailing junk", R"({"money": 5} }x)"},
        {"array at top", "[1, 2, 3]"},
        {"number at top", "42"},
        {"nested too deeply", "{\"a\": " + std::string(5000, '[') + std::string(5000, ']') + "}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Trace::startCapture();
        // Every case has its own name, so the number given to its moved file is always 1. Names
        // with spaces, such as "S-trailing junk", are accepted.
        const std::string name = std::string("S-") + c.what;
        writeFile(file(name), c.text);

        auto store = Store::getLocal(name);
        EXPECT_TRUE(store->data().is_object());
        EXPECT_TRUE(store->data().empty());
        EXPECT_FALSE(fs::exists(file(name)));
        const fs::path aside = dir / (name + ".json.corrupt-1");
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(readFile(aside), c.text) << "the bad file is kept as it was";
        EXPECT_TRUE(traced(name + ".json.corrupt-1"));

        store->data()["money"] = 1;
        EXPECT_TRUE(store->flush()) << "the store goes on working";
    }
}

TEST_F(StoreTest, EachMoveAsideTakesTheNextFreeNumber) {
    writeFile(file("NewVorrelin"), "{broken");
    Store::getLocal("NewVorrelin");
    // Forgets the open store, so that the second getLocal() reads the new bad file. The first
    // moved file must keep its content, so the second one becomes number 2.
    Store::resetForTests();
    writeFile(file("NewVorrelin"), "[]");
    Store::getLocal("NewVorrelin");

    EXPECT_EQ(readFile(dir / "NewVorrelin.json.corrupt-1"), "{broken");
    EXPECT_EQ(readFile(dir / "NewVorrelin.json.corrupt-2"), "[]");
    EXPECT_FALSE(fs::exists(file("NewVorrelin")));
}

TEST_F(StoreTest, OpeningClearsOnlyItsOwnStaleUnfinishedSaves) {
    writeFile(file("NewVorrelin"), R"({"money": 5})");
    // One hour back is old enough to count as abandoned. The file ending in fresh1 keeps its
    // present time and stands for a save still being written.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const char* name : {"NewVorrelin.json.tmp.AbC123", "NewVorrelin.json.tmp.fresh1", "Other.json.tmp.AbC123",
                             "NewVorrelin.json.tmp.toolong", "NewVorrelin.json.corrupt-1"}) {
        writeFile(dir / name, "{");
        if (std::string(name) != "NewVorrelin.json.tmp.fresh1") fs::last_write_time(dir / name, old);
    }

    EXPECT_EQ(Store::getLocal("NewVorrelin")->data()["money"], 5);

    // Only this file meets all the conditions: this store's name, a suffix of six characters and
    // an old time. The suffix "toolong" has seven, so it stays despite its age.
    EXPECT_FALSE(fs::exists(dir / "NewVorrelin.json.tmp.AbC123"));
    // A save that may still be in progress, other stores' files and other names are left alone.
    for (const char* name : {"NewVorrelin.json.tmp.fresh1", "Other.json.tmp.AbC123", "NewVorrelin.json.tmp.toolong",
                             "NewVorrelin.json.corrupt-1"})
        EXPECT_TRUE(fs::exists(dir / name)) << name;
}

TEST_F(StoreTest, AnInterruptedWriteLeavesTheOldFileWhole) {
    // Each case stops the save at a different point. The limit of 1 << 20 bytes is far more than
    // this small record needs, so there the whole text is written before the fault.
    const struct {
        const char* what;
        Store::FaultStep step;
        std::size_t bytes;
    } cases[] = {
        {"before any byte", Store::FaultStep::AfterBytes, 0},
        {"after a few bytes", Store::FaultStep::AfterBytes, 7},
        {"after every byte", Store::FaultStep::AfterBytes, 1 << 20},
        {"before fsync", Store::FaultStep::BeforeFsync, 0},
        {"before rename", Store::FaultStep::BeforeRename, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Trace::startCapture();
        // Each round after the first finds money 2 on disk from the round before, so it writes
        // money 1 again to have a known old file to compare with.
        Store::resetForTests();
        auto store = Store::getLocal("NewVorrelin");
        store->data() = {{"money", 1}, {"levelArr", {false, false}}};
        ASSERT_TRUE(store->flush());
        const std::string old = readFile(file("NewVorrelin"));

        store->data() = {{"money", 2}, {"levelArr", {true, false}}};
        // The fault is armed after the good flush, because it applies to the next flush only.
        Store::failNextFlushForTests(c.step, c.bytes);
        EXPECT_FALSE(store->flush());
        EXPECT_TRUE(traced("NewVorrelin: not saved"));
        EXPECT_EQ(readFile(file("NewVorrelin")), old);
        EXPECT_EQ(filesIn(dir), std::vector<std::string>{"NewVorrelin.json"}) << "no temporary file left";
        EXPECT_EQ(store->data()["money"], 2) << "memory keeps the unsaved values";

        ASSERT_TRUE(store->flush()) << "the fault is for one flush only";
        // Reopening from disk proves that the retry saved the 2 that had stayed in memory.
        Store::resetForTests();
        EXPECT_EQ(Store::getLocal("NewVorrelin")->data()["money"], 2);
    }
}

TEST_F(StoreTest, NamesThatAreNotPlainFileNamesStayInMemory) {
    // Covers hidden names, both kinds of slash, parent steps and an absolute path, which would
    // replace the folder when joined to it. The last name is given its length to keep the zero
    // byte inside it.
    const std::string names[] = {
        "", ".", "..", ".hidden", "a/b", "a\\b", "../escape", "/tmp/abs", std::string("a\0b", 3)};
    for (const auto& name : names) {
        SCOPED_TRACE("name \"" + name + "\"");
        pf::Trace::startCapture();
        // A refused name still gives a working object, the same one on each call, so callers need
        // no null check; only flush() fails.
        auto store = Store::getLocal(name);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(Store::getLocal(name), store);
        EXPECT_TRUE(traced("refused the name"));
        store->data()["money"] = 3;
        EXPECT_TRUE(store->has("money"));
        EXPECT_FALSE(store->flush());
    }
    EXPECT_TRUE(filesIn(dir).empty());
    // The parent is listed too, since "../escape" would land beside the saves folder and not in
    // it.
    EXPECT_EQ(filesIn(scratch), std::vector<std::string>{"saves"});
}

TEST_F(StoreTest, AnUnusableFolderKeepsStoresInMemory) {
    const fs::path plainFile = scratch / "not-a-folder";
    writeFile(plainFile, "x");
    // The first path exists but is a file; the second cannot be created, because its parent is a
    // file.
    for (const fs::path& folder : {plainFile, plainFile / "saves"}) {
        SCOPED_TRACE(folder.string());
        pf::Trace::startCapture();
        Store::resetForTests();
        EXPECT_FALSE(Store::setFolder(folder.string()));
        EXPECT_TRUE(traced("progress will not be kept"));

        auto store = Store::getLocal("NewVorrelin");
        store->data()["money"] = 4;
        EXPECT_EQ(store->data()["money"], 4);
        EXPECT_FALSE(store->flush());
    }
    // Trying to use the file as a folder must leave its content untouched.
    EXPECT_EQ(readFile(plainFile), "x");
}

} // namespace
