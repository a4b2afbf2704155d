// The editor window offscreen: a file round-trips in its own encoding and
// line breaks, the window stays open beside its opener, and closing with
// changes asks to save them.
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QTimer>
#include <string>

#include "tests/support/gtest_responder.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/dialog_support.h"
#include "tests/support/case_printing.h"

namespace {

// The tests write known bytes to a temporary directory, open them with ui::open_editor, change the
// text through the returned handle and compare the file byte for byte after save() or close().
// Text passes through the handle as UTF-8 with plain line feeds, whatever the file uses. Where a
// message box is due, a GTestResponder must be given its answer before the call that brings the
// box up. The last test opens an editor while a modal form is running and checks that it survives
// that form.
struct RoundTrip {
    const char* name;
    const char* bytes;  // nullptr: no file yet
    const char* shown;
    const char* edited;
    const char* saved;
};

void PrintTo(const RoundTrip& c, std::ostream* os) {
    *os << c.name;
}

class EditorRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(EditorRoundTrip, ShowsEditsAndSavesInTheFilesOwnForm) {
    const RoundTrip c = GetParam();
    ui_test::ShowWindows show;
    test_files::TempDir dir;
    const std::string path = dir.path("LogRepair3.txt");
    // Without bytes no file is created, so the editor is opened on a path that does not exist and
    // has to start empty.
    if (c.bytes) test_files::write_bytes(path, c.bytes);
    auto editor = ui::open_editor(path);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->is_open());  // returned while the window is up
    EXPECT_EQ(editor->title(), "LogRepair3.txt");
    EXPECT_EQ(editor->text(), c.shown);
    EXPECT_FALSE(editor->modified());
    editor->set_text(c.edited);
    EXPECT_TRUE(editor->modified());
    ASSERT_TRUE(editor->save());
    EXPECT_FALSE(editor->modified());
    EXPECT_EQ(test_files::read_bytes(path), c.saved);
    EXPECT_TRUE(editor->close());
    EXPECT_FALSE(editor->is_open());
    ui::process_events();  // the window is deleted; the handle stays usable
    EXPECT_EQ(editor->text(), "");
}

// In the first row \xf6 and \xdf are single-byte ö and ß, which do not form valid UTF-8; saving
// must write ß as one byte again and each line feed as \r\n. That literal is split because a
// following "e" is a hex digit and would be read as part of the escape. The second row adds ł,
// which UTF-8 can hold as \xc5\x82.
INSTANTIATE_TEST_SUITE_P(Files, EditorRoundTrip,
                         ::testing::Values(RoundTrip{"CodePageWithCrLf",
                                                     "Zeile 1\r\nGr\xf6\xdf"
                                                     "e\r\n",
                                                     "Zeile 1\nGröße\n", "Zeile 1\nMaß\n",
                                                     "Zeile 1\r\nMa\xdf\r\n"},
                                           RoundTrip{"Utf8WithLf", "a\n\xc3\x84\n", "a\nÄ\n",
                                                     "a\nÖ\nł", "a\n\xc3\x96\n\xc5\x82"},
                                           RoundTrip{"NewFile", nullptr, "", "neu\n", "neu\n"}),
                         test_cases::by_name);

struct CloseCase {
    const char* name;
    int answer;
    bool closed;
    const char* file_after;
};

void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << c.name;
}

class EditorClose : public ::testing::TestWithParam<CloseCase> {};

