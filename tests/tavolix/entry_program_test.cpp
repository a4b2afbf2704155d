// The entry program: the main window with the tool's icon, the procedures it
// registers, the wizard shown modally until "Ende" releases it; and the
// pictures the wizard names.
#include "tavolix/entry_program.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "platform/runtime/procedures.h"
#include "platform/ui/grid.h"
#include "platform/ui/qt_glue.h"
#include "proclib/folders.h"
#include "tavolix/wizard_controls.h"
#include "tests/tavolix/wizard_fixture.h"

namespace {

TEST(EntryProgram, ShowsTheWizardModallyAndReturnsWhenEndeReleasesIt) {
    test_files::TempDir temp;
    tavolix_test::prepare_run_folder(temp.path("work/"));
    const std::string previous = files::current_folder();
    const rt::Settings previous_settings = rt::settings();
    ASSERT_TRUE(files::set_current_folder(temp.path("work/")));
    ui::GTestResponder responder;
    responder.answer_with(ui::neutral_answer);

    // Presses "Ende" once the wizard's modal loop runs.
    bool was_modal = false;
    std::string caption, icon;
    tavolix_test::click_once_modal("Jform1", "Jcommandbutton2", [&](ui::Form& form) {
        was_modal = true;
        caption = form.caption();
        icon = form.text(ui::Prop::Icon);
    });
    tavolix::entry_program();
    EXPECT_TRUE(was_modal);
    EXPECT_EQ(caption, "Datenbank-Reparatur");
    EXPECT_TRUE(ui::main_window().visible());
    const std::string repair_icon = proclib::jStartDir() + "..\\bmps\\Repair.ico";
    EXPECT_EQ(ui::main_window().text(ui::Prop::Icon), repair_icon);
    EXPECT_EQ(icon, repair_icon);
    for (const auto& form : ui::main_window().forms()) EXPECT_NE(form->caption(), caption);

    for (const char* name : {"REDUCE", "ENCRYPT", "DECRYPT"}) {
        rt::Arguments args;
        const auto result = rt::procedures().call(name, args);
        ASSERT_TRUE(result) << name;
        EXPECT_TRUE(result->as_logical()) << name;
    }
    // The libraries' procedures that code calls by name.
    for (const char* name : {"TYPE2STR", "quitapp", "quit_all"})
        EXPECT_TRUE(rt::procedures().has(name)) << name;
    // The grids' member classes are defined.
    auto form = ui::create_form<ui::Form>();
    auto* grid = form->add_object<ui::Grid>("grdAny");
    grid->set(ui::Prop::MemberClass, rt::Value("gCOLUMN"));
    grid->set(ui::Prop::ColumnCount, rt::Value(1));
    ASSERT_EQ(grid->columns().size(), 1u);
    EXPECT_EQ(grid->columns().front()->class_chain().front(), "gcolumn");
    form->release();
    ui::main_window().set_visible(false);
    files::set_current_folder(previous);
    rt::settings() = previous_settings;
}

// Found from the program's folder whatever the current folder is.
TEST(Pictures, EveryPictureTheToolNamesIsA32PixelImage) {
    test_files::TempDir elsewhere;
    const std::string previous = files::current_folder();
    ASSERT_TRUE(files::set_current_folder(elsewhere.path()));
    for (const char* name :
         {"Repair.ico", "Help book 3d.bmp", "Thumbs up.bmp", "Warning.bmp", "Thumbs down.bmp",
          "cust_check.ico", "cust_uncheck.ico", "fopend.bmp", "Kalvio5.ico"}) {
        const QImage image(ui::picture_path(tavolix::picture(name)));
        EXPECT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
    }
    files::set_current_folder(previous);
}

}  // namespace
