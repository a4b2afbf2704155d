// Test helpers for the system services: environment variables set for one
// test and put back after it, and a binding table that starts and ends empty.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/bindings.h"

namespace os_test {

// Sets or clears environment variables; restores them when it goes.
class Environment {
public:
    Environment() = default;
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }
    void set(const std::string& name, const std::string& value) {
        save(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }
    void clear(const std::string& name) {
        save(name);
        ::unsetenv(name.c_str());
    }

private:
    void save(const std::string& name) {
        const char* now = std::getenv(name.c_str());
        saved_.emplace_back(name, now ? std::optional<std::string>(now) : std::nullopt);
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

inline void release_all_bindings() {
    for (const os::Binding& b : os::bindings()) os::release(b.name);
}

// Every binding made in a test is gone after it.
class BindingsTest : public ::testing::Test {
protected:
    void SetUp() override { release_all_bindings(); }
    void TearDown() override { release_all_bindings(); }
};

}  // namespace os_test
