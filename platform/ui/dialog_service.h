// The one road from code to the user for boxes, file dialogs, wait windows,
// popups and the editor and browse windows.
//
// Every request is first offered to the installed responder (a test's); it
// sees what would be shown and answers, and nothing is shown. Without one, a
// run without a display (the run time's headless mode) shows nothing: a box
// gives its default answer, a file dialog the empty text, a popup 0
// (dismissed). Otherwise the real
// window is shown.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class DialogKind { Box, OpenFile, SaveFile, Wait, WaitClear, Editor, Browse, Popup };

// A popup's bar as it would be shown; the prompt "\\-" is a separator.
struct PopupBar {
    std::string prompt;
    bool enabled = true;
    bool checked = false;

    bool operator==(const PopupBar&) const = default;
};

// What would be shown. Fields a kind does not use stay empty.
struct DialogRequest {
    DialogKind kind = DialogKind::Box;
    // Box: the text; file dialogs: the prompt; wait: the text; editor: the
    // file; browse: the alias; popup: its name.
    std::string text{};
    int type = 0;  // box: the type code
    // Box, file dialogs and the windows: the title.
    std::string title{};
    // Box: the time-out (0 none); wait: the time (0 until a key or click, -1
    // no wait).
    int timeout_ms = 0;
    std::string filter{};     // open: the extension list; save: the extension
    std::string button{};     // open: the caption of the open button
    std::string file_name{};  // save: the default file name
    // Wait and popup: the place in character cells of the main window; none:
    // the default place. centred: the middle of the main window.
    std::optional<double> row{}, column{};
    bool centred = false;
    std::vector<PopupBar> bars{};  // popup: its bars in order
    int highlighted = 0;           // popup: the bar highlighted when it opens, 0 none

    bool operator==(const DialogRequest&) const = default;
};

// A box's result, a popup's chosen bar (0 dismissed), or a file dialog's path.
struct DialogAnswer {
    int code = 0;
    std::string text{};
};

using DialogResponder = std::function<DialogAnswer(const DialogRequest&)>;

// The one responder slot: the test responder (test_responder.h) fills it
// while it lives; a program that wants every request answered neutrally gives
// neutral_answer. nullptr shows the real windows again.
void set_dialog_responder(DialogResponder responder);
// The answer of the installed responder, if one is installed.
std::optional<DialogAnswer> ask_responder(const DialogRequest& request);
// The run has no display: nothing is shown.
bool shows_nothing();

// The answer a request gets when nobody is asked: a box's default button, a
// file dialog's empty text.
DialogAnswer neutral_answer(const DialogRequest& request);

}  // namespace ui
