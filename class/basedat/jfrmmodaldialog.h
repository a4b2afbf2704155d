// jfrmmodaldialog: the base of the framework's modal dialogs. It opens modal,
// without minimise and maximise buttons; when it unloads it hands its uretval
// to x_RetVal, the result variable of the routine that opened it (the one
// DoModalForm declares), and gives it back as its unload result. With no
// such variable visible the value reaches nobody, and that is no error.
//
// jfrmmodaldialognotitle: a modal dialog of 375 x 250 pixels without a title
// bar (no caption, no control box), which the window's close command and the
// user's mouse leave where it is: only its own controls close it.
#pragma once

#include "class/basedat/jform.h"

namespace basedat {

class jfrmmodaldialog : public jform {
public:
    jfrmmodaldialog();

protected:
    rt::Value on_unload() override;
};

class jfrmmodaldialognotitle : public jfrmmodaldialog {
public:
    jfrmmodaldialognotitle();
};

}  // namespace basedat
