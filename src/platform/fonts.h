#pragma once
// Font families by name ("ui", "body"), each a font file path; the art layer finds the files, the
// SDL text engine opens them.
#include <string>

namespace pf {

// `sizeScale`: the file is drawn and measured at this multiple of every size asked of it, so that a face
// which runs small for its size (a short x-height) reads as large as the sizes were chosen for.
void registerFont(const std::string& family, const std::string& path, double sizeScale = 1);
// The path of a family, or of "body" when the family is unknown; empty when nothing is registered.
std::string fontPath(const std::string& family);
// The size scale of a font file; 1 for a file registered without one, or not at all.
double fontSizeScale(const std::string& path);

} // namespace pf
