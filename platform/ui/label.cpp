// Labels on QLabel.
#include "platform/ui/label.h"

#include <QEvent>
#include <QLabel>

#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

Label::Label() : Object(BaseKind::Label, (ensure_toolkit(), new QLabel)) {
    label_ = static_cast<QLabel*>(widget());
    declare(Prop::Width, rt::Value(40.0));
    declare(Prop::Height, rt::Value(17.0));
    declare(Prop::Caption, rt::Value("Label1"));
    declare(Prop::WordWrap, rt::Value(false));
    declare(Prop::AutoSize, rt::Value(false));
    declare(Prop::Alignment, rt::Value(0));
    declare(Prop::TabStop, rt::Value(false));
}

void Label::apply(Prop p, const rt::Value& v) {
    switch (p) {
        case Prop::Caption:
            label_->setText(qt_text(text(Prop::Caption)));
            if (logical(Prop::AutoSize)) apply(Prop::AutoSize, get(Prop::AutoSize));
            break;
        case Prop::WordWrap:
            label_->setWordWrap(logical(p));
            break;
        case Prop::Alignment: {
            int a = int(number(p));
            Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
            label_->setAlignment(h | Qt::AlignVCenter);
            break;
        }
        case Prop::AutoSize:
            if (logical(p)) {
                QSize s = label_->sizeHint();
                store(Prop::Width, rt::Value(double(s.width())));
                store(Prop::Height, rt::Value(double(s.height())));
            }
            break;
        default:
            Object::apply(p, v);
    }
}

bool Label::qt_event(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) click();
    return Object::qt_event(event);
}

}  // namespace ui
