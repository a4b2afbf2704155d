// The form's add-on menus and context menu: menu programs from the procedure
// registry, the main window's menu bar, and a shortcut popup answered by the
// test responder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "class/basedat/jform.h"
#include "platform/runtime/procedures.h"
#include "platform/ui/ui.h"
#include "proclib/host_objects.h"
#include "tests/class/basedat/plain_form.h"
#include "tests/support/gtest_responder.h"

namespace {

// A form with nothing of its own beyond the name, so that the menus come from the properties the
// tests set.
class MenuForm : public test_forms::PlainForm {
public:
    MenuForm() : PlainForm("frmMenu") {}
};

class FormMenus : public ::testing::Test {
protected:
    // The menu bar belongs to the main window and is shared between tests. Each test starts with
    // one pad and the automatic mode off, so that added pads, a replaced bar and a changed mode
    // can all be told apart.
    void SetUp() override {
        bar().clear();
        bar().set_automatic(false);
        bar().add_pad("\\<Datei");
        for (const char* name : {"mnuKunden", "mnuExtras"}) {
            // Registers a menu program that notes its run and adds one pad. The pad is named after
            // the program without its first three letters, so "mnuKunden" gives "Kunden". The
            // captured name points to a string literal and stays valid after the loop.
            rt::procedures().add(std::string(name) + ".mpr", [this, name](rt::Arguments& a) {
                ran.push_back(name);
                EXPECT_EQ(a.count(), 0u);
                bar().add_pad(std::string(name).substr(3)).add_bar("\\<Suchen");
                return rt::Value(true);
            });
        }
        form = ui::create_form<MenuForm>();
        ASSERT_TRUE(form);
    }
    // The programs hold this fixture or locals of a test, so they have to leave the registry
    // before those are gone. The form is checked first because a failed SetUp may have left it
    // empty.
    void TearDown() override {
        if (form) form->release();
        for (const char* name : {"mnuKunden.mpr", "mnuExtras.mpr", "kontext.mpr"})
            rt::procedures().remove(name);
        proclib::host::remove_all();
        bar().clear();
        bar().set_automatic(false);
    }
    static ui::MenuBar& bar() { return ui::main_window().menu_bar(); }
    // The prompts of the bar from left to right, which shows the order in which the pads were
    // added.
    static std::vector<std::string> pads() {
        std::vector<std::string> out;
        for (const auto& p : bar().pads()) out.push_back(p.prompt);
        return out;
    }

    std::vector<std::string> ran;
    std::shared_ptr<MenuForm> form;
};

TEST_F(FormMenus, AddOnMenusRunInOrderAddedToTheBarOrReplacingIt) {
    // The spaces around the names must be dropped, or the programs would not be found.
    form->set_property("caddmenu", rt::Value(" mnuKunden , mnuExtras"));
    // The form runs its add-on menus on a right click, without being told to by a call to
    // ShowMenu.
    form->right_click();
    EXPECT_EQ(ran, (std::vector<std::string>{"mnuKunden", "mnuExtras"}));
    EXPECT_EQ(pads(), (std::vector<std::string>{"\\<Datei", "Kunden", "Extras"}));
    EXPECT_TRUE(bar().automatic());
    ran.clear();
    form->set_property("LmenuReplace", rt::Value(true));
    // With replacement on, the three pads from before are gone and the two new ones stand alone.
    // The list is turned round to show that its order decides, not the order of registration.
    form->ShowMenu("mnuExtras,mnuKunden");
    EXPECT_EQ(ran, (std::vector<std::string>{"mnuExtras", "mnuKunden"}));
    EXPECT_EQ(pads(), (std::vector<std::string>{"Extras", "Kunden"}));
}

TEST_F(FormMenus, WithoutAListTheConfigurationsMenusOrNothing) {
    // Neither the form nor a configuration names a menu here, so the call leaves the bar as it is.
    form->ShowMenu();
    EXPECT_FALSE(bar().automatic());  // nothing changed, not even the mode
    EXPECT_EQ(pads(), std::vector<std::string>{"\\<Datei"});
    auto config = std::make_shared<proclib::HostObject>("oappcnf");
    config->add_property("caddmenu", rt::Value("mnuExtras"));
    proclib::host::install(proclib::host::kAppConfig, config);
    form->ShowMenu();
    EXPECT_EQ(ran, std::vector<std::string>{"mnuExtras"});
    bar().set_automatic(false);
    // An empty text counts as a list that was given: the configuration's menu is not run again,
    // yet the bar is switched to automatic.
    form->ShowMenu("");
    EXPECT_TRUE(bar().automatic());
    EXPECT_EQ(ran, std::vector<std::string>{"mnuExtras"});
}

TEST_F(FormMenus, AMissingMenuProgramIsAMissingFile) {
    ui::GTestResponder responder;
    responder.answer_with([](const ui::DialogRequest& r) {
        return r.kind == ui::DialogKind::Box ? ui::DialogAnswer{1} : ui::neutral_answer(r);
    });
    // The missing program comes first, so the run of the second shows that the list is carried on
    // with after the error.
    form->ShowMenu("mnuFehlt, mnuKunden");
    EXPECT_EQ(ran, std::vector<std::string>{"mnuKunden"});  // continued
    rt::Value number = form->get_property("aErrorInfo").as_array()->at(1, 1);
    EXPECT_EQ(number.as_number(), rt::kErrFileNotFound);
    ASSERT_EQ(responder.seen(ui::DialogKind::Box).size(), 1u);
    // The message names the file with the extension that the form added, not the bare name from
    // the list.
    EXPECT_NE(responder.seen(ui::DialogKind::Box)[0].text.find("mnuFehlt.mpr"), std::string::npos)
        << responder.seen(ui::DialogKind::Box)[0].text;
}

TEST_F(FormMenus, ShortcutMenuShowsTheContextProgramsPopup) {
    std::vector<std::string> chosen;
    rt::procedures().add("kontext.mpr", [&](rt::Arguments& a) {
        // A context menu program gets the form as its one argument, unlike the add-on menus, which
        // get none.
        EXPECT_EQ(a.count(), 1u);
        EXPECT_EQ(a[0].as_object().get(), form.get());
        ui::Popup popup("kontext");
        popup.add_bar("\\<Neu", [&] { chosen.push_back("Neu"); });
        popup.add_bar("\\-");
        popup.add_bar("\\<Löschen", [&] { chosen.push_back("Löschen"); });
        popup.show_at_mouse();
        return rt::Value(true);
    });
    ui::GTestResponder responder;
    // The answer counts bars from 1 and includes the separator: 1 is "Neu", 2 is the line and 3 is
    // "Löschen".
    responder.expect_popup("kontext", std::vector<std::string>{"\\<Neu", "\\-", "\\<Löschen"})
        .answer(3);
    form->set_property("ccontextmenu", rt::Value("kontext"));
    form->ShortcutMenu();
    // This name already has its extension, while "kontext" above was found without one.
    form->set_property("ccontextmenu", rt::Value("fehlt.mpr"));
    form->ShortcutMenu();  // no such program: nothing
    EXPECT_EQ(chosen, std::vector<std::string>{"Löschen"});
}

}  // namespace
