// Failure: the one way faults leave the parser and the evaluator.
#include "platform/expr/failure.h"

#include <utility>

namespace expr {

void fail(int number, std::string parameter, std::string message) {
    throw Failure{rt::Fault(number, std::move(message), std::move(parameter))};
}

}  // namespace expr
