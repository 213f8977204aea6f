#pragma once
// Font families by name ("ui", "body"), each a font file path; the art layer finds the files, the
// SDL text engine opens them.
#include <string>

namespace pf {

void registerFont(const std::string& family, const std::string& path);
// The path of a family, or of "body" when the family is unknown; empty when nothing is registered.
std::string fontPath(const std::string& family);

} // namespace pf
