#pragma once
// The debug trace: the game's diagnostic lines. Silent unless switched on (--trace); tests capture it.
#include <string>
#include <vector>

namespace pf {

void trace(const std::string& line);

class Trace {
public:
    static void setEcho(bool toStderr);   // print every line to stderr
    static void startCapture();           // keep lines for a test to read
    static std::vector<std::string> stopCapture();
    static const std::vector<std::string>& captured();
    static bool contains(const std::string& line);
};

} // namespace pf
