// Spinners on QDoubleSpinBox.
#include "platform/ui/spinner.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/toolkit.h"

namespace ui {

Spinner::Spinner() : Object(BaseKind::Spinner, (ensure_toolkit(), new QDoubleSpinBox)) {
    spin_ = static_cast<QDoubleSpinBox*>(widget());
    spin_->setDecimals(0);
    declare(Prop::Width, rt::Value(120.0));
    declare(Prop::Height, rt::Value(24.0));
    declare(Prop::SpinnerLowValue, rt::Value(-2147483647.0));
    declare(Prop::SpinnerHighValue, rt::Value(2147483647.0));
    declare(Prop::Increment, rt::Value(1.0));
    declare(Prop::Value, rt::Value(0.0));
    declare(Prop::ControlSource, rt::Value(""));
    QObject::connect(spin_, &QDoubleSpinBox::valueChanged, qt_context(), [this](double n) {
        dispatch([&] { user_changed(Prop::Value, rt::Value(n)); });
    });
}

void Spinner::apply(Prop p, const rt::Value& v) {
    QSignalBlocker block(spin_);
    switch (p) {
        case Prop::SpinnerLowValue:
        case Prop::SpinnerHighValue:
            spin_->setRange(number(Prop::SpinnerLowValue), number(Prop::SpinnerHighValue));
            break;
        case Prop::Increment:
            spin_->setSingleStep(number(p));
            break;
        case Prop::Value:
            spin_->setValue(v.is_numeric() && !v.is_null() ? v.as_number() : 0);
            break;
        default:
            Object::apply(p, v);
    }
}

}  // namespace ui
