// The framework's option groups: their settings, the buttons cdisabled keeps
// disabled, the empty marking and the value colouring, the setters and when
// they repaint, the focus request, the change events and the validation.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCursor>
#include <QPoint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/activation.h"
#include "class/basedat/basedat.h"
#include "platform/runtime/error.h"
#include "platform/ui/mouse_object.h"
#include "platform/ui/ui.h"
#include "tests/class/basedat/counting_control.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

using test_controls::press;

// Drives the option group classes through their properties, setters and events, and reads back the
// buttons' enabled state, the background, the focus and the form's change flag. The fixture makes
// a new form for each test; a group is added to it, configured by property and then set off by a
// value, a refresh or another setter. Table tests run the same steps over two or more classes and
// remove a group before the next one takes its name. Where the state before init matters, the
// group is built directly instead of being added to the form.
constexpr double kEmpty = 12171775;
constexpr double kWhite = 16777215;
constexpr double kGreen = 8454016;
// Red is the lowest byte, then green, then blue: 255 + 256 * 255 = 65535 is full red with full
// green, which gives yellow.
constexpr double kYellow = 65535;
constexpr double kGrey = 12632256;

class OptionGroups : public ::testing::Test {
protected:
    void SetUp() override {
        // The last key pressed outlives a test, and after Escape a group's Valid skips the
        // validation, so each test starts from a plain letter.
        press('a', Qt::Key_A, "a");
        form = ui::create_form<test_forms::PlainForm>("frmOption");
        // The cancel button test puts the mouse at points up to (390, 290), which must lie inside
        // these 400 by 300 pixels.
        form->move(20, 20, 400, 300);
    }
    void TearDown() override {
        // Repeated here so that a test ending on another key does not hand it to tests outside
        // this fixture.
        press('a', Qt::Key_A, "a");
        form->release();
    }
    // The group comes back with its init already run, so properties set on it afterwards are too
    // late for anything init reads. The pointer must not be used after remove_object.
    template <class T>
    T* group(const std::string& name = "Optiongroup1") {
        return form->add_object<T>(name);
    }
    // Index 0 is the button that cdisabled calls 1.
    static std::vector<bool> enabled_buttons(ui::OptionGroup& g) {
        std::vector<bool> r;
        for (ui::Object* b : g.buttons()) r.push_back(b->enabled());
        return r;
    }
    static double back_color(const ui::Object& g) { return g.number(ui::Prop::BackColor); }
    // Read together with the colour: 1 while a marking or value colour is painted, 0 once the
    // original colour has been painted back.
    static double back_style(const ui::Object& g) {
        return g.get_property("BackStyle").as_number();
    }

    ui::GTestResponder responder;
    std::shared_ptr<test_forms::PlainForm> form;
};

// Each class's settings and buttons.
struct ClassDefaults {
    const char* name;
    // Takes the form and gives back the added group as its toolkit base, so classes of different
    // types fit into one table.
    std::function<ui::OptionGroup*(ui::Object&)> add;
    std::vector<std::string> buttons, captions;
    double norigcolor;
    // value_colours tells whether the class has the property lmarkval at all, not what it holds.
    bool lmarkempty, lmarkchange, value_colours;
};

// T is fixed when the table is built, and the lambda captures nothing. The fixed name cannot
// clash, since the test gives each row a form of its own.
template <class T>
std::function<ui::OptionGroup*(ui::Object&)> adder() {
    return [](ui::Object& f) { return f.add_object<T>("Optiongroup1"); };
}

