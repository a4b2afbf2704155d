// SGTextBox: the text box in a column of the host's table browser. A double
// click, or key code 31 (Ctrl+PgUp) on a memo or general field, opens a memo
// field for editing: a text beginning with "{\rtf" in the host's RTF editor
// j_rtfform, any other in the memo window jbrwsmemo, shown modally.
#pragma once

#include <string_view>

#include "platform/ui/text_box.h"

namespace baseclasslib {

class SGTextBox : public ui::TextBox {
public:
    static constexpr std::string_view kClassName = "SGTextBox";

    SGTextBox();

protected:
    void on_key_press(int code, int shift) override;
    void on_dbl_click() override;
};

}  // namespace baseclasslib
