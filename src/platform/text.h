#pragma once
// Text layout: the display tree asks the text engine for line breaks and sizes. The SDL shell installs
// one that measures with the real fonts; the default estimates from the font size, for plain tests.
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace pf {

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<double> widths;
    double lineHeight = 0;
    double width = 0, height = 0; // of the text, design units
};

class TextEngine {
public:
    virtual ~TextEngine() = default;
    // Width of one line of text, in design units.
    virtual double measure(const std::string& text, const TextFormat& format) = 0;
    virtual double lineHeight(const TextFormat& format) = 0;
    // Breaks at newlines and, when wrapWidth > 0, between words so that lines fit.
    TextLayout layout(const std::string& text, const TextFormat& format, double wrapWidth);
};

TextEngine& textEngine();
void setTextEngine(std::shared_ptr<TextEngine> engine); // nullptr restores the estimating engine

size_t utf8Length(const std::string& s);
std::string utf8DropLast(const std::string& s);

} // namespace pf