TEST_P(EditorClose, AsksToSaveChanges) {
    const CloseCase c = GetParam();
    ui_test::ShowWindows show;
    test_files::TempDir dir;
    const std::string path = dir.path("notiz.txt");
    test_files::write_bytes(path, "alt\n");
    auto editor = ui::open_editor(path);
    ASSERT_NE(editor, nullptr);
    editor->set_text("neu\n");
    ui::GTestResponder r;
    // The answer is lined up first because close() asks while it runs and returns only after the
    // reply.
    r.expect_box("Änderungen in notiz.txt speichern?", 3 + 32, "notiz.txt").answer(c.answer);
    EXPECT_EQ(editor->close(), c.closed);
    EXPECT_EQ(editor->is_open(), !c.closed);
    // Yes writes the new text before closing, No closes and leaves the old bytes, and Cancel
    // leaves both the file and the window as they were.
    EXPECT_EQ(test_files::read_bytes(path), c.file_after);
    // Only the Cancel row still has a window here. Saving clears the modified state, so the second
    // close() needs no further answer.
    if (editor->is_open()) {
        editor->set_text("alt\n");
        editor->save();
        EXPECT_TRUE(editor->close());  // nothing left to ask about
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, EditorClose,
                         ::testing::Values(CloseCase{"Yes", 6, true, "neu\n"},
                                           CloseCase{"No", 7, true, "alt\n"},
                                           CloseCase{"Cancel", 2, false, "alt\n"}),
                         test_cases::by_name);

TEST(Editor, CharacterTheFileCannotHoldIsRefusedAndTheFileKept) {
    ui_test::ShowWindows show;
    test_files::TempDir dir;
    const std::string path = dir.path("alt.txt");
    test_files::write_bytes(path,
                            "Gr\xf6\xdf"
                            "e");
    auto editor = ui::open_editor(path, {.title = "Protokoll"});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->title(), "Protokoll");
    editor->set_text("Größe ł");
    ui::GTestResponder r;
    // The place is counted in characters from 1: G, r, ö, ß, e and the space are 1 to 6, so ł is
    // 7. Counted in UTF-8 bytes it would be 9.
    r.expect_box("Das Zeichen an Stelle 7 kann in dieser Datei nicht gespeichert werden.", 48,
                 "Protokoll");
    EXPECT_FALSE(editor->save());
    EXPECT_EQ(test_files::read_bytes(path),
              "Gr\xf6\xdf"
              "e");
    // The refused save leaves the text modified, so closing still asks, and 7 (No) drops the
    // change. The question names the file even though the window has a title of its own.
    r.expect_box("Änderungen in alt.txt speichern?").answer(7);
    EXPECT_TRUE(editor->close());
}

TEST(Editor, ReadOnlyWindowNeitherSavesNorAsks) {
    ui_test::ShowWindows show;
    test_files::TempDir dir;
    const std::string path = dir.path("nur.txt");
    test_files::write_bytes(path, "fest");
    auto editor = ui::open_editor(path, {.read_only = true});
    ASSERT_NE(editor, nullptr);
    // The text field is looked up by its object name, so renaming it in the editor window breaks
    // this test.
    auto* edit = editor->widget()->findChild<QPlainTextEdit*>("editor_text");
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(editor->save());
    ui::GTestResponder r;  // no box expected
    EXPECT_TRUE(editor->close());
    EXPECT_EQ(test_files::read_bytes(path), "fest");
}

TEST(Editor, OpenedFromAModalWindowIsUsableBesideItAndOutlivesIt) {
    ui_test::ShowWindows show;
    test_files::TempDir dir;
    test_files::write_bytes(dir.path("log.txt"), "eins\n");
    // The handle is declared outside the block so that it is still there after the form has gone.
    std::shared_ptr<ui::EditorWindow> editor;
    bool beside_modal = false;
    {
        auto wizard = ui::create_form<ui::Form>();
        // The timer is set before show(1), because that call runs the modal loop and comes back
        // only once the form is released. The lambda therefore runs inside the loop, and its
        // release() is what lets the test go on.
        QTimer::singleShot(20, [&] {
            editor = ui::open_editor(dir.path("log.txt"));
            // A window inside the modal one's family is not blocked by it.
            beside_modal = editor && editor->widget()->parentWidget() == wizard->widget() &&
                           editor->widget()->isWindow();
            wizard->release();
        });
        wizard->show(1);
    }
    EXPECT_TRUE(beside_modal);
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->is_open());
    // Qt deletes child widgets together with their parent, so the editor must have been detached
    // from the form before the form was destroyed.
    EXPECT_EQ(editor->widget()->parentWidget(), nullptr);
    EXPECT_EQ(editor->text(), "eins\n");
    EXPECT_TRUE(editor->close());
}

}  // namespace
