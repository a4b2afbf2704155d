// One setting changed for a scope: the value it had goes back on every way
// out, an exception too.
#pragma once

#include <utility>

#include "platform/runtime/settings.h"

namespace rt {

template <class T>
class SettingOverride {
public:
    SettingOverride(Settings& settings, T Settings::*setting, T value)
        : settings_(settings), setting_(setting), was_(std::move(settings.*setting)) {
        settings_.*setting_ = std::move(value);
    }
    ~SettingOverride() { settings_.*setting_ = std::move(was_); }
    SettingOverride(const SettingOverride&) = delete;
    SettingOverride& operator=(const SettingOverride&) = delete;

private:
    Settings& settings_;
    T Settings::*setting_;
    T was_;
};

}  // namespace rt
