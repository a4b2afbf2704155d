// LW_Space through its wrapper.
#include <cmath>

#include "platform/runtime/codepage.h"
#include "proclib/api_wrappers.h"
#include "proclib/arguments.h"
#include "proclib/byte_codecs.h"
#include "proclib/message_box.h"
#include "proclib/system_services.h"

namespace proclib {

namespace {

constexpr int kSystemModal = 4096;
constexpr int kShownFor = 60000;

// A 64-bit block in whole MB, as text.
std::string megabytes(const Value& block) {
    return std::to_string(int64_t(std::llround(byte2dez(block).as_number() / 1e6)));
}

}  // namespace

void LW_Space(const rt::Value& tcdrive) {
    Value drive(std::string(rt::substr(text_or_empty(tcdrive), 1, 1)) + ":");
    const std::string title = "Laufwerksinfo " + drive.as_text();
    Value free_to_caller(std::string(8, '\0'));
    Value total(std::string(8, '\0'));
    Value total_free(std::string(8, '\0'));
    // A failure leaves the blocks at zero, which is what is shown then.
    GetDiskFreeSpaceEx(drive, free_to_caller, total, total_free);
    jMESSAGEBOX(Value("AVAILABLE : " + megabytes(free_to_caller) + " MB\r       TOTAL : " +
                      megabytes(total) + " MB\r         FREE : " + megabytes(total_free) + " MB"),
                Value(kSystemModal), Value(title), Value(kShownFor));
}

}  // namespace proclib
