// Number templates of TRANSFORM(): 9 and # are digit places, $ and * digit
// places that show themselves where the number leaves them free, "." the point
// and "," a thousands separator shown only between digits (the point and
// separator settings give their marks, the code E the European ones); anything
// else is a literal. The sign takes the first free place or blanked separator
// left of the digits; with leading zeros, and in parentheses with the code (,
// it takes the first place of the field. A number the places cannot hold gives
// asterisks over the template's width.
#pragma once

#include <string>

#include "platform/expr/picture.h"

namespace expr {

std::string number_picture(double n, const Picture& p);

}  // namespace expr
