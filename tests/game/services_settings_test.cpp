// The account ids and keys of the services: read from the data folder, checked for their form, and
// never written to a log.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/trace.h"
#include "support/services_fixture.h"

namespace {

// Writes a settings file into the test's folder, loads it, and compares the resulting fields and
// the reported lines with what that file should give. Some tests call ServiceSettings::load
// directly with their own line callback, others call build() and look at what the fake services
// received. The file has to be in place before either call. A rejected value or file must end as
// empty strings plus one line, with the rejected value itself kept out of that line.
class SettingsTest : public ServicesFixture {
  protected:
    // The stream is a temporary, so it is flushed and closed when the statement ends and a load on
    // the next line sees the full text. A second write replaces the first.
    void write(const std::string& text) { std::ofstream(folder + "/" + ServiceSettings::FILE_NAME) << text; }
    const std::string androidId = "0123456789abcdef01234567";
    const std::string androidSignature = "0123456789abcdef0123456789abcdef01234567";
    const std::string iosKey = "fedcba9876543210fedcba98";
    const std::string property = "UA-12345678-1";
};

TEST_F(SettingsTest, TheDevicesAccountGoesToItsServices) {
    // Both platforms get values of valid form, so a mix-up between them shows up as a wrong string
    // and not as an empty one.
    write(R"({"interstitialAppIdAndroid": ")" + androidId + R"(", "interstitialSignatureAndroid": ")" +
          androidSignature + R"(", "interstitialAppIdIOS": "ffffffffffffffffffffffff", "videoKeyIOS": ")" +
          iosKey + R"(", "videoKeyAndroid": "aaaaaaaaaaaaaaaaaaaaaaaa", "analyticsPropertyId": ")" +
          property + R"("})");
    services.interstitial->reported = pf::DevicePlatform::Android;
    build();
    EXPECT_EQ(services.interstitial->calls.front(), "start(" + androidId + "," + androidSignature + ")");
    // Unlike the interstitial service, which gets just the Android pair, the video service is
    // given both keys, iOS first.
    EXPECT_EQ(services.video->createdWith, (std::vector<std::string>{iosKey, "aaaaaaaaaaaaaaaaaaaaaaaa"}));
    EXPECT_TRUE(services.video->config.autoRotateOnAndroid);
    EXPECT_EQ(services.analytics->createdWith, property);
    for (const std::string& line : pf::Trace::captured())
        for (const std::string& secret : {androidId, androidSignature, iosKey, property})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

TEST_F(SettingsTest, ValuesOfTheWrongFormAreLeftEmptyAndNotLogged) {
    struct Case {
        const char* key;
        std::string value;
    };
    // Most values miss the form narrowly: the first has 24 digits but in capitals, the third has
    // one character too many, and "UA-1234567-12" is as long as the accepted "UA-12345678-1" with
    // its digits split differently.
    for (const Case& c :
         {Case{"interstitialAppIdAndroid", "0123456789ABCDEF01234567"},
          Case{"interstitialSignatureIOS", "0123"}, Case{"videoKeyAndroid", "0123456789abcdef01234567x"},
          Case{"analyticsPropertyId", "ua-12345678-1"}, Case{"analyticsPropertyId", "UA-1234567-12"},
          Case{"videoKeyIOS", "12"}}) {
        SCOPED_TRACE(c.key);
        write(std::string("{\"") + c.key + "\": \"" + c.value + "\"}");
        ServiceSettings s = ServiceSettings::load(folder, [](const std::string& line) { pf::trace(line); });
        // The joined string is empty only if all five fields are, so a value that landed in a
        // neighbouring field fails here too.
        EXPECT_EQ(s.interstitialAppIdAndroid + s.interstitialSignatureIOS + s.videoKeyAndroid +
                      s.videoKeyIOS + s.analyticsPropertyId,
                  "");
        EXPECT_TRUE(pf::Trace::captured().back().find(c.key) != std::string::npos);
        // With the value "12" this also forbids a "12" anywhere else in the line, such as in a
        // count.
        EXPECT_EQ(pf::Trace::captured().back().find(c.value), std::string::npos);
    }
}

TEST_F(SettingsTest, AMissingOrBrokenFileGivesAnEmptyAccount) {
    // Nothing has been written yet, so the file is absent, which is a normal state and must not be
    // reported.
    ServiceSettings none =
        ServiceSettings::load(folder, [](const std::string&) { FAIL() << "nothing to say"; });
    EXPECT_EQ(none.videoKeyIOS, "");
    write("{not json");
    std::vector<std::string> lines;
    ServiceSettings broken =
        ServiceSettings::load(folder, [&](const std::string& line) { lines.push_back(line); });
    EXPECT_EQ(broken.analyticsPropertyId, "");
    EXPECT_EQ(lines.size(), 1u);
    build();
    // Like every line of the services object, the complaint reaches the device's log too.
    auto& native = services.interstitial->nativeLines;
    // The direct load above and the one behind build() must word the complaint alike, since the
    // texts are compared whole.
    EXPECT_TRUE(std::any_of(native.begin(), native.end(), [&](auto& l) { return l.second == lines[0]; }));
    advance(2000);
    EXPECT_EQ(starts, 1);
}

// Whatever sits in the file's place, the game starts: one line, no accounts, no wait and no abort.
TEST_F(SettingsTest, SomethingElseInTheFilesPlaceIsIgnoredWithOneLine) {
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        std::function<void(const fs::path&)> make;
        std::string why;
    } cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "it is a folder, not a file"},
        {"a FIFO", [](const fs::path& p) { ::mkfifo(p.c_str(), 0644); }, "it is not a regular file"},
        {"a link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         "it is not a regular file"},
        {"a huge file",
         [](const fs::path& p) {
             std::ofstream(p) << "{}";
             // One byte over the limit is the smallest size that must be refused.
             fs::resize_file(p, ServiceSettings::MAX_FILE_BYTES + 1);
         },
         "it is larger than 64 KiB"},
        {"nested too deeply",
         [](const fs::path& p) {
             std::ofstream(p) << "{\"a\": " + std::string(100, '[') + std::string(100, ']') + "}";
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path path = fs::path(folder) / ServiceSettings::FILE_NAME;
        // Creating a folder or a link fails where something already exists, so the previous case's
        // object goes first. For the link this removes the link and not its target.
        fs::remove_all(path);
        c.make(path);
        std::vector<std::string> lines;
        // Opening a FIFO that has no writer can block, and /dev/zero never ends, so the kind of
        // file has to be settled before reading or this call would hang.
        ServiceSettings s =
            ServiceSettings::load(folder, [&](const std::string& line) { lines.push_back(line); });
        EXPECT_EQ(s.analyticsPropertyId, "");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("cannot be read" + (c.why.empty() ? "" : " (" + c.why + ")")),
                  std::string::npos)
            << lines[0];
    }
}

} // namespace