// One set of checks runs over all seven classes. Of what it compares, only the class name, the
// buttons with their captions, lmarkempty, lmarkchange and the presence of lmarkval vary by row;
// the other expected values are written into the loop and hold for all of them.
TEST_F(OptionGroups, EachClassHasItsSettingsAndButtons) {
    const std::vector<ClassDefaults> table = {
        {"joptiongroup",
         adder<basedat::joptiongroup>(),
         {"Option1", "Option2"},
         {"Option1", "Option2"},
         0,
         false,
         false,
         false},
        {"joptiongrp",
         adder<basedat::joptiongrp>(),
         {"Option1", "Option2"},
         {"Option1", "Option2"},
         0,
         false,
         false,
         false},
        {"joptiongroupbas",
         adder<basedat::joptiongroupbas>(),
         {"Option1", "Option2"},
         {"Option1", "Option2"},
         0,
         false,
         false,
         false},
        {"joptiongrpn",
         adder<basedat::joptiongrpn>(),
         {"joptionbutton1", "joptionbutton2"},
         {"Option1", "Option2"},
         kWhite,
         false,
         false,
         false},
        {"joptiongrpgraph",
         adder<basedat::joptiongrpgraph>(),
         {"joptionbutton1", "joptionbutton2"},
         {"", ""},
         kWhite,
         false,
         false,
         false},
        {"joptiongrpgba",
         adder<basedat::joptiongrpgba>(),
         {"joptionbutton1", "joptionbutton2", "Joptionbutton3"},
         {"Ja", "Nein", "Ja!"},
         kWhite,
         true,
         true,
         true},
        {"joptgbatest",
         adder<basedat::joptgbatest>(),
         {"joptionbutton1", "joptionbutton2", "Joptionbutton3"},
         {"Ja", "Nein", "Ja!"},
         kWhite,
         true,
         true,
         true},
    };
    for (const ClassDefaults& c : table) {
        SCOPED_TRACE(c.name);
        auto made = ui::create_form<test_forms::PlainForm>("frmDefaults");
        ui::OptionGroup* g = c.add(*made);
        ASSERT_TRUE(g);
        // The chain starts with the object's own class, so a group made from a wrong base would
        // show here.
        EXPECT_EQ(g->class_chain().front(), c.name);
        std::vector<std::string> names, captions;
        for (ui::Object* b : g->buttons()) {
            names.push_back(b->name());
            captions.push_back(b->caption());
            // A group value of 0 means no choice, so none of the buttons may be pressed at the
            // start.
            EXPECT_EQ(b->value().as_number(), 0);
        }
        EXPECT_EQ(names, c.buttons);
        EXPECT_EQ(captions, c.captions);
        EXPECT_EQ(g->number(ui::Prop::ButtonCount), double(c.buttons.size()));
        EXPECT_EQ(g->value().as_number(), 0);
        EXPECT_EQ(g->get_property("nactivate").as_number(), 3);
        EXPECT_EQ(g->get_property("nresizeart").as_number(), 7);
        EXPECT_EQ(g->get_property("cshortcutmenuname").as_text(), "shortcut");
        EXPECT_TRUE(g->get_property("ohook").is_null());
        EXPECT_FALSE(g->get_property("readonly").as_logical());
        EXPECT_EQ(g->get_property("cdisabled").as_text(), "");
        EXPECT_TRUE(g->get_property("lenabled").as_logical());
        EXPECT_EQ(g->get_property("lmarkempty").as_logical(), c.lmarkempty);
        EXPECT_EQ(g->get_property("nemptybackcolor").as_number(), kEmpty);
        EXPECT_EQ(g->get_property("noldbackstyle").as_number(), 0);
        EXPECT_EQ(g->get_property("cfehlwert").as_text(), "");
        EXPECT_EQ(g->get_property("cunbekannt").as_text(), "");
        EXPECT_FALSE(g->get_property("lmarkonlyblank").as_logical());
        // Already true because adding the group to the form ran its init; an object built directly
        // still has false.
        EXPECT_TRUE(g->get_property("linitdone").as_logical());
        EXPECT_FALSE(g->get_property("lisvalueasign").as_logical());
        EXPECT_FALSE(g->get_property("xoldvalue").as_logical());
        EXPECT_EQ(g->get_property("lmarkchange").as_logical(), c.lmarkchange);
        EXPECT_EQ(g->get_property("cmarkchngvar").as_text(), "thisform.lischanged");
        // Asked with has_property, because the classes without value colouring do not have the
        // property to read.
        EXPECT_EQ(g->has_property("lmarkval"), c.value_colours);
        made->release();
    }
}

// These objects never see a form or an init, so the values are those the constructors leave.
// joptiongrpgba and joptgbatest part at ncolor1, green against yellow, which is why the value
// colouring table needs two colour columns.
TEST_F(OptionGroups, ClassDefaultsBeforeInit) {
    EXPECT_EQ(basedat::joptiongrp().get_property("norigcolor").as_number(), 0);
    EXPECT_EQ(basedat::joptiongroupbas().get_property("norigcolor").as_number(), 0);
    EXPECT_EQ(basedat::joptiongroup().get_property("norigcolor").as_number(), 0);
    EXPECT_EQ(basedat::joptiongrpn().get_property("norigcolor").as_number(), kWhite);
    EXPECT_FALSE(basedat::joptiongrp().get_property("linitdone").as_logical());
    basedat::joptiongrpgba gba;
    EXPECT_TRUE(gba.get_property("lmarkval").as_logical());
    EXPECT_EQ(gba.get_property("ncolor1").as_number(), kGreen);
    EXPECT_EQ(gba.get_property("ncolor2").as_number(), kYellow);
    basedat::joptgbatest test;
    EXPECT_EQ(test.get_property("ncolor1").as_number(), kYellow);
    EXPECT_EQ(test.get_property("ncolor2").as_number(), kYellow);
}

