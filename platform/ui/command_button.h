// CommandButton: a caption ("\<" marks the access key) or a picture, Click
// on press.
#pragma once

#include "platform/ui/object.h"

class QPushButton;

namespace ui {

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
