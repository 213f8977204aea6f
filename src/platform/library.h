#pragma once
// Embedded assets reached by class name: pictures (made once per class at the display's scale, then
// shared) and symbols (editor-drawn layouts and clips, built anew each time they are asked for).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace pf {

using PictureFactory = std::function<std::shared_ptr<Picture>(double scaleX, double scaleY)>;
using SymbolFactory = std::function<DisplayObjectPtr()>;

class Library {
public:
    static Library& instance();

    // Pixels per design unit; pictures made after this are rasterised at this density.
    void setDisplayScale(double scaleX, double scaleY);
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }

    void registerPicture(const std::string& className, PictureFactory factory);
    void registerSymbol(const std::string& className, SymbolFactory factory);
    bool hasPicture(const std::string& className) const { return m_pictureFactories.count(className) > 0; }
    bool hasSymbol(const std::string& className) const { return m_symbolFactories.count(className) > 0; }
    std::vector<std::string> pictureClasses() const;

    // The one shared picture of a class (made on first use); an unknown class gives a visible
    // magenta square and a trace line rather than a crash.
    // The pixels are there to read, and stay for as long as the picture lives.
    std::shared_ptr<const Picture> picture(const std::string& className);
    // The same shared picture for showing only: painted when first drawn (or hit-tested), and its pixels
    // may be let go while it is not shown (see setRepaintBudget). Its size is that of the first picture
    // its factory starts to paint (the factory is stopped there); a factory that paints none (a grey copy
    // of another picture, say) has it made at once, as picture() does.
    std::shared_ptr<const Picture> pictureOnDemand(const std::string& className);
    DisplayObjectPtr symbol(const std::string& className);
    template <class T> std::shared_ptr<T> symbolAs(const std::string& className) {
        return std::dynamic_pointer_cast<T>(symbol(className));
    }
    // Drops made pictures (factories stay): after a scale change, or between tests.
    void clearPictures() { m_pictures.clear(); }

private:
    double m_scaleX = 1, m_scaleY = 1;
    std::map<std::string, PictureFactory> m_pictureFactories;
    std::map<std::string, SymbolFactory> m_symbolFactories;
    std::map<std::string, std::shared_ptr<const Picture>> m_pictures;
};

} // namespace pf
