// The memo window: its settings, the control source as its caption and its
// edit box's source, Esc leaving the field as stored and key code 23 writing
// the edited text into it.
#include "baseclasslib/jbrwsmemo.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/ui/text_box.h"
#include "tests/baseclasslib/browser_fakes.h"
#include "tests/support/gtest_responder.h"

namespace {

using baseclasslib::jbrwsmemo;

class MemoWindow : public testing::Test {
protected:
    MemoWindow() {
        // Goes to a record first, because replace writes to the current one. The memo and note()
        // then work on that same record, as no test moves the pointer.
        items_.table()->go_to(2);
        items_.table()->replace("NOTE", rt::Value("gespeichert"));
    }
    std::string note() const { return items_.table()->field("NOTE").as_text(); }

    ui::GTestResponder responder_;
    browser_fakes::ItemsTable items_;
};

TEST_F(MemoWindow, ShowsItsControlSourceAndTheField) {
    auto memo = ui::create_form<jbrwsmemo>("items.NOTE");
    ASSERT_TRUE(memo);
    EXPECT_EQ(memo->name(), "frmMemo");
    EXPECT_EQ(memo->caption(), "items.NOTE");
    EXPECT_EQ(memo->get_property("p_controlsource").as_text(), "items.NOTE");
    EXPECT_EQ(memo->text(ui::Prop::Icon), "..\\bmps\\Paper018.ico");
    EXPECT_TRUE(memo->logical(ui::Prop::ControlBox));
    EXPECT_EQ(memo->get_property("nresizetype").as_number(), 2);
    EXPECT_EQ(memo->edit1()->text(ui::Prop::ControlSource), "items.NOTE");
    EXPECT_EQ(memo->edit1()->value().as_text(), "gespeichert");
    // The edit box fills the whole window.
    EXPECT_EQ(memo->edit1()->width(), memo->width());
    EXPECT_EQ(memo->edit1()->height(), memo->height());
    memo->release();
}

TEST_F(MemoWindow, TheDesignedSizeAndCaptionBeforeInit) {
    // Made without create_form, so Init has not run and the designed caption still stands; the
    // test above finds the control source in its place.
    const auto memo = std::make_shared<jbrwsmemo>("items.NOTE");
    EXPECT_EQ(memo->caption(), "MemoForm");
    EXPECT_EQ(memo->width(), 800);
    EXPECT_EQ(memo->height(), 600);
    EXPECT_TRUE(memo->logical(ui::Prop::AutoCenter));
    memo->release();
}

TEST_F(MemoWindow, EscapeKeepsTheFieldAndCtrlWWritesIt) {
    // Both cases type the same text into the box, so the key alone decides what the field holds
    // afterwards.
    struct Case {
        int key;
        const char* stored;
    } const cases[] = {{27, "gespeichert"}, {23, "neu geschrieben"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Puts the stored text back, so that a case does not depend on what the one before it
        // wrote.
        items_.table()->replace("NOTE", rt::Value("gespeichert"));
        auto memo = ui::create_form<jbrwsmemo>("items.NOTE");
        ASSERT_TRUE(memo);
        memo->show(0);
        memo->edit1()->set_focus();
        // Changes the box and not yet the field: with key 27 the field still reads the old text
        // after the window has closed.
        memo->edit1()->set_value(rt::Value("neu geschrieben"));
        // Key code 23 is Ctrl+W, W being the 23rd letter, and goes with modifier value 2 for Ctrl;
        // Esc, 27, goes without a modifier.
        memo->edit1()->key_press(c.key, c.key == 23 ? 2 : 0);
        // Either key closes the window, so the test has no release of its own.
        EXPECT_TRUE(memo->released());
        EXPECT_EQ(note(), c.stored);
    }
}

}  // namespace
