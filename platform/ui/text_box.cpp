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
#include "platform/ui/toolkit.h"

namespace ui {

TextBox::TextBox() : Object(BaseKind::TextBox, (ensure_toolkit(), new QLineEdit)) {
    edit_ = static_cast<QLineEdit*>(widget());
    validator_ = new InputMaskValidator(edit_);
    edit_->setValidator(validator_);
    declare(Prop::Width, rt::Value(100.0));
    declare(Prop::Height, rt::Value(23.0));
    declare(Prop::Value, rt::Value(""));
    declare(Prop::ReadOnly, rt::Value(false));
    declare(Prop::ControlSource, rt::Value(""));
    declare(Prop::Alignment, rt::Value(0));
    declare(Prop::Margin, rt::Value(2));
    declare(Prop::InputMask, rt::Value(""));
    declare(Prop::Format, rt::Value(""));
    declare(Prop::SelStart, rt::Value(0));
    declare(Prop::SelLength, rt::Value(0));
    declare(Prop::SelText, rt::Value(""));
    QObject::connect(edit_, &QLineEdit::textEdited, qt_context(), [this](const QString& t) {
        dispatch([&] {
            // The box already shows what was typed.
            typing_ = true;
            try {
                user_changed(Prop::Value, typed_value(t));
            } catch (...) {
                typing_ = false;
                throw;
            }
            typing_ = false;
        });
    });
    QObject::connect(edit_, &QLineEdit::selectionChanged, qt_context(),
                     [this] { dispatch([&] { sync_selection(); }); });
    QObject::connect(edit_, &QLineEdit::cursorPositionChanged, qt_context(),
                     [this](int, int) { dispatch([&] { sync_selection(); }); });
}

std::string TextBox::shown_text() const {
    return std_text(edit_->text());
}

rt::Value TextBox::typed_value(const QString& t) const {
    rt::Value previous = get(Prop::Value);
    QString plain = t;
    // The mask's thousands separators are not part of a number.
    if (previous.is_numeric() && qt_text(text(Prop::InputMask)).contains(',')) plain.remove(',');
    return parse_like(plain, previous);
}

void TextBox::show_value() {
    if (typing_) return;
    const rt::Value v = get(Prop::Value);
    const std::string mask = text(Prop::InputMask);
    const std::string format = text(Prop::Format);
    std::string picture = edit_->hasFocus() || format.empty() ? mask : "@" + format + " " + mask;
    QString shown =
        picture.empty() || v.is_null() ? display_text(v) : qt_text(expr::transform(v, picture));
    if (edit_->text() == shown) return;
    QSignalBlocker block(edit_);
    edit_->setText(shown);
}

void TextBox::sync_selection() {
    if (syncing_) return;
    syncing_ = true;
    const bool selected = edit_->hasSelectedText();
    store(Prop::SelStart, rt::Value(selected ? edit_->selectionStart() : edit_->cursorPosition()));
    store(Prop::SelLength, rt::Value(int(edit_->selectedText().size())));
    store(Prop::SelText, rt::Value(std_text(edit_->selectedText())));
    syncing_ = false;
}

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
    store(Prop::Value, typed_value(t));
    sync_selection();
}

bool TextBox::qt_event(QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        // The focus is already moved when the event arrives.
        show_value();
        if (event->type() == QEvent::FocusIn && qt_text(text(Prop::Format)).contains('K'))
            edit_->selectAll();
    }
    return Object::qt_event(event);
}

void TextBox::apply(Prop p, const rt::Value& v) {
    switch (p) {
        case Prop::Value:
            show_value();
            break;
        case Prop::Format:
        case Prop::InputMask:
            validator_->set_mask(qt_text(text(Prop::InputMask)),
                                 qt_text(text(Prop::Format)).contains('!'));
            show_value();
            break;
        case Prop::SelStart:
            if (!syncing_) {
                QSignalBlocker block(edit_);
                edit_->setCursorPosition(int(number(p)));
                sync_selection();
            }
            break;
        case Prop::SelLength:
            if (!syncing_) {
                QSignalBlocker block(edit_);
                edit_->setSelection(int(number(Prop::SelStart)), int(number(p)));
                sync_selection();
            }
            break;
        case Prop::SelText:
            if (!syncing_) replace_selection(text(p));
            break;
        case Prop::ReadOnly:
            edit_->setReadOnly(logical(p));
            break;
        case Prop::Alignment: {
            int a = int(number(p));
            edit_->setAlignment((a == 1   ? Qt::AlignRight
                                 : a == 2 ? Qt::AlignHCenter
                                          : Qt::AlignLeft) |
                                Qt::AlignVCenter);
            break;
        }
        case Prop::Margin: {
            int m = int(number(p));
            edit_->setTextMargins(m, 0, m, 0);
            break;
        }
        default:
            Object::apply(p, v);
    }
}

EditBox::EditBox() : Object(BaseKind::EditBox, (ensure_toolkit(), new QPlainTextEdit)) {
    edit_ = static_cast<QPlainTextEdit*>(widget());
    declare(Prop::Width, rt::Value(100.0));
    declare(Prop::Height, rt::Value(75.0));
    declare(Prop::Value, rt::Value(""));
    declare(Prop::ReadOnly, rt::Value(false));
    declare(Prop::ControlSource, rt::Value(""));
    QObject::connect(edit_, &QPlainTextEdit::textChanged, qt_context(), [this] {
        dispatch([&] { user_changed(Prop::Value, rt::Value(std_text(edit_->toPlainText()))); });
    });
}

void EditBox::apply(Prop p, const rt::Value& v) {
    switch (p) {
        case Prop::Value: {
            QSignalBlocker block(edit_);
            edit_->setPlainText(display_text(v));
            break;
        }
        case Prop::ReadOnly:
            edit_->setReadOnly(logical(p));
            break;
        default:
            Object::apply(p, v);
    }
}

}  // namespace ui
