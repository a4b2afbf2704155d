// Failure: how a fault travels out of the parser and the evaluator.
//
// Parsing and evaluation stop at the first fault by throwing Failure; the
// public entry points (expr.h) catch it and hand the fault to the caller or to
// the run time's raise(). Error numbers the run time has no constant for are
// named here.
#pragma once

#include <string>

#include "platform/runtime/error.h"

namespace expr {

inline constexpr int kErrDivisionByZero = 1307;
inline constexpr int kErrPropertyNotFound = 1734;
inline constexpr int kErrStringTooLong = 1903;
inline constexpr int kErrNotAnObject = 1924;

struct Failure {
    rt::Fault fault;
};

// Throws the numbered fault; an empty message takes the run time's text.
[[noreturn]] void fail(int number, std::string parameter = {}, std::string message = {});

}  // namespace expr
