// The engine's numbered errors that the table layer raises, and the fault
// helper that names the file or field each one is about.
#pragma once

#include <string>
#include <variant>

#include "platform/runtime/error.h"

namespace table {

namespace err {
constexpr int kInUse = 3;  // the table is already open in this process
constexpr int kRecordOutOfRange = 5;
constexpr int kDataTypeMismatch = 9;
constexpr int kInvalidArgument = 11;
constexpr int kFieldNotFound = 12;
constexpr int kAliasNotFound = 13;
constexpr int kNotATable = 15;
constexpr int kAliasInUse = 24;
constexpr int kNumericOverflow = 39;
constexpr int kMemoInvalid = 41;
constexpr int kNoTableOpen = 52;
constexpr int kDiskFull = 56;
constexpr int kFileExists = 7;
constexpr int kLockedByOther = 108;  // file in use by another user
constexpr int kRecordLocked = 109;   // record in use by another user
constexpr int kExclusiveNeeded = 110;
constexpr int kReadOnly = 111;
constexpr int kIndexDamaged = 114;
constexpr int kNullRefused = 1581;
constexpr int kAccessDenied = 1705;
constexpr int kStructuralIndexMissing = 1707;
constexpr int kTableCorrupted = 2091;

}  // namespace err

template <class T>
using Result = std::variant<T, rt::Fault>;

struct Ok {};

inline rt::Fault fault(int number, std::string parameter = {}, std::string message = {}) {
    return rt::Fault{number, std::move(message), std::move(parameter)};
}

template <class T>
bool failed(const Result<T>& r) {
    return std::holds_alternative<rt::Fault>(r);
}

}  // namespace table
