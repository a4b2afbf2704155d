// The run time's details of the error being handled, as the error list and
// the error object's aerrors keep them: rows of the 7 columns of AERROR().
#pragma once

#include <string>
#include <vector>

#include "platform/runtime/value.h"

namespace basedat {

inline constexpr int kDetailColumns = 7;

// The rows of the last raised error when it has this number (its statement's
// source text into *source), else one row of the number and its message.
std::vector<std::vector<rt::Value>> detail_rows(int number, std::string* source);
rt::ArrayRef details_array(const std::vector<std::vector<rt::Value>>& rows);

}  // namespace basedat
