// bodysurf: the body-surface area in square metres from weight (kg) and
// height (cm) by one of seven published formulas: 1 Mosteller (the default),
// 2 DuBois and DuBois, 3 Haycock, 4 Gehan and George, 5 Boyd, 6 Takahira,
// 7 Schlich (its formula for men with sex 1, for women otherwise).
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// 0 for an empty or non-positive weight or height and for a formula outside
// 1-7; formula 0 or left out is 1.
double bodysurf(const rt::Value& tnformula, const rt::Value& tnweight, const rt::Value& tnheight,
                const rt::Value& tnsex = {});

}  // namespace proclib
