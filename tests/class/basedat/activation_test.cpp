// The form's activation pass and its plain variant, as a table of cases over
// one form: each case adjusts the form, makes one call and lists what changes
// in the enabled, read-only, lreadonly, lenabled, visible and cell-selection
// settings of every object; everything else must stay as it was.
#include "class/basedat/activation.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "class/basedat/control_protocol_classes.h"
#include "class/basedat/jcombobox.h"
#include "class/basedat/jform.h"
#include "class/basedat/jlistbox.h"
#include "class/basedat/jtextbox.h"
#include "class/basedat/simple_classes.h"
#include "platform/runtime/error.h"
#include "platform/ui/ui.h"
#include "proclib/host_objects.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/case_printing.h"
#include "tests/support/gtest_responder.h"

namespace {

using rt::Value;

// The form the cases switch (nactivate in brackets, "-" for none):
//   txtName (1), cmdSave (1), opgKind (3) with Option1 and Option2 (1 each),
//   lblTitle (1), chkActive (1), cboState (1), lstItems (1),
//   cntOuter (1) holding txtInner (1), cntInner (1) with chkDeep (1), and
//   pgfPages (-) whose Page1 holds txtPaged (1) and Page2 chkPaged (1),
//   grdList (1, lAllowCellSelection .T.) with one column,
//   cmgActions (1) with Command1 and Command2 (-), and the resizer (-), a
//   composite control holding its two grip labels.
class EditForm : public test_forms::PlainForm {
public:
    // Setting nactivate and lenabled by hand is needed for the plain ui classes used here, the
    // option group and the grid. The page frame gets no nactivate on purpose, so the pass can be
    // seen going through an object that lacks it.
    EditForm() : PlainForm("frmEdit") {
        add_object<basedat::jtextbox>("txtName");
        add_object<basedat::jcommandbutton>("cmdSave");
        auto* group = add_object<ui::OptionGroup>("opgKind");
        group->add_property("nactivate", Value(3));
        group->add_property("lenabled", Value(true));
        // ButtonCount creates Option1 and Option2, so it has to be set before the loop below can
        // give the buttons their nactivate.
        group->set(ui::Prop::ButtonCount, Value(2));
        for (ui::Object* b : group->walked_members()) b->add_property("nactivate", Value(1));
        add_object<basedat::jlabel>("lblTitle");
        add_object<basedat::jcheckbox>("chkActive");
        add_object<basedat::jcombobox>("cboState");
        add_object<basedat::jlistbox>("lstItems");
        auto* outer = add_object<basedat::jcontainer>("cntOuter");
        outer->add_object<basedat::jtextbox>("txtInner");
        outer->add_object<basedat::jcontainer>("cntInner")
            ->add_object<basedat::jcheckbox>("chkDeep");
        auto* pages = outer->add_object<ui::PageFrame>("pgfPages");
        // The pages come into being with PageCount; member("Page1") and member("Page2") below are
        // dereferenced unchecked and rely on it.
        pages->set(ui::Prop::PageCount, Value(2));
        pages->member("Page1")->add_object<basedat::jtextbox>("txtPaged");
        pages->member("Page2")->add_object<basedat::jcheckbox>("chkPaged");
        auto* grid = add_object<ui::Grid>("grdList");
        grid->add_property("nactivate", Value(1));
        // Holds whether an enabled grid may select cells. Enabling brings AllowCellSelection back
        // to this value and not simply to true, which is why one case sets it to false and expects
        // the selection to go off under status 1.
        grid->add_property("lAllowCellSelection", Value(true));
        grid->set(ui::Prop::ColumnCount, Value(1));
        add_object<basedat::jcommandgroup>("cmgActions");
    }
    // Counts on_refresh calls, so a test can tell an unlock, which refreshes the form, from a
    // lock, which does not.
    int refreshes = 0;

protected:
    void on_refresh() override {
        ++refreshes;
        PlainForm::on_refresh();
    }
};

// "path.Property" -> value, for every object below and including the form.
using States = std::map<std::string, bool>;

// Only these settings are compared, so a change to any other property goes unnoticed by the cases.
// The lock shows up under different names by kind: a text box turns ReadOnly, the combo box
// lreadonly, a button Enabled and the option group lenabled.
constexpr const char* kWatched[] = {"Enabled",  "ReadOnly", "lreadonly",
                                    "lenabled", "Visible",  "AllowCellSelection"};

// Walks the object tree depth first and builds each key from the names on the way down, for
// example "cntOuter.txtInner.ReadOnly". The form starts with an empty path, so its own settings
// begin with a dot, as in ".Visible", while its direct children get no leading dot.
void collect(const ui::Object& o, const std::string& path, States& out) {
    for (const char* p : kWatched) {
        if (!o.has_property(p)) continue;
        Value v = o.get_property(p);
        // A setting whose value is not logical is left out of the map, so a case cannot name it;
        // changed() would report it as no such setting.
        if (v.kind() == rt::Kind::Logical) out[path + "." + p] = v.as_logical();
    }
    for (const auto& m : o.objects())
        collect(*m, (path.empty() ? "" : path + ".") + m->name(), out);
}

States states(const ui::Form& form) {
    States out;
    collect(form, "", out);
    return out;
}

// A change is "path.Property=0" or "=1"; the form's own path is empty.
States changed(States s, const std::vector<std::string>& changes) {
    // Works on its own copy of the map, so the caller's snapshot stays as it was. Entries are
    // applied in order, and a later one for the same key wins.
    for (const std::string& c : changes) {
        auto eq = c.find('=');
        std::string key = c.substr(0, eq);
        // Without this check a misspelt path would be inserted by the assignment below and show up
        // merely as a difference between two large maps; here the message names the wrong key.
        EXPECT_TRUE(s.count(key)) << "no such setting: " << key;
        s[key] = c.substr(eq + 1) == "1";
    }
    return s;
}

using Changes = std::vector<std::string>;

// What setallstatus(form, 0) changes on the form as built.
const Changes kLocked = {
    "txtName.ReadOnly=1",
    "cmdSave.Enabled=0",
    "opgKind.lenabled=0",
    "opgKind.Option1.Enabled=0",
    "opgKind.Option2.Enabled=0",
    "chkActive.Enabled=0",
    "cboState.lreadonly=1",
    "lstItems.ReadOnly=1",
    "cntOuter.txtInner.ReadOnly=1",
    "cntOuter.cntInner.chkDeep.Enabled=0",
    "cntOuter.pgfPages.Page1.txtPaged.ReadOnly=1",
    "cntOuter.pgfPages.Page2.chkPaged.Enabled=0",
    "grdList.AllowCellSelection=0",
    "cmgActions.Command1.Enabled=0",
    "cmgActions.Command2.Enabled=0",
    "Jresizer.Enabled=0",
};

// Turns the list of a lock into that of the unlock undoing it: "txtName.ReadOnly=1" becomes
// "txtName.ReadOnly=0". It flips the last character, so an entry must not be empty and must end in
// a single 0 or 1.
Changes inverted(const Changes& changes) {
    Changes out;
    for (std::string c : changes) {
        c.back() = c.back() == '1' ? '0' : '1';
        out.push_back(c);
    }
    return out;
}

// The changes without those of the settings named (or below a path ending in ".").
Changes without(const Changes& changes, const std::vector<std::string>& dropped) {
    Changes out;
    for (const std::string& c : changes) {
        bool drop = false;
        // rfind with position 0 is a prefix test. "cntOuter.cntInner." drops the chkDeep entry but
        // keeps "cntOuter.txtInner.ReadOnly=1"; the closing dot keeps a sibling whose name merely
        // starts alike from being dropped too.
        for (const std::string& d : dropped) drop = drop || c.rfind(d, 0) == 0;
        if (!drop) out.push_back(c);
    }
    return out;
}

Changes plus(Changes changes, const Changes& more) {
    changes.insert(changes.end(), more.begin(), more.end());
    return changes;
}

using Step = std::function<void(EditForm&)>;

// Path and value are captured by copy, because the step sits in the static case table and runs
// long after this function has returned. The path must exist on the form, as the result of find is
// used unchecked.
Step nactivate(const std::string& path, Value v) {
    return [path, v](EditForm& f) { f.find(path)->set_property("nactivate", v); };
}
Step hidden(const std::string& path) {
    return [path](EditForm& f) { f.find(path)->set_visible(false); };
}
Step status(Value tnenabled) {
    return [tnenabled](EditForm& f) { f.setallstatus(&f, tnenabled); };
}
// True locks the form. False unlocks it, but only while the form's ledit is true; otherwise it
// locks as well, which the case LockedOutsideEditMode pins down.
Step activate(bool tldeaktivate) {
    return [tldeaktivate](EditForm& f) { f.set_activate(tldeaktivate); };
}
Step control_enabled(int tnenabled) {
    return [tnenabled](EditForm& f) { f.setcontrolenabled(&f, Value(tnenabled)); };
}

// One row of the table. The setup steps run first, then the settings are recorded, then the call
// is made, so changes lists what the call alone does. A setup that already locked the form
// therefore leaves out of the list whatever the call finds locked and keeps so.
struct PassCase {
    const char* name;
    std::vector<Step> setup;
    Step call;
    Changes changes;
    std::optional<std::string> box = std::nullopt;  // the plain box the pass shows
    bool service = false;
};

// gtest finds this by overload and prints the case's name in failure messages instead of the raw
// bytes of the struct.
void PrintTo(const PassCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds for a form that was locked beforehand. It is built from kLocked at start-up, and so must
// stay below it: objects in one source file are initialised in the order of their definition. The
// same goes for kCases, which copies both lists.
const Changes kUnlocked = inverted(kLocked);

// The numbers are sums of bits: 17 is 16 + 1, 33 is 32 + 1 and 257 is 256 + 1. Most rows are
// written as kLocked or kUnlocked minus what the case spares. In
// LevelDisableLocksItsObjectsAndEnablesTheRest the setup gives txtName 257 and locks everything;
// 261 then unlocks the rest while txtName stays read-only, hence kUnlocked without "txtName.".
const PassCase kCases[] = {
    {"DisableLocksEveryKindButLabels", {}, status(Value(0)), kLocked},
    {"EmptyArgumentCountsAsZero", {}, status(Value("")), kLocked},
    {"LockNeverHides", {nactivate("chkActive", Value(17))}, activate(true), kLocked},
    {"LockedOutsideEditMode",
     {[](EditForm& f) { f.set_property("ledit", Value(false)); }},
     activate(false),
     kLocked},
    {"UnlockEnablesAgainAndShowsWhatHidesWhenDisabled",
     {nactivate("chkActive", Value(17)), hidden("chkActive"), activate(true)},
     activate(false),
     plus(kUnlocked, {"chkActive.Visible=1"})},
    {"NactivateZeroKeepsItsSubtree",
     {nactivate("cntOuter", Value(0))},
     status(Value(0)),
     without(kLocked, {"cntOuter."})},
    {"ContainerOnlyOnTheFormIsSwitchedItself",
     {nactivate("cntOuter", Value(4))},
     status(Value(0)),
     plus(without(kLocked, {"cntOuter."}), {"cntOuter.Enabled=0"})},
    {"ContainerOnlyInsideAPassingContainerIsSkipped",
     {nactivate("cntOuter", Value(3)), nactivate("cntOuter.cntInner", Value(4))},
     status(Value(0)),
     without(kLocked, {"cntOuter.cntInner."})},
    {"AlwaysEnabledOnTheFormStaysEnabled",
     {nactivate("txtName", Value(33))},
     status(Value(0)),
     without(kLocked, {"txtName."})},
    // txtInner takes the passed value 1 and loses its 32; the page frame's
    // pages start afresh, so txtPaged keeps its own 33.
    {"PassedValueReplacesOwnAndStopsAtThePageFrame",
     {nactivate("cntOuter", Value(3)), nactivate("cntOuter.txtInner", Value(33)),
      nactivate("cntOuter.pgfPages.Page1.txtPaged", Value(33))},
     status(Value(0)),
     without(kLocked, {"cntOuter.pgfPages.Page1.txtPaged."})},
    // Only level 256 is enabled; the containers outside it are still searched
    // and switched by their own rule, a container-only one below the form not.
    {"LevelEnablesItsObjectsAndSearchesContainers",
     {nactivate("txtName", Value(257)), nactivate("cboState", Value(257)),
      nactivate("cntOuter.cntInner", Value(4)), status(Value(0))},
     status(Value(257)),
     {"txtName.ReadOnly=0", "cboState.lreadonly=0", "opgKind.lenabled=1",
      "grdList.AllowCellSelection=1"}},
    {"LevelDisableLocksItsObjectsAndEnablesTheRest",
     {nactivate("txtName", Value(257)), status(Value(0))},
     status(Value(261)),
     without(kUnlocked, {"txtName."})},
    {"HidingTheFormVisitsNothingInIt", {}, status(Value(24)), {".Visible=0"}},
    {"EnabledGridKeepsCellSelectionOff",
     {[](EditForm& f) { f.find("grdList")->set_property("lAllowCellSelection", Value(false)); }},
     status(Value(1)),
     {"grdList.AllowCellSelection=0"}},
    {"NonNumericNactivateShowsTheBoxAndThePassGoesOn",
     {nactivate("cntOuter.cntInner", Value("x"))},
     status(Value(0)),
     without(kLocked, {"cntOuter.cntInner."}),
     "naktivate in cntInner nicht numerisch!"},
    {"NonNumericNactivateShowsTheBoxInServiceModeToo",
     {nactivate("lblTitle", Value(".T."))},
     status(Value(0)),
     kLocked,
     "naktivate in lblTitle nicht numerisch!",
     true},
    // Shows what it visits, also cntInner with bit 1 clear, whose contents it
    // skips; groups and page frames are switched themselves, not their parts.
    {"PlainEnableShowsAndEnablesWhatItVisits",
     {status(Value(0)), nactivate("cntOuter.cntInner", Value(0)), hidden("cntOuter.cntInner"),
      hidden("lblTitle")},
     control_enabled(5),
     {"txtName.ReadOnly=0", "cmdSave.Enabled=1", "lblTitle.Visible=1", "chkActive.Enabled=1",
      "cboState.lreadonly=0", "lstItems.ReadOnly=0", "cntOuter.txtInner.ReadOnly=0",
      "cntOuter.cntInner.Visible=1", "grdList.AllowCellSelection=1", "Jresizer.Enabled=1",
      // the grip labels, hidden on a form that is not resized, are visited too
      "Jresizer.lblHighLight.Visible=1", "Jresizer.lblShading.Visible=1"}},
    {"PlainDisableSwitchesPagesNotTheirControls",
     {},
     control_enabled(0),
     {".Enabled=0", "txtName.ReadOnly=1", "cmdSave.Enabled=0", "opgKind.Enabled=0",
      "lblTitle.Enabled=0", "chkActive.Enabled=0", "cboState.lreadonly=1", "lstItems.ReadOnly=1",
      "cntOuter.Enabled=0", "cntOuter.txtInner.ReadOnly=1", "cntOuter.cntInner.Enabled=0",
      "cntOuter.cntInner.chkDeep.Enabled=0", "cntOuter.pgfPages.Page1.Enabled=0",
      "cntOuter.pgfPages.Page2.Enabled=0", "grdList.AllowCellSelection=0", "cmgActions.Enabled=0",
      "Jresizer.Enabled=0", "Jresizer.lblHighLight.Enabled=0", "Jresizer.lblShading.Enabled=0"}},
    {"PlainWithoutDescentSwitchesOnlyTheForm", {}, control_enabled(2), {".Enabled=0"}},
};

class ActivationPass : public testing::TestWithParam<PassCase> {};

TEST_P(ActivationPass, ChangesExactlyTheListedSettings) {
    const PassCase& c = GetParam();
    ui::MainWindow& screen = ui::main_window();
    screen.add_property("lIsService", Value(false));
    // The main window is shared by the whole test program, so the value is set explicitly for the
    // case at hand and put back to false at the end.
    screen.set_property("lIsService", Value(c.service));
    ui::GTestResponder responder;
    auto form = ui::create_form<EditForm>();
    ASSERT_TRUE(form);
    form->show(0);
    for (const Step& s : c.setup) s(*form);
    // Taken after show and the setup steps, so that neither of them counts as a change made by the
    // call.
    const States before = states(*form);
    if (c.box) responder.expect_box(*c.box, 0).answer(1);
    c.call(*form);
    // Compares the two maps in full: an unlisted change fails the case, and so does a setting that
    // appears or disappears during the call.
    EXPECT_EQ(states(*form), changed(before, c.changes));
    EXPECT_TRUE(responder.verify());
    form->release();
    screen.set_property("lIsService", Value(false));
}

INSTANTIATE_TEST_SUITE_P(Cases, ActivationPass, testing::ValuesIn(kCases), test_cases::by_name);

TEST(ActivationPass, UnlockRefreshesTheFormLockDoesNot) {
    auto form = ui::create_form<EditForm>();
    ASSERT_TRUE(form);
    // Building the form may already have refreshed it, so counting starts here.
    form->refreshes = 0;
    form->set_activate(true);
    EXPECT_EQ(form->refreshes, 0);
    form->set_activate(false);
    EXPECT_EQ(form->refreshes, 1);
    form->set_property("ledit", Value(false));
    // With ledit false the same call locks instead of unlocking, so the count stays at 1.
    form->set_activate(false);
    EXPECT_EQ(form->refreshes, 1);
    form->release();
}

TEST(ActivationPass, NoObjectAndObjectsWithoutBaseClassArePassedOver) {
    auto form = ui::create_form<EditForm>();
    ASSERT_TRUE(form);
    const States before = states(*form);
    proclib::HostObject outside("oOutside");
    // The outside object gets an nactivate of 1, which would let a control be switched. That it is
    // passed over thus comes from its missing base class and not from a missing nactivate.
    outside.add_property("nactivate", Value(1));
    form->setallstatus(nullptr, Value(0));
    form->setallstatus(&outside, Value(0));
    form->setcontrolenabled(nullptr, Value(0));
    form->setcontrolenabled(&outside, Value(0));
    EXPECT_EQ(states(*form), before);
    form->release();
}

TEST(ActivationPass, ArgumentThatIsNoNumberRaisesTheArgumentError) {
    auto form = ui::create_form<EditForm>();
    ASSERT_TRUE(form);
    // Stays 0 if nothing is thrown, so the check at the end also fails when the argument is
    // accepted.
    int error = 0;
    {
        rt::TryScope scope;
        try {
            // Text that is not a number is refused, unlike the empty text, which the case
            // EmptyArgumentCountsAsZero treats as 0.
            basedat::setallstatus(form.get(), Value("x"));
        } catch (const rt::RuntimeError& e) {
            error = e.number();
        }
    }
    EXPECT_EQ(error, rt::kErrInvalidArgument);
    form->release();
}

}  // namespace
