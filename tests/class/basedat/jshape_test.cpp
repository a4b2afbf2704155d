// The line, the shape and the draggable marker: where right clicks go, the
// marker's drop on either axis, its drag by the left button with the outline
// that follows the pointer, and the offsets its form must have.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QRubberBand>
#include <memory>
#include <string>

#include "class/basedat/basedat.h"
#include "platform/ui/drag.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

// Gives the first visible rubber band below the form's widget, or null. Bands that exist but are
// hidden are passed over, so the null result serves the tests as proof that no outline is on
// screen.
QRubberBand* shown_outline(const ui::Object& form) {
    for (auto* band : form.widget()->findChildren<QRubberBand*>())
        if (band->isVisible()) return band;
    return nullptr;
}

// Delivers the release to whatever widget lies under the pointer, so point_at must have set the
// place first. A failed ASSERT here leaves just this helper; the calling test runs on.
void release_left_button() {
    QWidget* at = QApplication::widgetAt(QCursor::pos());
    ASSERT_TRUE(at);
    const QPointF inside = at->mapFromGlobal(QPointF(QCursor::pos()));
    // On a release the button that changed is the left one, while the set of buttons still held is
    // already empty.
    QMouseEvent release(QEvent::MouseButtonRelease, inside, QPointF(QCursor::pos()), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(at, &release);
    ui::process_events();
}

class MarkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers every dialog with 1, so that an unexpected box cannot stop the run.
        responder.answer_with([](const ui::DialogRequest&) { return ui::DialogAnswer{1}; });
        form = ui::create_form<test_forms::PlainForm>("frmMarker");
        form->move(40, 40, 400, 300);
        // The offsets start at -1, which differs from the 20 and 30 that a left mouse down stores;
        // a test can so tell written offsets from untouched ones.
        form->add_property("nXOffset", rt::Value(-1));
        form->add_property("nYOffset", rt::Value(-1));
        marker = form->add_object<basedat::jshapecursor>("Cursor1");
        marker->move(20, 30, 100, 40);
        form->show(0);
    }
    void TearDown() override {
        // The dragged object is state outside the fixture. A test that stops in mid-drag would
        // pass it on to the next one, so the drag is cancelled while the marker still exists.
        ui::drag_by_code(*marker, ui::DragAction::Cancel);
        form->release();
    }
    // Takes form coordinates, cuts them to whole pixels and moves the real pointer. Tests that
    // need a mouse event send it themselves.
    void point_at(double x, double y) {
        QCursor::setPos(form->widget()->mapToGlobal(QPoint(int(x), int(y))));
    }
    double offset(const char* name) { return form->get_property(name).as_number(); }

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
    basedat::jshapecursor* marker = nullptr;
};

TEST_F(MarkerTest, ADropOnItselfMovesItAlongItsAxisOnly) {
    struct Case {
        int nkoordinate;
        double left, top;
    };
    // The drop is at 140, 60 and the start at 20, 30. With nkoordinate 0 the left edge becomes 140
    // and the top stays 30; with 1 or 2 the top becomes 60 and the left stays 20.
    for (const Case& c : {Case{0, 140, 30}, Case{1, 20, 60}, Case{2, 20, 60}}) {
        SCOPED_TRACE(c.nkoordinate);
        // Puts the marker back, because the case before has moved it.
        marker->move(20, 30, 100, 40);
        marker->set_property("nkoordinate", rt::Value(c.nkoordinate));
        marker->drag_drop(*marker, 140, 60);
        EXPECT_EQ(marker->left(), c.left);
        EXPECT_EQ(marker->top(), c.top);
    }
}

TEST_F(MarkerTest, ADropOfAnotherObjectLeavesItWhereItIs) {
    auto* other = form->add_object<basedat::jshape>("Shape1");
    marker->drag_drop(*other, 140, 60);
    EXPECT_EQ(marker->left(), 20);
    EXPECT_EQ(marker->top(), 30);
}

