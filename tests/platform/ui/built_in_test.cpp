// The built-ins the framework's resizer and controls use, as a table of
// cases; the input mask as typed; mouse events; the edit commands; forms in
// the main window or on the desktop.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTableView>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"
#include "tests/support/case_printing.h"

namespace {

// Each case makes a control on a fresh form, assigns one property by name and reads the effect
// back as text, mostly from the Qt widget behind the control, so that a value stored but never
// applied fails. The tests after the table cover what a single assignment can't: properties added
// at run time or by a derived kind, typed keys, mouse events, edit commands and the position of
// forms. Controls belong to their form, so a test keeps plain pointers to them and releases the
// form last. The main window and the event log are shared between tests, which therefore restore
// or clear them.
struct BuiltInCase {
    const char* name;
    std::function<ui::Object*(ui::Form&)> make;
    const char* property;
    rt::Value assigned;
    std::function<std::string(ui::Object&)> observe;
    std::string expected;
};

void PrintTo(const BuiltInCase& c, std::ostream* os) {
    *os << c.name;
}

template <class T>
std::function<ui::Object*(ui::Form&)> make(std::function<void(T&)> setup = {}) {
    // The setup is captured by value because the returned function is stored in the case table and
    // runs long after this call has ended.
    return [setup](ui::Form& f) {
        T* o = f.add_object<T>("Probe");
        // Most cases need no setup, and calling an empty std::function would throw.
        if (setup) setup(*o);
        return o;
    };
}

template <class W>
W* widget_of(ui::Object& o) {
    // The cast is unchecked: the caller has to name the Qt class the control is really built on.
    return static_cast<W*>(o.widget());
}

std::string number_text(double d) {
    // Cuts off the fraction, so 30.0 reads "30" and not "30.000000".
    return std::to_string(int(d));
}

// The widget's colour of one role in the states given, as "#rrggbb" each.
std::function<std::string(ui::Object&)> colours_of(std::vector<QPalette::ColorGroup> states,
                                                   QPalette::ColorRole role) {
    // Several states are joined by a space in the order given, for example "#ff0000 #e2e2e1" for
    // active and disabled.
    return [states, role](ui::Object& o) {
        std::string r;
        for (auto state : states)
            r += (r.empty() ? "" : " ") +
                 o.widget()->palette().color(state, role).name().toStdString();
        return r;
    };
}

void two_column_rows(ui::ListControl& l) {
    // With two columns the list of values is taken row by row: the first row is a and 10, the
    // second b and 20. The list cases below all look for that second row.
    l.set(ui::Prop::ColumnCount, rt::Value(2));
    l.set(ui::Prop::RowSourceType, rt::Value(1));
    l.set(ui::Prop::RowSource, rt::Value("a,10,b,20"));
}

void hello_world(ui::TextBox& t) {
    t.set_value(rt::Value("Hello World"));
    // Positions count from 0, so 6 is just before the W, and a selection of five characters covers
    // "World".
    t.set(ui::Prop::SelStart, rt::Value(6));
}

// Building this table creates no widgets, as the makers only run inside a test, when the
// application object exists.
const BuiltInCase kCases[] = {
    {"grid_row_height", make<ui::Grid>(), "RowHeight", rt::Value(30.0),
     [](ui::Object& o) {
         return number_text(widget_of<QTableView>(o)->verticalHeader()->defaultSectionSize());
     },
     "30"},
    {"grid_header_height", make<ui::Grid>(), "HeaderHeight", rt::Value(25.0),
     [](ui::Object& o) {
         return number_text(widget_of<QTableView>(o)->horizontalHeader()->maximumHeight());
     },
     "25"},
    {"grid_header_height_zero_hides", make<ui::Grid>(), "HeaderHeight", rt::Value(0),
     [](ui::Object& o) {
         // The form is never shown here, so asking whether the header is visible would always say
         // no. isHidden tells whether it was hidden explicitly.
         return std::string(widget_of<QTableView>(o)->horizontalHeader()->isHidden() ? "hidden"
                                                                                     : "shown");
     },
     "hidden"},
    {"list_column_widths_hide_a_column", make<ui::ListBox>(two_column_rows), "ColumnWidths",
     rt::Value("0,40"),
     [](ui::Object& o) {
         auto* w = widget_of<QTreeWidget>(o);
         // Qt counts rows and columns from 0, so this is the second column of the second row. The
         // hidden column must keep its place and not shift the others.
         return std::string(w->isColumnHidden(0) ? "hidden " : "shown ") +
                w->topLevelItem(1)->text(1).toStdString();
     },
     "hidden 20"},
    {"list_bound_column", make<ui::ComboBox>(two_column_rows), "BoundColumn", rt::Value(2),
     [](ui::Object& o) {
         // With column 2 bound, "20" is looked up among 10 and 20 and found in the second row.
         // ListIndex counts from 1, so it reads 2.
         o.set_value(rt::Value("20"));
         return number_text(o.number(ui::Prop::ListIndex));
     },
     "2"},
    {"list_bound_to_numeric_value", make<ui::ListBox>([](ui::ListBox& l) {
         two_column_rows(l);
         l.set(ui::Prop::BoundColumn, rt::Value(2));
     }),
     "BoundTo", rt::Value(true),
     [](ui::Object& o) {
         // The list has only two rows, so 20 can't be a row position. Ending on row 2 shows the
         // number was matched with the text in the bound column.
         o.set_value(rt::Value(20));
         return number_text(o.number(ui::Prop::ListIndex));
     },
     "2"},
    {"page_size_inside_the_frame_and_not_assignable",
     make<ui::PageFrame>([](ui::PageFrame& p) { p.set(ui::Prop::PageCount, rt::Value(2)); }),
     "PageHeight", rt::Value(5.0),
     [](ui::Object& o) {
         // The 5 assigned must have had no effect: the height is still worked out from the frame
         // and lies inside it.
         double h = o.get_property("PageHeight").as_number();
         double w = o.get_property("PageWidth").as_number();
         bool inside = h > 5 && h < o.height() && w > 0 && w <= o.width();
         // The frame grows by 50, and the page has to grow by the same amount, which shows that
         // the size is computed and not stored.
         o.set_height(o.height() + 50);
         bool follows = o.get_property("PageHeight").as_number() == h + 50;
         return std::string(inside && follows ? "inside, follows" : "wrong");
     },
     "inside, follows"},
    {"option_button_disabled_back_colour", make<ui::OptionButton>(), "DisabledBackColor",
     rt::Value(226 + 256 * 226 + 65536 * 225), colours_of({QPalette::Disabled}, QPalette::Window),
     "#e2e2e1"},
    {"option_button_disabled_text_colour", make<ui::OptionButton>(), "DisabledForeColor",
     rt::Value(65536), colours_of({QPalette::Disabled}, QPalette::WindowText), "#000001"},
    // The back colour sets every state alike; the disabled one stays as it was.
    {"option_button_back_colour_keeps_the_disabled_one",
     make<ui::OptionButton>([](ui::OptionButton& b) {
         // A colour is red + 256 * green + 65536 * blue, so 226, 226 and 225 give #e2e2e1, and the
         // 255 assigned below is pure red.
         b.set(ui::Prop::DisabledBackColor, rt::Value(226 + 256 * 226 + 65536 * 225));
     }),
     "BackColor", rt::Value(255),
     colours_of({QPalette::Active, QPalette::Disabled}, QPalette::Window), "#ff0000 #e2e2e1"},
    {"check_box_alignment_right", make<ui::CheckBox>(), "Alignment", rt::Value(1),
     [](ui::Object& o) {
         // A right-to-left layout is what moves the box to the right of its text.
         return std::string(o.widget()->layoutDirection() == Qt::RightToLeft ? "box right"
                                                                             : "box left");
     },
     "box right"},
    {"option_button_auto_size",
     make<ui::OptionButton>([](ui::OptionButton& b) { b.set_caption("A rather long caption"); }),
     "AutoSize", rt::Value(true),
     [](ui::Object& o) {
         // Compared with the widget's own size hint, since the width in pixels depends on the
         // font.
         return std::string(
             o.width() == widget_of<QAbstractButton>(o)->sizeHint().width() ? "fits" : "fixed");
     },
     "fits"},
    {"text_box_selection", make<ui::TextBox>(hello_world), "SelLength", rt::Value(5),
     [](ui::Object& o) { return o.get_property("SelText").as_text(); }, "World"},
    {"text_box_sel_text_replaces", make<ui::TextBox>([](ui::TextBox& t) {
         hello_world(t);
         // "World" is selected first, so assigning SelText replaces only that and leaves "Hello "
         // in front.
         t.set(ui::Prop::SelLength, rt::Value(5));
     }),
     "SelText", rt::Value("There"), [](ui::Object& o) { return o.value().as_text(); },
     "Hello There"},
    {"text_box_mask_shapes_a_number",
     make<ui::TextBox>([](ui::TextBox& t) { t.set_value(rt::Value(1234.5)); }), "InputMask",
     rt::Value("9,999.99"), [](ui::Object& o) { return static_cast<ui::TextBox&>(o).shown_text(); },
     "1,234.50"},
    {"text_box_format_upper_cases",
     make<ui::TextBox>([](ui::TextBox& t) { t.set_value(rt::Value("abc")); }), "Format",
     rt::Value("!"), [](ui::Object& o) { return static_cast<ui::TextBox&>(o).shown_text(); },
     "ABC"},
};

class BuiltIn : public ::testing::TestWithParam<BuiltInCase> {};

TEST_P(BuiltIn, AssignmentTakesEffect) {
    const BuiltInCase& c = GetParam();
    auto form = ui::create_form<ui::Form>();
    ui::Object* o = c.make(*form);
    ASSERT_NE(o, nullptr);
    ASSERT_TRUE(o->has_property(c.property));
    // True means the name is known, not that the value was kept: the PageHeight case passes here
    // although its 5 is ignored.
    ASSERT_TRUE(o->set_property(c.property, c.assigned));
    EXPECT_EQ(c.observe(*o), c.expected);
    form->release();
}

INSTANTIATE_TEST_SUITE_P(Cases, BuiltIn, ::testing::ValuesIn(kCases), test_cases::by_name);

TEST(BuiltIn, AddingARunTimePropertyOfABuiltInsNameSetsTheBuiltIn) {
    auto form = ui::create_form<ui::Form>();
    auto* grid = form->add_object<ui::Grid>("grdRows");
    // False says that no property was added, because the name belongs to a built-in. The value is
    // still assigned to it, as the next two checks show.
    EXPECT_FALSE(grid->add_property("RowHeight", rt::Value(16.0)));
    EXPECT_DOUBLE_EQ(grid->get_property("RowHeight").as_number(), 16);
    EXPECT_EQ(widget_of<QTableView>(*grid)->verticalHeader()->defaultSectionSize(), 16);
    // A value the built-in can't take leaves the height at 16 and doesn't create a second property
    // under the same name.
    EXPECT_FALSE(grid->add_property("RowHeight", rt::Value("not a number")));
    EXPECT_DOUBLE_EQ(grid->get_property("RowHeight").as_number(), 16);
    EXPECT_FALSE(grid->add_property("Visible"));  // no value given: unchanged
    EXPECT_TRUE(grid->visible());
    // Code that knows only the run time's object meets the same built-in.
    rt::Object& plain = *grid;
    EXPECT_FALSE(plain.add_property("RowHeight", rt::Value(20.0)));
    EXPECT_EQ(widget_of<QTableView>(*grid)->verticalHeader()->defaultSectionSize(), 20);
    EXPECT_FALSE(plain.add_property("Visible"));
    EXPECT_TRUE(grid->visible());
    EXPECT_TRUE(plain.add_property("cnote", rt::Value("x")));
    // Only the name that was really new is listed; RowHeight and Visible went to the built-ins.
    EXPECT_EQ(grid->added_properties(), std::vector<std::string>{"cnote"});
    form->release();
}

// A kind that adds a property in its own table, beside its base's rows.
namespace Prop {
// Sits in a nested namespace of its own, so the table below has to write ui::Prop for the names
// that come from the library.
inline constexpr ui::PropName Badge{"Badge"};
}  // namespace Prop

class BadgeLabel : public ui::Label {
public:
    // Hands over this kind's own table, which is linked to the label's, once the base is
    // constructed.
    BadgeLabel() { take_properties(properties()); }

protected:
    static const ui::Descriptor& properties() {
        // Built on first use and shared by all instances. The pointer to the label's table is how
        // the inherited properties stay reachable.
        static const ui::Descriptor table(
            &ui::Label::properties(),
            {
                {Prop::Badge, rt::Value("neu"),
                 +[](BadgeLabel& l, const rt::Value& v) {
                     // Runs with the default as well as with later assignments, so "neu" is
                     // already the tool tip when the label is created.
                     l.widget()->setToolTip(QString::fromStdString(v.as_text()));
                 }},
                {ui::Prop::Caption, rt::Value("Badge1")},
            });
        return table;
    }
};

TEST(BuiltIn, AKindAddsAPropertyInItsOwnTable) {
    auto form = ui::create_form<ui::Form>();
    auto* badge = form->add_object<BadgeLabel>("lblBadge");
    auto* plain = form->add_object<ui::Label>("lblPlain");
    // Names are matched regardless of case, and only the derived kind has the property.
    EXPECT_TRUE(badge->has_property("BADGE"));
    EXPECT_FALSE(plain->has_property("Badge"));
    EXPECT_EQ(badge->get_property("badge").as_text(), "neu");
    EXPECT_EQ(badge->widget()->toolTip(), "neu");  // the default is shown at creation
    ASSERT_TRUE(badge->set_property("Badge", rt::Value("alt")));
    EXPECT_EQ(badge->widget()->toolTip(), "alt");
    // The Caption row in the derived table replaces the default only; the label's own handling
    // still carries the text to the widget.
    EXPECT_EQ(badge->caption(), "Badge1");
    EXPECT_EQ(widget_of<QLabel>(*badge)->text(), "Badge1");
    badge->set(ui::Prop::WordWrap, rt::Value(true));  // the base's rows still reach the widget
    EXPECT_TRUE(widget_of<QLabel>(*badge)->wordWrap());
    EXPECT_FALSE(plain->set_property("Badge", rt::Value("x")));
    form->release();
}

TEST(BuiltIn, MenuBarHeightIsZeroWithoutAMenuBar) {
    EXPECT_EQ(ui::screen_metrics().menu_bar_height, 0);
    auto* bar = new QMenuBar(ui::main_window().widget());
    bar->addMenu("File");
    EXPECT_EQ(ui::screen_metrics().menu_bar_height, bar->sizeHint().height());
    EXPECT_GT(ui::screen_metrics().menu_bar_height, 0);
    // The main window is shared with other tests, so the bar is removed again. Its destructor also
    // takes it out of its parent.
    delete bar;
}

struct MaskCase {
    const char* name;
    const char* mask;
    const char* format;
    const char* typed;
    const char* value;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.name;
}

class InputMask : public ::testing::TestWithParam<MaskCase> {};

TEST_P(InputMask, TypedTextIsCheckedAndCompleted) {
    const MaskCase& c = GetParam();
    auto form = ui::create_form<ui::Form>();
    auto* box = form->add_object<ui::TextBox>("txtCode");
    box->set(ui::Prop::InputMask, rt::Value(c.mask));
    box->set(ui::Prop::Format, rt::Value(c.format));
    form->show(0);
    ASSERT_TRUE(box->set_focus());
    // Typing has to begin at the first place of the mask, wherever taking the focus left the
    // caret.
    box->set(ui::Prop::SelStart, rt::Value(0));
    for (char ch : std::string(c.typed)) {
        // The event carries only text and no key code, so the mask has to judge the character
        // itself.
        QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(ch)));
        // sendEvent returns after the key has been handled, so each character meets the text its
        // predecessors left.
        QApplication::sendEvent(box->widget(), &key);
    }
    EXPECT_EQ(box->value().as_text(), c.value);
    form->release();
}

