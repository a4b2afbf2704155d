// The search dialog: its settings and members, its captions, and what it hands
// back to its caller: the marker on cancel, the searched text (also an empty
// one) on search, the check box and option group written to the caller's
// variables, and nothing when the caller declared no pretval.
#include "baseclasslib/jsgfrmsearch.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "class/basedat/basedat.h"
#include "platform/runtime/variables.h"
#include "proclib/host_objects.h"
#include "tests/support/gtest_responder.h"
#include "tests/support/nested_loops.h"

namespace {

using baseclasslib::jsgfrmsearch;

// Installs a host object under "ojautogrid" with the last search text "alt" before a test starts,
// and removes the host objects again afterwards, so that a search stored by one test does not
// become the starting text of the next. The dialog fills its text box from this object, and a
// completed search writes back to it.
class SearchDialog : public testing::Test {
protected:
    SearchDialog() {
        ui_test::allow_modal_loops();
        browser_->add_property("_cslastsrch", rt::Value("alt"));
        proclib::host::install("ojautogrid", browser_);
    }
    ~SearchDialog() override { proclib::host::remove_all(); }

    // Shows the dialog modally; act runs while it is shown.
    static void run(jsgfrmsearch& dialog, std::function<void(jsgfrmsearch&)> act) {
        // The call is queued before show(), because show() comes back only when the dialog is
        // closed. act therefore has to click a closing button or release the dialog; otherwise the
        // loop would go on waiting.
        QTimer::singleShot(0, [&dialog, act] { act(dialog); });
        dialog.show();
    }

    std::string last_search() const { return browser_->get_property("_cslastsrch").as_text(); }

    ui::GTestResponder responder_;
    std::shared_ptr<proclib::HostObject> browser_ = std::make_shared<proclib::HostObject>();
};

// The caller's side of the contract.
struct Caller {
    // The check box and the option group are bound by name to plnocasesens and pnrest, so tests
    // with a Caller build it ahead of the dialog. pretval starts as logical false, a value that
    // neither a cancel nor a search leaves behind: both write text.
    Caller() {
        frame.declare("pretval", rt::Value(false));
        frame.declare("plnocasesens", rt::Value(false));
        frame.declare("pnrest", rt::Value(1));
    }
    static rt::Value get(const char* name) { return *rt::variables().get(name); }
    // Accepts a logical or a number, since either may stand in the variable bound to the check
    // box; a number counts as ticked unless it is 0.
    static bool ticked(const char* name) {
        const rt::Value v = get(name);
        return v.kind() == rt::Kind::Logical ? v.as_logical() : v.as_number() != 0;
    }
    rt::PrivateFrame frame;
};

TEST_F(SearchDialog, CancelReturnsTheMarkerAndKeepsTheLastSearch) {
    Caller caller;
    auto dialog = ui::create_form<jsgfrmsearch>("NAME", true);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption(), "Suche in NAME");
    EXPECT_EQ(dialog->txtsearchval()->value().as_text(), "alt");
    run(*dialog, [](jsgfrmsearch& d) {
        d.txtsearchval()->set_value(rt::Value("neu"));
        d.cmdcancel()->click();
    });
    EXPECT_TRUE(dialog->released());
    // The marker is a text that differs from the empty one, so a caller can tell a cancel from a
    // search for nothing.
    EXPECT_EQ(Caller::get("pretval").as_text(), "!~*~*~*~*~*~*!");
    EXPECT_EQ(last_search(), "alt");
}

TEST_F(SearchDialog, AnEmptySearchReturnsTheEmptyTextAndStoresIt) {
    Caller caller;
    auto dialog = ui::create_form<jsgfrmsearch>("CITY", false);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->caption(), "Partiale Suche in CITY");
    run(*dialog, [](jsgfrmsearch& d) {
        d.txtsearchval()->set_value(rt::Value(""));
        d.cmdsearch()->click();
    });
    // Checked first because pretval began as logical false: being text proves that the dialog
    // wrote it, even though the text is empty.
    ASSERT_TRUE(Caller::get("pretval").is_text());
    EXPECT_EQ(Caller::get("pretval").as_text(), "");
    EXPECT_EQ(last_search(), "");
}

