// Failure: how a fault travels out of the parser and the evaluator.
//
// Parsing and evaluation stop at the first fault by throwing Failure; the
// public entry points (expr.h) catch it and hand the fault to the caller or to
// the run time's raise().
#pragma once

#include <string>

#include "platform/runtime/error.h"

namespace expr {

struct Failure {
    rt::Fault fault;
};

// Throws the numbered fault; an empty message takes the run time's text.
[[noreturn]] void fail(int number, std::string parameter = {}, std::string message = {});

}  // namespace expr
