#include "art/layout_kit.h"

#include <algorithm>
#include <cmath>

#include "platform/library.h"

namespace art {

std::shared_ptr<pf::Bitmap> bitmap(const std::string& pictureClass, const std::string& childName, double x,
                                   double y) {
    auto b = std::make_shared<pf::Bitmap>(pf::Library::instance().picture(pictureClass));
    b->name = childName;
    b->x = x;
    b->y = y;
    return b;
}

std::shared_ptr<pf::Sprite> button(const std::string& childName, const std::string& label,
                                   const ButtonStyle& style, double x, double y) {
    auto holder = std::make_shared<pf::Sprite>();
    holder->name = childName;
    holder->addChild(std::make_shared<Button>(label, style));
    holder->x = x;
    holder->y = y;
    return holder;
}

std::shared_ptr<pf::TextField> text(const std::string& childName, double x, double y, double w, double h,
                                    const TextLook& look) {
    auto field = std::make_shared<pf::TextField>();
    field->name = childName;
    pf::TextFormat format;
    format.font = "ui";
    format.size = look.size;
    format.color = look.color;
    format.align = look.align;
    format.leading = look.leading;
    format.outlineColor = look.outlineColor;
    format.outlineWidth = look.outlineWidth;
    field->setFormat(format);
    field->x = x;
    field->y = y;
    field->boxWidth = w;
    field->boxHeight = h;
    field->multiline = look.multiline;
    field->mouseEnabled = false;
    return field;
}

std::shared_ptr<pf::MovieClip> toggle(const std::string& on, const std::string& off,
                                      const std::string& childName, double x, double y, double scale) {
    auto clip = std::make_shared<pf::MovieClip>();
    clip->setFrames({bitmap(on, ""), bitmap(off, "")});
    clip->name = childName;
    clip->x = x;
    clip->y = y;
    clip->scaleX = clip->scaleY = scale;
    clip->stop();
    return clip;
}

std::shared_ptr<pf::Picture> desaturated(const pf::Picture& picture, const Greying& greying) {
    auto grey =
        std::make_shared<pf::Picture>(picture.pixelWidth, picture.pixelHeight, picture.width, picture.height);
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        const std::uint32_t p = picture.pixels[i];
        const double r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
        const double luminance = double(std::lround(greying.red * r + greying.green * g + greying.blue * b));
        const auto l = static_cast<std::uint32_t>(luminance * greying.scale + greying.lift);
        const std::uint32_t v = std::min<std::uint32_t>(l, 255);
        grey->pixels[i] = (p & 0xff000000u) | (v << 16) | (v << 8) | v;
    }
    return grey;
}

void ribbon(cairo_t* cr, double cx, double y, double w, double h, Rgb color, const std::string& title,
            const TextStyle& titleStyle) {
    // Every shape starts afresh: the kit's fills may leave their path behind.
    auto shade = [cr](Rgb base, const Shading& shading) {
        fillShaded(cr, base, shading);
        cairo_new_path(cr);
    };
    const double tail = 26, drop = 8;
    for (double side : {-1.0, 1.0}) {
        const double inner = cx + side * (w / 2 - 6), outer = cx + side * (w / 2 + tail);
        cairo_move_to(cr, inner, y + drop);
        cairo_line_to(cr, outer, y + drop);
        cairo_line_to(cr, outer - side * 10, y + drop + h / 2);
        cairo_line_to(cr, outer, y + drop + h);
        cairo_line_to(cr, inner, y + drop + h);
        cairo_close_path(cr);
        shade(darken(color, 0.3), Shading{1.5, 2, 2.2});
        cairo_move_to(cr, inner, y + h);
        cairo_line_to(cr, inner, y + h + drop);
        cairo_line_to(cr, cx + side * (w / 2 - 18), y + h);
        cairo_close_path(cr);
        setColor(cr, darken(color, 0.55));
        cairo_fill(cr);
    }
    cairo_move_to(cr, cx - w / 2, y);
    cairo_curve_to(cr, cx - w / 4, y - 4, cx + w / 4, y - 4, cx + w / 2, y);
    cairo_line_to(cr, cx + w / 2, y + h);
    cairo_curve_to(cr, cx + w / 4, y + h - 4, cx - w / 4, y + h - 4, cx - w / 2, y + h);
    cairo_close_path(cr);
    shade(color, Shading{3, 4, 2.5});
    if (!title.empty()) drawText(cr, title, cx - w / 2 + 12, y + 2, w - 24, h - 6, titleStyle);
}

} // namespace art
