// The account ids and keys of the services: read from the data folder, checked for their form, and
// never written to a log.
#include <algorithm>
#include <fstream>

#include "platform/trace.h"
#include "support/services_fixture.h"

namespace {

class SettingsTest : public ServicesFixture {
  protected:
    void write(const std::string& text) { std::ofstream(folder + "/" + ServiceSettings::FILE_NAME) << text; }
    const std::string androidId = "0123456789abcdef01234567";
    const std::string androidSignature = "0123456789abcdef0123456789abcdef01234567";
    const std::string iosKey = "fedcba9876543210fedcba98";
    const std::string property = "UA-12345678-1";
};

TEST_F(SettingsTest, TheDevicesAccountGoesToItsServices) {
    write(R"({"interstitialAppIdAndroid": ")" + androidId + R"(", "interstitialSignatureAndroid": ")" +
          androidSignature + R"(", "interstitialAppIdIOS": "ffffffffffffffffffffffff", "videoKeyIOS": ")" +
          iosKey + R"(", "videoKeyAndroid": "aaaaaaaaaaaaaaaaaaaaaaaa", "analyticsPropertyId": ")" +
          property + R"("})");
    services.interstitial->reported = pf::DevicePlatform::Android;
    build();
    EXPECT_EQ(services.interstitial->calls.front(), "start(" + androidId + "," + androidSignature + ")");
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
    for (const Case& c :
         {Case{"interstitialAppIdAndroid", "0123456789ABCDEF01234567"},
          Case{"interstitialSignatureIOS", "0123"}, Case{"videoKeyAndroid", "0123456789abcdef01234567x"},
          Case{"analyticsPropertyId", "ua-12345678-1"}, Case{"analyticsPropertyId", "UA-1234567-12"},
          Case{"videoKeyIOS", "12"}}) {
        SCOPED_TRACE(c.key);
        write(std::string("{\"") + c.key + "\": \"" + c.value + "\"}");
        ServiceSettings s = ServiceSettings::load(folder, [](const std::string& line) { pf::trace(line); });
        EXPECT_EQ(s.interstitialAppIdAndroid + s.interstitialSignatureIOS + s.videoKeyAndroid +
                      s.videoKeyIOS + s.analyticsPropertyId,
                  "");
        EXPECT_TRUE(pf::Trace::captured().back().find(c.key) != std::string::npos);
        EXPECT_EQ(pf::Trace::captured().back().find(c.value), std::string::npos);
    }
}

TEST_F(SettingsTest, AMissingOrBrokenFileGivesAnEmptyAccount) {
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
    EXPECT_TRUE(std::any_of(native.begin(), native.end(), [&](auto& l) { return l.second == lines[0]; }));
    advance(2000);
    EXPECT_EQ(starts, 1);
}

} // namespace
