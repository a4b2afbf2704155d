// Text boxes on QLineEdit, edit boxes on QPlainTextEdit.
#include "platform/ui/text_box.h"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <algorithm>

#include "platform/expr/picture.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/input_mask.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/text_box_value.h"
#include "platform/ui/toolkit.h"

namespace ui {

const Descriptor& TextBox::properties() {
    // Serves both InputMask and Format, because a "!" in Format changes the mask given to Qt.
    // Setting a mask can rewrite the text in the box, so the signals are held back and the value
    // is shown anew.
    static const auto mask = +[](TextBox& b, const rt::Value&) {
        QSignalBlocker block(b.edit_);
        b.edit_->setInputMask(
            qt_input_mask(b.text(Prop::InputMask), qt_text(b.text(Prop::Format)).contains('!')));
        b.show_value();
    };
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(100.0)},
            {Prop::Height, rt::Value(23.0)},
            {Prop::Value, rt::Value(""), +[](TextBox& b, const rt::Value&) { b.show_value(); }},
            {Prop::ReadOnly, rt::Value(false),
             +[](TextBox& b, const rt::Value&) {
                 b.edit_->setReadOnly(b.logical(Prop::ReadOnly));
             }},
            {Prop::ControlSource, rt::Value("")},
            {Prop::Alignment, rt::Value(0),
             +[](TextBox& b, const rt::Value&) {
                 int a = int(b.number(Prop::Alignment));
                 b.edit_->setAlignment((a == 1   ? Qt::AlignRight
                                        : a == 2 ? Qt::AlignHCenter
                                                 : Qt::AlignLeft) |
                                       Qt::AlignVCenter);
             }},
            {Prop::Margin, rt::Value(2),
             +[](TextBox& b, const rt::Value&) {
                 int m = int(b.number(Prop::Margin));
                 b.edit_->setTextMargins(m, 0, m, 0);
             }},
            {Prop::InputMask, rt::Value(""), mask},
            {Prop::Format, rt::Value(""), mask},
            {Prop::DateFormat, rt::Value(0), +[](TextBox& b, const rt::Value&) { b.show_value(); }},
            {Prop::SelStart, rt::Value(0),
             +[](TextBox& b, const rt::Value&) {
                 // Keeps a setter that runs during sync_selection() from moving the cursor whose
                 // place is just being stored.
                 if (b.syncing_) return;
                 QSignalBlocker block(b.edit_);
                 // Moving the cursor drops the selection, so the sync sets SelLength to 0. Code
                 // that wants to select a part must set SelStart first and SelLength after it.
                 b.edit_->setCursorPosition(int(b.number(Prop::SelStart)));
                 b.sync_selection();
             }},
            {Prop::SelLength, rt::Value(0),
             +[](TextBox& b, const rt::Value&) {
                 if (b.syncing_) return;
                 QSignalBlocker block(b.edit_);
                 b.edit_->setSelection(int(b.number(Prop::SelStart)),
                                       int(b.number(Prop::SelLength)));
                 // Stores what was really selected: in "abc" with SelStart 1, a SelLength of 10
                 // selects "bc" and becomes 2.
                 b.sync_selection();
             }},
            {Prop::SelText, rt::Value(""),
             +[](TextBox& b, const rt::Value&) {
                 if (!b.syncing_) b.replace_selection(b.text(Prop::SelText));
             }},
        });
    return table;
}

TextBox::TextBox() : Object(BaseKind::TextBox, (ensure_toolkit(), new QLineEdit)) {
    edit_ = static_cast<QLineEdit*>(widget());
    take_properties(properties());
    // textEdited comes only from the user's editing, not from setText(), so values shown by code
    // do not return here as changes.
    QObject::connect(edit_, &QLineEdit::textEdited, qt_context(), [this](const QString& t) {
        dispatch([&] {
            QString typed = t;
            // With an input mask the "!" was already handed to qt_input_mask(); only a box without
            // one needs its text raised here.
            if (edit_->inputMask().isEmpty() && qt_text(text(Prop::Format)).contains('!') &&
                typed != typed.toUpper()) {
                typed = typed.toUpper();
                QSignalBlocker block(edit_);
                // setText() puts the cursor at the end, so its place is kept and restored;
                // otherwise typing in the middle of a text would jump.
                int at = edit_->cursorPosition();
                edit_->setText(typed);
                edit_->setCursorPosition(at);
            }
            // The box already shows what was typed.
            typing_ = true;
            try {
                user_changed(Prop::Value, typed_value(std_text(typed), get(Prop::Value), dates()));
            } catch (...) {
                // Without this reset an error in a change handler would leave show_value()
                // switched off for good.
                typing_ = false;
                throw;
            }
            typing_ = false;
        });
    });
    QObject::connect(edit_, &QLineEdit::selectionChanged, qt_context(),
                     [this] { dispatch([&] { sync_selection(); }); });
    // Moving the cursor with nothing selected does not signal selectionChanged, so SelStart needs
    // this signal too.
    QObject::connect(edit_, &QLineEdit::cursorPositionChanged, qt_context(),
                     [this](int, int) { dispatch([&] { sync_selection(); }); });
}

rt::Settings TextBox::dates() const {
    return date_settings(int(number(Prop::DateFormat)));
}

