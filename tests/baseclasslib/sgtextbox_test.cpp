// The browser's cell text box on memo fields: an RTF text (in any case) goes
// to the host's RTF editor and a reported change is written, a plain memo
// opens the memo window, a general field and other fields open nothing; key
// code 31 opens as a double click does.
#include "baseclasslib/sgtextbox.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "baseclasslib/jbrwsmemo.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/main_window.h"
#include "platform/ui/text_box.h"
#include "tests/baseclasslib/browser_fakes.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/nested_loops.h"

namespace {

using namespace browser_fakes;

// The host's RTF editor: notes how it was made, then, when asked to, changes
// the text it was given by name and reports the change.
class FakeRtfEditor : public ui::Form {
public:
    FakeRtfEditor(std::vector<rt::Value> made_with, bool change)
        : made_with(std::move(made_with)), change_(change) {}
    std::vector<rt::Value> made_with;

protected:
    void on_show(int) override {
        const std::string variable = made_with.at(0).as_text();
        seen_text = rt::variables().get(variable)->as_text();
        if (change_) {
            rt::variables().set(variable, rt::Value("{\\rtf1 geaendert}"));
            rt::variables().set("plrtfchanged", rt::Value(true));
        }
        release();
    }

public:
    std::string seen_text;

private:
    bool change_;
};

class BrowserCell : public testing::Test {
protected:
    BrowserCell() {
        ui_test::allow_modal_loops();
        items_.table()->go_to(2);
    }
    ~BrowserCell() override { rt::procedures().remove("j_rtfform"); }

    void register_editor(bool change) {
        rt::procedures().add("j_rtfform", [this, change](rt::Arguments& args) {
            std::vector<rt::Value> made_with;
            for (size_t i = 0; i < args.count(); ++i) made_with.push_back(args[i]);
            editor_ = ui::create_form<FakeRtfEditor>(made_with, change);
            return rt::Value(rt::ObjectRef(editor_));
        });
    }
    std::string note() const { return items_.table()->field("NOTE").as_text(); }
    void set_note(const char* text) { items_.table()->replace("NOTE", rt::Value(text)); }

    // Answers the memo window that the cell opens modally: writes a text with
    // key code 23, and notes its caption.
    void answer_memo_window(std::string* caption) {
        QTimer::singleShot(0, [caption] {
            for (const auto& f : ui::main_window().forms()) {
                auto* memo = dynamic_cast<baseclasslib::jbrwsmemo*>(f.get());
                if (!memo || !memo->is_modal_running()) continue;
                *caption = memo->caption();
                memo->edit1()->set_value(rt::Value("im Fenster"));
                memo->edit1()->key_press(23, 2);
            }
        });
    }

    ui::GTestResponder responder_;
    ItemsTable items_;
    Browser browser_{items_};
    std::shared_ptr<FakeRtfEditor> editor_;
};

TEST_F(BrowserCell, AnRtfMemoInCapitalsGoesToTheRtfEditor) {
    struct Case {
        bool change;
        const char* stored;
    } const cases[] = {{true, "{\\rtf1 geaendert}"}, {false, "{\\RTF1 Text}"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        set_note("{\\RTF1 Text}");
        register_editor(c.change);
        browser_.grid->set(ui::Prop::ReadOnly, rt::Value(true));
        browser_.cell(NOTE)->dbl_click();
        ASSERT_TRUE(editor_);
        ASSERT_EQ(editor_->made_with.size(), 3u);
        EXPECT_EQ(editor_->made_with[0].as_text(), "pcrtfcontent");
        EXPECT_EQ(editor_->made_with[1].as_text(), "items.NOTE");
        EXPECT_TRUE(editor_->made_with[2].as_logical());
        EXPECT_EQ(editor_->seen_text, "{\\RTF1 Text}");
        EXPECT_EQ(note(), c.stored);
        EXPECT_FALSE(rt::variables().exists("pcrtfcontent"));
        EXPECT_FALSE(rt::variables().exists("plrtfchanged"));
    }
}

TEST_F(BrowserCell, APlainMemoOpensTheMemoWindow) {
    for (const int key : {0, 31}) {
        SCOPED_TRACE(key);
        set_note("schlicht");
        register_editor(true);
        std::string caption;
        answer_memo_window(&caption);
        if (key)
            browser_.cell(NOTE)->key_press(key, 2);
        else
            browser_.cell(NOTE)->dbl_click();
        EXPECT_EQ(caption, "items.NOTE");
        EXPECT_EQ(note(), "im Fenster");
        EXPECT_FALSE(editor_);
    }
}

TEST_F(BrowserCell, GeneralAndOtherFieldsOpenNothing) {
    register_editor(true);
    const std::string name = items_.table()->field("NAME").as_text();
    const size_t forms = ui::main_window().forms().size();
    for (const Field column : {PIC, NAME}) {
        browser_.cell(column)->dbl_click();
        browser_.cell(column)->key_press(31, 2);
    }
    EXPECT_FALSE(editor_);
    EXPECT_EQ(items_.table()->field("NAME").as_text(), name);
    EXPECT_EQ(ui::main_window().forms().size(), forms);
}

}  // namespace