TEST_F(OptionGroups, TheGraphicalGroupShowsPictures) {
    auto* g = group<basedat::joptiongrpgraph>();
    auto buttons = g->buttons();
    // Stops the test here if a button is missing, since the loop below indexes both.
    ASSERT_EQ(buttons.size(), 2u);
    const char* up[] = {"..\\bmps\\buttonyeshell.bmp", "..\\bmps\\buttonnohell.bmp"};
    const char* down[] = {"..\\bmps\\buttonyes.bmp", "..\\bmps\\buttonno.bmp"};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(buttons[i]->number(ui::Prop::Style), 1);
        EXPECT_EQ(buttons[i]->text(ui::Prop::Picture), up[i]);
        EXPECT_EQ(buttons[i]->text(ui::Prop::DownPicture), down[i]);
        EXPECT_TRUE(buttons[i]->class_chain().front() == "joptionbutton");
    }
}

// cdisabled over enable, disable, enable, on the classes whose enabled
// setter applies it.
struct DisabledCase {
    // Button numbers counted from 1 and separated by semicolons. In "2;;4" the empty part names
    // nothing, so buttons 2 and 4 go off; "x" and "0" name nothing either, and the blank in " 1"
    // does no harm.
    const char* cdisabled;
    int buttons;
    // The expected state while the group is enabled; while it is disabled, every button is
    // expected off.
    std::vector<bool> enabled;
};

// Each row goes through on, off and on again, once on joptiongroup and once on joptiongroupbas, to
// show that the list survives a spell in which all buttons were off.
TEST_F(OptionGroups, CdisabledKeepsButtonsDisabledWhileTheGroupIsEnabled) {
    const std::vector<DisabledCase> table = {
        {"2;;4", 4, {true, false, true, false}},
        {"x;2", 2, {true, false}},
        {"2;3", 3, {true, false, false}},
        {"0;;", 2, {true, true}},
        {"", 2, {true, true}},
        {" 1", 2, {false, true}},
    };
    for (const DisabledCase& c : table) {
        SCOPED_TRACE(c.cdisabled);
        for (bool reduced : {false, true}) {
            // The cast gives the conditional its type: two different class pointers have no common
            // one of their own, but the second converts to the base.
            ui::OptionGroup* g =
                reduced ? static_cast<ui::OptionGroup*>(group<basedat::joptiongroupbas>("Bas"))
                        : group<basedat::joptiongroup>("Full");
            // The buttons must exist before the list is applied, because a number beyond the last
            // button, such as 4 in a group of two, is an error.
            g->set(ui::Prop::ButtonCount, rt::Value(c.buttons));
            g->set_property("cdisabled", rt::Value(c.cdisabled));
            // lenabled is true from the start, yet assigning true again still has to apply the
            // list.
            g->set_enabled(true);
            EXPECT_EQ(enabled_buttons(*g), c.enabled);
            EXPECT_TRUE(g->enabled());
            g->set_enabled(false);
            EXPECT_EQ(enabled_buttons(*g), std::vector<bool>(size_t(c.buttons), false));
            // The enabled setter carries lenabled along, and the empty marking depends on it: a
            // group with lenabled false is not marked.
            EXPECT_FALSE(g->get_property("lenabled").as_logical());
            EXPECT_FALSE(g->enabled());
            // Enabling must not simply switch every button on: with "2;;4" the result is on, off,
            // on, off once more.
            g->set_enabled(true);
            EXPECT_EQ(enabled_buttons(*g), c.enabled);
            EXPECT_TRUE(g->get_property("lenabled").as_logical());
            // Frees the name for the next row; the two classes use different names, but each comes
            // back with every row.
            form->remove_object(g->name());
        }
    }
}

