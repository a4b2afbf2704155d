// The resizer's grip and preset-size menu: where the grip lies, its colours
// and when it shows; the menu as built from cmenupads; the preset sizes and
// the resizer's own error route.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <string>
#include <vector>

#include "class/basedat/jform.h"
#include "class/basedat/resizer.h"
#include "platform/runtime/error.h"
#include "platform/ui/ui.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::jresizer;

// A form designed 645 x 485 whose resize runs its resizer, as the framework
// forms do; the resizer derives a minimum of 516 x 388.
class GripForm : public ui::Form {
public:
    // The size is set before the resizer is added, so that it is there to be recorded as the
    // design. The minimum follows from it: 645 x 0.8 = 516 and 485 x 0.8 = 388.
    explicit GripForm(bool lresizeform = true) {
        set_name("frmGrip");
        set_width(645);
        set_height(485);
        add_property("lresizeform", rt::Value(lresizeform));
        add_object<jresizer>("Jresizer");
    }
    // The unchecked cast relies on the constructor having added a jresizer under this very name.
    jresizer& resizer() const { return *static_cast<jresizer*>(member("Jresizer")); }
    ui::Object& label(const char* name) const { return *resizer().member(name); }

protected:
    // Hands size changes to the resizer, which is why tests can move or widen the form and look at
    // the result without calling Resize themselves.
    void on_resize() override { resizer().Resize(this); }
};

// The characters \< mark the one after them as the hot key. The order counts, since a menu answer
// is the 1-based position in this list.
const std::vector<std::string> kDefaultPrompts = {
    "Size \\<75%",  "Size \\<85%",  "Size \\<95%",  "\\<Orginal size", "Size 1\\<15%",
    "Size 1\\<25%", "Size 1\\<40%", "Size 1\\<60%", "Size 18\\<0%"};

std::vector<std::string> prompts(const ui::DialogRequest& popup) {
    std::vector<std::string> r;
    for (const ui::PopupBar& bar : popup.bars) r.push_back(bar.prompt);
    return r;
}

// The corner of the grip's strokes lies on the form's lower right corner.
void expect_grip_in_corner(const GripForm& form) {
    const jresizer& r = form.resizer();
    EXPECT_DOUBLE_EQ(r.left() + ui::kGripSize, form.width());
    EXPECT_DOUBLE_EQ(r.top() + ui::kGripSize, form.height());
    EXPECT_DOUBLE_EQ(r.left(), form.width() - r.width() + 2);
    EXPECT_DOUBLE_EQ(r.top(), form.height() - r.height() + 8);
}

TEST(ResizerGrip, LiesInTheCornerAfterEveryResize) {
    auto form = ui::create_form<GripForm>();
    expect_grip_in_corner(*form);
    // A move that also changes the size, so the grip has to follow from the designed corner at
    // 645, 485 to 800, 600.
    form->move(10, 10, 800, 600);
    expect_grip_in_corner(*form);
}

TEST(ResizerGrip, LabelsKeepTheirGlyphsAndTakeTheSystemColours) {
    auto form = ui::create_form<GripForm>();
    EXPECT_EQ(form->label("lblHighLight").caption(), "o");
    EXPECT_EQ(form->label("lblShading").caption(), "p");
    EXPECT_EQ(form->label("lblHighLight").number(ui::Prop::ForeColor),
              ui::system_color(ui::kColorButtonHighlight));
    EXPECT_EQ(form->label("lblShading").number(ui::Prop::ForeColor),
              ui::system_color(ui::kColorButtonShadow));
}

