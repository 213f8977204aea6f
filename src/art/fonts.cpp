#include "art/fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/fonts.h"
#include "platform/trace.h"

namespace art {

namespace {

// A face carries several family and style names ("DejaVu Sans", "DejaVu Sans Condensed"; "Book",
// "Regular"); any may match.
bool hasName(FcPattern* font, const char* property, const std::string& wanted) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, property, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), wanted.c_str()) == 0) return true;
    return false;
}

// Where the Debian font packages that scripts/setup installs put the game's faces. Looking there first
// spares fontconfig's match against every face of the system; a file found there must still say itself
// that it is the face asked for.
struct KnownFace {
    const char* family;
    const char* style;
    const char* file;
};
constexpr KnownFace KNOWN_FACES[] = {
    {"Dosis", "ExtraBold", "/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf"},
    {"Dosis", "Bold", "/usr/share/fonts/opentype/dosis/Dosis-Bold.otf"},
    {"Dosis", "Medium", "/usr/share/fonts/opentype/dosis/Dosis-Medium.otf"},
    {"League Spartan", "Bold", "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf"},
    {"DejaVu Sans", "Book", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
    {"DejaVu Sans", "Bold", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"},
};

// Whether a font file names itself this family and style. FreeType reads the names, through the cairo
// that draws the game's lettering: fontconfig's own query of a file maps every character it holds.
// Cairo resolves the pattern through fontconfig, so it is started first.
bool fileIsFace(const char* file, const std::string& family, const std::string& style) {
    if (!initFontconfig()) return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FILE, reinterpret_cast<const FcChar8*>(file));
    FcPatternAddInteger(pattern, FC_INDEX, 0);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
    FcPatternDestroy(pattern);
    cairo_matrix_t unit;
    cairo_matrix_init_identity(&unit);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_scaled_font_t* font = cairo_scaled_font_create(face, &unit, &unit, options);
    bool same = false;
    if (FT_Face ft = cairo_ft_scaled_font_lock_face(font)) {
        same = ft->family_name && ft->style_name && strcasecmp(ft->family_name, family.c_str()) == 0 &&
               strcasecmp(ft->style_name, style.c_str()) == 0;
        cairo_ft_scaled_font_unlock_face(font);
    }
    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    return same;
}

std::string knownFile(const std::string& family, const std::string& style) {
    for (const KnownFace& k : KNOWN_FACES)
        if (strcasecmp(k.family, family.c_str()) == 0 && strcasecmp(k.style, style.c_str()) == 0 &&
            access(k.file, R_OK) == 0 && fileIsFace(k.file, family, style))
            return k.file;
    return {};
}

// What runs at exit: the releases first, then fontconfig's shutdown when it was started, whichever
// of them came first. Never destroyed, so the exit handler can still use it.
struct ExitOrder {
    std::vector<void (*)()> releases;
    bool fontconfig = false;
};

ExitOrder& exitOrder() {
    static auto* order = [] {
        std::atexit([] {
            for (auto release : exitOrder().releases)
                release();
            if (exitOrder().fontconfig) FcFini();
        });
        return new ExitOrder();
    }();
    return *order;
}

} // namespace

bool initFontconfig() {
    static const bool ready = [] {
        if (!FcInit()) return false;
        exitOrder().fontconfig = true;
        return true;
    }();
    return ready;
}

void releaseAtExit(void (*release)()) {
    exitOrder().releases.push_back(release);
}

std::string findFontFile(const std::string& family, const std::string& style) {
    if (family.empty()) return {};
    if (std::string known = knownFile(family, style); !known.empty()) return known;
    if (!initFontconfig()) return {};
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (!style.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(style.c_str()));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    std::string path;
    FcChar8* file = nullptr;
    // Fontconfig hands back its nearest face: another family, or the family in another weight.
    if (font && hasName(font, FC_FAMILY, family) && (style.empty() || hasName(font, FC_STYLE, style)) &&
        FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
        access(reinterpret_cast<const char*>(file), R_OK) == 0)
        path = reinterpret_cast<const char*>(file);
    if (font) FcPatternDestroy(font);
    return path;
}

bool registerFamily(const std::string& name, const std::vector<FontFace>& faces) {
    for (const FontFace& f : faces) {
        std::string path = findFontFile(f.family, f.style);
        if (path.empty()) continue;
        if (&f != &faces.front())
            pf::trace("font " + name + ": " + faces.front().family + " " + faces.front().style +
                      " not found, using " + f.family + " " + f.style);
        pf::registerFont(name, path, f.sizeScale);
        return true;
    }
    std::string wanted = faces.empty() ? "no face" : faces.front().family + " " + faces.front().style;
    pf::trace("font " + name + ": " + wanted + " not found, using body");
    return false;
}

void initFonts() {
    static bool done = false;
    if (done) return;
    done = true;
    // One family for the whole game: the rounded display face, in its heaviest weight for lettering and
    // in a bold and a regular weight for text; DejaVu Sans where the system lacks it. The text sizes
    // were chosen for DejaVu, whose lower case stands 1.12 times as tall as this face's at one size:
    // the text weights are scaled by that, and read as large as they did (and still run narrower).
    constexpr double TEXT_SCALE = 1.12;
    registerFamily("ui", {{"Dosis", "ExtraBold"}, {"League Spartan", "Bold"}});
    bool body = registerFamily("body", {{"Dosis", "Medium", TEXT_SCALE}, {"DejaVu Sans", "Book"}});
    registerFamily("bodyBold", {{"Dosis", "Bold", TEXT_SCALE}, {"DejaVu Sans", "Bold"}});
    if (!body)
        std::fprintf(stderr,
                     "vorrelin: neither Dosis nor DejaVu Sans found (install fonts-dosis or "
                     "fonts-dejavu-core); text will not be drawn\n");
}

} // namespace art
