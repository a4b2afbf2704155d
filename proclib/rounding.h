// Rounding to places, to fives in the last place, and to multiples of a step.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// Half away from zero to tstellen places (below 0: tens, hundreds ...); 99
// places leave the number. Places ending in .5 (2.5, 0.5, -1.5) round to the
// nearest multiple of 5 in the place of their whole part: 2.5 places to
// 0.05, 0.5 to 5, -1.5 to 50. Negative numbers round as their magnitude.
rt::Value jRunden(const rt::Value& tzahl, const rt::Value& tstellen);

// The nearest multiple of the step, halves upward; a step of 0 leaves the value.
rt::Value Round_Near(const rt::Value& value, const rt::Value& step);
rt::Value Round2Nearest(const rt::Value& value, const rt::Value& step);

}  // namespace proclib