// joptiongrp applies the list in its init, while joptiongroupbas leaves it until the first time it
// is enabled.
TEST_F(OptionGroups, CdisabledIsAppliedAtInitExceptInTheReducedGroup) {
    // Built without a form, because group() would return it after init and the list has to be
    // there before.
    auto full = std::make_shared<basedat::joptiongrp>();
    full->set_property("cdisabled", rt::Value("1"));
    // Setting the property does nothing by itself, so the change seen after init is init's work.
    EXPECT_EQ(enabled_buttons(*full), (std::vector<bool>{true, true}));
    ASSERT_TRUE(full->init());
    EXPECT_EQ(enabled_buttons(*full), (std::vector<bool>{false, true}));
    auto bas = std::make_shared<basedat::joptiongroupbas>();
    bas->set_property("cdisabled", rt::Value("1"));
    ASSERT_TRUE(bas->init());
    EXPECT_EQ(enabled_buttons(*bas), (std::vector<bool>{true, true}));
    // With the list "1" this switches button 1 off and leaves button 2 on, although the call asks
    // for enabled.
    bas->SetEnabled(true);
    EXPECT_EQ(enabled_buttons(*bas), (std::vector<bool>{false, true}));
}

TEST_F(OptionGroups, ACdisabledNumberNamingNoButtonGoesThroughTheGroupsError) {
    for (const char* list : {"3", "-1"}) {
        SCOPED_TRACE(list);
        // The error opens a box, and the run needs an answer to it to go on.
        responder.answer_with([](const ui::DialogRequest&) { return ui::DialogAnswer{1}; });
        auto* g = group<basedat::joptiongrp>();
        // Gives "3;2" and then "-1;2" on a group of two buttons: the first number names no button,
        // the second is good and shows what becomes of the rest of the list.
        g->set_property("cdisabled", rt::Value(std::string(list) + ";2"));
        g->set_enabled(true);
        rt::ArrayRef info = form->get_property("aErrorInfo").as_array();
        // A form that has recorded no error would give no array, and the lines below read from it.
        ASSERT_TRUE(info);
        EXPECT_EQ(info->at(1, basedat::cnAERR_NUMBER).as_number(), rt::kErrInvalidSubscript);
        // The group's name stands in front of the setter's, so the error was raised inside the
        // group and not in the form.
        EXPECT_EQ(info->at(1, basedat::cnAERR_METHOD).as_text(), "Optiongroup1.enabled_assign");
        // The list goes on after the error.
        EXPECT_EQ(enabled_buttons(*g), (std::vector<bool>{true, false}));
        form->remove_object("Optiongroup1");
    }
}

// The empty marking, judged alike by every class.
struct MarkCase {
    const char* what;
    // A number or a text. The 9 names no button in a group of two, yet the marking judges it like
    // any other value.
    rt::Value value;
    // A value matching this is never marked, and it wins over cfehlwert: with both at "N" the text
    // Nein stays unmarked.
    const char* cunbekannt;
    // A value that counts as empty, kept as text for numbers too, so "9" matches the number 9. A
    // text need not match in full: "N" marks Nein but not Ja.
    const char* cfehlwert;
    // lmarkonlyblank takes 0 out of the marking but leaves cfehlwert in force: 0 stays unmarked, 9
    // with "9" is marked. With lenabled false neither is marked.
    bool lmarkonlyblank, lenabled, marked;
};

// Every row runs on joptiongrp and on joptiongroup, which must agree on what counts as empty.
TEST_F(OptionGroups, TheEmptyMarkingJudgesTheValue) {
    const std::vector<MarkCase> table = {
        {"0 is empty", rt::Value(0), "", "", false, true, true},
        {"0 with lmarkonlyblank", rt::Value(0), "", "", true, true, false},
        {"1 is filled", rt::Value(1), "", "", false, true, false},
        {"cunbekannt 0", rt::Value(0), "0", "", false, true, false},
        {"cfehlwert 9", rt::Value(9), "", "9", false, true, true},
        {"cfehlwert 9 with lmarkonlyblank", rt::Value(9), "", "9", true, true, true},
        {"cfehlwert 9 at 2", rt::Value(2), "", "9", false, true, false},
        {"text N", rt::Value("N"), "", "N", false, true, true},
        {"text Nein", rt::Value("Nein"), "", "N", false, true, true},
        {"text Ja", rt::Value("Ja"), "", "N", false, true, false},
        {"text blanks", rt::Value(" \t\r\n"), "", "", false, true, true},
        {"text cunbekannt first", rt::Value("Nein"), "N", "N", false, true, false},
        {"lenabled false", rt::Value(0), "", "", false, false, false},
        {"lenabled false at cfehlwert", rt::Value(9), "", "9", false, false, false},
    };
    for (const MarkCase& c : table) {
        SCOPED_TRACE(c.what);
        for (bool plain : {false, true}) {
            ui::Object* g = plain ? static_cast<ui::Object*>(group<basedat::joptiongroup>())
                                  : group<basedat::joptiongrp>();
            // The colour an unmarked group must paint; it differs from kEmpty, so the two outcomes
            // cannot be mixed up.
            g->set_property("norigcolor", rt::Value(kGrey));
            // The style that belongs to the original colour and comes back with it.
            g->set_property("noldbackstyle", rt::Value(0));
            g->set_property("lmarkempty", rt::Value(true));
            g->set_property("cunbekannt", rt::Value(c.cunbekannt));
            g->set_property("cfehlwert", rt::Value(c.cfehlwert));
            g->set_property("lmarkonlyblank", rt::Value(c.lmarkonlyblank));
            g->set_property("lenabled", rt::Value(c.lenabled));
            // Comes last, because the value setter paints by the settings in force at that moment.
            g->set_value(c.value);
            EXPECT_EQ(back_color(*g), c.marked ? kEmpty : kGrey);
            EXPECT_EQ(back_style(*g), c.marked ? 1 : 0);
            form->remove_object("Optiongroup1");
        }
    }
}

