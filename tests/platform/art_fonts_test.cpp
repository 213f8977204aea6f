#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "art/fonts.h"
#include "platform/fonts.h"
#include "platform/trace.h"

namespace {

// What the font file itself says it is, independent of how it was found.
std::string fileProperty(const std::string& path, const char* property) {
    int count = 0;
    FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(path.c_str()), 0, nullptr, &count);
    if (!p) return {};
    std::string value;
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, property, 0, &s) == FcResultMatch) value = reinterpret_cast<const char*>(s);
    FcPatternDestroy(p);
    return value;
}

TEST(ArtFonts, GameFamiliesAreTheFacesAskedFor) {
    art::initFonts();
    struct Case {
        const char* family;
        std::vector<std::string> faces; // acceptable "family/style" of the file
    };
    for (const Case& c : {Case{"ui", {"Dosis/ExtraBold", "League Spartan/Bold"}},
                          Case{"body", {"Dosis/Medium"}}, Case{"bodyBold", {"Dosis/ExtraBold"}}}) {
        SCOPED_TRACE(c.family);
        std::string path = pf::fontPath(c.family);
        ASSERT_FALSE(path.empty()) << "install fonts-dosis and fonts-dejavu-core";
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        std::string got = fileProperty(path, FC_FAMILY) + "/" + fileProperty(path, FC_STYLE);
        EXPECT_NE(std::find(c.faces.begin(), c.faces.end(), got), c.faces.end()) << got << " in " << path;
    }
}

TEST(ArtFonts, AFamilyTheSystemLacksIsNotSubstituted) {
    // Fontconfig would hand back some other face; the lookup must notice.
    EXPECT_EQ(art::findFontFile("Nonexistent Family Qwzx", "Bold"), "");
    EXPECT_NE(art::findFontFile("DejaVu Sans", "Bold"), "");
}

// Fontconfig answers a weight the system lacks with the family's nearest one: that is not the face asked
// for, and the next face in line is taken instead.
TEST(ArtFonts, AWeightTheSystemLacksIsNotSubstituted) {
    EXPECT_EQ(art::findFontFile("Dosis", "Heavy Qwzx"), "");
    EXPECT_EQ(art::findFontFile("DejaVu Sans", "Hairline"), "");
    pf::Trace::startCapture();
    EXPECT_TRUE(art::registerFamily("caption", {{"Dosis", "Heavy Qwzx"}, {"DejaVu Sans", "Bold"}}));
    auto lines = pf::Trace::stopCapture();
    EXPECT_EQ(fileProperty(pf::fontPath("caption"), FC_FAMILY), "DejaVu Sans");
    EXPECT_EQ(fileProperty(pf::fontPath("caption"), FC_STYLE), "Bold");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("using DejaVu Sans Bold"), std::string::npos) << lines[0];
}

TEST(ArtFonts, AMissingGameFamilyFallsBackToBodyWithATraceLine) {
    art::initFonts();
    pf::Trace::startCapture();
    bool found = art::registerFamily("headline", {{"Nonexistent Family Qwzx", "Black"}});
    auto lines = pf::Trace::stopCapture();
    EXPECT_FALSE(found);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("headline"), std::string::npos) << lines[0];
    EXPECT_EQ(pf::fontPath("headline"), pf::fontPath("body"));
    EXPECT_FALSE(pf::fontPath("body").empty());
}

} // namespace
