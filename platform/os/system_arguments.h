// How the system functions read their arguments and fill their buffers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/arguments.h"

namespace os {

// Argument i as a 32-bit integer (a larger number wraps as the system's
// integers do); 0 for anything that is not a number.
int32_t integer_argument(const rt::Arguments& args, size_t i);
// Argument i as the NUL-ended text the function sees: up to its first NUL;
// empty for anything that is not a text.
std::string text_argument(const rt::Arguments& args, size_t i);
// The length of the text argument i as a buffer; 0 when it is no text.
size_t buffer_length(const rt::Arguments& args, size_t i);
// Writes bytes and a NUL at the start of the buffer argument i, which keeps
// its length; false, writing nothing, when they do not fit.
bool fill_buffer(rt::Arguments& args, size_t i, std::string_view bytes);
// The bytes of the block argument i, NULs and all: a text or binary value;
// empty for anything else.
std::string block_argument(const rt::Arguments& args, size_t i);
// Writes bytes at the start of the block argument i, which keeps its length
// and becomes binary; false, writing nothing, when they do not fit.
bool fill_block(rt::Arguments& args, size_t i, std::string_view bytes);
// n as its lowest `width` bytes, lowest first; a larger n saturates at the
// width's highest number.
std::string little_endian(uint64_t n, size_t width);

// A failing call's result, its last error set.
rt::Value failed_call(int32_t error, int32_t result = 0);

// Sets argument i, when it was passed, to an integer.
void set_integer(rt::Arguments& args, size_t i, int32_t n);

}  // namespace os
