// The mouse-over frame: drawn once per control, read back from the host's
// drawing with the host's settings unchanged; the same control by name and
// parent name; cancelling; a highlighter in no form draws on the main window.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <memory>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

using basedat::_mouseoverfx;

// The object must already be owned by a shared_ptr, because shared_from_this throws
// std::bad_weak_ptr for one that is not. A null pointer is not checked for.
rt::Value object_ref(ui::Object* o) {
    return rt::Value(rt::ObjectRef(o->shared_from_this()));
}

// Gives each test its own form with a highlighter and two buttons beside each other. The raw
// pointers point at objects added to the form, so they are good for use until TearDown releases
// it.
class MouseOver : public ::testing::Test {
protected:
    void SetUp() override {
        form = ui::create_form<test_forms::PlainForm>("frmHover");
        // 16777215 is 0xFFFFFF, white. The pixel test compares a point outside the frame with this
        // number, so a change here must be made there too.
        form->set(ui::Prop::BackColor, rt::Value(16777215.0));
        fx = form->add_object<_mouseoverfx>("oFx");
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // highlighter.
        ASSERT_TRUE(fx);
        button = form->add_object<ui::CommandButton>("cmdOk");
        // The button covers x 40 to 120 and y 30 to 54; the frame coordinates expected below are
        // worked out from these edges.
        button->move(40, 30, 80, 24);
        other = form->add_object<ui::CommandButton>("cmdCancel");
        other->move(200, 30, 80, 24);
    }
    void TearDown() override { form->release(); }
    std::vector<ui::DrawnLine> lines() const { return ui::drawn_lines(*form); }
    // The colours are read from the highlighter at the time of the call, so the expectations hold
    // under whatever system colours the machine has and follow a test that sets its own.
    double light() const { return fx->get_property("ihighlightcolor").as_number(); }
    double dark() const { return fx->get_property("ishadowcolor").as_number(); }

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
    _mouseoverfx* fx = nullptr;
    ui::Object* button = nullptr;
    ui::Object* other = nullptr;
};

// Compares exactly, without a tolerance. The pen style and draw mode are fixed here rather than
// passed in, so each line checked must be solid and drawn in copy mode whatever the host was set
// to.
void expect_line(const ui::DrawnLine& l, double x1, double y1, double x2, double y2, double color,
                 int width) {
    EXPECT_EQ(l.x1, x1);
    EXPECT_EQ(l.y1, y1);
    EXPECT_EQ(l.x2, x2);
    EXPECT_EQ(l.y2, y2);
    EXPECT_EQ(l.color, color);
    EXPECT_EQ(l.width, width);
    EXPECT_EQ(l.style, ui::kPenSolid);
    EXPECT_EQ(l.mode, ui::kDrawCopyPen);
}

TEST_F(MouseOver, InitTakesTheHostAndTheSystemColours) {
    EXPECT_EQ(fx->get_property("oHost").as_object().get(), form.get());
    EXPECT_TRUE(fx->get_property("ocurrentcoolcontrol").is_null());
    EXPECT_TRUE(fx->get_property("lmouseoverhost").as_logical());
    EXPECT_EQ(fx->get_property("nmargin").as_number(), 2);
    EXPECT_EQ(fx->get_property("nhighlightwidth").as_number(), 2);
    EXPECT_EQ(light(), ui::system_color(ui::kColorButtonHighlight));
    EXPECT_EQ(dark(), ui::system_color(ui::kColorButtonShadow));
}

