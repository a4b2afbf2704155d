// Test helper over the file layer's fault seam: makes chosen file operations
// fail with a chosen errno, and counts the attempts of each kind. Removes the
// hook when it goes.
#pragma once

#include <cerrno>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/files/fault_seam.h"
#include "platform/files/files.h"

namespace files_test {

struct FaultRule {
    FaultRule(files::Operation operation, int nth = 0, int error_number = EIO,
              std::string name_part = {}, int64_t past = -1)
        : operation(operation),
          nth(nth),
          error_number(error_number),
          name_part(std::move(name_part)),
          past(past) {}
    files::Operation operation;
    int nth = 0;  // the n-th attempt of the operation (from 1) that the rule sees; 0 every one
    int error_number = EIO;
    std::string name_part;  // only files whose name holds this ("" any); the source of a rename
    int64_t past = -1;  // reads, writes and reservations whose bytes reach past this offset only
};

class FaultPlan {
public:
    FaultPlan() { install(); }
    explicit FaultPlan(std::vector<FaultRule> rules) : state_(std::make_shared<State>()) {
        state_->rules = std::move(rules);
        install();
    }
    ~FaultPlan() { files::set_fault_hook(nullptr); }
    FaultPlan(const FaultPlan&) = delete;
    FaultPlan& operator=(const FaultPlan&) = delete;

    // Attempts of the operation so far, counted whether or not they failed.
    int attempts(files::Operation operation) const {
        std::lock_guard lock(state_->mutex);
        return state_->attempts[operation];
    }
    // Attempts that a rule made fail.
    int failures() const {
        std::lock_guard lock(state_->mutex);
        return state_->failures;
    }

private:
    struct State {
        std::mutex mutex;
        std::vector<FaultRule> rules;
        std::vector<int> seen;
        std::map<files::Operation, int> attempts;
        int failures = 0;
    };

    static bool offset_counts(files::Operation op) {
        return op == files::Operation::Read || op == files::Operation::Write ||
               op == files::Operation::Reserve;
    }

    void install() {
        if (!state_) state_ = std::make_shared<State>();
        state_->seen.assign(state_->rules.size(), 0);
        std::shared_ptr<State> state = state_;
        files::set_fault_hook([state](const files::Attempt& a) {
            std::lock_guard lock(state->mutex);
            ++state->attempts[a.operation];
            int error_number = 0;
            for (size_t i = 0; i < state->rules.size(); ++i) {
                const FaultRule& r = state->rules[i];
                if (r.operation != a.operation) continue;
                if (!r.name_part.empty() &&
                    files::file_name(a.path).find(r.name_part) == std::string::npos)
                    continue;
                if (r.past >= 0 && offset_counts(a.operation) &&
                    a.offset + int64_t(a.size) <= r.past)
                    continue;
                const bool fires = ++state->seen[i] == r.nth || r.nth == 0;
                if (fires && !error_number) error_number = r.error_number;
            }
            if (error_number) ++state->failures;
            return error_number;
        });
    }

    std::shared_ptr<State> state_;
};

}  // namespace files_test
