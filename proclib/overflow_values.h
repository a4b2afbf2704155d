// Clearing numeric values that do not fit their ten-character text form, and
// null numeric values, in the records of a scope.
#pragma once

#include "platform/runtime/value.h"

namespace proclib {

// tcbereich is the scope: empty for the current record, "ALL", "REST",
// "NEXT n" or "FOR condition" (any case). Each numeric field whose sign and
// integer part need more than ten characters becomes 0, with tlnullval each
// null one too. Gives (2 for a null found) + (1 for an overflow found),
// negated when a write failed; .T. after the box for a missing or closed
// alias. The record pointer and the selected work area are put back.
rt::Value jRemOverFlowVal(const rt::Value& tcalias, const rt::Value& tcbereich = {},
                          const rt::Value& tlnullval = {});

}  // namespace proclib
