/*
 * Breaks text into lines and sizes them through one process-wide engine, which estimates widths
 * from character counts until another is installed. The shared layout code relies on the engine
 * only for measure and lineHeight, so a replacement changes the numbers but not the breaking
 * rules.
 */
#include "platform/text.h"

#include <algorithm>
#include <utility>

namespace pf {

namespace {
class EstimatingEngine : public TextEngine {
public:
    double measure(const std::string& text, const TextFormat& f) override {
        return static_cast<double>(utf8Length(text)) * f.size * 0.55;
    }
    double lineHeight(const TextFormat& f) override { return f.size * 1.25; }
};

std::shared_ptr<TextEngine>& engineSlot() {
    static std::shared_ptr<TextEngine> engine = std::make_shared<EstimatingEngine>();
    return engine;
}
} // namespace

// The reference may dangle once setTextEngine replaces the engine, so fetch it anew rather than
// keep it.
TextEngine& textEngine() { return *engineSlot(); }

void setTextEngine(std::shared_ptr<TextEngine> engine) {
    engineSlot() = engine ? std::move(engine) : std::make_shared<EstimatingEngine>();
}

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string utf8DropLast(const std::string& s) {
    if (s.empty()) return s;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    return s.substr(0, i);
}

TextLayout TextEngine::layout(const std::string& text, const TextFormat& format, double wrapWidth) {
    TextLayout out;
    out.lineHeight = lineHeight(format) + format.leading;
    auto pushLine = [&](const std::string& line) {
        out.lines.push_back(line);
        out.widths.push_back(measure(line, format));
    };
    size_t start = 0;
    // Empty text still gives one empty line, and "a\n" gives two, so height is never zero for want
    // of lines.
    while (true) {
        size_t nl = text.find_first_of("\n\r", start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (wrapWidth <= 0 || measure(para, format) <= wrapWidth) {
            pushLine(para);
        } else {
            std::string line;
            size_t pos = 0;
            while (pos <= para.size()) {
                size_t sp = para.find(' ', pos);
                std::string word = para.substr(pos, sp == std::string::npos ? std::string::npos : sp - pos);
                std::string candidate = line.empty() ? word : line + " " + word;
                // A word wider than wrapWidth is not split: it starts on an empty line and
                // overflows, which out.width then shows.
                if (!line.empty() && measure(candidate, format) > wrapWidth) {
                    pushLine(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                pos = sp + 1;
            }
            pushLine(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
        // "\r\n" is one break; without this skip it would add an empty line.
        if (text[nl] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    for (double w : out.widths) out.width = std::max(out.width, w);
    out.height = out.lineHeight * static_cast<double>(out.lines.size());
    return out;
}

} // namespace pf
