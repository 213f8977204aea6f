/*
 * Stores named values of mixed types and reads them back by key. Readers never throw for a missing
 * key or an unexpected type: they give 0, false, an empty string or an empty any.
 */
#include "game/event/Params.h"

#include <cmath>
#include <cstdint>

namespace {

// Numbers arrive as whatever arithmetic type the sender used.
bool numberOf(const std::any& v, double& out) {
    // any_cast matches the exact type and converts nothing, so each accepted type needs its own
    // line; a bool or a short counts as no number.
    if (auto* i = std::any_cast<int>(&v)) return out = *i, true;
    if (auto* d = std::any_cast<double>(&v)) return out = *d, true;
    if (auto* f = std::any_cast<float>(&v)) return out = *f, true;
    if (auto* l = std::any_cast<long>(&v)) return out = static_cast<double>(*l), true;
    if (auto* ll = std::any_cast<long long>(&v)) return out = static_cast<double>(*ll), true;
    if (auto* u = std::any_cast<unsigned>(&v)) return out = *u, true;
    if (auto* ul = std::any_cast<unsigned long>(&v)) return out = static_cast<double>(*ul), true;
    return false;
}

} // namespace

// When a key is repeated, the last value wins.
Params::Params(std::initializer_list<std::pair<const std::string, Value>> values) {
    for (const auto& [key, value] : values)
        m_values[key] = value.held();
}

Params& Params::set(const std::string& key, Value value) {
    m_values[key] = value.held();
    return *this;
}

int Params::getInt(const std::string& key) const {
    auto it = m_values.find(key);
    double d = 0;
    // NaN and infinities read as 0 and are not clamped.
    if (it == m_values.end() || !numberOf(it->second, d) || !std::isfinite(d)) return 0;
    // Out of range reals would be undefined behaviour as a cast; clamp them to the int range.
    if (d >= 2147483647.0) return INT32_MAX;
    if (d <= -2147483648.0) return INT32_MIN;
    // The cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(d);
}

double Params::getNumber(const std::string& key) const {
    auto it = m_values.find(key);
    double d = 0;
    // Unlike getInt, this lets NaN and infinities through.
    if (it == m_values.end() || !numberOf(it->second, d)) return 0;
    return d;
}

bool Params::getBool(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return false;
    // Only a real bool counts; an int 1 reads as false.
    if (auto* b = std::any_cast<bool>(&it->second)) return *b;
    return false;
}

std::string Params::getString(const std::string& key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return {};
    if (auto* s = std::any_cast<std::string>(&it->second)) return *s;
    return {};
}

std::any Params::get(const std::string& key) const {
    auto it = m_values.find(key);
    return it == m_values.end() ? std::any{} : it->second;
}

const Params& Params::none() {
    static const Params empty;
    return empty;
}
