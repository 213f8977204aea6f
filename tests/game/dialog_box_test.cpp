/*
 * Checks how the dialog box wires its OK and Cancel buttons, sizes its description text and looks
 * in its different modes. Most clicks are dispatched straight at a button and a small recorder
 * logs which handler ran; one test sends a pointer click through the stage instead. The parchment
 * test measures with the real text engine and takes it out again at the end, since that engine is
 * not owned by a box.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/model/map/MapData.h"
#include "game/view/frame/DialogBox.h"
#include "platform/sdl/snapshot.h"
#include "platform/text.h"
#include "support/game_fixture.h"

namespace {

// Handlers that record which of them ran.
struct Clicks {
    // Keeps order and repeats, so two OK clicks on one handler read as {"first", "first"}.
    std::vector<std::string> log;
    void first(pf::MouseEvent&) { log.push_back("first"); }
    void second(pf::MouseEvent&) { log.push_back("second"); }
};

// Goes to the button directly, without a hit test, so it works on a box that is on no stage and on
// a button that is hidden. The 0, 0 position plays no part in choosing the target.
void clickOn(pf::DisplayObject& button) {
    pf::MouseEvent click(pf::EventType::CLICK, 0, 0);
    button.dispatchEvent(click);
}

class DialogBoxTest : public GameFixture {};

// Each case plays its steps on a new box and compares the log. Two things are told apart: the
// handler attached to OK and the one remembered from the last initContent. With first, second,
// Cancel, OK, the box remembers second while first is attached; Cancel takes off the remembered
// one, which is not there, so OK still runs first.
TEST_F(DialogBoxTest, OkKeepsTheFirstHandlerUntilCancelFreesIt) {
    enum Step { FirstHandler, SecondHandler, ClickOk, ClickCancel };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> ran;
    };
    const std::vector<Case> cases = {
        {"one handler", {FirstHandler, ClickOk, ClickOk}, {"first", "first"}},
        {"same handler twice is attached once", {FirstHandler, FirstHandler, ClickOk}, {"first"}},
        {"a second handler is only remembered", {FirstHandler, SecondHandler, ClickOk}, {"first"}},
        {"cancel detaches nothing attached when the remembered one is not",
         {FirstHandler, SecondHandler, ClickCancel, ClickOk},
         {"first"}},
        {"cancel frees OK for the next handler",
         {FirstHandler, ClickCancel, SecondHandler, ClickOk},
         {"second"}},
        {"after cancel OK runs nothing", {FirstHandler, ClickCancel, ClickOk}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Clicks clicks;
        // A new box and recorder per case, so no handler or log entry carries over.
        auto box = std::make_shared<DialogBox>();
        for (Step step : c.steps) {
            switch (step) {
            case FirstHandler:
                box->initContent("T", "D", DialogBox::ClickHandler::of(&clicks, &Clicks::first));
                break;
            case SecondHandler:
                box->initContent("T", "D", DialogBox::ClickHandler::of(&clicks, &Clicks::second));
                break;
            case ClickOk:
                clickOn(*box->okBtn);
                break;
            case ClickCancel:
                clickOn(*box->cancelBtn);
                EXPECT_FALSE(box->visible);
                // Shown again, so that a further Cancel step in a script would have to hide it
                // anew.
                box->visible = true;
                break;
            }
        }
        // Compares order and count, so a handler attached twice would show as an extra entry.
        EXPECT_EQ(clicks.log, c.ran);
    }
}

// Covers which buttons a mode shows and whether Cancel is wired, using the box's visibility as the
// sign that Cancel ran.
TEST_F(DialogBoxTest, ModesPlaceTheButtons) {
    auto okOnly = std::make_shared<DialogBox>(DialogBox::OK);
    EXPECT_FALSE(okOnly->cancelBtn->visible);
    EXPECT_DOUBLE_EQ(okOnly->okBtn->x, okOnly->width() / 2);
    // Cancel in OK mode is not wired: clicking it leaves the box shown.
    clickOn(*okOnly->cancelBtn);
    EXPECT_TRUE(okOnly->visible);

    // The 7 is given as a bare number and must meet the same expectations as the named modes:
    // Cancel shown and working.
    for (int mode : {DialogBox::CANCEL, DialogBox::DEFAULT, 7}) {
        SCOPED_TRACE(mode);
        auto box = std::make_shared<DialogBox>(mode);
        EXPECT_TRUE(box->cancelBtn->visible);
        EXPECT_TRUE(box->okBtn->buttonMode);
        EXPECT_TRUE(box->cancelBtn->buttonMode);
        EXPECT_FALSE(box->descriptionTxt->mouseEnabled);
        clickOn(*box->cancelBtn);
        EXPECT_FALSE(box->visible);
    }
}

TEST_F(DialogBoxTest, DescriptionIsTwentyUnitsTallerThanItsText) {
    auto box = std::make_shared<DialogBox>();
    Clicks clicks;
    auto handler = DialogBox::ClickHandler::of(&clicks, &Clicks::first);
    // The 600 letters hold no space, so the text has one very long unbroken word as well as
    // ordinary words after it.
    box->initContent("Long", std::string(600, 'w') + " the end of a long story", handler);
    // Kept by value, because the next initContent resizes the same field.
    const double tall = box->descriptionTxt->height();
    EXPECT_DOUBLE_EQ(tall, box->descriptionTxt->textHeight() + 20);
    box->initContent("Short", "One line", handler);
    EXPECT_DOUBLE_EQ(box->descriptionTxt->height(), box->descriptionTxt->textHeight() + 20);
    // The field must shrink again for a shorter text, not just grow for a longer one.
    EXPECT_LT(box->descriptionTxt->height(), tall);
    EXPECT_EQ(box->titleTxt->text(), "Short");
    EXPECT_EQ(box->descriptionTxt->text(), "One line");
}

// The map shows a point's text followed by its best score; measured with the real fonts, the longest
// of them still ends on the parchment, above the buttons.
TEST_F(DialogBoxTest, EveryPointTextFitsOnTheParchment) {
    // Both limits are in the box's own coordinates, as they are compared with the y of its
    // description field.
    constexpr double PARCHMENT_TOP = 52, PARCHMENT_BOTTOM = 234;
    pf::sdl::initForTests();
    const MapData map;
    auto box = std::make_shared<DialogBox>();
    Clicks clicks;
    for (const auto& point : map.mapDataArr) {
        SCOPED_TRACE(point->id);
        // The score has seven digits and stands after a blank line, so each text is measured with
        // two more lines than its story alone.
        box->initContent(*point->locationName, *point->locationDetail + "\n\nBest score : 1234567",
                         DialogBox::ClickHandler::of(&clicks, &Clicks::first));
        // Uses textHeight, not height(): the field is 20 units taller than its text, and that
        // empty part may pass the limit.
        EXPECT_LE(box->descriptionTxt->y + box->descriptionTxt->textHeight(), PARCHMENT_BOTTOM);
    }
    // The map's opening story has no title and lifts the text by 25 units: it still starts on the parchment.
    EXPECT_GE(box->descriptionTxt->y - 25, PARCHMENT_TOP);
    // Clears the engine set up for this test, so that it does not stay on for later ones. The
    // checks above are EXPECTs, which do not leave the test, so this line is also reached after
    // one fails.
    pf::setTextEngine(nullptr);
}

TEST_F(DialogBoxTest, DestroyTakesBothHandlersOff) {
    Clicks clicks;
    auto box = std::make_shared<DialogBox>();
    box->initContent("T", "D", DialogBox::ClickHandler::of(&clicks, &Clicks::first));
    // Both buttons are taken before destroy(), which leaves box->okBtn null; the clicks below need
    // something to land on.
    auto ok = box->okBtn;
    auto cancel = box->cancelBtn;
    box->destroy();
    clickOn(*ok);
    clickOn(*cancel);
    EXPECT_TRUE(clicks.log.empty());
    // Cancel normally hides the box, so staying visible shows that Cancel's own handler is gone
    // too.
    EXPECT_TRUE(box->visible);
    EXPECT_EQ(box->okBtn, nullptr);
    EXPECT_FALSE(box->okHandler);
}

// A real press and release on the stage reaches OK through the button drawn in it.
TEST_F(DialogBoxTest, PointerClickOnOkRunsTheHandler) {
    Clicks clicks;
    auto box = std::make_shared<DialogBox>(DialogBox::OK);
    box->x = (800 - box->width()) / 2;
    box->y = (480 - box->height()) / 2;
    main->addChild(box);
    box->initContent("Tutorial", "Match three blocks of a kind to send a unit down the lane.",
                     DialogBox::ClickHandler::of(&clicks, &Clicks::first));
    // Bounds are asked for in main's coordinates, so the box's offset is included and the click
    // lands in the middle of OK as it stands on the stage.
    const pf::Rect ok = box->okBtn->getBounds(main.get());
    click(ok.x + ok.width / 2, ok.y + ok.height / 2);
    EXPECT_EQ(clicks.log, (std::vector<std::string>{"first"}));
}

TEST_F(DialogBoxTest, Pictures) {
    Clicks clicks;
    auto handler = DialogBox::ClickHandler::of(&clicks, &Clicks::first);
    struct Look {
        const char* file;
        int mode;
        std::string title;
        std::string text;
        bool story =
            false; // as the map shows its opening story: no Cancel, the text lifted into the title's room
    };
    const MapData map;
    // Needs at least 15 points on the map; this one provides the text of the dialog-longest
    // picture.
    const MapPoint& last = *map.mapDataArr[14];
    for (const Look& look :
         {Look{"dialog-default", DialogBox::DEFAULT, "Lostar Village",
               " A quiet farming village on the edge of the kingdom of Vorrelin\n\nBest score : 1250"},
          Look{"dialog-ok", DialogBox::OK, "Tutorial",
               "Swap two neighbouring blocks to line up three or more of a kind. Each line sends a unit "
               "to march on the enemy's headquarters."},
          Look{"dialog-cancel", DialogBox::CANCEL, "Sword Adept", "Fire twenty Sword lines in one battle."},
          Look{"dialog-longest", DialogBox::DEFAULT, *last.locationName,
               *last.locationDetail + "\n\nBest score : 1234567"},
          Look{
              "dialog-story", DialogBox::DEFAULT, "",
              "Long ago the kingdom of Vorrelin lived in peace, until a demon rose in the ruins of the south "
              "and turned the princes against their own people. Gather an army and take back the land, point "
              "by point.",
              true}}) {
        auto box = std::make_shared<DialogBox>(look.mode);
        box->x = (800 - box->width()) / 2;
        box->y = (480 - box->height()) / 2;
        main->addChild(box);
        box->initContent(look.title, look.text, handler);
        // Applied once initContent has run, to the finished box. The 25 units are the same lift
        // that the parchment test allows for.
        if (look.story) {
            box->cancelBtn->visible = false;
            box->descriptionTxt->y -= 25;
        }
        snapshot(look.file);
        // Taken off before the next look, so that each picture holds a single box.
        main->removeChild(box.get());
    }
}

} // namespace
