// The caption, alignment and automatic size of check boxes and option buttons.
#include "platform/ui/toggle_button.h"

#include <QAbstractButton>

#include "platform/ui/qt_glue.h"

namespace ui {

ToggleButton::ToggleButton(BaseKind kind, QAbstractButton* button)
    : Object(kind, button), button_(button) {
    declare(Prop::Alignment, rt::Value(0));
    declare(Prop::AutoSize, rt::Value(false));
}

void ToggleButton::fit() {
    if (!logical(Prop::AutoSize)) return;
    QSize hint = button_->sizeHint();
    store(Prop::Width, rt::Value(double(hint.width())));
    store(Prop::Height, rt::Value(double(hint.height())));
}

void ToggleButton::apply(Prop p, const rt::Value& v) {
    switch (p) {
        case Prop::Caption:
            button_->setText(qt_caption(text(p)));
            fit();
            break;
        case Prop::Alignment:
            button_->setLayoutDirection(int(number(p)) == 1 ? Qt::RightToLeft : Qt::LeftToRight);
            break;
        case Prop::AutoSize:
            fit();
            break;
        case Prop::FontName:
        case Prop::FontSize:
        case Prop::FontBold:
        case Prop::FontItalic:
            Object::apply(p, v);
            fit();
            break;
        default:
            Object::apply(p, v);
    }
}

}  // namespace ui
