// Colour numbers (red + 256 * green + 65536 * blue, each channel 0 to 255):
// read from a colour text, lightened and darkened.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// "red,green,blue"; an empty text takes tcdefault, else "127,127,127". Each
// part is read as the whole number it begins with, held to 0 to 255; the
// text is never run as an expression.
rt::Value getrgb(const rt::Value& tcstring, const rt::Value& tcdefault = {});

// A positive level moves each channel toward 255 by that share of the
// distance, a negative one shrinks it by that share; channels are rounded
// and held to 0 to 255. Level 0 gives the colour unchanged.
rt::Value color_brigt(const rt::Value& tnrgb, const rt::Value& tnlevel);

}  // namespace proclib
