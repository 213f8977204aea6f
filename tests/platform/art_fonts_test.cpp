#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "art/canvas.h"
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
                          Case{"body", {"Dosis/Medium"}}, Case{"bodyBold", {"Dosis/Bold"}}}) {
        SCOPED_TRACE(c.family);
        std::string path = pf::fontPath(c.family);
        ASSERT_FALSE(path.empty()) << "install fonts-dosis and fonts-dejavu-core";
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
        std::string got = fileProperty(path, FC_FAMILY) + "/" + fileProperty(path, FC_STYLE);
        EXPECT_NE(std::find(c.faces.begin(), c.faces.end(), got), c.faces.end()) << got << " in " << path;
    }
}

// The text weights run small for their size; scaled, their lower case stands as tall as DejaVu Sans's,
// which the game's text sizes were chosen for, and a line of it is no wider.
TEST(ArtFonts, TextReadsAsLargeAsTheSizesWereChosenFor) {
    art::initFonts();
    pf::registerFont("reference", art::findFontFile("DejaVu Sans", "Book"));
    auto inkOf = [](const std::string& family, const std::string& text) {
        art::TextStyle style;
        style.family = family, style.size = 20, style.outlineWidth = 0;
        auto p = art::paint(300, 40, 4, 4, [&](cairo_t* cr) { art::drawText(cr, text, 0, 0, 300, 40, style); });
        int top = p->pixelHeight, bottom = -1, left = p->pixelWidth, right = -1;
        for (int y = 0; y < p->pixelHeight; ++y)
            for (int x = 0; x < p->pixelWidth; ++x)
                if ((p->pixelAt(x, y) >> 24) > 128)
                    top = std::min(top, y), bottom = std::max(bottom, y), left = std::min(left, x),
                    right = std::max(right, x);
        return std::pair<double, double>{(bottom - top + 1) / 4.0, (right - left + 1) / 4.0};
    };
    for (const char* family : {"body", "bodyBold"}) {
        SCOPED_TRACE(family);
        const auto ours = inkOf(family, "xonuvwz"), theirs = inkOf("reference", "xonuvwz");
        EXPECT_NEAR(ours.first, theirs.first, theirs.first * 0.06);
        EXPECT_LE(inkOf(family, "Brackwell studio").second, inkOf("reference", "Brackwell studio").second);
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
