#include "art/fonts.h"

#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/fonts.h"
#include "platform/trace.h"

namespace art {

namespace {

// A face carries several family names ("DejaVu Sans", "DejaVu Sans Condensed"); any may match.
bool hasFamily(FcPattern* font, const std::string& family) {
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    return false;
}

} // namespace

bool initFontconfig() {
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit([] { FcFini(); });
        return true;
    }();
    return ready;
}

std::string findFontFile(const std::string& family, const std::string& style) {
    if (family.empty() || !initFontconfig()) return {};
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
    if (font && hasFamily(font, family) && FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch &&
        access(reinterpret_cast<const char*>(file), R_OK) == 0)
        path = reinterpret_cast<const char*>(file);
    if (font) FcPatternDestroy(font);
    return path;
}

bool registerFamily(const std::string& name, const std::vector<FontFace>& faces) {
    for (const FontFace& f : faces) {
        std::string path = findFontFile(f.family, f.style);
        if (path.empty()) continue;
        pf::registerFont(name, path);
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
    registerFamily("ui", {{"Dosis", "ExtraBold"}, {"League Spartan", "Bold"}});
    bool body = registerFamily("body", {{"DejaVu Sans", "Book"}});
    registerFamily("bodyBold", {{"DejaVu Sans", "Bold"}});
    if (!body)
        std::fprintf(stderr,
                     "vorrelin: font DejaVu Sans not found (install fonts-dejavu-core); text will not be "
                     "drawn\n");
}

} // namespace art
