// jcbingrid: the status display filled item by item with a picture per item
// and bound to a number as the position of its item; the focus refused until
// lreadonly is cleared; no shortcut menu by default; Valid never validating;
// the enabled state starting from a false lorgenabled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/case_printing.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"

namespace {

// One row describes a status: its text becomes a list item, its picture is only a file name to be
// resolved against the test's temporary directory, and its colour both fills the generated image
// and serves as the expected pixel when the item is shown.
struct Status {
    const char* text;
    const char* picture;
    QRgb colour;
};

// The order is part of the test data: the entry at array index 1 becomes list position 2, so
// reordering the rows means adjusting the positions in the Positions cases too.
const Status kStatuses[] = {
    {" ?", "offen.png", qRgb(200, 200, 200)},
    {"O.K.", "ok.png", qRgb(0, 160, 0)},
    {"Fehler", "fehler.png", qRgb(220, 0, 0)},
};

// As the wizard's status boxes: items and pictures added before the class's
// Init, bound by position to a form property, no focus of its own.
class StatusBox : public basedat::jcbingrid {
public:
    // Only a reference to the directory is kept, so the directory has to outlive the box.
    explicit StatusBox(const test_files::TempDir& pictures) : pictures_(pictures) {}
    int validations = 0;
    // Answers false on purpose: if Valid called it, the counter would show the call and the answer
    // would not be one that approves the change.
    rt::Value Validation() override {
        ++validations;
        return rt::Value(false);
    }

protected:
    // Everything is set before the inherited Init, which requeries the list. RowSourceType 0
    // replaces the class default of 5, so the items added by code survive that requery. With
    // BoundTo false, the number in the control source selects an item by its position.
    bool on_init() override {
        set(ui::Prop::RowSourceType, rt::Value(0));
        set(ui::Prop::BoundTo, rt::Value(false));
        set(ui::Prop::ControlSource, rt::Value("Thisform.nresult1"));
        for (const Status& s : kStatuses) {
            add_item(s.text);
            // Read after add_item, the count is the one-based position of the item just added: 1,
            // 2 and 3 for the three rows.
            set_picture(list_count(), pictures_.path(s.picture));
        }
        return jcbingrid::on_init();
    }

private:
    const test_files::TempDir& pictures_;
};

// Holds two boxes: status is filled and bound by its own Init, while plain keeps the class
// defaults for the tests of defaults, focus, menu and enabled state.
class StatusForm : public test_forms::PlainForm {
public:
    explicit StatusForm(const test_files::TempDir& pictures) : PlainForm("frmWizard") {
        // Has to exist before the status box binds to it through its ControlSource.
        add_property("nresult1", rt::Value(0));
        first = add_object<ui::TextBox>("txtFirst");
        status = add_object<StatusBox>("cboStatus1", pictures);
        plain = add_object<basedat::jcbingrid>("cboPlain");
    }
    ui::TextBox* first;
    StatusBox* status;
    basedat::jcbingrid* plain;
};

class StatusCombo : public ::testing::Test {
protected:
    void SetUp() override {
        // The picture files are written before the form is created, because the status box hands
        // their paths to its items during Init.
        for (const Status& s : kStatuses) {
            QImage image(16, 16, QImage::Format_RGB32);
            image.fill(s.colour);
            ASSERT_TRUE(image.save(QString::fromStdString(pictures.path(s.picture))));
        }
        form = ui::create_form<StatusForm>(pictures);
        ASSERT_TRUE(form);
        form->show(0);
    }
    void TearDown() override { form->release(); }
    // The cast is unchecked, so only objects whose widget is a QComboBox may be passed.
    QComboBox* widget(ui::Object* box) const { return static_cast<QComboBox*>(box->widget()); }

