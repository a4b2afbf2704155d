// The text box's InputMask in the form Qt's line edit takes.
//
// Mask characters: 9 and # a digit or sign, A a letter, N a letter or digit,
// X any character, ! any character upper-cased, L and Y a letter upper-cased;
// every other character is a literal that stands at its place. Places are
// blank until typed over, and typing skips the literals. With upper set (the
// Format code "!") every typed letter is upper-cased.
#pragma once

#include <QString>
#include <string_view>

namespace ui {

QString qt_input_mask(std::string_view mask, bool upper);

}  // namespace ui
