// Body-surface area.
#include "proclib/body_surface.h"

#include <cmath>

#include "proclib/arguments.h"

namespace proclib {

double bodysurf(const rt::Value& tnformula, const rt::Value& tnweight, const rt::Value& tnheight,
                const rt::Value& tnsex) {
    const double w = number_or(tnweight, 0), h = number_or(tnheight, 0);
    // The negated comparisons also turn away NaN, which is not greater than 0.
    if (!(w > 0) || !(h > 0)) return 0;
    int64_t formula = whole_or(tnformula, 0);
    if (formula == 0) formula = 1;
    switch (formula) {
        case 1:
            // 80 kg and 180 cm give 14400 / 3600 = 4, so 2 square metres.
            return std::sqrt(w * h / 3600);
        case 2:
            return 0.007184 * std::pow(h, 0.725) * std::pow(w, 0.425);
        case 3:
            return 0.024265 * std::pow(h, 0.3964) * std::pow(w, 0.5378);
        case 4:
            return 0.0235 * std::pow(h, 0.42246) * std::pow(w, 0.51456);
        case 5: {
            // This formula takes the weight in grams, and its exponent falls as the weight grows:
            // 100 kg are 100000 g with logarithm 5, so the exponent is 0.7285 - 0.094 = 0.6345.
            const double grams = 1000 * w;
            return 0.0003207 * std::pow(h, 0.3) *
                   std::pow(grams, 0.7285 - 0.0188 * std::log10(grams));
        }
        case 6:
            return 0.007241 * std::pow(h, 0.725) * std::pow(w, 0.425);
        case 7:
            if (whole_or(tnsex, 0) == 1) return 0.000579479 * std::pow(h, 1.24) * std::pow(w, 0.38);
            return 0.000975482 * std::pow(h, 1.08) * std::pow(w, 0.46);
        default:
            return 0;
    }
}

}  // namespace proclib