    // Members are destroyed in reverse order, so the fixture gives up its form before the
    // directory that the status box refers to. Keep pictures declared ahead of form.
    test_files::TempDir pictures;
    ui::GTestResponder responder;
    std::shared_ptr<StatusForm> form;
};

// Position 0 stands for no selection: the text is empty, and the missing picture skips the pixel
// comparison.
struct ShownCase {
    int position;
    const char* text;
    std::optional<QRgb> picture;
};

class StatusShown : public StatusCombo, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(StatusShown, TheBoundPositionShowsItsPictureAndText) {
    const ShownCase& c = GetParam();
    ASSERT_EQ(form->status->list_count(), 3);  // Init's requery kept them
    form->set_property("nresult1", rt::Value(c.position));
    // Has the bound box read nresult1 again after the property was changed by code.
    form->refresh();
    QComboBox* w = widget(form->status);
    EXPECT_EQ(form->status->number(ui::Prop::ListIndex), c.position);
    // ListIndex counts from 1 and Qt from 0: position 3 is Qt index 2, and position 0 becomes -1,
    // Qt's index for no current item.
    EXPECT_EQ(w->currentIndex(), c.position - 1);
    EXPECT_EQ(w->currentText().toStdString(), c.text);
    if (c.picture) {
        // Rendered at the 16 by 16 size of the saved file; each picture is a single colour, so one
        // pixel from the middle identifies it.
        QImage shown = w->itemIcon(w->currentIndex()).pixmap(16, 16).toImage();
        EXPECT_EQ(QColor(shown.pixel(8, 8)), QColor(*c.picture));
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, StatusShown,
                         ::testing::Values(ShownCase{0, "", std::nullopt},
                                           ShownCase{1, " ?", kStatuses[0].colour},
                                           ShownCase{2, "O.K.", kStatuses[1].colour},
                                           ShownCase{3, "Fehler", kStatuses[2].colour}));

TEST_F(StatusCombo, Defaults) {
    // The plain box is used because StatusBox overrides some of these values in its Init.
    basedat::jcbingrid* b = form->plain;
    EXPECT_EQ(b->class_chain()[0], "jcbingrid");
    EXPECT_EQ(b->number(ui::Prop::BoundColumn), 2);
    EXPECT_EQ(b->text(ui::Prop::ColumnWidths), "500,0");
    EXPECT_EQ(b->number(ui::Prop::Style), 2);
    EXPECT_EQ(b->number(ui::Prop::RowSourceType), 5);
    EXPECT_EQ(b->text(ui::Prop::RowSource), "THis.aitems");
    EXPECT_EQ(b->number(ui::Prop::DisplayCount), 15);
    EXPECT_TRUE(b->get_property("lreadonly").as_logical());
    EXPECT_FALSE(b->get_property("lorgenabled").as_logical());
    EXPECT_EQ(b->get_property("cshortcutmenuname").as_text(), "");
    EXPECT_FALSE(b->has_property("nresizeart"));
    EXPECT_FALSE(b->has_property("lmarkempty"));
}

TEST_F(StatusCombo, RefusesTheFocusUntilLreadonlyIsCleared) {
    // Starts from a known control, so both refusals are attempts to enter the box. The same mouse
    // move succeeds later with nothing but lreadonly changed.
    form->move_focus(form->first, ui::FocusCause::Code);
    EXPECT_FALSE(form->move_focus(form->plain, ui::FocusCause::Mouse));
    EXPECT_FALSE(form->plain->set_focus());
    form->plain->set_property("lreadonly", rt::Value(false));
    EXPECT_TRUE(form->move_focus(form->plain, ui::FocusCause::Mouse));
    EXPECT_EQ(form->active_control(), form->plain);
}

// Any popup would be a problem of the responder.
class BarHook : public rt::Object, public basedat::ShortcutMenuHook {
public:
    void ShortcutMenu(ui::Popup& popup) override {
        popup.add_bar("\\<Eins", [] {});
    }
};

TEST_F(StatusCombo, NoShortcutMenuWhileItsNameIsEmpty) {
    form->plain->set_property("ohook", rt::Value(rt::ObjectRef(std::make_shared<BarHook>())));
    // The hook is already set here, so the missing popup is due to the empty menu name alone;
    // naming the menu afterwards makes the same click show the hook's bar.
    form->plain->right_click();
    EXPECT_TRUE(responder.seen().empty());
    form->plain->set_property("cshortcutmenuname", rt::Value("shortcut"));
    responder.expect_popup("shortcut", std::vector<std::string>{"\\<Eins"}).answer(0);
    form->plain->right_click();
    EXPECT_TRUE(responder.verify());
}

TEST_F(StatusCombo, ValidLetsTheFocusLeaveWithoutValidation) {
    // Without this the box would refuse the focus and there would be nothing to leave.
    form->status->set_property("lreadonly", rt::Value(false));
    ASSERT_TRUE(form->status->set_focus());
    EXPECT_TRUE(form->move_focus(form->first, ui::FocusCause::Code));
    EXPECT_EQ(form->status->validations, 0);
}

// The values are assigned to Enabled in the order given, and only the state after the last one is
// compared.
struct EnabledCase {
    const char* name;
    std::vector<rt::Value> assigned;
    bool enabled;
};

void PrintTo(const EnabledCase& c, std::ostream* os) {
    *os << c.name;
}

class StatusEnabled : public StatusCombo, public ::testing::WithParamInterface<EnabledCase> {};

// A number works together with the stored lorgenabled, which starts false: 1 alone leaves the box
// disabled, true followed by 1 enables it, and true followed by 0 disables it.
TEST_P(StatusEnabled, ANumberEnablesOnlyAfterALogicalTrue) {
    for (const rt::Value& v : GetParam().assigned) form->plain->set_property("Enabled", v);
    EXPECT_EQ(form->plain->enabled(), GetParam().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusEnabled,
    ::testing::Values(EnabledCase{"one_without_a_logical_first", {rt::Value(1)}, false},
                      EnabledCase{"one_after_set_enabled", {rt::Value(true), rt::Value(1)}, true},
                      EnabledCase{"zero_after_true", {rt::Value(true), rt::Value(0)}, false}),
    test_cases::by_name);

TEST_F(StatusCombo, SetEnabledStoresTheRequestedState) {
    form->plain->SetEnabled(true);
    // The class default is false, so a true found here comes from the call above.
    EXPECT_TRUE(form->plain->get_property("lorgenabled").as_logical());
    EXPECT_TRUE(form->plain->enabled());
}

}  // namespace

namespace {

// A status box in a grid's column: the grid's cdefaultproc decides what a
// double click does.
class GridForm : public test_forms::PlainForm {
public:
    // Plain containers take the places of grid and column. The command sits on the grid, two
    // levels above the box that receives the double click.
    GridForm() : PlainForm("frmGrid") {
        grid = add_object<ui::Container>("grdSteps");
        grid->add_property("cdefaultproc", rt::Value(""));
        auto* column = grid->add_object<ui::Container>("colStatus");
        box = column->add_object<basedat::jcbingrid>("cboStatus");
        box->add_item("O.K.");
        box->set_property("lreadonly", rt::Value(false));
    }
    ui::Container* grid;
    basedat::jcbingrid* box;
};

// Sends only the double-click event, without a preceding press and release. sendEvent delivers
// synchronously, so the event can live on the stack and the effects are there on return.
void double_click(QWidget* w) {
    QMouseEvent press(QEvent::MouseButtonDblClick, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
}

struct DoubleClickCase {
    const char* name;
    const char* command;
    int runs;
    bool list_opens;
};

void PrintTo(const DoubleClickCase& c, std::ostream* os) {
    test_cases::print_fields(os, c.name, c.command, c.runs, c.list_opens);
}

class StatusDoubleClick : public ::testing::TestWithParam<DoubleClickCase> {};

TEST_P(StatusDoubleClick, InAGridRunsTheDefaultCommandInsteadOfOpening) {
    const DoubleClickCase& c = GetParam();
    int runs = 0;
    // The procedure captures the local counter by reference, so it must be removed again before
    // this test returns.
    rt::procedures().add("gridaction", [&](rt::Arguments&) {
        ++runs;
        return rt::Value(true);
    });
    auto form = ui::create_form<GridForm>();
    form->grid->set_property("cdefaultproc", rt::Value(c.command));
    form->show(0);
    double_click(form->box->widget());
    // EXPECT rather than ASSERT, so that a mismatch still reaches the release and the removal
    // below.
    EXPECT_EQ(runs, c.runs);
    EXPECT_EQ(static_cast<ui::ComboBox*>(form->box)->list_open(), c.list_opens);
    form->release();
    rt::procedures().remove("gridaction");
}

// A DO command and a function call each run the procedure once and keep the list closed; a command
// of blanks counts as none, so the list opens.
INSTANTIATE_TEST_SUITE_P(Commands, StatusDoubleClick,
                         ::testing::Values(DoubleClickCase{"ProcedureCall", "do gridaction", 1,
                                                           false},
                                           DoubleClickCase{"Expression", "gridaction()", 1, false},
                                           DoubleClickCase{"EmptyCommand", "  ", 0, true}),
                         test_cases::by_name);

}  // namespace
