#pragma once
// Battle captions and score numbers, laid out from prepared glyph pictures (whole words, and digits in
// five colours) rather than set in a font. Every glyph picture is decoded once and shared; a caption only
// makes bitmaps over them.
#include <map>
#include <memory>
#include <string>

#include "platform/display.h"

class FontTextBitmap : public pf::Sprite {
  public:
    static constexpr int TYPE_MATH = 1, TYPE_RESET = 2, TYPE_MAX = 3, TYPE_ARCHER = 4, TYPE_STUNNED = 5,
                         TYPE_ENEMY = 6, TYPE_Berserker = 7, TYPE_MAGE = 8, TYPE_ROGUE = 9, TYPE_WARRIOR = 10,
                         TYPE_SOLDIERS = 11, TYPE_HP_ADD = 12, TYPE_SCORE = 13, TYPE_REDUCED = 14;

    // Any other type gives an empty caption.
    FontTextBitmap(int type, int num, int data = 0);

    // Black, blue and red digits by digit value, filled on the first caption.
    static std::map<int, std::shared_ptr<const pf::Picture>> numDic, blueNumDic, redNumDic;
    // The word glyphs by name, each fetched on the first caption that shows it.
    static std::map<std::string, std::shared_ptr<const pf::Picture>> wordCache;

    static void resetForTests();

  private:
    struct Layout;
    void placeDigits(int number, const std::map<int, std::shared_ptr<const pf::Picture>>& digits,
                     double firstOffset, double restOffset, Layout& layout);
    void place(const std::shared_ptr<const pf::Picture>& picture, double x, Layout& layout);
};

// A score in digit glyphs of one colour ("numRed", "yellow" or "numGreen"), one 17-unit cell per
// character; a character that is not a digit leaves its cell empty. Takes no pointer input.
class ScoreBitmap : public pf::Sprite {
  public:
    static constexpr int fontWidth = 17;
    ScoreBitmap(const std::string& prefix, const std::string& text);

    // "numGreen0".."numGreen9", "numRed0".., "yellow0".. filled on the first score number.
    static std::map<std::string, std::shared_ptr<const pf::Picture>> socreDataCash;

    static void resetForTests();
};
