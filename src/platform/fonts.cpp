/*
 * Holds two process-wide tables, family to path and path to size scale, which registerFont fills
 * and the lookups read.
 */
#include "platform/fonts.h"

#include <map>

namespace pf {

namespace {
std::map<std::string, std::string>& families() {
    // Built on first use, so fonts can be registered during static initialisation.
    static std::map<std::string, std::string> f;
    return f;
}

std::map<std::string, double>& scales() {
    static std::map<std::string, double> s;
    return s;
}
} // namespace

void registerFont(const std::string& family, const std::string& path, double sizeScale) {
    families()[family] = path;
    // Keyed by file: two families sharing one path share the scale registered last. Zero, negative
    // or NaN becomes 1.
    scales()[path] = sizeScale > 0 ? sizeScale : 1;
}

double fontSizeScale(const std::string& path) {
    auto it = scales().find(path);
    return it == scales().end() ? 1.0 : it->second;
}

std::string fontPath(const std::string& family) {
    auto& f = families();
    if (auto it = f.find(family); it != f.end()) return it->second;
    if (auto it = f.find("body"); it != f.end()) return it->second;
    return {};
}

} // namespace pf
