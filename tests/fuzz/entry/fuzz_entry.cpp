// The fuzzer's entry: each input split into a table's files and handed to the
// target this executable is built for (TAVOLIX_FUZZ_TARGET names it).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/fuzz/targets/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TAVOLIX_FUZZ_TARGET(
        fuzz::split_input(std::string_view(reinterpret_cast<const char*>(data), size)));
    return 0;
}