// Both groups are first marked at value 0, then lmarkempty goes off. joptiongroup no longer
// touches its background, so the last marking stays; joptiongrpn paints norigcolor and the old
// style back.
TEST_F(OptionGroups, SwitchingTheMarkingOffKeepsOrRestoresTheColour) {
    for (bool keeps : {true, false}) {
        SCOPED_TRACE(keeps ? "joptiongroup" : "joptiongrpn");
        ui::Object* g = keeps ? static_cast<ui::Object*>(group<basedat::joptiongroup>())
                              : group<basedat::joptiongrpn>();
        g->set_property("norigcolor", rt::Value(kGrey));
        g->set_property("lmarkempty", rt::Value(true));
        g->refresh();
        // Without the marking in place first, the checks after switching it off would prove
        // nothing.
        ASSERT_EQ(back_color(*g), kEmpty);
        g->set_property("lmarkempty", rt::Value(false));
        g->refresh();
        EXPECT_EQ(back_color(*g), keeps ? kEmpty : kGrey);
        EXPECT_EQ(back_style(*g), keeps ? 1 : 0);
        form->remove_object("Optiongroup1");
    }
}

// The value colouring of joptiongrpgba and joptgbatest.
struct ColourCase {
    const char* what;
    double value;
    const char* cfehlwert;
    bool lmarkempty;
    // colour is for joptiongrpgba and colour_test for joptgbatest; they differ just in the rows
    // with value 1.
    double colour, colour_test;
    // 0 goes with the rows that show the original white, 1 with every painted colour.
    int style;
};

// The value colours win over the empty marking: with cfehlwert "1" the value 1 stays green. Value
// 2 has no colour of its own, so cfehlwert "2" marks it as empty. Switching lmarkempty off takes
// away the empty marking and leaves the colours of 1 and 3.
TEST_F(OptionGroups, TheValueColouringPaintsOneAndThree) {
    const std::vector<ColourCase> table = {
        {"no choice", 0, "", true, kEmpty, kEmpty, 1},
        {"Ja", 1, "", true, kGreen, kYellow, 1},
        {"Nein", 2, "", true, kWhite, kWhite, 0},
        {"Ja!", 3, "", true, kYellow, kYellow, 1},
        {"cfehlwert 1 at Ja", 1, "1", true, kGreen, kYellow, 1},
        {"cfehlwert 2 at Nein", 2, "2", true, kEmpty, kEmpty, 1},
        {"no empty marking at 0", 0, "", false, kWhite, kWhite, 0},
        {"no empty marking at Ja", 1, "", false, kGreen, kYellow, 1},
        {"no empty marking at Nein", 2, "2", false, kWhite, kWhite, 0},
        {"no empty marking at Ja!", 3, "", false, kYellow, kYellow, 1},
    };
    for (const ColourCase& c : table) {
        SCOPED_TRACE(c.what);
        for (bool test : {false, true}) {
            ui::Object* g = test ? static_cast<ui::Object*>(group<basedat::joptgbatest>())
                                 : group<basedat::joptiongrpgba>();
            // White is what has to show when neither the empty marking nor a value colour applies.
            g->set_property("norigcolor", rt::Value(kWhite));
            g->set_property("cfehlwert", rt::Value(c.cfehlwert));
            g->set_property("lmarkempty", rt::Value(c.lmarkempty));
            g->set_value(rt::Value(c.value));
            EXPECT_EQ(back_color(*g), test ? c.colour_test : c.colour);
            EXPECT_EQ(back_style(*g), c.style);
            form->remove_object("Optiongroup1");
        }
    }
}

