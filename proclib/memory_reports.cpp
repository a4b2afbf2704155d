// Memory and processor reports, and the table engine's buffer memory, from
// the system's status blocks.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "platform/expr/picture.h"
#include "platform/os/system_info.h"
#include "platform/runtime/byte_string.h"
#include "platform/table/buffer_memory.h"
#include "proclib/api_wrappers.h"
#include "proclib/arguments.h"
#include "proclib/byte_codecs.h"
#include "proclib/message_box.h"
#include "proclib/system_services.h"

namespace proclib {

namespace {

// Reads the status blocks that system calls fill into byte strings and turns their 32-bit fields
// into numbers. Each report makes a block of fixed length, passes it to the system wrapper and
// then picks fields through field32 by byte position, counted from 1. MemoryMap returns its
// figures as text and ProzessorTyp shows them in a box, while jsetmemory uses the free physical
// memory to set the table engine's buffer memory.
constexpr double kMemoryAddition = 10'000'000;
constexpr double kMemoryBound = 195'000'000;

// The unsigned 32-bit field at the position (from 1) of a block.
double field32(const Value& block, int64_t position) {
    const std::optional<std::string> bytes = rt::bytes_of(block);
    // A value without bytes or a position outside the block reads as 0; the test also keeps substr
    // from throwing.
    if (!bytes || position < 1 || size_t(position) > bytes->size()) return 0;
    return byte2dez(Value(rt::Binary{bytes->substr(size_t(position - 1), 4)})).as_number();
}

// The number right-aligned in 10 characters.
std::string right10(double n) {
    // The largest 32-bit value, 4294967295, has exactly 10 digits and so fits without padding;
    // longer numbers are returned uncut.
    const std::string digits = std::to_string(int64_t(n));
    return digits.size() >= 10 ? digits : std::string(10 - digits.size(), ' ') + digits;
}

std::string processor_name(double type) {
    struct Named {
        int type;
        std::string_view name;
    };
    static constexpr std::array<Named, 6> kNames{{{386, "INTEL 386"},
                                                  {486, "INTEL 486"},
                                                  {586, "INTEL Pentium"},
                                                  {860, "INTEL 860"},
                                                  {4000, "MIPS R4000"},
                                                  {21064, "ALPHA 21064"}}};
    // A type that is not in the table comes back as its digits, so 8664 gives "8664".
    for (const Named& n : kNames)
        if (double(n.type) == type) return std::string(n.name);
    return std::to_string(int64_t(type));
}

}  // namespace

rt::Value jsetmemory(const rt::Value& tnshare) {
    if (!is_number(tnshare) || tnshare.is_empty()) return Value(false);
    Value status(std::string(32, '\0'));
    GlobalMemoryStatus(status);
    // A share above 1 is a percentage: 50 becomes 0.5, while 0.5 and 1 are taken as they are.
    const double share = tnshare.as_number() > 1 ? tnshare.as_number() / 100 : tnshare.as_number();
    const double own = double(os::own_resident_bytes());
    // Position 13 is the free physical memory. When the process already holds more than that, the
    // difference is negative and counts as 0, which leaves just the fixed addition.
    const double spare = std::max(0.0, (field32(status, 13) - own) * share);
    // With 200,000,000 bytes free, 40,000,000 held and a share of 0.5, the spare part is
    // 80,000,000 and the amount 90,000,000. The bound applies after the addition.
    const int64_t amount = std::llround(std::min(kMemoryBound, spare + kMemoryAddition));
    table::set_buffer_memory({amount, amount / 2});
    return Value(amount);
}

std::string mmdisplay(const rt::Value& tccaption, const rt::Value& tcblock,
                      const rt::Value& tnpos) {
    return text_or_empty(tccaption) +
           expr::transform(Value(field32(tcblock, whole_or(tnpos, 0)), 0), "999,999,999,999");
}

std::string MemoryMap() {
    // The order must follow the fields of the block, since a caption's index alone decides which
    // field is printed beside it.
    static constexpr std::array<std::string_view, 8> kCaptions{
        "PufferLänge (Byte): ",
        "Speicher belegt in Prozent (%): ",
        "Totaler physischer Speicher (Byte): ",
        "Davon noch frei (Byte): ",
        "Bytes in gepageten Dateien (Byte): ",
        "Davon noch frei (Byte): ",
        "Totaler virt. Speicher (Byte): ",
        "Davon noch frei (Byte): "};
    Value status(std::string(250, '\0'));
    GlobalMemoryStatus(status);
    std::string lines;
    for (size_t i = 0; i < kCaptions.size(); ++i) {
        if (i) lines += '\r';
        // Fields are 4 bytes apart and positions start at 1, so index 3 reads position 13.
        lines += mmdisplay(Value(kCaptions[i]), status, Value(int(4 * i + 1)));
    }
    return lines;
}

void ProzessorTyp() {
    Value info(std::string(36, ' '));
    GetSystemInfo(info);
    // The positions belong to a block of 32-bit fields. The text doesn't follow the block's order:
    // the processor type at 25 is shown before the mask at 17.
    const auto f = [&](int position) { return field32(info, position); };
    const std::string text =
        "OEM ID:" + right10(f(1)) + "\rPage Size: " + right10(f(5)) +
        "\rMinimum application address: " + right10(f(9)) +
        "\rMaximum application address: " + right10(f(13)) +
        "\rProcessor: " + processor_name(f(25)) + "\rProcessor mask: " + right10(f(17)) +
        "\rNumber of processors: " + right10(f(21)) + "\rAllocation granularity: " + right10(f(29));
    jMESSAGEBOX(Value(text), Value(4160), Value("SystemInfo"), Value(60000));
}

}  // namespace proclib
