/*
 * Makes push buttons whose pictures are painted with cairo and shared through the library. The
 * constructor turns style and label into a library name, registers a painter if that name is new,
 * and shows the picture. A mouse-down swaps in the pressed picture and listens on the stage;
 * release, reached from the stage's mouse-up or from the button's removal, undoes both.
 * m_pressStage is the pressed flag as well as the stage that holds the listener, so the two must
 * be set and cleared together.
 */
#include "art/button.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "art/canvas.h"
#include "platform/library.h"

namespace art {

ButtonStyle ButtonStyle::play(double width, double height) {
    ButtonStyle s;
    s.name = "play", s.face = 0x5cbf2a, s.width = width, s.height = height;
    return s;
}

ButtonStyle ButtonStyle::blue(double width, double height) {
    ButtonStyle s;
    s.name = "blue", s.face = 0x2f8fe8, s.width = width, s.height = height;
    s.labelBottom = 0xd8ecff;
    return s;
}

ButtonStyle ButtonStyle::red(double width, double height) {
    ButtonStyle s;
    s.name = "red", s.face = 0xe5483b, s.width = width, s.height = height;
    s.labelBottom = 0xffe0d0;
    return s;
}

ButtonStyle ButtonStyle::wood(double width, double height) {
    ButtonStyle s;
    s.name = "wood", s.face = 0xb8773e, s.width = width, s.height = height;
    s.labelTop = 0xfff8e6, s.labelBottom = 0xf3d9a4;
    s.woodGrain = true;
    return s;
}

namespace {

std::shared_ptr<pf::Picture> paintButton(const ButtonStyle& style, const std::string& label, bool pressed,
                                         double sx, double sy) {
    const double w = style.width, h = style.height;
    return paint(w, h, sx, sy, [&](cairo_t* cr) {
        const double m = 2;                            // room for the outline
        const double depth = std::max(4.0, h * 0.085); // the raised edge under the face
        // At most 3, while depth is at least 4, so a pressed face never hides the raised edge
        // completely.
        const double sink = std::clamp(h * 0.04, 2.0, 3.0);
        // For a height of 56: depth 4.76, face height 47.24, radius 19.84. The face starts at y 2,
        // or 4.24 when pressed, and the edge ends at 54 either way.
        const double faceH = h - 2 * m - depth;
        const double radius = std::min(faceH * 0.42, 20.0);
        const double faceY = m + (pressed ? sink : 0);
        Rgb face = rgb(style.face);
        if (pressed) face = darken(face, 0.16);

        roundedRect(cr, m, m + depth, w - 2 * m, faceH, radius);
        fillShaded(cr, darken(rgb(style.face), 0.42), Shading{0, 0});

        roundedRect(cr, m, faceY, w - 2 * m, faceH, radius);
        // fillShaded empties the path, so a copy is kept to clip the grain and gloss to the face.
        // It must be freed with cairo_path_destroy.
        cairo_path_t* facePath = cairo_copy_path(cr);
        fillShaded(cr, face, Shading{std::max(2.0, h * 0.05), std::max(3.0, h * 0.07)});

        cairo_save(cr);
        cairo_append_path(cr, facePath);
        cairo_clip(cr);
        if (style.woodGrain) {
            // A few long, gently bent grain lines and a nail at each end.
            setColor(cr, darken(face, 0.45), 0.35);
            cairo_set_line_width(cr, 1.2);
            for (int i = 0; i < 4; ++i) {
                // The lines sit at 22, 41, 60 and 79 percent of the face's height.
                double gy = faceY + faceH * (0.22 + 0.19 * i);
                double bend = (i % 2 ? 2.5 : -2);
                cairo_move_to(cr, m + 6 + i * 7, gy);
                cairo_curve_to(cr, w * 0.35, gy + bend, w * 0.6, gy - bend, w - m - 10 - i * 5,
                               gy + bend * 0.5);
                cairo_stroke(cr);
            }
            for (double nx : {m + faceH * 0.32, w - m - faceH * 0.32}) {
                circle(cr, nx, faceY + faceH / 2, std::max(2.0, faceH * 0.08));
                fillShaded(cr, rgb(0x8a8f98), Shading{0.8, 0.8, 1.2});
            }
        }
        // Gloss over the upper half of the face.
        ellipse(cr, w / 2, faceY + faceH * 0.18, (w - 2 * m) * 0.46, faceH * 0.3);
        setColor(cr, Rgb{1, 1, 1}, pressed ? 0.1 : 0.2);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_path_destroy(facePath);

        TextStyle text;
        text.family = "ui";
        // A labelSize of 0 takes the size from the face, about 29.3 for a height of 56. drawText
        // may still shrink it to fit.
        text.size = style.labelSize > 0 ? style.labelSize : faceH * 0.62;
        text.top = rgb(style.labelTop), text.bottom = rgb(style.labelBottom);
        text.outline = rgb(style.labelOutline);
        text.outlineWidth = std::max(1.8, h * 0.04);
        text.shadowOffset = std::max(1.5, h * 0.035);
        double pad = radius * 0.5;
        // Placed from faceY, so the label sinks together with the face.
        drawText(cr, label, m + pad, faceY, w - 2 * m - 2 * pad, faceH, text);
    });
}

} // namespace

// The name is the cache key: a wood button of 116 by 50 reading MENU gives
// "Button:wood:116x50:MENU". Colours, label size and grain are not in it, so styles differing only
// in those need different names, or the first one registered serves both.
std::string Button::pictureName(const ButtonStyle& style, const std::string& label, bool pressed) {
    std::array<char, 64> size{};
    std::snprintf(size.data(), size.size(), "%gx%g", style.width, style.height);
    return "Button:" + style.name + ":" + size.data() + ":" + label + (pressed ? ":pressed" : "");
}

std::shared_ptr<const pf::Picture> Button::picture(const ButtonStyle& style, const std::string& label,
                                                   bool pressed) {
    auto& lib = pf::Library::instance();
    std::string name = pictureName(style, label, pressed);
    if (!lib.hasPicture(name))
        lib.registerPicture(name, [style, label, pressed](double sx, double sy) {
            return paintButton(style, label, pressed, sx, sy);
        });
    return lib.picture(name);
}

// m_face is built from m_style and m_label, which works because the class declares it after them;
// members are initialised in declaration order, not in the order listed here.
Button::Button(std::string label, ButtonStyle style)
    : m_label(std::move(label)), m_style(std::move(style)),
      m_face(std::make_shared<pf::Bitmap>(picture(m_style, m_label, false))) {
    buttonMode = true;
    // The button, not its picture, is the target of its pointer events.
    mouseChildren = false;
    addChild(m_face);
    addEventListener(pf::EventType::MOUSE_DOWN, this, &Button::onMouseDown);
    addEventListener(pf::EventType::REMOVED_FROM_STAGE, this, &Button::onRemoved);
}

void Button::onMouseDown(pf::MouseEvent&) {
    pf::Stage* s = stage();
    // Off the stage there is nowhere to hear the release, and a button already pressed already has
    // its listener.
    if (!s || isPressed()) return;
    m_pressStage = s;
    m_face->setPicture(picture(m_style, m_label, true));
    // The release may happen anywhere, so it is heard on the stage. The handler holds the button
    // weakly, in case the button is dropped while the stage lives on.
    std::weak_ptr<pf::DisplayObject> self = weak_from_this();
    s->addEventListener(pf::EventType::MOUSE_UP, pf::keyOf(this, &Button::release), [self](pf::Event&) {
        // me keeps the button alive until release returns, even though release removes this very
        // listener.
        if (auto me = self.lock()) static_cast<Button*>(me.get())->release();
    });
}

void Button::onRemoved(pf::Event&) {
    // A button taken away while pressed would otherwise leave its listener on the stage and still
    // look pressed when shown again.
    release();
}

void Button::release() {
    // Removal calls this whether or not the button is pressed, so it must do nothing when it is
    // not.
    if (!m_pressStage) return;
    // The key must equal the one used in onMouseDown, and the stage must be the one kept then.
    m_pressStage->removeEventListener(pf::EventType::MOUSE_UP, pf::keyOf(this, &Button::release));
    m_pressStage = nullptr;
    m_face->setPicture(picture(m_style, m_label, false));
}

} // namespace art