TEST_F(OptionGroups, TheValueColouringRestsWhileOffOrDisabled) {
    auto* g = group<basedat::joptiongrpgba>();
    g->set_property("norigcolor", rt::Value(kGrey));
    g->set_value(rt::Value(1));
    // Writing lenabled repaints at once: value 1 goes from green to the original grey and back to
    // green without a refresh in between.
    g->set_property("lenabled", rt::Value(false));
    EXPECT_EQ(back_color(*g), kGrey);
    g->set_property("lenabled", rt::Value(true));
    EXPECT_EQ(back_color(*g), kGreen);
    // Both switches go off, so that neither the empty marking nor the value colour is left to
    // paint over the grey.
    g->set_property("lmarkempty", rt::Value(false));
    g->set_property("lmarkval", rt::Value(false));
    g->refresh();
    EXPECT_EQ(back_color(*g), kGrey);
    EXPECT_EQ(back_style(*g), 0);
}

// joptiongrp takes its BackColor as the original colour during init and then marks the empty
// value. joptiongroupbas does neither: its norigcolor stays 0, and it paints on refresh, not in
// init or in the value setter.
TEST_F(OptionGroups, AValueSetBeforeInitPaintsNothing) {
    auto g = std::make_shared<basedat::joptiongrp>();
    g->set(ui::Prop::BackColor, rt::Value(kGrey));
    g->set_property("lmarkempty", rt::Value(true));
    // 0 is empty and lmarkempty is on, so this would paint kEmpty if init had already run.
    g->set_value(rt::Value(0));
    EXPECT_EQ(back_color(*g), kGrey);
    ASSERT_TRUE(g->init());
    EXPECT_EQ(g->get_property("norigcolor").as_number(), kGrey);
    EXPECT_EQ(back_color(*g), kEmpty);
    auto bas = std::make_shared<basedat::joptiongroupbas>();
    bas->set(ui::Prop::BackColor, rt::Value(kGrey));
    bas->set_property("lmarkempty", rt::Value(true));
    ASSERT_TRUE(bas->init());
    EXPECT_EQ(bas->get_property("norigcolor").as_number(), 0);
    EXPECT_EQ(back_color(*bas), kGrey);
    // The same assignment that paints a joptiongrp leaves the grey here, even after init.
    bas->set_value(rt::Value(0));
    EXPECT_EQ(back_color(*bas), kGrey);
    bas->refresh();
    EXPECT_EQ(back_color(*bas), kEmpty);
}

TEST_F(OptionGroups, VisibilityRepaintsOnlyWhenItChangesToVisible) {
    auto* g = group<basedat::joptiongrp>();
    g->set_property("norigcolor", rt::Value(kGrey));
    g->set_property("lmarkempty", rt::Value(true));
    // White is laid over the background by hand, so any repaint gives itself away: the value is 0
    // and would come out as kEmpty.
    g->set(ui::Prop::BackColor, rt::Value(kWhite));
    // The group is visible already, so this changes nothing and must not repaint.
    g->set_visible(true);
    EXPECT_EQ(back_color(*g), kWhite);
    g->set_visible(false);
    EXPECT_EQ(back_color(*g), kWhite);
    // The step from hidden to visible is the one that repaints.
    g->set_visible(true);
    EXPECT_EQ(back_color(*g), kEmpty);
}

TEST_F(OptionGroups, ReadOnlyRepaintsExceptInTheReducedGroup) {
    for (bool reduced : {false, true}) {
        ui::Object* g = reduced ? static_cast<ui::Object*>(group<basedat::joptiongroupbas>())
                                : group<basedat::joptiongrp>();
        g->set_property("lmarkempty", rt::Value(true));
        // Covers whatever was painted before, so kEmpty below can come from nothing but the
        // readonly setter.
        g->set(ui::Prop::BackColor, rt::Value(kWhite));
        g->set_property("readonly", rt::Value(true));
        EXPECT_EQ(back_color(*g), reduced ? kWhite : kEmpty);
        // A read-only group answers false to the question whether it may take the focus, in both
        // classes.
        EXPECT_FALSE(g->when());
        g->set_property("readonly", rt::Value(false));
        EXPECT_TRUE(g->when());
        form->remove_object("Optiongroup1");
    }
}

