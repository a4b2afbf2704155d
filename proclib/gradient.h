// A vertical colour gradient as a control's picture.
#pragma once

#include "platform/runtime/value.h"

namespace ui {
class Object;
}

namespace proclib {

// Draws a bitmap 1 pixel wide and the control's height + 20 high, from the top
// colour to the bottom colour (alpha, red, green, blue, 0 to 255 each), saves
// it as BMP and makes it the control's picture. With tlinit, or for a control
// without a picture, the file is a new "g_d_i_" file in oconfig.ctempdirloc;
// otherwise the control's picture file is drawn anew, and nothing is done
// when _gradientheight (added to the control) already holds its height.
// Raises 12 without oconfig when a new file is needed.
void Set_Gradient(ui::Object& tocontrol, const rt::Value& tnalpha1, const rt::Value& tnred1,
                  const rt::Value& tngreen1, const rt::Value& tnblue1, const rt::Value& tnalpha2,
                  const rt::Value& tnred2, const rt::Value& tngreen2, const rt::Value& tnblue2,
                  const rt::Value& tlinit = {});

}  // namespace proclib