// Light at the top and left, dark at the bottom and right, 2 pixels outside
// the control with a 2-pixel pen; the host's settings as they were.
TEST_F(MouseOver, TheFrameRunsAroundTheControlAndTheHostsSettingsStay) {
    // These values differ on purpose from what the frame is drawn with, such as a width of 5
    // against a pen of 2. A highlighter that drew with the host's settings, or left its own
    // behind, would fail one half of the test.
    form->set(ui::Prop::DrawWidth, rt::Value(5));
    form->set(ui::Prop::DrawStyle, rt::Value(2));
    form->set(ui::Prop::DrawMode, rt::Value(7));
    form->set(ui::Prop::ForeColor, rt::Value(123.0));
    form->set(ui::Prop::ScaleMode, rt::Value(ui::kScaleCells));
    EXPECT_TRUE(fx->HighlightMe(object_ref(button)));
    auto drawn = lines();
    ASSERT_EQ(drawn.size(), 4u);
    // With the margin of 2 the edges are 40 - 2 = 38, 30 - 2 = 28, 40 + 80 + 2 = 122 and 30 + 24 +
    // 2 = 56. They are pixels although the host is set to another scale mode.
    expect_line(drawn[0], 38, 28, 38, 56, light(), 2);   // left
    expect_line(drawn[1], 38, 28, 122, 28, light(), 2);  // top
    expect_line(drawn[2], 38, 56, 122, 56, dark(), 2);   // bottom
    expect_line(drawn[3], 122, 28, 122, 56, dark(), 2);  // right
    EXPECT_EQ(form->number(ui::Prop::DrawWidth), 5);
    EXPECT_EQ(form->number(ui::Prop::DrawStyle), 2);
    EXPECT_EQ(form->number(ui::Prop::DrawMode), 7);
    EXPECT_EQ(form->number(ui::Prop::ForeColor), 123);
    EXPECT_EQ(form->number(ui::Prop::ScaleMode), ui::kScaleCells);
    // The flag and the remembered control change together: once a frame is drawn the mouse no
    // longer counts as over the host, and the control is kept for comparison with the next call.
    EXPECT_FALSE(fx->get_property("lmouseoverhost").as_logical());
    EXPECT_EQ(fx->get_property("ocurrentcoolcontrol").as_object().get(), button);
}

// The lines show on the form's surface, beside the control.
TEST_F(MouseOver, TheFrameShowsOnTheForm) {
    // Red sits in the low byte of a colour number, so 255 is red and 16711680, which is 255 x
    // 65536, is blue. Two strong colours tell the light sides from the dark ones in the picture.
    fx->set_property("ihighlightcolor", rt::Value(255));
    fx->set_property("ishadowcolor", rt::Value(16711680));
    form->show(0);
    EXPECT_TRUE(fx->HighlightMe(object_ref(button)));
    QImage shown = form->widget()->grab().toImage();
    // The left line lies at x = 38 and its 2-pixel pen also covers 37. The points sit halfway
    // along each side, 80 across and 42 down; the last one, 6 pixels below the bottom line, must
    // still show the form's white.
    EXPECT_EQ(ui::rgb_number(shown.pixelColor(37, 42)), 255);
    EXPECT_EQ(ui::rgb_number(shown.pixelColor(80, 27)), 255);
    EXPECT_EQ(ui::rgb_number(shown.pixelColor(80, 56)), 16711680);
    EXPECT_EQ(ui::rgb_number(shown.pixelColor(122, 42)), 16711680);
    EXPECT_EQ(ui::rgb_number(shown.pixelColor(80, 62)), 16777215);
}

TEST_F(MouseOver, MovingWithinOneControlDrawsTheFrameOnce) {
    EXPECT_TRUE(fx->HighlightMe(object_ref(button)));
    // The false results say that nothing was drawn again, and the count of 4 afterwards that no
    // lines piled up.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(fx->HighlightMe(object_ref(button)));
    EXPECT_EQ(lines().size(), 4u);
}

TEST_F(MouseOver, ANewControlTakesTheFrameWithTheSettingsOfNow) {
    EXPECT_TRUE(fx->HighlightMe(object_ref(button)));
    // Changed between the two calls, so the second frame shows whether the settings are read at
    // drawing time or kept from the start.
    fx->set_property("nmargin", rt::Value(4));
    fx->set_property("nhighlightwidth", rt::Value(1));
    fx->set_property("ihighlightcolor", rt::Value(255));
    fx->set_property("ishadowcolor", rt::Value(65280));
    EXPECT_TRUE(fx->HighlightMe(object_ref(other)));
    auto drawn = lines();
    ASSERT_EQ(drawn.size(), 4u);  // the first frame is gone
    // The second button starts at 200, 30 and is 80 x 24, so a margin of 4 gives 196, 26, 284 and
    // 58.
    expect_line(drawn[0], 196, 26, 196, 58, 255, 1);
    expect_line(drawn[3], 284, 26, 284, 58, 65280, 1);
}

