// The repair wizard on the offscreen platform, used as a person uses it: a
// work folder as the current folder, copies of the test tables in it, the
// wizard shown, its buttons pressed through their widgets and every box,
// dialog and window recorded by the test responder.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/settings.h"
#include "platform/table/session.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "platform/ui/main_window.h"
#include "tavolix/wizard_form.h"
#include "tests/support/fixture_files.h"
#include "tests/support/gtest_responder.h"

namespace tavolix_test {

// Once the modal loop of the form named form_name runs, shows the form to
// seen and clicks its button; until then it looks again at the next turn of
// the event loop.
inline void click_once_modal(const std::string& form_name, const std::string& button,
                             const std::function<void(ui::Form&)>& seen) {
    QTimer::singleShot(0, [=] {
        for (const auto& form : ui::main_window().forms())
            if (form->is_modal_running() && form->name() == form_name) {
                seen(*form);
                if (auto* b = qobject_cast<QAbstractButton*>(form->member(button)->widget()))
                    b->click();
                return;
            }
        click_once_modal(form_name, button, seen);
    });
}

// The folder the tool runs in; the template memo file and the pictures come
// from beside the program's folder.
inline void prepare_run_folder(const std::string& run) {
    files::create_folder(run);
}

class WizardTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_folder_ = files::current_folder();
        previous_settings_ = rt::settings();
        work_ = temp_.path("work/");
        prepare_run_folder(work_);
        ASSERT_TRUE(files::set_current_folder(work_));
        responder_.answer_with(ui::neutral_answer);
        ui::main_window().add_property("lIsService", false);
        ui::main_window().set_property("lIsService", false);
        wizard_ = ui::create_form<tavolix::Jform1>();
        ASSERT_TRUE(wizard_);
        wizard_->show(0);
    }
    void TearDown() override {
        if (wizard_ && !wizard_->released()) press("Jcommandbutton2");
        table::Session::current().close_all_tables();
        files::set_current_folder(previous_folder_);
        rt::settings() = previous_settings_;  // the wizard's environment
    }

    // Copies a test table with its companions into the work folder.
    std::string copy_table(const std::string& dbf) {
        const std::string stem = files::stem(dbf);
        for (const char* ext : {".dbf", ".fpt", ".cdx"})
            if (files::exists(test_files::fixture(stem + ext)))
                files::copy(test_files::fixture(stem + ext), work_ + stem + ext);
        return work_ + dbf;
    }
    // Picks the table with the picture button's file dialog.
    void choose(const std::string& path) {
        responder_.expect_open_file("DBF", "Tabelle", "Reparieren").answer(path);
        press("coDiffInDatei");
    }

    ui::Object& control(const char* name) {
        ui::Object* object = wizard_->member(name);
        EXPECT_TRUE(object) << name;
        return *object;
    }
    // Presses a button as the mouse does: the focus moves to it, then it is
    // clicked; a disabled one takes neither.
    void press(const char* name) {
        auto* button = qobject_cast<QAbstractButton*>(control(name).widget());
        ASSERT_TRUE(button) << name;
        if (control(name).enabled()) control(name).set_focus();
        button->click();
    }

    int status(const char* property) const {
        return int(wizard_->get_property(property).as_number());
    }
    std::vector<int> statuses() const {
        return {status("nresult5"), status("nresult1"), status("nresult2"), status("nresult3"),
                status("nresult4")};
    }
    std::string text(const char* property) const {
        return wizard_->get_property(property).as_text();
    }
    // The text a status display shows.
    std::string shown(const char* display) {
        auto* combo = qobject_cast<QComboBox*>(control(display).widget());
        return combo ? combo->currentText().toStdString() : "<no combo box>";
    }
    bool warning_shown() {
        return control("LbDel1").visible() && control("LbDel2").visible() &&
               control("LbDel3").visible() && control("CoDel1").visible();
    }

    std::vector<std::string> boxes() const { return responder_.texts(ui::DialogKind::Box); }
    // The last box shown, with its type, title and time-out.
    ui::DialogRequest last_box() const {
        const auto all = responder_.seen(ui::DialogKind::Box);
        return all.empty() ? ui::DialogRequest{} : all.back();
    }

    test_files::TempDir temp_;
    std::string work_;
    ui::GTestResponder responder_;
    std::shared_ptr<tavolix::Jform1> wizard_;

private:
    std::string previous_folder_;
    rt::Settings previous_settings_;
};

}  // namespace tavolix_test