std::string TextBox::shown_text() const {
    return std_text(edit_->text());
}

// Brings the box's text in line with Value, Format, InputMask and the focus. While typing_ is set
// it does nothing, so that the text under the user's cursor is not rewritten.
void TextBox::show_value() {
    if (typing_) return;
    const rt::Value v = get(Prop::Value);
    const std::string mask = text(Prop::InputMask);
    const std::string format = text(Prop::Format);
    // Format applies only while the box has no focus: Format "Z" with mask "999" gives the picture
    // "@Z 999", and "999" once the box is entered. An empty picture, or a null value, goes through
    // value_text() instead.
    std::string picture = edit_->hasFocus() || format.empty() ? mask : "@" + format + " " + mask;
    QString shown = qt_text(picture.empty() || v.is_null() ? value_text(v, dates())
                                                           : expr::transform(v, picture));
    // Setting the same text again would still move the cursor to the end.
    if (edit_->text() == shown) return;
    QSignalBlocker block(edit_);
    edit_->setText(shown);
}

void TextBox::sync_selection() {
    if (syncing_) return;
    syncing_ = true;
    const bool selected = edit_->hasSelectedText();
    // selectionStart() is -1 without a selection, hence the cursor's place then. With "ell"
    // selected in "hello", SelStart is 1 and SelLength 3, whichever end the cursor is at.
    store(Prop::SelStart, rt::Value(selected ? edit_->selectionStart() : edit_->cursorPosition()));
    store(Prop::SelLength, rt::Value(int(edit_->selectedText().size())));
    store(Prop::SelText, rt::Value(std_text(edit_->selectedText())));
    syncing_ = false;
}

// Works from the stored SelStart and SelLength, limited to the text. In "abcdef" with 2 and 3, the
// replacement "X" gives "abXf" with the cursor at 3. A length of 0 inserts.
void TextBox::replace_selection(const std::string& replacement) {
    QString t = edit_->text();
    const int start = std::clamp(int(number(Prop::SelStart)), 0, int(t.size()));
    const int length = std::clamp(int(number(Prop::SelLength)), 0, int(t.size()) - start);
    t.replace(start, length, qt_text(replacement));
    {
        QSignalBlocker block(edit_);
        edit_->setText(t);
        edit_->setCursorPosition(start + int(qt_text(replacement).size()));
    }
    // The new text becomes the Value through store(), not through user_changed() as typing does.
    store(Prop::Value, typed_value(std_text(t), get(Prop::Value), dates()));
    sync_selection();
}

rt::Value TextBox::range_low() {
    rt::Value low;
    run_method("RangeLow", [&] { low = on_range_low(); });
    return low;
}

// The value is read only for a box that gives a bound, so leaving a box runs
// no value access method of its own for nothing.
bool TextBox::value_in_range() {
    const rt::Value low = range_low();
    if (!low.is_numeric() || low.is_null()) return true;
    const rt::Value v = value();
    // The bound itself is in range: with a low of 5, 4 fails and 5 passes. A null value or one
    // that is no number passes too.
    return !v.is_numeric() || v.is_null() || v.as_number() >= low.as_number();
}

bool TextBox::qt_event(QEvent* event) {
    // Gaining or losing the focus changes the picture show_value() uses, so the text is built
    // again. Selecting comes after that, since setText() would drop the selection. A "K" in Format
    // selects everything and goes before the mask's jump to the start.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The focus is already moved when the event arrives.
        show_value();
        if (event->type() == QEvent::FocusIn && qt_text(text(Prop::Format)).contains('K'))
            edit_->selectAll();
        else if (event->type() == QEvent::FocusIn && !edit_->inputMask().isEmpty())
            edit_->home(false);  // typing fills the template from its first place
    }
    return Object::qt_event(event);
}

const Descriptor& EditBox::properties() {
    static const Descriptor table(&visual_properties(),
                                  {
                                      {Prop::Width, rt::Value(100.0)},
                                      {Prop::Height, rt::Value(75.0)},
                                      {Prop::Value, rt::Value(""),
                                       +[](EditBox& b, const rt::Value& v) {
                                           // Unlike a line edit's textEdited, textChanged also
                                           // fires when code sets the text. Without the block,
                                           // setting Value would come back through the
                                           // constructor's connection as a user's change.
                                           QSignalBlocker block(b.edit_);
                                           b.edit_->setPlainText(display_text(v));
                                       }},
                                      {Prop::ReadOnly, rt::Value(false),
                                       +[](EditBox& b, const rt::Value&) {
                                           b.edit_->setReadOnly(b.logical(Prop::ReadOnly));
                                       }},
                                      {Prop::ControlSource, rt::Value("")},
                                  });
    return table;
}

EditBox::EditBox() : Object(BaseKind::EditBox, (ensure_toolkit(), new QPlainTextEdit)) {
    // The setters in properties() work through edit_, so it is set before the table is taken.
    edit_ = static_cast<QPlainTextEdit*>(widget());
    take_properties(properties());
    QObject::connect(edit_, &QPlainTextEdit::textChanged, qt_context(), [this] {
        dispatch([&] { user_changed(Prop::Value, rt::Value(std_text(edit_->toPlainText()))); });
    });
}

}  // namespace ui