using CountingGrp = test_controls::Counting<basedat::joptiongrp>;
using CountingBas = test_controls::Counting<basedat::joptiongroupbas>;

// joptiongrp keeps an assignment from code apart from a choice made by the user and counts the
// click alone. joptiongroupbas makes no such difference, so its assignment counts too.
TEST_F(OptionGroups, OnlyAChangeOutsideTheValueSetterReachesAnyChange) {
    form->show(0);
    auto* g = group<CountingGrp>();
    g->set_value(rt::Value(1));
    EXPECT_EQ(g->changes, 0);
    // The flag must be down again when the setter returns, so that the click below counts as a
    // change from outside.
    EXPECT_FALSE(g->get_property("lisvalueasign").as_logical());
    // Clicks the Qt button itself, which goes past set_value; index 1 is the second button, hence
    // the value 2.
    static_cast<QAbstractButton*>(g->buttons()[1]->widget())->click();
    EXPECT_EQ(g->value().as_number(), 2);
    EXPECT_EQ(g->changes, 1);
    auto* bas = group<CountingBas>("Bas");
    bas->set_value(rt::Value(1));
    EXPECT_EQ(bas->changes, 1);
}

TEST_F(OptionGroups, AGroupBoundToTextTakesTheCaption) {
    form->show(0);
    auto* g = group<basedat::joptiongrpgba>();
    // A text value picks the button by its caption: Nein is the second of Ja, Nein and Ja!, so the
    // button at index 1 is pressed.
    g->set_value(rt::Value("Nein"));
    EXPECT_EQ(g->buttons()[1]->value().as_number(), 1);
    static_cast<QAbstractButton*>(g->buttons()[2]->widget())->click();
    EXPECT_EQ(g->value().as_number(), 3);
}

TEST_F(OptionGroups, AFrameworkButtonKeepsTheValueOnTakingTheFocus) {
    form->show(0);
    auto* g = group<basedat::joptiongrpn>();
    // Assigned before the focus arrives, because taking the focus is what copies the value into
    // xoldvalue.
    g->set_value(rt::Value(2));
    ASSERT_TRUE(g->buttons()[0]->set_focus());
    EXPECT_EQ(g->get_property("xoldvalue").as_number(), 2);
    // xoldvalue still holds the 2 from the focus, so a value of 1 makes ischanged true.
    g->set_value(rt::Value(1));
    EXPECT_TRUE(g->ischanged());
}

// The focus enters and leaves the group as one control.
TEST_F(OptionGroups, TheGroupIsEnteredAndLeftAsOneControl) {
    // A control outside the group, so that the focus has somewhere to come from and to go to.
    auto* next = form->add_object<ui::TextBox>("txtNext");
    next->move(200, 10, 100, 22);
    form->show(0);
    auto* g = group<CountingGrp>();
    g->set_property("lmarkchange", rt::Value(true));
    g->set_value(rt::Value(1));
    auto buttons = g->buttons();
    // While read-only the group refuses the focus for its buttons too, and it stays on the text
    // box.
    g->set_property("readonly", rt::Value(true));
    ASSERT_TRUE(next->set_focus());
    EXPECT_FALSE(buttons[0]->set_focus());
    EXPECT_EQ(form->active_control(), next);
    g->set_property("readonly", rt::Value(false));
    // Set before the group is entered, so 2 is the value it must keep on entry, whichever button
    // gets the focus.
    g->set_value(rt::Value(2));
    ASSERT_TRUE(buttons[0]->set_focus());
    EXPECT_EQ(g->get_property("xoldvalue").as_number(), 2);
    // Going from one button to the other stays inside the group, so no validation may run yet.
    ASSERT_TRUE(buttons[1]->set_focus());
    EXPECT_EQ(g->validations, 0);
    // Now 1 stands against the kept 2, and leaving the group has a change to report.
    g->set_value(rt::Value(1));
    // Leaving for the text box validates once, and with lmarkchange on the change sets the form's
    // lischanged.
    ASSERT_TRUE(next->set_focus());
    EXPECT_EQ(g->validations, 1);
    EXPECT_TRUE(form->get_property("lischanged").as_logical());
}

