#include "game/view/effect/FontTextBitmap.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/library.h"

std::map<int, std::shared_ptr<const pf::Picture>> FontTextBitmap::numDic, FontTextBitmap::blueNumDic,
    FontTextBitmap::redNumDic;
std::map<std::string, std::shared_ptr<const pf::Picture>> FontTextBitmap::wordCache;
std::map<std::string, std::shared_ptr<const pf::Picture>> ScoreBitmap::socreDataCash;

namespace {

enum class Digits { Black, Blue, Red };
enum class Number { Num, Data };

// One part of a caption: a word glyph, or the digits of one of the caption's two numbers. A part is
// placed at a fixed x, or at `offset` from w, the right edge of what has been placed so far (measured
// again before every glyph, so a negative offset overlaps the glyph before). In a digit run the first
// digit follows the part's rule and the others follow `restOffset`.
struct Part {
    const char* glyph = nullptr;
    Digits digits = Digits::Black;
    Number number = Number::Num;
    bool fixed = false;
    double offset = 0;
    double restOffset = 0;
};

constexpr Part at(const char* glyph, double x) {
    return {glyph, Digits::Black, Number::Num, true, x, 0};
}
constexpr Part after(const char* glyph, double offset) {
    return {glyph, Digits::Black, Number::Num, false, offset, 0};
}
constexpr Part run(Digits digits, Number number, double offset, double restOffset) {
    return {nullptr, digits, number, false, offset, restOffset};
}
constexpr Part run(Digits digits, double each) {
    return run(digits, Number::Num, each, each);
}

// Types 1 and 3 were laid out for a single black digit, yet combos of 10 and more reach them: their
// further digits follow at w like the unit captions' digits, and a glyph at a fixed x after the run is
// pushed right by the width those digits add.
const std::array<std::vector<Part>, 14> CAPTIONS = {{
    {run(Digits::Black, Number::Num, 0, 0), at("matchFont", 20)},
    {at("resetFont", 0)},
    {at("maxFont1", 0), run(Digits::Black, Number::Num, -5, 0), after("maxFont2", -10)},
    {at("archer1", 0), run(Digits::Black, 0), after("archer2", 0)},
    {at("stunned1", 0), run(Digits::Black, 0), after("stunned2", 0)},
    {at("health", 0), run(Digits::Red, -20), after("healthred2", -16)},
    {at("berserker1", 0), run(Digits::Black, 0), after("archer2", 0)},
    {at("mage1", 0), run(Digits::Black, 0), after("archer2", 0)},
    {at("rogue", 0), run(Digits::Black, 0), after("archer2", 0)},
    {at("warrior1", 0), run(Digits::Black, 0), after("archer2", 0)},
    {at("soldiers1", 0), run(Digits::Blue, -15), after("soldiers2", -20)},
    {run(Digits::Blue, 0), after("hprecover", 0)},
    {at("multiplied1", 0), run(Digits::Blue, Number::Num, -15, -15), after("multiplied2", -20),
     run(Digits::Blue, Number::Data, -15, -15), after("multiplied3", -20)},
    {at("healthred1", 0), run(Digits::Red, -15), after("healthred2", -20)},
}};

void fillDigits(std::map<int, std::shared_ptr<const pf::Picture>>& digits, const std::string& prefix) {
    for (int d = 0; d < 10; ++d)
        digits[d] = pf::Library::instance().picture(prefix + std::to_string(d));
}

} // namespace

struct FontTextBitmap::Layout {
    double w = 0;     // right edge of the glyphs placed so far
    double extra = 0; // how far the digits beyond a run's first have pushed the fixed placements
};

FontTextBitmap::FontTextBitmap(int type, int num, int data) {
    if (numDic.empty()) {
        fillDigits(numDic, "black");
        fillDigits(blueNumDic, "blue");
        fillDigits(redNumDic, "numRed");
    }
    if (type < 1 || type > static_cast<int>(CAPTIONS.size())) return;

    Layout layout;
    for (const Part& part : CAPTIONS[static_cast<size_t>(type - 1)]) {
        if (part.glyph) {
            auto& picture = wordCache[part.glyph];
            if (!picture) picture = pf::Library::instance().picture(part.glyph);
            place(picture, part.fixed ? part.offset + layout.extra : layout.w + part.offset, layout);
            continue;
        }
        const auto& digits = part.digits == Digits::Black  ? numDic
                             : part.digits == Digits::Blue ? blueNumDic
                                                           : redNumDic;
        placeDigits(part.number == Number::Num ? num : data, digits, part.offset, part.restOffset, layout);
    }
}

void FontTextBitmap::placeDigits(int number, const std::map<int, std::shared_ptr<const pf::Picture>>& digits,
                                 double firstOffset, double restOffset, Layout& layout) {
    bool first = true;
    double afterFirst = 0;
    // A minus sign has no glyph: it is left out rather than looked up.
    for (char c : std::to_string(number)) {
        if (c < '0' || c > '9') continue;
        auto it = digits.find(c - '0');
        if (it == digits.end()) continue;
        place(it->second, layout.w + (first ? firstOffset : restOffset), layout);
        if (first) afterFirst = layout.w;
        first = false;
    }
    if (!first) layout.extra += layout.w - afterFirst;
}

void FontTextBitmap::place(const std::shared_ptr<const pf::Picture>& picture, double x, Layout& layout) {
    auto glyph = std::make_shared<pf::Bitmap>(picture);
    glyph->x = x;
    addChild(glyph);
    layout.w = std::max(layout.w, x + (picture ? picture->width : 0));
}

void FontTextBitmap::resetForTests() {
    numDic.clear();
    blueNumDic.clear();
    redNumDic.clear();
    wordCache.clear();
}

ScoreBitmap::ScoreBitmap(const std::string& prefix, const std::string& text) {
    mouseEnabled = false;
    mouseChildren = false;
    if (socreDataCash.empty()) {
        for (const char* set : {"numGreen", "numRed", "yellow"})
            for (int d = 0; d < 10; ++d) {
                std::string name = set + std::to_string(d);
                socreDataCash[name] = pf::Library::instance().picture(name);
            }
    }
    for (size_t i = 0; i < text.size(); ++i) {
        auto it = socreDataCash.find(prefix + text[i]);
        if (it == socreDataCash.end()) continue;
        auto digit = std::make_shared<pf::Bitmap>(it->second);
        digit->mouseEnabled = false;
        digit->x = static_cast<double>(i) * fontWidth;
        addChild(digit);
    }
}

void ScoreBitmap::resetForTests() {
    socreDataCash.clear();
}
