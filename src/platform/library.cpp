#include "platform/library.h"

#include <algorithm>
#include <cstddef>

#include "platform/trace.h"

namespace pf {

Library& Library::instance() {
    static Library lib;
    return lib;
}

namespace {

// Art not on screen may be let go beyond this many full screens of pixels, and painted again when shown.
// The title, the map and a battle (some five screens of art together) then stay painted, so the usual
// round of switches never waits for painting (the title's art alone takes some 20 ms at 1280x768).
constexpr double SCREENS_KEPT = 6;
constexpr double DESIGN_PIXELS = 800.0 * 480.0;

} // namespace

void Library::setDisplayScale(double sx, double sy) {
    setRepaintBudget(static_cast<std::size_t>(SCREENS_KEPT * DESIGN_PIXELS * std::max(1.0, sx * sy) * 4));
    if (sx == m_scaleX && sy == m_scaleY) return;
    m_scaleX = sx, m_scaleY = sy;
    m_pictures.clear();
}

void Library::registerPicture(const std::string& className, PictureFactory factory) {
    m_pictureFactories[className] = std::move(factory);
    m_pictures.erase(className);
}

std::vector<std::string> Library::pictureClasses() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : m_pictureFactories)
        names.push_back(name);
    return names;
}

void Library::registerSymbol(const std::string& className, SymbolFactory factory) {
    m_symbolFactories[className] = std::move(factory);
}

std::shared_ptr<const Picture> Library::picture(const std::string& className) {
    if (auto it = m_pictures.find(className); it != m_pictures.end()) {
        it->second->keepPixels();
        return it->second;
    }
    std::shared_ptr<const Picture> made;
    MeasuringPictures painting(false);
    if (auto f = m_pictureFactories.find(className); f != m_pictureFactories.end()) made = f->second(m_scaleX, m_scaleY);
    if (!made) {
        trace("missing picture: " + className);
        made = Picture::solid(32, 32, 0xFFFF00FF, m_scaleX, m_scaleY);
    }
    m_pictures[className] = made;
    return made;
}

std::shared_ptr<const Picture> Library::pictureOnDemand(const std::string& className) {
    if (auto it = m_pictures.find(className); it != m_pictures.end()) return it->second;
    auto f = m_pictureFactories.find(className);
    if (f == m_pictureFactories.end()) return picture(className);
    std::shared_ptr<const Picture> made;
    try {
        MeasuringPictures measuring;
        made = f->second(m_scaleX, m_scaleY);
    } catch (const PictureSize& size) {
        made = std::make_shared<Picture>(size.pixelWidth, size.pixelHeight, size.width, size.height,
                                         [factory = f->second, sx = m_scaleX, sy = m_scaleY] {
                                             MeasuringPictures painting(false);
                                             return factory(sx, sy);
                                         });
    }
    // A factory that made its picture without painting one (a copy of another, say) has it made already.
    if (!made) return picture(className);
    m_pictures[className] = made;
    return made;
}

DisplayObjectPtr Library::symbol(const std::string& className) {
    if (auto f = m_symbolFactories.find(className); f != m_symbolFactories.end()) return f->second();
    trace("missing symbol: " + className);
    return std::make_shared<MovieClip>();
}

} // namespace pf
