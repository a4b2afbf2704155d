// Text boxes on QLineEdit, edit boxes on QPlainTextEdit.
#include "platform/ui/text_box.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

TextBox::TextBox() : Object(BaseKind::TextBox, (ensure_toolkit(), new QLineEdit)) {
    edit_ = static_cast<QLineEdit*>(widget());
    declare(Prop::Width, rt::Value(100.0));
    declare(Prop::Height, rt::Value(23.0));
    declare(Prop::Value, rt::Value(""));
    declare(Prop::ReadOnly, rt::Value(false));
    declare(Prop::ControlSource, rt::Value(""));
    declare(Prop::Alignment, rt::Value(0));
    declare(Prop::Margin, rt::Value(2));
    QObject::connect(edit_, &QLineEdit::textEdited, qt_context(), [this](const QString& t) {
        dispatch([&] { user_changed(Prop::Value, parse_like(t, get(Prop::Value))); });
    });
}

std::string TextBox::shown_text() const {
    return std_text(edit_->text());
}

void TextBox::apply(Prop p, const rt::Value& v) {
    switch (p) {
        case Prop::Value: {
            QSignalBlocker block(edit_);
            edit_->setText(display_text(v));
            break;
        }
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
