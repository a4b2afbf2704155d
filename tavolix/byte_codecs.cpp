// The tool's readers read as the library's; its writer shows the overflow box.
#include "tavolix/byte_codecs.h"

#include <cmath>

#include "platform/ui/message_box.h"
#include "proclib/byte_codecs.h"

namespace tavolix {

// Hands the value to the library's reader of the same name and turns the result into a plain
// number; the flag has to travel as an rt::Value.
double byte2dez(const rt::Value& bytes, bool is_signed) {
    return proclib::byte2dez(bytes, rt::Value(is_signed)).as_number();
}

double ibyte2dez(const rt::Value& bytes, bool is_signed) {
    return proclib::ibyte2dez(bytes, rt::Value(is_signed)).as_number();
}

std::string dez2byte(double number, int width) {
    // A negative width becomes 4 as well.
    if (width <= 0) width = 4;
    // One byte holds at most 255, two at most 65535. The number is compared before its fraction is
    // dropped, so 255.5 does not fit into one byte.
    const double limit = std::pow(256.0, width) - 1;
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // too.
    if (!(number >= 0) || number > limit) {
        ui::message_box("Eingabe kann nicht in angegebene Bytezahl übersetzt werden!", 4144,
                        "dez2byte", 60000);
        return {};
    }
    double rest = std::trunc(number);
    std::string bytes(size_t(width), '\0');
    // Takes the highest byte first and keeps the remainder: 1000 in four bytes gives 0 and 0, then
    // 3 with 232 left, then 232, stored as E8 03 00 00.
    for (int pos = width - 1; pos >= 0; --pos) {
        const double unit = std::pow(256.0, pos);
        const double b = std::floor(rest / unit);
        bytes[size_t(pos)] = char((unsigned char)b);
        rest -= b * unit;
    }
    return bytes;
}

}  // namespace tavolix
