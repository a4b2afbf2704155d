// Colour texts and brightness.
#include "proclib/colour.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "proclib/arguments.h"

namespace proclib {

namespace {

// Builds colour numbers from three channels worked out as doubles. getrgb parses them from text
// and color_brigt takes them out of an existing number and shifts them; both finish in
// colour_number, where channel rounds and limits the values.
double channel(double c) {
    return std::clamp(std::round(c), 0.0, 255.0);
}

// The limit on each channel keeps it out of its neighbour: an unchecked red of 300 would add 1 to
// green.
rt::Value colour_number(double red, double green, double blue) {
    return rt::Value(channel(red) + 256 * channel(green) + 65536 * channel(blue), 0);
}

}  // namespace

rt::Value getrgb(const rt::Value& tcstring, const rt::Value& tcdefault) {
    std::string text = text_or_empty(tcstring);
    if (rt::Value(text).is_empty()) text = text_or_empty(tcdefault);
    if (rt::Value(text).is_empty()) text = "127,127,127";
    double parts[3] = {0, 0, 0};
    size_t start = 0;
    // Parts that are not there stay 0, so "10,20" gives 10 + 256 * 20 = 5130; text after a third
    // comma is ignored.
    for (double& part : parts) {
        const size_t end = std::min(text.find(',', start), text.size());
        part = double(leading_whole(std::string_view(text).substr(start, end - start)));
        if (end == text.size()) break;
        start = end + 1;
    }
    return colour_number(parts[0], parts[1], parts[2]);
}

rt::Value color_brigt(const rt::Value& tnrgb, const rt::Value& tnlevel) {
    if (!is_number(tnrgb)) return tnrgb;
    const double level = is_number(tnlevel) ? tnlevel.as_number() : 0;
    if (level == 0) return tnrgb;
    const auto rgb = int64_t(std::trunc(tnrgb.as_number()));
    const double f = level / 100;
    double c[3] = {double(rgb & 0xFF), double((rgb >> 8) & 0xFF), double((rgb >> 16) & 0xFF)};
    // At level 50 a channel of 100 becomes 177.5, rounded to 178; at -50 it becomes 50. Levels
    // beyond 100 either way overshoot and are caught by the limit in channel.
    for (double& x : c) x = f > 0 ? x + (255 - x) * f : x + x * f;
    return colour_number(c[0], c[1], c[2]);
}

}  // namespace proclib
