// The keys of the record identifiers' byte and digit kinds: big-endian byte
// strings (kind 3) and digit texts over four alphabets (kinds 4 to 7), each of
// a fixed length, as values that count up from 1.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/runtime/value.h"

namespace proclib {

class IdKeys {
public:
    // kind 3 to 7; length in bytes or digits.
    IdKeys(int kind, size_t length);

    // The value of the first key-length characters of a key, read with the
    // kind's codec; a key of zero bytes only (a counter row without a seed) is 0.
    double value_of(const rt::Value& key) const;
    // The key of a value of 1 to the largest one: a text of the application
    // code page, one character per byte.
    rt::Value key_of(double value) const;

    // The first free-standing value from a start: kind 3 passes over values
    // whose bytes hold a comma or only blanks, tabs, CR and LF; kinds 4 to 7
    // take 1 for a value past the largest. nullopt when there is none.
    std::optional<double> settle(double start);
    // The value after one that was taken; nullopt once the key space is
    // spent: kind 3 past its largest value, kinds 4 to 7 one whole round.
    std::optional<double> next(double taken);

private:
    bool skipped(double value) const;

    int kind_;
    size_t length_;
    rt::Value alphabet_;
    double largest_;
    double tried_ = 0;
};

}  // namespace proclib
