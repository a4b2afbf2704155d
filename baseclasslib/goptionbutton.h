// gOptionbutton: the option button that option groups make of the framework's
// class: sized to its caption, transparent, readable while disabled, and, on
// taking the focus, keeping its group's value in the group's xoldvalue.
#pragma once

#include <string_view>

#include "platform/ui/container.h"

namespace baseclasslib {

class gOptionbutton : public ui::OptionButton {
public:
    static constexpr std::string_view kClassName = "gOptionbutton";

    gOptionbutton();

protected:
    void on_got_focus() override;
};

}  // namespace baseclasslib
