// The text-file editor window: a file opened in a window of its own, edited
// and saved, while the code that opened it goes on.
//
// The text is read as UTF-8 when it is valid UTF-8, else in the application
// code page, and saved back the same way with the file's own line breaks
// (CR LF when it holds any, else LF). Closing with unsaved changes asks
// whether to save them.
#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <memory>
#include <string>

#include "platform/ui/tool_window.h"

namespace ui {

struct EditorOptions {
    std::string title{};  // empty: the file's name
    bool read_only = false;
};

class EditorWindow : public ToolWindow {
public:
    const std::string& path() const { return path_; }
    std::string text() const;
    // Replaces the text as an edit would: the window counts as changed.
    void set_text(const std::string& text);
    bool modified() const;
    // Writes the text to the file; false when it could not (a box says why).
    bool save();

private:
    friend std::shared_ptr<EditorWindow> open_editor(const std::string&, const EditorOptions&);
    EditorWindow() = default;
    bool ask_on_close();

    std::string path_{};
    bool utf8_ = true;
    bool crlf_ = false;
    bool read_only_ = false;
    QPointer<QPlainTextEdit> edit_;  // the window's
};

// Opens the editor window and returns at once. A missing file opens empty and
// is created by the first save. nullptr when nothing is shown (headless run,
// a test's responder) or the file cannot be read.
std::shared_ptr<EditorWindow> open_editor(const std::string& path,
                                          const EditorOptions& options = {});

}  // namespace ui
