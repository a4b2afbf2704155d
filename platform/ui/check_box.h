// CheckBox: Value 0 off, 1 on, 2 undetermined, or a logical when the value is
// logical; Caption beside the box (toggle_button.h). Style 1 (graphical)
// draws it as a push button with its caption, pressed while the value is set.
#pragma once

#include "platform/ui/toggle_button.h"

class QCheckBox;

namespace ui {

class CheckBox : public ToggleButton {
public:
    CheckBox();

protected:
    static const Descriptor& properties();

private:
    QPointer<QCheckBox> box_;
};

}  // namespace ui
