// The file dialogs offscreen: prompt, button caption, title and extension
// filter shown; the chosen path or the empty text on cancel.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QRegularExpression>
#include <string>

#include "tests/support/gtest_responder.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/dialog_support.h"

namespace {

// The file names of a folder that the dialog's first filter lets through.
QStringList shown_by_filter(const QFileDialog& dialog, const std::string& folder) {
    auto m = QRegularExpression("\\((.*)\\)").match(dialog.nameFilters().front());
    return QDir(QString::fromStdString(folder))
        .entryList(m.captured(1).split(' '), QDir::Files, QDir::Name);
}

// As the user types a name: selectFile() leaves a focused name box alone.
void type_name(QFileDialog& dialog, const std::string& name) {
    // This is the object name of the line edit inside Qt's own dialog widget, so the search finds
    // nothing in a native system dialog. A failed ASSERT leaves this helper only; the calling
    // lambda carries on.
    auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setText(QString::fromStdString(name));
}

TEST(FileDialog, OpenShowsItsTextsAndGivesTheChosenFile) {
    ui_test::ShowWindows show;
    test_files::TempDir dir;
    // Three spellings of the extension, another extension, and a name that merely contains ".dbf"
    // before its real ending.
    for (const char* name : {"A.DBF", "b.dbf", "c.Dbf", "d.txt", "e.dbf.bak"})
        test_files::write_bytes(dir.path(name), "x");
    QString accept, prompt, title;
    QStringList matched;
    // Set up before get_file(), which does not return until the dialog is closed. The lambda
    // therefore copies the texts out while the dialog is open and closes it itself; without that
    // the test would hang.
    ui_test::with_modal_later<QFileDialog>(20, [&](QFileDialog& d) {
        accept = d.labelText(QFileDialog::Accept);
        prompt = d.labelText(QFileDialog::FileName);
        title = d.windowTitle();
        matched = shown_by_filter(d, dir.path(""));
        type_name(d, dir.path("b.dbf"));
        // QFileDialog redeclares accept() as protected, while QDialog has it public. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog&>(d).accept();
    });
    EXPECT_EQ(ui::get_file({"DBF", "Tabelle", "Reparieren", "Tabelle wählen"}), dir.path("b.dbf"));
    EXPECT_EQ(accept, "Reparieren");
    EXPECT_EQ(prompt, "Tabelle");
    EXPECT_EQ(title, "Tabelle wählen");
    // The pattern has to fit the whole name: "e.dbf.bak" stays out although it contains ".dbf",
    // and the three spellings come through because QDir ignores case by default.
    EXPECT_EQ(matched, (QStringList{"A.DBF", "b.dbf", "c.Dbf"}));
}

TEST(FileDialog, CancelGivesTheEmptyText) {
    ui_test::ShowWindows show;
    ui_test::with_modal_later<QFileDialog>(20, [](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(ui::get_file({"DBF", "", "", ""}), "");
    ui_test::with_modal_later<QFileDialog>(20, [](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(ui::put_file({"Sichern als", "kunden", "txt", ""}), "");
}

TEST(FileDialog, SaveProposesTheNameAndAddsTheExtension) {
    ui_test::ShowWindows show;
    test_files::TempDir dir;
    // The target exists beforehand, so accepting meets a name already in use, and its content can
    // be compared afterwards.
    test_files::write_bytes(dir.path("kunden.txt"), "alt");
    QString prompt;
    ui_test::with_modal_later<QFileDialog>(20, [&](QFileDialog& d) {
        prompt = d.labelText(QFileDialog::FileName);
        static_cast<QDialog&>(d).accept();  // the proposed name, already there: no question here
    });
    // Nothing is typed: the proposed "kunden" comes back as "kunden.txt", the extension taken from
    // the third text.
    EXPECT_EQ(ui::put_file({"Sichern als", dir.path("kunden"), "txt", ""}), dir.path("kunden.txt"));
    EXPECT_EQ(prompt, "Sichern als");
    // put_file() only yields a path. The old content must survive even though the user accepted
    // its name.
    EXPECT_EQ(test_files::read_bytes(dir.path("kunden.txt")), "alt");
}

TEST(FileDialog, ResponderSeesTheArgumentsAndAnswers) {
    ui::GTestResponder r;
    // Expectations come before the calls they answer. The answers are handed back as given, so
    // neither path has to exist on disk.
    r.expect_open_file("DBF", "Tabelle", "Reparieren", "").answer("/daten/x.dbf");
    r.expect_save_file("Sichern als", "log.txt", "txt").answer("/daten/log.txt");
    EXPECT_EQ(ui::get_file({"DBF", "Tabelle", "Reparieren", ""}), "/daten/x.dbf");
    EXPECT_EQ(ui::put_file({"Sichern als", "log.txt", "txt", ""}), "/daten/log.txt");
}

}  // namespace
