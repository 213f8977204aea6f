#pragma once
// A rounded, raised push button with its label in the "ui" font. It looks pressed from its own
// mouse-down until the pointer is released anywhere; clicks reach listeners as on any sprite.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"

namespace art {

struct ButtonStyle {
    std::string name; // part of the picture class names, one per look
    std::uint32_t face = 0x5cbf2a;
    std::uint32_t labelTop = 0xffffff, labelBottom = 0xfff1c4;
    std::uint32_t labelOutline = 0x2b1d14;
    double width = 160, height = 56;
    double labelSize = 0; // 0 = from the height
    bool woodGrain = false;

    static ButtonStyle play(double width = 200, double height = 70);
    static ButtonStyle blue(double width = 160, double height = 56);
    static ButtonStyle red(double width = 160, double height = 56);
    static ButtonStyle wood(double width = 140, double height = 50);
};

class Button : public pf::Sprite {
  public:
    Button(std::string label, ButtonStyle style);

    const std::string& label() const { return m_label; }
    bool isPressed() const { return m_pressStage != nullptr; }
    const std::shared_ptr<const pf::Picture>& shownPicture() const { return m_face->picture(); }

    // The library class of a look: "Button:<style>:<w>x<h>:<label>", with ":pressed" for the pressed one.
    static std::string pictureName(const ButtonStyle& style, const std::string& label, bool pressed);
    // The shared picture of a look, painted on first use.
    static std::shared_ptr<const pf::Picture> picture(const ButtonStyle& style, const std::string& label,
                                                      bool pressed);

  private:
    void onMouseDown(pf::MouseEvent& e);
    void onRemoved(pf::Event& e);
    void release();

    std::string m_label;
    ButtonStyle m_style;
    std::shared_ptr<pf::Bitmap> m_face;
    pf::Stage* m_pressStage = nullptr; // the stage heard for the release while pressed
};

} // namespace art
