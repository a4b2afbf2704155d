// The engine's numbered errors that the table layer raises, and the fault
// helper that names the file or field each one is about.
#pragma once

#include <string>
#include <variant>

#include "platform/runtime/error.h"

namespace table {

namespace err {
constexpr int kFileNotFound = rt::kErrFileNotFound;
constexpr int kInUse = rt::kErrFileInUse;  // the table is already open in this process
constexpr int kEndOfFile = 4;
constexpr int kRecordOutOfRange = 5;
constexpr int kBeginningOfFile = 38;
constexpr int kDataTypeMismatch = rt::kErrDataTypeMismatch;
constexpr int kInvalidArgument = rt::kErrInvalidArgument;
constexpr int kFieldNotFound = 12;
constexpr int kAliasNotFound = rt::kErrAliasNotFound;
constexpr int kNotATable = rt::kErrNotATable;
constexpr int kAliasInUse = 24;
constexpr int kNumericOverflow = rt::kErrNumericOverflow;
constexpr int kMemoInvalid = rt::kErrMemoFileInvalid;
constexpr int kNoTableOpen = rt::kErrNoTableOpen;
constexpr int kDiskFull = rt::kErrDiskFull;
constexpr int kFileExists = rt::kErrFileExists;
constexpr int kLockedByOther = rt::kErrFileInUseByOther;
constexpr int kRecordLocked = 109;  // record in use by another user
constexpr int kExclusiveNeeded = 110;
constexpr int kReadOnly = 111;
constexpr int kIndexDamaged = rt::kErrIndexOutdated;
constexpr int kNullRefused = rt::kErrNullNotAllowed;
constexpr int kAccessDenied = rt::kErrAccessDenied;
constexpr int kStructuralIndexMissing = rt::kErrStructuralIndexMissing;
constexpr int kTableCorrupted = rt::kErrTableCorrupted;
constexpr int kIndexMismatch = rt::kErrIndexMismatch;
constexpr int kNoIndexOrder = rt::kErrNoIndexOrder;
constexpr int kUniqueIndexViolated = rt::kErrUniqueIndexViolated;
constexpr int kTagNotFound = rt::kErrTagNotFound;
}  // namespace err

template <class T>
using Result = rt::Result<T>;
using Ok = rt::Ok;
using rt::failed;

inline rt::Fault fault(int number, std::string parameter = {}, std::string message = {}) {
    return rt::Fault{number, std::move(message), std::move(parameter)};
}

inline rt::Fault end_of_file() {
    return fault(err::kEndOfFile, {}, "End of file encountered");
}
inline rt::Fault beginning_of_file() {
    return fault(err::kBeginningOfFile, {}, "Beginning of file encountered");
}

}  // namespace table
