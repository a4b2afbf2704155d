// For test programs: a test responder whose problems are GoogleTest failures
// of the running test. Only tests include this header.
#pragma once

#include <gtest/gtest.h>

#include "platform/ui/test_responder.h"

namespace ui {

class GTestResponder : public TestResponder {
public:
    GTestResponder()
        : TestResponder([](const std::string& problem) { ADD_FAILURE() << problem; }) {}
};

inline void PrintTo(const DialogRequest& request, std::ostream* os) {
    *os << describe(request);
}

}  // namespace ui