TEST_F(MarkerTest, TheLeftButtonKeepsItsPlaceAndDragsAnOutlineToTheDrop) {
    point_at(30, 40);
    // The offsets take the marker's own left and top, 20 and 30, not the distance of 10 between
    // its corner and the pointer.
    marker->mouse_down(1, 0, 30, 40);
    EXPECT_EQ(offset("nXOffset"), 20);
    EXPECT_EQ(offset("nYOffset"), 30);
    EXPECT_EQ(ui::dragged_object(), marker);
    QRubberBand* outline = shown_outline(*form);
    ASSERT_TRUE(outline);
    EXPECT_EQ(outline->size(), QSize(100, 40));
    // Just the distance from this first place is compared later: the pointer goes from 30, 40 to
    // 90, 50, so the outline must move by 60, 10.
    const QPoint first = outline->pos();

    point_at(90, 50);  // still over the marker itself
    // The local position is a mere filler; the global one carries the pointer's place. No button
    // changes in a move, but the left one is held.
    QMouseEvent move(QEvent::MouseMove, QPointF(0, 0), QPointF(QCursor::pos()), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(form->widget(), &move);
    EXPECT_EQ(outline->pos(), first + QPoint(60, 10));

    release_left_button();
    EXPECT_EQ(ui::dragged_object(), nullptr);
    EXPECT_FALSE(shown_outline(*form));
    // The drop at 90, 50 is on the marker itself and nkoordinate was not set here, so the left
    // edge becomes 90 and the top keeps its 30.
    EXPECT_EQ(marker->left(), 90);
    EXPECT_EQ(marker->top(), 30);
}

TEST_F(MarkerTest, TheRightButtonStartsNoDragAndLeavesTheOffsets) {
    marker->mouse_down(2, 0, 30, 40);
    EXPECT_EQ(offset("nXOffset"), -1);
    EXPECT_EQ(offset("nYOffset"), -1);
    EXPECT_EQ(ui::dragged_object(), nullptr);
    EXPECT_FALSE(shown_outline(*form));
}

TEST(Jshapecursor, OnAFormWithoutOffsetsTheMouseDownRaisesAnErrorToTheForm) {
    ui::GTestResponder responder;
    std::vector<ui::DialogRequest> boxes;
    // Keeps a copy of each request, so that the text of the error box can be checked after the
    // mouse down has returned.
    responder.answer_with([&](const ui::DialogRequest& r) {
        boxes.push_back(r);
        return ui::DialogAnswer{1};
    });
    auto form = ui::create_form<test_forms::PlainForm>("frmBare");
    auto* marker = form->add_object<basedat::jshapecursor>("Cursor1");
    marker->mouse_down(1, 0, 5, 5);
    ASSERT_GE(boxes.size(), 1u);
    // The error reaches the form in two ways: as a row of aErrorInfo naming the object and method,
    // and as the box shown to the user.
    rt::ArrayRef info = form->get_property("aErrorInfo").as_array();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->at(1, basedat::cnAERR_METHOD).as_text(), "Cursor1.MouseDown");
    EXPECT_NE(boxes[0].text.find("Property NXOFFSET is not found."), std::string::npos);
    // There is no fixture to clean up here, so any drag is ended by hand before the form goes.
    ui::drag_by_code(*marker, ui::DragAction::Cancel);
    form->release();
}

// Without a hook's bars the shape shows nothing; on a form that is not a
// framework form the line's right click does nothing.
TEST(LinesAndShapes, RightClicksWithoutAMenuShowNothing) {
    ui::GTestResponder responder;
    auto plain = ui::create_form<ui::Form>();
    auto* line = plain->add_object<basedat::jline>("Line1");
    auto* shape = plain->add_object<basedat::jshape>("Shape1");
    line->right_click();
    shape->right_click();
    EXPECT_TRUE(responder.seen().empty());
    plain->release();
}

}  // namespace
