// Little- and big-endian readers and the little-endian writer of the tool.
#include "tavolix/byte_codecs.h"

#include <cmath>

#include "platform/ui/message_box.h"

namespace tavolix {

namespace {

double with_sign_rule(double value, bool is_signed) {
    return is_signed && value > 32767 ? value - 65536 : value;
}

}  // namespace

double byte2dez(std::string_view bytes, bool is_signed) {
    double value = 0;
    for (size_t i = bytes.size(); i-- > 0;) value = value * 256 + (unsigned char)bytes[i];
    return with_sign_rule(value, is_signed);
}

double ibyte2dez(std::string_view bytes, bool is_signed) {
    double value = 0;
    for (unsigned char b : bytes) value = value * 256 + b;
    return with_sign_rule(value, is_signed);
}

std::string dez2byte(double number, int width) {
    if (width <= 0) width = 4;
    const double limit = std::pow(256.0, width) - 1;
    if (!(number >= 0) || number > limit) {
        ui::message_box("Eingabe kann nicht in angegebene Bytezahl übersetzt werden!", 4144,
                        "dez2byte", 60000);
        return {};
    }
    double rest = std::trunc(number);
    std::string bytes(size_t(width), '\0');
    for (int pos = width - 1; pos >= 0; --pos) {
        const double unit = std::pow(256.0, pos);
        const double b = std::floor(rest / unit);
        bytes[size_t(pos)] = char((unsigned char)b);
        rest -= b * unit;
    }
    return bytes;
}

}  // namespace tavolix
