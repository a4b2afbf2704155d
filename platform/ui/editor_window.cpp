// The editor window on a QPlainTextEdit, reading and writing through the
// files layer.
#include "platform/ui/editor_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "platform/files/files.h"
#include "platform/runtime/codepage.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/message_box.h"
#include "platform/ui/qt_glue.h"

namespace ui {

namespace {

// The window's frame: asks its editor before it closes.
class EditorFrame : public QWidget {
public:
    // Returns false to keep the window open; when empty, the window closes without asking.
    std::function<bool()> may_close;

protected:
    void closeEvent(QCloseEvent* event) override {
        bool ok = true;
        // The question can run code that raises, so it goes through dispatch() like other event
        // code. If a cancel ends it there, ok keeps its starting value.
        dispatch([&] { ok = !may_close || may_close(); });
        if (ok) {
            event->accept();
        } else {
            event->ignore();
        }
    }
};

// Expects text with bare LF breaks, as the editor gives it: "a\nb" becomes "a\r\nb". A CR LF
// already in the text would get a second CR.
std::string with_breaks(std::string text, bool crlf) {
    if (!crlf) return text;
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// Drops a CR only when an LF follows: "a\r\nb\rc" becomes "a\nb\rc". A CR as the last byte stays.
std::string without_crs(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
        out += bytes[i];
    }
    return out;
}

}  // namespace

std::string EditorWindow::text() const {
    // edit_ turns null when Qt deletes the widget, so a closed window gives the empty text.
    return edit_ && is_open() ? std_text(edit_->toPlainText()) : "";
}

void EditorWindow::set_text(const std::string& text) {
    if (!is_open()) return;
    edit_->setPlainText(qt_text(text));
    // setPlainText() leaves the document unmodified, so the flag must be set after it.
    edit_->document()->setModified(true);
}

bool EditorWindow::modified() const {
    return is_open() && edit_->document()->isModified();
}

bool EditorWindow::save() {
    if (!is_open() || read_only_) return false;
    std::string text = with_breaks(std_text(edit_->toPlainText()), crlf_);
    std::string bytes = text;
    if (!utf8_) {
        // Either the whole text can be encoded or nothing is written: on failure the file keeps
        // its content and the document stays modified.
        rt::Encoded e = rt::CodePage::application().encode(text);
        if (!e.bytes) {
            message_box("Das Zeichen an Stelle " + std::to_string(e.failed_position) +
                            " kann in dieser Datei nicht gespeichert werden.",
                        48, title());
            return false;
        }
        bytes = *e.bytes;
    }
    if (!files::write_all(path_, bytes)) {
        message_box("Die Datei " + path_ + " kann nicht geschrieben werden.", 48, title());
        return false;
    }
    // Cleared only after the write succeeded, so a failed save still leads to the question on
    // closing.
    edit_->document()->setModified(false);
    return true;
}

// Returns whether the window may close. Answer 6 closes only if the save succeeds, 7 drops the
// changes, and any other answer keeps the window open. Needs a live edit_.
bool EditorWindow::ask_on_close() {
    if (read_only_ || !edit_->document()->isModified()) return true;
    switch (
        message_box("Änderungen in " + files::file_name(path_) + " speichern?", 3 + 32, title())) {
        case 6:
            return save();
        case 7:
            return true;
        default:
            return false;
    }
}

std::shared_ptr<EditorWindow> open_editor(const std::string& path, const EditorOptions& options) {
    std::string title = options.title.empty() ? files::file_name(path) : options.title;
    DialogRequest request{.kind = DialogKind::Editor, .text = path, .title = title};
    // Comes before the file is touched: a responder that takes the request, or a run that shows
    // nothing, ends the call without reading.
    if (ask_responder(request) || shows_nothing()) return nullptr;
    std::string bytes;
    // A missing file leaves bytes empty, so crlf_ becomes false and the first save writes LF
    // breaks.
    if (files::exists(path)) {
        auto read = files::read_all(path);
        if (!read) return nullptr;
        bytes = std::move(*read);
    }
    std::shared_ptr<EditorWindow> editor(new EditorWindow);
    editor->path_ = path;
    editor->read_only_ = options.read_only;
    // Both flags are taken from the raw bytes, before the CRs are dropped and the text decoded,
    // because save() needs them to restore the file's form.
    editor->utf8_ = rt::is_valid_utf8(bytes);
    // One CR LF is enough: "a\r\nb\nc" is saved with CR LF at both breaks.
    editor->crlf_ = bytes.find("\r\n") != std::string::npos;
    std::string text = without_crs(bytes);
    if (!editor->utf8_) text = rt::CodePage::application().decode(text);

    auto* frame = new EditorFrame;
    frame->setObjectName("editor_window");
    // Qt replaces [*] with a modified mark while the window's modified flag is set, which follows
    // the document through the connection below.
    frame->setWindowTitle(qt_text(title) + "[*]");
    auto* edit = new QPlainTextEdit(frame);
    edit->setObjectName("editor_text");
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit->setPlainText(qt_text(text));
    edit->setReadOnly(options.read_only);
    auto* save = new QPushButton("Speichern", frame);
    save->setEnabled(!options.read_only);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(edit);
    layout->addLayout(buttons);
    frame->resize(720, 520);
    editor->edit_ = edit;

    // The frame's callbacks hold a plain pointer and do not keep the editor alive, so it must
    // exist whenever one of them runs.
    EditorWindow* raw = editor.get();
    frame->may_close = [raw] { return raw->ask_on_close(); };
    QObject::connect(edit->document(), &QTextDocument::modificationChanged, frame,
                     &QWidget::setWindowModified);
    QObject::connect(save, &QPushButton::clicked, frame,
                     [raw] { dispatch([raw] { raw->save(); }); });
    auto* shortcut = new QShortcut(QKeySequence::Save, frame);
    QObject::connect(shortcut, &QShortcut::activated, frame,
                     [raw] { dispatch([raw] { raw->save(); }); });
    editor->open(frame);
    return editor;
}

}  // namespace ui
