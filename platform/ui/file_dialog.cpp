// File dialogs on Qt's own (not the desktop's) file dialog, so the prompt and
// the button caption show and tests can drive it.
#include "platform/ui/file_dialog.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

#include "platform/runtime/event_loop_scope.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/qt_glue.h"

namespace ui {

namespace {

// "dbf;txt" gives "*.dbf *.DBF *.txt *.TXT" (and upper and lower case).
QStringList name_filters(const std::string& extensions) {
    // Each extension becomes one pattern, and all patterns go into a single filter entry.
    QStringList patterns;
    for (const QString& e :
         qt_text(extensions).split(QRegularExpression("[;,]"), Qt::SkipEmptyParts)) {
        QString ext = e.trimmed();
        // A leading dot is accepted, so ".txt" and "txt" give the same pattern.
        if (ext.startsWith('.')) ext.remove(0, 1);
        // SkipEmptyParts drops the gap in "dbf;;txt"; this drops items that are blank only after
        // trimming, as in "dbf; ;txt".
        if (ext.isEmpty()) continue;
        QString pattern;
        // Letters become a pair in brackets and other characters stay: "mp3" gives "*.[mM][pP]3",
        // which matches any mix of case.
        for (QChar c : ext)
            pattern +=
                c.isLetter() ? QString("[%1%2]").arg(c.toLower()).arg(c.toUpper()) : QString(c);
        patterns << "*." + pattern;
    }
    QStringList filters;
    // Qt takes the patterns from the parentheses and shows the text before them as the name. This
    // entry comes first, so the dialog starts with it; without extensions only the entry for every
    // file remains.
    if (!patterns.isEmpty()) filters << qt_text(extensions) + " (" + patterns.join(' ') + ")";
    filters << "* (*)";
    return filters;
}

std::string run(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    int result;
    {
        // The scope spans just the dialog's own event loop and ends before the result is read.
        rt::EventLoopScope scope;
        result = dialog.exec();
    }
    // Callers see a cancel as the empty text.
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return "";
    return std_text(dialog.selectedFiles().front());
}

}  // namespace

std::string get_file(const OpenFileRequest& r) {
    DialogRequest request{.kind = DialogKind::OpenFile,
                          .text = r.prompt,
                          .title = r.title,
                          .filter = r.extensions,
                          .button = r.button};
    // The responder is asked before shows_nothing(), so it can supply a path even in a run without
    // windows. Its text is returned as it is, with no check that the file exists.
    if (auto answer = ask_responder(request)) return answer->text;
    if (shows_nothing()) return "";
    QFileDialog dialog;
    dialog.setObjectName("open_file_dialog");
    // Only a file that exists can be chosen here, while put_file takes any name.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(name_filters(r.extensions));
    if (!r.title.empty()) dialog.setWindowTitle(qt_text(r.title));
    if (!r.prompt.empty()) dialog.setLabelText(QFileDialog::FileName, qt_text(r.prompt));
    if (!r.button.empty()) dialog.setLabelText(QFileDialog::Accept, qt_text(r.button));
    return run(dialog);
}

std::string put_file(const SaveFileRequest& r) {
    DialogRequest request{.kind = DialogKind::SaveFile,
                          .text = r.prompt,
                          .title = r.title,
                          .filter = r.extension,
                          .file_name = r.file_name};
    if (auto answer = ask_responder(request)) return answer->text;
    if (shows_nothing()) return "";
    QFileDialog dialog;
    dialog.setObjectName("save_file_dialog");
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Qt would otherwise ask before accepting an existing file, and the caller's own question
    // would be a second one.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilters(name_filters(r.extension));
    // With "txt", a typed "a" comes back as "a.txt", while "a.log" stays. The whole text serves as
    // the suffix, so it should name one extension, not a list.
    if (!r.extension.empty()) dialog.setDefaultSuffix(qt_text(r.extension));
    if (!r.title.empty()) dialog.setWindowTitle(qt_text(r.title));
    if (!r.prompt.empty()) dialog.setLabelText(QFileDialog::FileName, qt_text(r.prompt));
    if (!r.file_name.empty()) dialog.selectFile(qt_text(r.file_name));
    return run(dialog);
}

}  // namespace ui
