// jbrwsmemo: the memo window in which a memo field is read and edited. Its
// edit box fills the form and is bound to the field the window was opened
// for (a control source "alias.field"). Esc closes the window and leaves the
// field as it is stored; key code 23 (Ctrl+W) writes the box's text into the
// field, then closes the window. Its creator shows it modally.
#pragma once

#include <string>
#include <string_view>

#include "class/basedat/jform.h"
#include "platform/runtime/arguments.h"

namespace ui {
class EditBox;
}

namespace baseclasslib {

class jbrwsmemo : public basedat::jform {
public:
    static constexpr std::string_view kClassName = "jbrwsmemo";

    explicit jbrwsmemo(std::string controlsource);
    // The registry's form: the control source as the first argument.
    explicit jbrwsmemo(rt::Arguments& args);

    ui::EditBox* edit1() const { return edit1_; }

protected:
    bool on_init() override;

private:
    std::string controlsource_;
    ui::EditBox* edit1_;
};

}  // namespace baseclasslib