// Each layer paints its strokes in its text colour, the light one on the
// diagonal x + y = 11 and the dark one beside it, and no letter.
TEST(ResizerGrip, LayersPaintTheirStrokesInTheirTextColour) {
    // The sample points follow from the diagonal: 5 + 6 = 11 lies on the light stroke, 6 + 6 = 12
    // on the dark one beside it. Each point must be red in one layer and not in the other.
    auto form = ui::create_form<GripForm>();
    constexpr double kRed = 255;
    for (const char* name : {"lblHighLight", "lblShading"})
        form->label(name).set(ui::Prop::ForeColor, rt::Value(kRed));
    // The labels are grabbed one at a time, so neither picture contains the strokes of the other
    // layer.
    const QImage light = form->label("lblHighLight").widget()->grab().toImage();
    const QImage dark = form->label("lblShading").widget()->grab().toImage();
    const QRgb red = qRgb(255, 0, 0);
    EXPECT_EQ(light.pixel(5, 6), red);
    EXPECT_NE(light.pixel(6, 6), red);
    EXPECT_EQ(dark.pixel(6, 6), red);
    EXPECT_NE(dark.pixel(5, 6), red);
    // Nothing past the grip's corner.
    EXPECT_NE(light.pixel(ui::kGripSize + 1, ui::kGripSize + 1), red);
    EXPECT_NE(dark.pixel(ui::kGripSize + 1, ui::kGripSize + 1), red);
}

TEST(ResizerGrip, VisibilityFollowsTheFormAndItsState) {
    auto resizable = ui::create_form<GripForm>();
    EXPECT_TRUE(resizable->label("lblHighLight").visible());
    EXPECT_TRUE(resizable->label("lblShading").visible());

    // With lresizeform off, both labels are hidden. The check is on the labels, not on the resizer
    // object itself.
    auto not_resized = ui::create_form<GripForm>(false);
    EXPECT_FALSE(not_resized->label("lblHighLight").visible());
    EXPECT_FALSE(not_resized->label("lblShading").visible());

    class FixedForm : public GripForm {
    public:
        // This runs after the base constructor has added the resizer, so the border style has to
        // be looked at later than that for the grip to be hidden.
        FixedForm() { set(ui::Prop::BorderStyle, rt::Value(2)); }
    };
    auto fixed = ui::create_form<FixedForm>();
    EXPECT_FALSE(fixed->resizer().visible());
    EXPECT_FALSE(fixed->label("lblHighLight").visible());
    EXPECT_FALSE(fixed->label("lblShading").visible());
}

TEST(ResizerGrip, HiddenWhileMaximisedAndShownAtTheNextResizeAfter) {
    auto form = ui::create_form<GripForm>();
    form->set(ui::Prop::WindowState, rt::Value(2));
    // Resize is called directly, so the labels are hidden whether or not setting the window state
    // led to a resize.
    form->resizer().Resize(form.get());
    EXPECT_FALSE(form->label("lblHighLight").visible());
    EXPECT_FALSE(form->label("lblShading").visible());
    form->set(ui::Prop::WindowState, rt::Value(0));
    // Going back to the normal state does not bring the grip back by itself; the width change that
    // follows runs on_resize, and that shows it again.
    EXPECT_FALSE(form->label("lblShading").visible());
    form->set_width(700);
    EXPECT_TRUE(form->label("lblHighLight").visible());
    EXPECT_TRUE(form->label("lblShading").visible());
}

// One menu entry with its 1-based position, the text and hot key it must have, and the form size
// it must lead to.
struct EntryCase {
    const char* name;
    int bar;
    std::string prompt;
    char hot_key;
    double width, height;  // of the form after the entry was chosen
};

// gtest finds this by argument lookup when it prints a failing case, so it has to stay in the same
// namespace as the struct.
void PrintTo(const EntryCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.bar, c.prompt);
}

class ResizeMenuEntry : public ::testing::TestWithParam<EntryCase> {};

