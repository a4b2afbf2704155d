// The codes an error handler answers with, the caption texts of the error
// message and the columns of a form's error list.
//
// A handler answers one of the four resolution texts; any other value, a value
// that is not text and the empty text count as continue.
#pragma once

#include <string_view>

#include "platform/runtime/error.h"
#include "platform/runtime/value.h"

namespace basedat {

inline constexpr std::string_view ccMSG_CONTINUE = "CONTINUE";
inline constexpr std::string_view ccMSG_RETRY = "RETRY";
inline constexpr std::string_view ccMSG_CANCEL = "CANCEL";
inline constexpr std::string_view ccMSG_CLOSEFORM = "CLOSEFORM";

// Captions of the lines of the error message.
inline constexpr std::string_view ccMSG_ERROR_NUM = "Fehlernummer:";
inline constexpr std::string_view ccMSG_MESSAGE = "Meldung:";
inline constexpr std::string_view ccMSG_CODE = "Code:";
inline constexpr std::string_view ccMSG_LINE_NUM = "Zeile:";
inline constexpr std::string_view ccMSG_METHOD = "Methode:";
inline constexpr std::string_view ccCR = "\r";
inline constexpr std::string_view ccTAB = "\t";

// Columns of aErrorInfo (1-based).
inline constexpr int cnAERR_NUMBER = 1;
inline constexpr int cnAERR_MESSAGE = 2;
inline constexpr int cnAERR_METHOD = 8;
inline constexpr int cnAERR_LINE = 9;
inline constexpr int cnAERR_SOURCE = 10;
inline constexpr int cnAERR_DATETIME = 11;
inline constexpr int cnAERR_MAX = 12;

inline constexpr int cnERR_CANT_SET_FOCUS = rt::kErrCantSetFocus;

// One of the four codes; anything else gives ccMSG_CONTINUE.
std::string_view resolution_code(const rt::Value& answer);
rt::Resolution to_resolution(std::string_view code);

}  // namespace basedat
