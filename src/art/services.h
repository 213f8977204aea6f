#pragma once
// The publisher's pictures: the splash screen, the house advertisement and the rewarded-video panel,
// registered as the library symbols "splashScreen", "HouseAdvertisement" and "RewardedVideo".
// They appear before the game has set the library's display scale (the splash and the start-up
// advertisement) and are scaled to the display by whoever shows them, so their pictures are painted
// when they are drawn, at the density they are drawn at.
#include <functional>
#include <memory>

#include "platform/display.h"

namespace art {

// A bitmap that paints its picture on first draw at the scale it is drawn at, and again when that
// scale changes. Its size in design units is fixed, so layout does not wait for the painting.
class SharpBitmap : public pf::Bitmap {
  public:
    using Painter = std::function<std::shared_ptr<pf::Picture>(double scaleX, double scaleY)>;
    SharpBitmap(double width, double height, Painter painter);

    pf::Rect localBounds() const override { return pf::Rect{0, 0, m_width, m_height}; }
    void render(pf::RenderSink& sink, const pf::Matrix& m, double alpha, const pf::Rect* clip) override;

  private:
    double m_width, m_height;
    Painter m_painter;
    double m_paintedX = 0, m_paintedY = 0;
};

void registerServiceArt();

} // namespace art