// For "99-99" the box puts in the hyphen itself, so 1234 becomes 12-34. For "AAA" the digit in a1b
// is dropped and the typing goes on, giving ab. Characters past the end of the mask are lost, so
// 12345 ends as 123.
INSTANTIATE_TEST_SUITE_P(Masks, InputMask,
                         ::testing::Values(MaskCase{"literal_put_in", "99-99", "", "1234", "12-34"},
                                           MaskCase{"letters_only", "AAA", "", "a1b", "ab"},
                                           MaskCase{"upper_by_mask", "!!!", "", "abc", "ABC"},
                                           MaskCase{"upper_by_format", "XXX", "!", "ab1", "AB1"},
                                           MaskCase{"no_longer_than_the_mask", "999", "", "12345",
                                                    "123"},
                                           MaskCase{"logical", "L", "", "y", "Y"}),
                         test_cases::by_name);

std::vector<std::string> g_log;

// Writes down what the handlers receive, with coordinates cut to whole pixels, so a test can check
// order and arguments together.
class LoggingButton : public ui::CommandButton {
protected:
    void on_mouse_down(int button, int shift, double x, double y) override {
        g_log.push_back("MouseDown " + std::to_string(button) + " " + std::to_string(shift) + " " +
                        std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void on_mouse_up(int button, int, double, double) override {
        g_log.push_back("MouseUp " + std::to_string(button));
    }
    void on_click() override { g_log.push_back("Click"); }
};

TEST(MouseEvents, DownAndUpCarryButtonShiftAndFormPixels) {
    auto form = ui::create_form<ui::Form>();
    auto* panel = form->add_object<ui::Container>("Panel");
    // Coordinates are reported relative to the form, so the offsets add up: 20 + 10 + 4 = 34
    // across and 30 + 5 + 6 = 41 down.
    panel->move(20, 30, 200, 100);
    auto* button = panel->add_object<LoggingButton>("cmdGo");
    button->move(10, 5, 80, 24);
    form->show(0);
    g_log.clear();
    QPointF at(4, 6);
    QMouseEvent press(QEvent::MouseButtonPress, at, button->widget()->mapToGlobal(at),
                      Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(button->widget(), &press);
    // On release the left button caused the event but is no longer held, hence NoButton for the
    // state.
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->widget()->mapToGlobal(at),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button->widget(), &release);
    // At least two, because a Click may be logged as well; only the first two entries are checked.
    ASSERT_GE(g_log.size(), 2u);
    EXPECT_EQ(g_log[0], "MouseDown 1 1 34,41");
    EXPECT_EQ(g_log[1], "MouseUp 1");
    // Here the coordinates are passed on as given, with no offset for the panel or the button.
    button->mouse_down(2, 0, 1, 2);  // called as a method
    EXPECT_EQ(g_log.back(), "MouseDown 2 0 1,2");
    form->release();
}

// The box counts its interactive changes, so a test can tell edits made like a user's from values
// set by code.
class EditForm : public ui::Form {
public:
    class Box : public ui::TextBox {
    public:
        int changes = 0;

    protected:
        void on_interactive_change() override { ++changes; }
    };
    EditForm() { box = add_object<Box>("txtNote"); }
    // Owned by the form through add_object and valid only as long as the form is.
    Box* box;
};

TEST(EditCommands, ActOnTheFocusedTextAndReachItsValue) {
    auto form = ui::create_form<EditForm>();
    form->box->set_value(rt::Value("Hello"));
    form->show(0);
    ASSERT_TRUE(form->box->set_focus());
    ASSERT_EQ(ui::main_window().active_control(), form->box);
    EXPECT_TRUE(ui::run_edit_command(ui::EditCommand::SelectAll));
    EXPECT_EQ(form->box->get_property("SelLength").as_number(), 5);
    // The copy has to come before the clear, since the pastes below take "Hello" from the
    // clipboard.
    EXPECT_TRUE(ui::run_edit_command(ui::EditCommand::Copy));
    EXPECT_TRUE(ui::clipboard_has_text());
    EXPECT_TRUE(ui::run_edit_command(ui::EditCommand::Clear));
    EXPECT_EQ(form->box->value().as_text(), "");
    EXPECT_TRUE(ui::run_edit_command(ui::EditCommand::Paste));
    // The first paste leaves the caret behind its text, so the second one adds to it and doesn't
    // replace it.
    EXPECT_TRUE(ui::run_edit_command(ui::EditCommand::Paste));
    EXPECT_EQ(form->box->value().as_text(), "HelloHello");
    // The clear and the two pastes count. Setting the value, selecting and copying don't.
    EXPECT_EQ(form->box->changes, 3);
    form->release();
}

TEST(EditCommands, NothingHappensWithoutAFocusedTextField) {
    auto form = ui::create_form<ui::Form>();
    auto* button = form->add_object<ui::CommandButton>("cmdOk");
    form->show(0);
    ASSERT_TRUE(button->set_focus());
    // The clipboard may well hold text at this point; the command is refused because the focus is
    // on a button.
    EXPECT_FALSE(ui::run_edit_command(ui::EditCommand::Paste));
    form->release();
}

TEST(ShowWindow, AFormInTheMainWindowCountsFromItsInnerArea) {
    ui::MainWindow& screen = ui::main_window();
    screen.set_visible(true);
    screen.move(100, 80, 800, 600);
    // The geometry leaves out the window frame, so this is the corner from which forms inside the
    // main window are measured.
    const QPoint inner = screen.widget()->geometry().topLeft();
    auto form = ui::create_form<ui::Form>();
    form->move(10, 20, 200, 100);
    form->show(0);
    EXPECT_EQ(form->widget()->pos(), inner + QPoint(10, 20));
    // The form's own left and top stay 10 and 20; only the point they count from moves to the
    // desktop's corner.
    form->set(ui::Prop::ShowWindow, rt::Value(2));
    EXPECT_EQ(form->widget()->pos(), QPoint(10, 20));
    form->set(ui::Prop::ShowWindow, rt::Value(0));
    form->set(ui::Prop::AutoCenter, rt::Value(true));
    // Centred in the inner area of 800 by 600, a form of 200 by 100 gets left 300 and top 250.
    EXPECT_DOUBLE_EQ(form->left(), (800 - 200) / 2);
    EXPECT_DOUBLE_EQ(form->top(), (600 - 100) / 2);
    form->release();
    // The main window outlives this test and is hidden again for the others.
    screen.set_visible(false);
}

}  // namespace