// Same name, parents of the same name: the first frame stays.
TEST_F(MouseOver, TwoControlsOfOneNameInContainersOfOneNameAreTheSame) {
    auto* frame = form->add_object<ui::PageFrame>("pgf");
    frame->set(ui::Prop::PageCount, rt::Value(2));
    // The two buttons are different objects on different pages and share just their own name and
    // the name of their container. The comparison goes no further up than the parent, so the page
    // makes no difference.
    ui::Object* first =
        frame->member("Page1")->add_object<ui::Container>("Panel")->add_object<ui::CommandButton>(
            "cmdGo");
    ui::Object* second =
        frame->member("Page2")->add_object<ui::Container>("Panel")->add_object<ui::CommandButton>(
            "cmdGo");
    EXPECT_TRUE(fx->HighlightMe(object_ref(first)));
    auto before = lines();
    EXPECT_FALSE(fx->HighlightMe(object_ref(second)));
    EXPECT_EQ(lines().size(), before.size());
    EXPECT_EQ(fx->get_property("ocurrentcoolcontrol").as_object().get(), first);
}

TEST_F(MouseOver, CancellingWithNothingFramedClearsNothing) {
    // A line drawn by somebody else stands in for the host's own drawing; clearing the surface
    // without need would wipe it out.
    ui::draw_line(*form, 1, 1, 9, 9);
    EXPECT_FALSE(fx->CancelHighlight());
    EXPECT_EQ(lines().size(), 1u);
}

TEST_F(MouseOver, AfterCancellingTheSameControlIsFramedAgain) {
    EXPECT_TRUE(fx->HighlightMe(object_ref(button)));
    EXPECT_TRUE(fx->CancelHighlight());
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(fx->get_property("lmouseoverhost").as_logical());
    // Cancelling must forget the control as well as the lines. If it were still remembered, the
    // next HighlightMe on the same button would take it for a repeated move and return false.
    EXPECT_TRUE(fx->get_property("ocurrentcoolcontrol").is_null());
    EXPECT_FALSE(fx->CancelHighlight());
    EXPECT_TRUE(fx->HighlightMe(object_ref(button)));
    EXPECT_EQ(lines().size(), 4u);
}

TEST_F(MouseOver, AnArgumentWithoutANameOrAFormIsIgnored) {
    // Three arguments that cannot be framed: a number, an empty object reference and the form
    // itself. Each must be turned down before the state or the drawing changes.
    EXPECT_FALSE(fx->HighlightMe(rt::Value(5)));
    EXPECT_FALSE(fx->HighlightMe(rt::Value(rt::ObjectRef())));
    EXPECT_FALSE(fx->HighlightMe(object_ref(form.get())));
    EXPECT_TRUE(fx->get_property("lmouseoverhost").as_logical());
    EXPECT_TRUE(lines().empty());
}

TEST_F(MouseOver, DestroyDropsTheControlAndTheHost) {
    fx->HighlightMe(object_ref(button));
    // Destroying lets go of both references but does not clear the host's surface, so the four
    // lines are still counted at the end.
    fx->destroy();
    EXPECT_TRUE(fx->get_property("ocurrentcoolcontrol").is_null());
    EXPECT_TRUE(fx->get_property("oHost").is_null());
    EXPECT_TRUE(fx->CancelHighlight());  // the host it no longer has stays as it is
    EXPECT_EQ(lines().size(), 4u);
}

// Here no form adds and initialises the highlighter, so the test creates it, names it and calls
// init itself. The main window outlives the test, so the frame is cancelled and the label removed
// before the end.
TEST(MouseOverInNoForm, DrawsOnTheMainWindow) {
    ui::GTestResponder responder;
    ui::MainWindow& main = ui::main_window();
    auto fx = std::make_shared<_mouseoverfx>();
    fx->set_name("oFx");
    ASSERT_TRUE(fx->init());
    EXPECT_EQ(fx->get_property("oHost").as_object().get(), &main);
    ui::Object* label = main.add_object<ui::Label>("lblStatus");
    label->move(10, 10, 100, 20);
    EXPECT_TRUE(fx->HighlightMe(object_ref(label)));
    EXPECT_EQ(ui::drawn_lines(main).size(), 4u);
    EXPECT_TRUE(fx->CancelHighlight());
    EXPECT_TRUE(ui::drawn_lines(main).empty());
    fx->destroy();
    main.remove_object("lblStatus");
}

}  // namespace