// Each default entry: its prompt and hot key, and the size it gives a form
// that was made larger first, at the form's present place.
TEST_P(ResizeMenuEntry, GivesItsShareOfTheDesignedSize) {
    const EntryCase& c = GetParam();
    auto form = ui::create_form<GripForm>();
    // None of the expected sizes is 900 x 700, so an entry that did nothing would be noticed. The
    // place 30, 40 is checked at the end, since a preset must not move the form.
    form->move(30, 40, 900, 700);
    ui::GTestResponder responder;
    // Expects the full list of prompts in order and then picks the entry under test. The choice
    // takes effect inside RightClick, so the size can be read as soon as that returns.
    responder.expect_popup("ResizeMenu", kDefaultPrompts).answer(c.bar);
    form->resizer().RightClick();
    EXPECT_TRUE(responder.verify());
    const std::string& prompt = kDefaultPrompts[size_t(c.bar - 1)];
    EXPECT_EQ(prompt, c.prompt);
    // Skips the two marker characters: in "Size 18\<0%" the hot key is 0, not the first digit of
    // the number.
    EXPECT_EQ(prompt[prompt.find("\\<") + 2], c.hot_key);
    EXPECT_DOUBLE_EQ(form->width(), c.width);
    EXPECT_DOUBLE_EQ(form->height(), c.height);
    EXPECT_DOUBLE_EQ(form->left(), 30);
    EXPECT_DOUBLE_EQ(form->top(), 40);
}

// 75 % of the design would be 483.75 x 363.75, under the minimum of 516 x 388 in both directions,
// so the form stops there. 85 % gives 548.25 x 412.25 and is taken as it is.
INSTANTIATE_TEST_SUITE_P(Defaults, ResizeMenuEntry,
                         ::testing::Values(
                             // Below the minimum the form ends at the minimum, 80 % (integer part).
                             EntryCase{"size75", 1, "Size \\<75%", '7', 516, 388},
                             EntryCase{"size85", 2, "Size \\<85%", '8', 645 * 0.85, 485 * 0.85},
                             EntryCase{"size95", 3, "Size \\<95%", '9', 645 * 0.95, 485 * 0.95},
                             EntryCase{"original", 4, "\\<Orginal size", 'O', 645, 485},
                             EntryCase{"size115", 5, "Size 1\\<15%", '1', 645 * 1.15, 485 * 1.15},
                             EntryCase{"size125", 6, "Size 1\\<25%", '2', 645 * 1.25, 485 * 1.25},
                             EntryCase{"size140", 7, "Size 1\\<40%", '4', 645 * 1.4, 485 * 1.4},
                             EntryCase{"size160", 8, "Size 1\\<60%", '6', 645 * 1.6, 485 * 1.6},
                             EntryCase{"size180", 9, "Size 18\\<0%", '0', 645 * 1.8, 485 * 1.8}),
                         test_cases::by_name);

TEST(ResizeMenu, IsBuiltAnewFromTheEntriesAtEachClick) {
    auto form = ui::create_form<GripForm>();
    form->move(0, 0, 900, 700);
    // Entries are separated by semicolons, and the text after "=" is the prompt, so "Halb=50"
    // shows as 50. The property is set after the form was opened, so a menu built once at the
    // start would still show the default entries.
    form->resizer().set_property("cmenupads", rt::Value("120=Gr\\<oss;Ganz;Halb=50"));
    ui::GTestResponder responder;
    // A piece without "=" and without a number shows whole and gives the design.
    responder.expect_popup("ResizeMenu", std::vector<std::string>{"Gr\\<oss", "Ganz", "50"})
        .answer(2);
    form->resizer().RightClick();
    EXPECT_TRUE(responder.verify());
    EXPECT_DOUBLE_EQ(form->width(), 645);
    EXPECT_DOUBLE_EQ(form->height(), 485);
}

TEST(ResizeMenu, EitherGripLabelOpensTheSameMenu) {
    auto form = ui::create_form<GripForm>();
    ui::GTestResponder responder;
    // Bars count from 1, so 0 chooses none and the form keeps its size through all three clicks.
    responder.answer_with([](const ui::DialogRequest&) { return ui::DialogAnswer{0}; });
    // The resizer and its two labels lie on top of one another, so a click may land on any of
    // them; all three must open a menu with the same name and entries.
    form->resizer().right_click();
    form->label("lblHighLight").right_click();
    form->label("lblShading").right_click();
    const std::vector<ui::DialogRequest> popups = responder.seen(ui::DialogKind::Popup);
    ASSERT_EQ(popups.size(), 3u);
    for (const ui::DialogRequest& popup : popups) {
        EXPECT_EQ(popup.text, "ResizeMenu");
        EXPECT_EQ(prompts(popup), kDefaultPrompts);
    }
}

