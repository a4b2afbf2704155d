// MousePointer shows on a control, a form and the main window; 0 gives the
// widget back its own pointer (a window's is the arrow).
#include <gtest/gtest.h>

#include <QCursor>
#include <QWidget>
#include <functional>

#include "platform/ui/ui.h"
#include "tests/support/case_printing.h"

namespace {

// Sets MousePointer on different kinds of objects and checks the cursor of the Qt widget behind
// them. Each row names a holder function, which picks or adds the object in a fresh form, the
// pointer number to set, and the shape expected. The one parameterized test sets the hourglass,
// then the row's pointer, compares, and puts the default back.
struct PointerCase {
    const char* name;
    std::function<ui::Object&(ui::Form&)> holder;
    int pointer;
    Qt::CursorShape shape;
    bool own;  // the widget keeps a pointer set on it
};

void PrintTo(const PointerCase& c, std::ostream* os) {
    // The holder is a function and has no useful printed form, so it is left out.
    test_cases::print_fields(os, c.name, c.pointer, int(c.shape), c.own);
}

class MousePointer : public ::testing::TestWithParam<PointerCase> {};

TEST_P(MousePointer, ShowsOnTheWidget) {
    const PointerCase& c = GetParam();
    auto form = ui::create_form<ui::Form>();
    ui::Object& o = c.holder(*form);
    const int before = int(o.number(ui::Prop::MousePointer));
    EXPECT_EQ(before, ui::kPointerDefault);
    // For pointer 0 this step is essential: without it the widget would still have its first
    // cursor, and nothing would be shown about getting it back.
    o.set(ui::Prop::MousePointer, rt::Value(ui::kPointerHourglass));  // a change to undo first
    o.set(ui::Prop::MousePointer, rt::Value(c.pointer));
    EXPECT_EQ(int(o.number(ui::Prop::MousePointer)), c.pointer);
    ASSERT_TRUE(o.widget());
    // Qt sets this attribute while a widget has a cursor of its own. A label given 0 must lose it
    // again and follow its parent, so its shape is not compared.
    EXPECT_EQ(o.widget()->testAttribute(Qt::WA_SetCursor), c.own);
    if (c.own) {
        EXPECT_EQ(o.widget()->cursor().shape(), c.shape);
    }
    // The main window outlives the form, and the next case expects to find it at the default.
    o.set(ui::Prop::MousePointer, rt::Value(ui::kPointerDefault));
    form->release();
}

ui::Object& text_box(ui::Form& f) {
    return *f.add_object<ui::TextBox>("txt");
}
ui::Object& label(ui::Form& f) {
    return *f.add_object<ui::Label>("lbl");
}
ui::Object& the_form(ui::Form& f) {
    return f;
}
ui::Object& the_main_window(ui::Form&) {
    return ui::main_window();
}

// Number 5 shows that the property keeps an unknown value as it was set, while the widget falls
// back to its own pointer.
INSTANTIATE_TEST_SUITE_P(
    Holders, MousePointer,
    ::testing::Values(PointerCase{"text_box_arrow", text_box, 1, Qt::ArrowCursor, true},
                      PointerCase{"text_box_hourglass", text_box, 11, Qt::WaitCursor, true},
                      PointerCase{"text_box_own_ibeam", text_box, 0, Qt::IBeamCursor, true},
                      PointerCase{"text_box_unknown_is_own", text_box, 5, Qt::IBeamCursor, true},
                      PointerCase{"label_arrow", label, 1, Qt::ArrowCursor, true},
                      PointerCase{"label_default_inherits", label, 0, Qt::ArrowCursor, false},
                      PointerCase{"form_hourglass", the_form, 11, Qt::WaitCursor, true},
                      PointerCase{"form_default_arrow", the_form, 0, Qt::ArrowCursor, true},
                      PointerCase{"main_window_hourglass", the_main_window, 11, Qt::WaitCursor,
                                  true},
                      PointerCase{"main_window_default_arrow", the_main_window, 0,
                                  Qt::ArrowCursor, true}),
    test_cases::by_name);

}  // namespace
