// Spinners on QDoubleSpinBox.
#include "platform/ui/spinner.h"

#include <QDoubleSpinBox>
#include <QSignalBlocker>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/toolkit.h"

namespace ui {

const Descriptor& Spinner::properties() {
    static const auto range = +[](Spinner& s, const rt::Value&) {
        QSignalBlocker block(s.spin_);
        s.spin_->setRange(s.number(Prop::SpinnerLowValue), s.number(Prop::SpinnerHighValue));
    };
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(120.0)},
            {Prop::Height, rt::Value(24.0)},
            {Prop::SpinnerLowValue, rt::Value(-2147483647.0), range},
            {Prop::SpinnerHighValue, rt::Value(2147483647.0), range},
            {Prop::Increment, rt::Value(1.0),
             +[](Spinner& s, const rt::Value&) {
                 QSignalBlocker block(s.spin_);
                 s.spin_->setSingleStep(s.number(Prop::Increment));
             }},
            {Prop::Value, rt::Value(0.0),
             +[](Spinner& s, const rt::Value& v) {
                 QSignalBlocker block(s.spin_);
                 s.spin_->setValue(v.is_numeric() && !v.is_null() ? v.as_number() : 0);
             }},
            {Prop::ControlSource, rt::Value("")},
        });
    return table;
}

Spinner::Spinner() : Object(BaseKind::Spinner, (ensure_toolkit(), new QDoubleSpinBox)) {
    spin_ = static_cast<QDoubleSpinBox*>(widget());
    spin_->setDecimals(0);
    take_properties(properties());
    QObject::connect(spin_, &QDoubleSpinBox::valueChanged, qt_context(), [this](double n) {
        dispatch([&] { user_changed(Prop::Value, rt::Value(n)); });
    });
}

}  // namespace ui
