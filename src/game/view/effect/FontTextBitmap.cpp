#include "game/view/effect/FontTextBitmap.h"

// Placeholder bodies: the captions are being written.
std::map<int, std::shared_ptr<const pf::Picture>> FontTextBitmap::numDic, FontTextBitmap::blueNumDic,
    FontTextBitmap::redNumDic;
std::map<std::string, std::shared_ptr<const pf::Picture>> ScoreBitmap::socreDataCash;

FontTextBitmap::FontTextBitmap(int, int, int) {}
void FontTextBitmap::resetForTests() {}
ScoreBitmap::ScoreBitmap(const std::string&, const std::string&) {}
void ScoreBitmap::resetForTests() {}
