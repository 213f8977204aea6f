#pragma once
// The one general dialog: a title, a description, OK and (unless in OK mode) Cancel. Its users place
// it, show and hide it, and hand it the handler for OK. OK keeps one handler at a time: the first one
// given while OK had none stays attached until Cancel, destroy() or its user takes it off okBtn.
#include <memory>
#include <string>

#include "platform/display.h"

class DialogBox : public pf::Sprite {
  public:
    static constexpr int CANCEL = 1;
    static constexpr int OK = 2;
    static constexpr int DEFAULT = 3;

    // A click handler with an identity, so that the same one is attached once and can be taken off.
    struct ClickHandler {
        pf::ListenerKey key;
        pf::Handler call;
        explicit operator bool() const { return bool(call); }

        template <class T, class E> static ClickHandler of(T* owner, void (T::*member)(E&)) {
            ClickHandler h;
            h.key = pf::keyOf(owner, member);
            if constexpr (requires { owner->aliveToken(); }) {
                h.call = [owner, member, alive = owner->aliveToken()](pf::Event& e) {
                    auto token = alive.lock();
                    if (!token || !*token) return;
                    if (auto* typed = dynamic_cast<E*>(&e)) (owner->*member)(*typed);
                };
            } else {
                h.call = [owner, member](pf::Event& e) {
                    if (auto* typed = dynamic_cast<E*>(&e)) (owner->*member)(*typed);
                };
            }
            return h;
        }
    };

    // Mode OK hides Cancel and centres OK; every other mode keeps both, and Cancel hides the box.
    explicit DialogBox(int mode = DEFAULT);

    void initContent(const std::string& title, const std::string& description, ClickHandler okHandler);
    // Takes this box's handlers off its buttons and forgets its parts; the box is not used again.
    void destroy();

    std::shared_ptr<pf::TextField> titleTxt;
    std::shared_ptr<pf::TextField> descriptionTxt;
    std::shared_ptr<pf::Sprite> okBtn;
    std::shared_ptr<pf::Sprite> cancelBtn;
    ClickHandler okHandler;

  private:
    void onCancel(pf::MouseEvent& e);
};
