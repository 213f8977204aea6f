#include "platform/library.h"

#include "platform/trace.h"

namespace pf {

Library& Library::instance() {
    static Library lib;
    return lib;
}

void Library::setDisplayScale(double sx, double sy) {
    if (sx == m_scaleX && sy == m_scaleY) return;
    m_scaleX = sx, m_scaleY = sy;
    m_pictures.clear();
}

void Library::registerPicture(const std::string& className, PictureFactory factory) {
    m_pictureFactories[className] = std::move(factory);
    m_pictures.erase(className);
}

void Library::registerSymbol(const std::string& className, SymbolFactory factory) {
    m_symbolFactories[className] = std::move(factory);
}

std::shared_ptr<const Picture> Library::picture(const std::string& className) {
    if (auto it = m_pictures.find(className); it != m_pictures.end()) return it->second;
    std::shared_ptr<const Picture> made;
    if (auto f = m_pictureFactories.find(className); f != m_pictureFactories.end()) made = f->second(m_scaleX, m_scaleY);
    if (!made) {
        trace("missing picture: " + className);
        made = Picture::solid(32, 32, 0xFFFF00FF, m_scaleX, m_scaleY);
    }
    m_pictures[className] = made;
    return made;
}

DisplayObjectPtr Library::symbol(const std::string& className) {
    if (auto f = m_symbolFactories.find(className); f != m_symbolFactories.end()) return f->second();
    trace("missing symbol: " + className);
    return std::make_shared<MovieClip>();
}

} // namespace pf
