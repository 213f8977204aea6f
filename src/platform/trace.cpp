#include "platform/trace.h"

#include <algorithm>
#include <cstdio>

namespace pf {

namespace {
struct TraceState {
    bool echo = false;
    bool capturing = false;
    std::vector<std::string> lines;
};
TraceState& state() {
    static TraceState s;
    return s;
}
} // namespace

void trace(const std::string& line) {
    auto& s = state();
    if (s.echo) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.capturing) s.lines.push_back(line);
}

void Trace::setEcho(bool on) { state().echo = on; }
void Trace::startCapture() {
    state().capturing = true;
    state().lines.clear();
}
std::vector<std::string> Trace::stopCapture() {
    state().capturing = false;
    return std::move(state().lines);
}
const std::vector<std::string>& Trace::captured() { return state().lines; }
bool Trace::contains(const std::string& line) {
    auto& l = state().lines;
    return std::find(l.begin(), l.end(), line) != l.end();
}

} // namespace pf

#ifdef VORRELIN_LSAN_SUPPRESSIONS
// Sanitized builds: every program (the game, the tests, the benchmarks) reads the suppressions for
// leaks that are not ours (system libraries that keep what they allocate until the process ends). It
// lives here because every program links this file. LSAN_OPTIONS from the environment still applies.
extern "C" const char* __lsan_default_options() {
    return "suppressions=" VORRELIN_LSAN_SUPPRESSIONS;
}

// A library unloaded before the end (the GL driver a window loads, and unloads when it closes) takes
// the globals that still pointed at its blocks along: those blocks then look leaked, from an
// "<unknown module>" that no suppression can name (Mesa's software driver under Xvfb: 240 bytes). A
// sanitized program therefore keeps every library it has loaded until it ends.
extern "C" int dlclose(void*) noexcept {
    return 0;
}
#endif