TEST_F(SearchDialog, TheCheckBoxAndOptionGroupWriteTheCallersVariables) {
    Caller caller;
    auto dialog = ui::create_form<jsgfrmsearch>("NAME", true);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(Caller::ticked("plnocasesens"));
    EXPECT_EQ(dialog->optlocfrom()->value().as_number(), 1);
    run(*dialog, [](jsgfrmsearch& d) {
        d.txtsearchval()->set_focus();
        d.txtsearchval()->set_value(rt::Value("Bonn"));
        d.chkignorecase()->set_focus();
        d.chkignorecase()->set_value(rt::Value(true));
        // buttons() counts from 0 and the group's value from 1, so at(1) is the second button and
        // belongs to the value 2.
        d.optlocfrom()->buttons().at(1)->set_focus();
        d.optlocfrom()->set_value(rt::Value(2));
        d.cmdsearch()->set_focus();
        d.cmdsearch()->click();
    });
    EXPECT_EQ(Caller::get("pretval").as_text(), "Bonn");
    EXPECT_TRUE(Caller::ticked("plnocasesens"));
    EXPECT_EQ(Caller::get("pnrest").as_number(), 2);
    EXPECT_EQ(last_search(), "Bonn");
}

TEST_F(SearchDialog, ClosedOtherwiseItLeavesTheMarker) {
    Caller caller;
    auto dialog = ui::create_form<jsgfrmsearch>("NAME", true);
    ASSERT_TRUE(dialog);
    // Neither button is clicked here, so the marker has to come from the closing itself and not
    // from the cancel button's click.
    run(*dialog, [](jsgfrmsearch& d) { d.release(); });
    EXPECT_EQ(Caller::get("pretval").as_text(), "!~*~*~*~*~*~*!");
}

TEST_F(SearchDialog, WithoutPretvalDeclaredUnloadWritesNothing) {
    // No Caller is built, so the variables are missing. The dialog must still close on a search,
    // must not create pretval, and must show no message about it.
    auto dialog = ui::create_form<jsgfrmsearch>("NAME", true);
    ASSERT_TRUE(dialog);
    run(*dialog, [](jsgfrmsearch& d) { d.cmdsearch()->click(); });
    EXPECT_TRUE(dialog->released());
    EXPECT_FALSE(rt::variables().exists("pretval"));
    EXPECT_TRUE(responder_.seen().empty());
}

