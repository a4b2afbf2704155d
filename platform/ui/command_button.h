// CommandButton: a caption ("\<" marks the access key) or a picture, Click
// on press. Esc in its form presses the button whose Cancel is set.
#pragma once

#include "platform/ui/object.h"

class QPushButton;

namespace ui {

namespace Prop {
inline constexpr PropName Cancel{"Cancel"};
}  // namespace Prop

class CommandButton : public Object {
public:
    CommandButton();

protected:
    static const Descriptor& properties();
    bool focusable() const override { return true; }

private:
    QPointer<QPushButton> button_;
};

}  // namespace ui
