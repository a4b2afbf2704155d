// The edit commands on Qt's line and plain-text editors, and on the line
// editor inside a spin box.
#include "platform/ui/edit_commands.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/ui/main_window.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// Runs an edit command on the text field inside the control that has the focus. run_edit_command
// picks the widget, looks for a line editor within a combo or spin box, and hands the editor to
// the run_on template, which works alike for line and plain-text editors. Only clearing differs
// between the two, so clear_selection is overloaded.
void clear_selection(QLineEdit& e) {
    if (e.hasSelectedText()) e.del();
}

void clear_selection(QPlainTextEdit& e) {
    e.textCursor().removeSelectedText();
}

template <class Editor>
bool run_on(Editor& e, EditCommand command) {
    switch (command) {
        case EditCommand::Cut:
            e.cut();
            break;
        case EditCommand::Copy:
            e.copy();
            break;
        case EditCommand::Paste:
            e.paste();
            break;
        case EditCommand::Clear:
            // Removing the selection from code works on a read-only editor as well, so this case
            // has to check for itself.
            if (!e.isReadOnly()) clear_selection(e);
            break;
        case EditCommand::SelectAll:
            e.selectAll();
            break;
    }
    return true;
}

}  // namespace

bool run_edit_command(EditCommand command) {
    ensure_toolkit();
    Object* control = main_window().active_control();
    QWidget* w = control ? control->widget() : QApplication::focusWidget();
    // A combo without an edit field has no lineEdit() and falls through to the false at the end.
    if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit())
        return run_on(*combo->lineEdit(), command);
    // QAbstractSpinBox keeps its lineEdit() protected, so the editor is looked up as a child.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        if (auto* line = spin->findChild<QLineEdit*>()) return run_on(*line, command);
    if (auto* line = qobject_cast<QLineEdit*>(w)) return run_on(*line, command);
    if (auto* text = qobject_cast<QPlainTextEdit*>(w)) return run_on(*text, command);
    return false;
}

bool clipboard_has_text() {
    ensure_toolkit();
    return !QGuiApplication::clipboard()->text().isEmpty();
}

}  // namespace ui
