// A fault found while reading an index file: the byte offset of the page or
// field where it was found and the reason, so a repair report can name it.
// The file layer turns it into the engine's numbered error.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace table {

struct IndexFault {
    int64_t offset = 0;  // byte offset in the index file
    std::string reason;
    bool full = false;  // the file reached the largest size its offsets reach, no damage

    std::string text() const;  // "offset 0x400: reason"
};

template <class T>
using Parsed = std::variant<T, IndexFault>;

template <class T>
const IndexFault* fault_of(const Parsed<T>& p) {
    return std::get_if<IndexFault>(&p);
}

}  // namespace table