// Valid runs the counted validation unless the last key was Escape or the mouse is over a button
// with lCancel. Each way round it is tried alone, and the count staying at 1 shows that the
// validation was skipped.
TEST_F(OptionGroups, EscapeAndACancelButtonSkipTheValidation) {
    auto* cancel = form->add_object<basedat::jcommandbutton>("cmdCancel");
    cancel->set_property("lCancel", rt::Value(true));
    cancel->move(200, 200, 80, 25);
    form->show(0);
    // Parks the mouse inside the form but clear of the button, which covers x 200 to 280 and y 200
    // to 225.
    QCursor::setPos(form->widget()->mapToGlobal(QPoint(390, 290)));
    auto* g = group<CountingGrp>();
    // The validation refuses, so a true from Valid can only mean that it was not asked.
    g->answer = rt::Value(false);
    EXPECT_FALSE(g->Valid().as_logical());
    EXPECT_EQ(g->validations, 1);
    press(27, Qt::Key_Escape, "");
    EXPECT_TRUE(g->Valid().as_logical());
    EXPECT_EQ(g->validations, 1);
    // Takes Escape away again, so that the mouse alone is the reason for the next skip.
    press('a', Qt::Key_A, "a");
    QCursor::setPos(cancel->widget()->mapToGlobal(QPoint(10, 10)));
    // Makes sure the mouse really is over the button before the skip is judged.
    ASSERT_EQ(ui::object_under_mouse(), cancel);
    EXPECT_TRUE(g->Valid().as_logical());
    EXPECT_EQ(g->validations, 1);
}

TEST_F(OptionGroups, AValidatedChangeMarksTheNamedFlag) {
    auto* g = group<basedat::joptiongrp>();
    g->set_property("lmarkchange", rt::Value(true));
    // Written by hand in place of taking the focus: 1 is the value that later ones are compared
    // with.
    g->set_property("xoldvalue", rt::Value(1));
    g->set_value(rt::Value(1));
    g->valid();
    EXPECT_FALSE(form->get_property("lischanged").as_logical());
    // 2 differs from the kept 1, so this validation sets the flag named in cmarkchngvar.
    g->set_value(rt::Value(2));
    g->valid();
    EXPECT_TRUE(form->get_property("lischanged").as_logical());
    // The value still differs, so valid would mark the property now named; as it holds a text and
    // not a logical, it stays as it is and no box opens.
    form->add_property("cnotlogical", rt::Value("x"));
    g->set_property("cmarkchngvar", rt::Value("thisform.cnotlogical"));
    g->valid();
    EXPECT_EQ(form->get_property("cnotlogical").as_text(), "x");
    EXPECT_TRUE(responder.seen().empty());
}

// Status 0 switches the whole group off and status 1 brings it back, and the engine's way must
// respect cdisabled just as set_enabled does: button 2 stays off.
TEST_F(OptionGroups, TheActivationEngineKeepsCdisabledButtonsDisabled) {
    auto* g = group<basedat::joptiongrpn>();
    g->set_property("cdisabled", rt::Value("2"));
    g->set_enabled(true);
    basedat::setallstatus(form.get(), rt::Value(0));
    EXPECT_EQ(enabled_buttons(*g), (std::vector<bool>{false, false}));
    EXPECT_FALSE(g->get_property("lenabled").as_logical());
    basedat::setallstatus(form.get(), rt::Value(1));
    EXPECT_TRUE(g->get_property("lenabled").as_logical());
    EXPECT_EQ(enabled_buttons(*g), (std::vector<bool>{true, false}));
}

// A group whose own shortcut menu holds one bar.
class MenuGroup : public basedat::joptiongrp {
public:
    // Fills the popup it is handed; the prompt has to match the one the test expects, character
    // for character.
    void ShortcutMenu(ui::Popup& popup) override {
        popup.add_bar("\\<Eins", [] {});
    }
};

TEST_F(OptionGroups, ARightClickShowsTheGroupsMenuAndDestroyKeepsTheHook) {
    form->show(0);
    auto* g = group<MenuGroup>();
    // Must be announced before the click, since the popup is answered when it opens. The name
    // "shortcut" is the group's default cshortcutmenuname.
    responder.expect_popup("shortcut", std::vector<std::string>{"\\<Eins"}).answer(0);
    g->right_click();
    EXPECT_TRUE(responder.verify());
    // No Destroy of its own: the hook stays.
    g->set_property("ohook", rt::Value(rt::ObjectRef(std::make_shared<rt::Object>())));
    g->destroy();
    EXPECT_FALSE(g->get_property("ohook").is_null());
}

}  // namespace
