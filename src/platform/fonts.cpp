#include "platform/fonts.h"

#include <map>

namespace pf {

namespace {
std::map<std::string, std::string>& families() {
    static std::map<std::string, std::string> f;
    return f;
}
} // namespace

void registerFont(const std::string& family, const std::string& path) { families()[family] = path; }

std::string fontPath(const std::string& family) {
    auto& f = families();
    if (auto it = f.find(family); it != f.end()) return it->second;
    if (auto it = f.find("body"); it != f.end()) return it->second;
    return {};
}

} // namespace pf