TEST_F(SearchDialog, SettingsAndMembersWithTheirTabOrder) {
    // Constructed directly and not through create_form, so the caption is still the class's own
    // "Search"; the forms made by create_form carry "Suche in NAME" instead.
    const auto made = std::make_shared<jsgfrmsearch>("NAME", true);
    jsgfrmsearch& dialog = *made;
    EXPECT_EQ(dialog.caption(), "Search");
    EXPECT_EQ(dialog.text(ui::Prop::Icon), "..\\bmps\\search.ico");
    EXPECT_EQ(dialog.width(), 501);
    EXPECT_EQ(dialog.height(), 125);
    EXPECT_EQ(dialog.number(ui::Prop::WindowType), 1);
    EXPECT_EQ(dialog.number(ui::Prop::ShowWindow), 1);
    EXPECT_TRUE(dialog.logical(ui::Prop::AlwaysOnTop));
    EXPECT_FALSE(dialog.logical(ui::Prop::MinButton));
    EXPECT_FALSE(dialog.logical(ui::Prop::MaxButton));
    EXPECT_FALSE(dialog.logical(ui::Prop::Closable));
    EXPECT_EQ(dialog.number(ui::Prop::WindowState), 0);
    EXPECT_EQ(dialog.get_property("nresizetype").as_number(), 2);

    struct Member {
        const char* name;
        const char* klass;
        const char* caption;
    };
    // The sequence matters twice: it is the expected order of dialog.objects() and, for the first
    // seven, the tab order. A null caption means that the caption is not compared.
    const Member members[] = {
        {"txtsearchval", "jtextbox", nullptr},
        {"cmdsearch", "jcommandbutton", "\\<Search"},
        {"cmdcancel", "jcommandbutton", "\\<Cancel"},
        {"chkignorecase", "jcheckbox", "Ignore Case"},
        {"optlocfrom", "joptiongroup", nullptr},
        {"label1", "jlabel", "Search Value:"},
        {"label2", "jlabel", "Suche ab:"},
        {"line1", "jline", nullptr},
        {"line2", "jline", nullptr},
    };
    std::vector<std::string> order;
    for (const auto& o : dialog.objects())
        if (o->name() != "Jresizer") order.push_back(o->name());
    std::vector<std::string> expected;
    int tab = 0;
    for (const Member& m : members) {
        expected.push_back(m.name);
        ui::Object* o = dialog.member(m.name);
        ASSERT_NE(o, nullptr) << m.name;
        // tab goes up for all nine members, but the index is compared only up to 7: label2 is the
        // seventh, and line1 and line2 fall outside.
        if (++tab <= 7) {
            EXPECT_EQ(o->tab_index(), tab) << m.name;
        }
        const auto chain = o->class_chain();
        EXPECT_NE(std::find(chain.begin(), chain.end(), m.klass), chain.end()) << m.name;
        if (m.caption) {
            EXPECT_EQ(o->caption(), m.caption) << m.name;
        }
    }
    EXPECT_EQ(order, expected);
    for (const char* bold : {"cmdsearch", "cmdcancel", "label1", "label2"})
        EXPECT_TRUE(dialog.member(bold)->logical(ui::Prop::FontBold)) << bold;
    EXPECT_EQ(dialog.member("chkignorecase")->text(ui::Prop::ControlSource), "plnocasesens");
    ui::Object* group = dialog.member("optlocfrom");
    EXPECT_EQ(group->text(ui::Prop::ControlSource), "pnrest");
    EXPECT_EQ(group->number(ui::Prop::BorderStyle), 0);
    const auto buttons = dialog.optlocfrom()->buttons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->caption(), "Beginn");
    EXPECT_EQ(buttons[1]->caption(), "Aktuellem Satz");
    // The light and the dark line lie one unit apart and so read as a single raised or sunken
    // rule; which one is on top is left open.
    EXPECT_EQ(std::abs(dialog.member("line1")->top() - dialog.member("line2")->top()), 1);
    EXPECT_EQ(dialog.member("line1")->number(ui::Prop::BorderColor), 14737632);  // light grey
    EXPECT_EQ(dialog.member("line2")->number(ui::Prop::BorderColor), 8421504);   // dark grey
    dialog.release();
}

TEST_F(SearchDialog, NothingOverlapsAndEverythingLiesInside) {
    const auto made = std::make_shared<jsgfrmsearch>("NAME", true);
    jsgfrmsearch& dialog = *made;
    struct Box {
        std::string name;
        double left, top, right, bottom;
    };
    // dx and dy shift a box whose position is relative to a container. A height below 1 counts as
    // 1, so a flat line at top 40 covers 40 to 41 and can still collide with a neighbour.
    auto box_of = [](const ui::Object& o, double dx, double dy) {
        return Box{o.name(), dx + o.left(), dy + o.top(), dx + o.left() + o.width(),
                   dy + o.top() + std::max(1.0, o.height())};
    };
    // Strict comparisons let boxes touch: one ending at 10 and one starting at 10 do not overlap.
    auto overlap = [](const Box& a, const Box& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    auto inside = [](const Box& inner, const Box& outer) {
        return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
               inner.bottom <= outer.bottom;
    };
    std::vector<Box> boxes;
    for (ui::Object* o : dialog.controls())
        if (o->name() != "Jresizer") boxes.push_back(box_of(*o, 0, 0));
    const Box form{"form", 0, 0, dialog.width(), dialog.height()};
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_TRUE(inside(boxes[i], form)) << boxes[i].name;
        for (size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(overlap(boxes[i], boxes[j])) << boxes[i].name << " " << boxes[j].name;
    }
    ui::Object* group = dialog.member("optlocfrom");
    const Box group_box = box_of(*group, 0, 0);
    const auto buttons = dialog.optlocfrom()->buttons();
    // A button's left and top count from the group's corner, so the group's position is added
    // before comparing it with group_box in form coordinates.
    const Box first = box_of(*buttons[0], group->left(), group->top());
    const Box second = box_of(*buttons[1], group->left(), group->top());
    EXPECT_TRUE(inside(first, group_box));
    EXPECT_TRUE(inside(second, group_box));
    EXPECT_FALSE(overlap(first, second));
    dialog.release();
}

}  // namespace
