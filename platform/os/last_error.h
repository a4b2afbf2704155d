// The system's last error, as the system functions leave it for GetLastError:
// one per thread, numbered as the programs that read it expect.
#pragma once

#include <cstdint>

namespace os {

inline constexpr int32_t kErrorFileNotFound = 2;
inline constexpr int32_t kErrorPathNotFound = 3;
inline constexpr int32_t kErrorAccessDenied = 5;
inline constexpr int32_t kErrorBufferOverflow = 111;
inline constexpr int32_t kErrorCallNotImplemented = 120;
inline constexpr int32_t kErrorInsufficientBuffer = 122;
inline constexpr int32_t kErrorAlreadyAssigned = 85;
inline constexpr int32_t kErrorInvalidParameter = 87;
inline constexpr int32_t kErrorAlreadyExists = 183;
inline constexpr int32_t kErrorMoreData = 234;
inline constexpr int32_t kErrorBadDevice = 1200;
inline constexpr int32_t kErrorNoNetOrBadPath = 1203;
inline constexpr int32_t kErrorCantAccessDomainInfo = 1351;
inline constexpr int32_t kErrorInvalidWindowHandle = 1400;
inline constexpr int32_t kErrorClipboardNotOpen = 1418;
inline constexpr int32_t kErrorInvalidPrinterName = 1801;
inline constexpr int32_t kErrorNotConnected = 2250;
inline constexpr int32_t kErrorOpenFiles = 2401;
inline constexpr int32_t kErrorInternetInvalidUrl = 12005;
inline constexpr int32_t kErrorInternetCannotConnect = 12029;

int32_t last_error();
void set_last_error(int32_t number);
// The number for the errno of a failed file operation.
int32_t error_for_errno(int errno_value);

}  // namespace os
