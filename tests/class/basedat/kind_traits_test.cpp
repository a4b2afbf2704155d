// Kinds outside the kernel's list, known only by the traits they bring: the
// resizer scales them, the first-control search and Enter treat them, and the
// control table lists them, all by those traits.
#include <gtest/gtest.h>

#include <QFrame>
#include <QPlainTextEdit>
#include <filesystem>
#include <string>
#include <vector>

#include "class/basedat/jform.h"
#include "class/basedat/resizer.h"
#include "platform/table/session.h"
#include "platform/ui/toolkit.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/typing.h"

namespace {

// A strip of tools: it holds controls, is walked into and takes the focus for
// the first of them.
constexpr ui::Kind kStrip{ui::BaseKind::Other,
                          "toolstrip",
                          {.scaling = ui::Scaling::Container,
                           .members = ui::Members::Controls,
                           .focus = ui::FocusSearch::Members}};
// A knob with a text part; Enter stays in it (its widget takes the key).
constexpr ui::Kind kKnob{
    ui::BaseKind::Other, "knob", {.enter_moves_focus = false, .text = {.present = true}}};

class Strip : public ui::Object {
public:
    Strip() : Object(kStrip, (ui::ensure_toolkit(), new QFrame)) {}
    bool focusable() const override { return true; }
};

class Knob : public ui::Object {
public:
    Knob() : Object(kKnob, (ui::ensure_toolkit(), new QPlainTextEdit)) {
        take_properties(knob_properties());
    }
    bool focusable() const override { return true; }

private:
    static const ui::Descriptor& knob_properties() {
        static const ui::Descriptor table(&visual_properties(), {{ui::Prop::ControlSource}});
        return table;
    }
};

// Designed 640 x 480: a strip with a knob in it, a text box after it.
class KindForm : public test_forms::PlainForm {
public:
    KindForm() : PlainForm("frmKinds") {
        move(0, 0, 640, 480);
        strip = put<Strip>(*this, "strTools", 1, 100, 50, 200, 40);
        knob = put<Knob>(*strip, "knbLevel", 0, 10, 5, 100, 23);
        knob->set(ui::Prop::ControlSource, rt::Value("kunden.stufe"));
        after = put<ui::TextBox>(*this, "txtAfter", 2, 10, 200, 100, 23);
    }
    Strip* strip;
    Knob* knob;
    ui::TextBox* after;

private:
    template <class T>
    T* put(ui::Object& in, const std::string& name, int tab, double l, double t, double w,
           double h) {
        T* o = in.add_object<T>(name);
        o->move(l, t, w, h);
        o->set(ui::Prop::TabIndex, rt::Value(tab));
        o->set(ui::Prop::FontSize, rt::Value(9.0));
        return o;
    }
};

class KindTraits : public ::testing::Test {
protected:
    void SetUp() override { form = ui::create_form<KindForm>(); }
    void TearDown() override {
        if (form) form->release();
    }
    std::shared_ptr<KindForm> form;
};

TEST_F(KindTraits, TheNameIsTheKindsOwn) {
    ASSERT_TRUE(form);
    EXPECT_EQ(form->strip->class_chain().back(), "toolstrip");
    EXPECT_EQ(form->knob->base_kind(), ui::BaseKind::Other);
}

TEST_F(KindTraits, ResizerScalesTheStripAndWhatItHolds) {
    ASSERT_TRUE(form);
    auto* resizer = form->Jresizer();
    ASSERT_TRUE(resizer);
    form->move(0, 0, 960, 600);
    resizer->Resize(form.get());
    Strip& s = *form->strip;
    EXPECT_DOUBLE_EQ(s.left(), 150);
    EXPECT_DOUBLE_EQ(s.top(), 62.5);
    EXPECT_DOUBLE_EQ(s.width(), 300);
    EXPECT_DOUBLE_EQ(s.height(), 50);
    Knob& k = *form->knob;
    EXPECT_DOUBLE_EQ(k.left(), 15);
    EXPECT_DOUBLE_EQ(k.top(), 6.25);
    EXPECT_DOUBLE_EQ(k.width(), 150);
    EXPECT_DOUBLE_EQ(k.height(), 28.75);
    // The text part's height ratio (28.75 - 4) / (23 - 4) of the font 9.
    EXPECT_DOUBLE_EQ(k.number(ui::Prop::FontSize), 11);
}

TEST_F(KindTraits, FirstControlIsFoundInTheStripAndEnterStaysInTheKnob) {
    ASSERT_TRUE(form);
    form->show(0);
    EXPECT_TRUE(form->SetFocusToFirstObject());
    EXPECT_EQ(form->active_control(), form->knob);
    typing::send_key(*form->knob, Qt::Key_Return, "\r");
    EXPECT_EQ(form->active_control(), form->knob);
    form->after->set_focus();
    typing::send_key(*form->after, Qt::Key_Return, "\r");
    EXPECT_NE(form->active_control(), form->after);
}

TEST_F(KindTraits, ControlTableListsTheKnobAndDescendsIntoTheStrip) {
    ASSERT_TRUE(form);
    test_files::TempDir dir;
    std::string file = dir.path("kinds.dbf");
    ui::GTestResponder r;
    r.expect_save_file("Ausgabe Controls", "controls.dbf", "dbf").answer(file);
    form->set_property("nwritecontrols", rt::Value(2));
    form->writecontrols();
    table::Session& s = table::Session::current();
    table::UseRequest use;
    use.path = file;
    use.area = 0;
    int area = s.use(use);
    ASSERT_TRUE(area);
    table::Table* t = s.table(area);
    t->set_order("");
    std::vector<std::string> rows;
    for (t->go_top(); !t->eof(); t->skip()) {
        std::string name = t->field("controll").as_text();
        rows.push_back(name.substr(0, name.find_last_not_of(' ') + 1));
    }
    s.close(area);
    // The resizer's grips, then the knob inside the strip (the strip holds
    // controls, so it has no row), then the text box.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2], ".frmKinds.strTools.knbLevel");
    EXPECT_EQ(rows[3], ".frmKinds.txtAfter");
}

}  // namespace
