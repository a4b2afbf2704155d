// Installs a host error object that records every logproblem(text, source)
// call; removes every host object when done.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "proclib/host_objects.h"

namespace proclib_test {

class ProblemRecorder {
public:
    using Problem = std::pair<std::string, std::string>;  // text, source

    ProblemRecorder() {
        auto errors = std::make_shared<proclib::HostObject>("oError");
        errors->define("logproblem", [this](const std::vector<rt::Value>& args) {
            problems.emplace_back(args.at(0).as_text(), args.at(1).as_text());
            return rt::Value(true);
        });
        proclib::host::install(proclib::host::kError, errors);
    }
    ~ProblemRecorder() { proclib::host::remove_all(); }
    ProblemRecorder(const ProblemRecorder&) = delete;
    ProblemRecorder& operator=(const ProblemRecorder&) = delete;

    std::vector<Problem> problems;
};

}  // namespace proclib_test