TEST(ResetSize, RecordsTheDesignFirstAndZeroMeansTheDesign) {
    auto form = ui::create_form<GripForm>();
    auto* box = form->add_object<ui::TextBox>("txtName");
    box->move(100, 50, 200, 23);
    // 140 % turns the box's 200 into 280. Had the design been recorded after the form grew, the
    // form would seem unchanged and the box would stay at 200.
    form->resizer().resetsize(140);
    // The lazy recording ran before the size changed, so the box scaled.
    EXPECT_DOUBLE_EQ(box->width(), 280);
    form->resizer().resetsize(0);
    EXPECT_DOUBLE_EQ(form->width(), 645);
    EXPECT_DOUBLE_EQ(box->width(), 200);
    // The lock count must be back at 0, or the form would stay locked against repainting after the
    // preset was applied.
    EXPECT_EQ(form->lock_depth(), 0);
}

TEST(ResetSize, AFailingMoveIsIgnoredAndLeavesTheSize) {
    class StuckForm : public GripForm {
    public:
        StuckForm() {
            // The hook is set after the base constructor has given the form its 645 x 485, so the
            // design is in place and the failure strikes when resetsize assigns the width.
            on_assign("Width", [](const rt::Value&) {
                rt::raise(rt::Fault(rt::kErrVariableNotFound, "", "lnwidth"));
            });
        }
    };
    ui::GTestResponder responder;  // no box may show
    auto form = ui::create_form<StuckForm>();
    form->resizer().resetsize(125);
    EXPECT_DOUBLE_EQ(form->width(), 645);
    EXPECT_DOUBLE_EQ(form->height(), 485);
    // The error leaves the move halfway, yet the screen lock taken for it must still be given
    // back.
    EXPECT_EQ(form->lock_depth(), 0);
}

TEST(ResizerErrors, GenericBoxGoesThroughTheLibraryBox) {
    auto form = ui::create_form<GripForm>();
    ui::GTestResponder responder;
    responder
        .expect_box("Error #12 occurred in line 7 of resetsize in object Jresizer", 4096,
                    ui::main_window().caption(), 10000)
        .answer(1);
    // The message is put together from the number, the line, the method and the resizer's name, in
    // that order of meaning: 12, 7, resetsize, Jresizer. The return value is the same whether a
    // box was shown or not.
    EXPECT_EQ(form->resizer().Error(12, "resetsize", 7), "CONTINUE");
    EXPECT_TRUE(responder.verify());

    ui::MainWindow& screen = ui::main_window();
    screen.add_property("lIsService", rt::Value(true));
    screen.set_property("lIsService", rt::Value(true));
    EXPECT_EQ(form->resizer().Error(12, "resetsize", 7), "CONTINUE");
    // The main window is shared with later tests, so the flag is put back. The count of one box
    // after two errors shows that the second was kept quiet by the flag.
    screen.set_property("lIsService", rt::Value(false));
    EXPECT_EQ(responder.seen(ui::DialogKind::Box).size(), 1u);
}

TEST(ResizerErrors, OnAFrameworkFormTheFormHandlesThem) {
    // On a form derived from jform the error goes to the form's handler instead of the resizer's
    // own box. The handler names the full path, form, resizer and method, which is what the text
    // is searched for.
    class Framed : public basedat::jform {
    public:
        Framed() {
            set_name("frmFramed");
            set_property("lresizeform", rt::Value(false));
        }
    };
    auto form = ui::create_form<Framed>();
    ui::GTestResponder responder;
    responder.answer_with([](const ui::DialogRequest& r) { return ui::neutral_answer(r); });
    form->Jresizer()->Error(12, "resetsize", 7);
    const std::vector<std::string> texts = responder.texts(ui::DialogKind::Box);
    // Exactly one box: the resizer must not show its own message in addition to the form's.
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NE(texts[0].find("Methode:\tfrmFramed.Jresizer.resetsize"), std::string::npos);
}

}  // namespace
