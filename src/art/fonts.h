#pragma once
// The game's font families, found on the system through fontconfig and registered by file path:
// "ui" (a rounded display face in its heaviest weight, for lettering), "bodyBold" and "body" (the same
// face in a bold and a regular weight, for text), the text falling back to DejaVu Sans.
#include <string>
#include <vector>

namespace art {

struct FontFace {
    std::string family;    // as fontconfig names it, "Dosis"
    std::string style;     // "ExtraBold": the file must be this style of the family
    double sizeScale = 1;  // see pf::registerFont
};

// Starts fontconfig once for the process, and shuts it down at exit so that nothing of it looks leaked.
// Called before anything reaches fontconfig, Cairo's FreeType faces included: fontconfig warns on
// stderr when it is used before it was started.
bool initFontconfig();
// Runs `release` at exit, before fontconfig shuts down (if it was started): for font objects to let go.
void releaseAtExit(void (*release)());

// The file of a face whose family really is `family` (fontconfig substitutes silently, so the match is
// checked); empty when the system has no such family.
std::string findFontFile(const std::string& family, const std::string& style = "");

// Registers the first of `faces` that the system has as the game family `name`. When none is there the
// family is left to fall back to "body", with a trace line; false then.
bool registerFamily(const std::string& name, const std::vector<FontFace>& faces);

// Finds the game's faces and registers them with pf::registerFont. Safe to call again.
void initFonts();

} // namespace art
