// CheckBox: Value 0 off, 1 on, 2 undetermined, or a logical when the value is
// logical; Caption beside the box.
#pragma once

#include "platform/ui/object.h"

class QCheckBox;

namespace ui {

class CheckBox : public Object {
public:
    CheckBox();

protected:
    void apply(Prop p, const rt::Value& v) override;
    bool focusable() const override { return true; }

private:
    QCheckBox* box_;
};

}  // namespace ui
