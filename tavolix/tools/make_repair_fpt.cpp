// Writes the template memo file of the memo repair: a memo file that holds no
// memo. Its 512-byte header fills blocks 0 to 7 of 64 bytes, so the next free
// block is 8 and the file is exactly its declared length, 8 * 64 bytes.
// Usage: make_repair_fpt <output path>
#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_repair_fpt <output path>\n");
        return 2;
    }
    constexpr unsigned kBlockSize = 64;
    constexpr unsigned kNextFree = 8;
    std::string bytes(kBlockSize * kNextFree, '\0');
    // Both numbers big-endian: the next free block at 0, the block size at 6.
    bytes[3] = char(kNextFree);
    bytes[6] = char(kBlockSize >> 8);
    bytes[7] = char(kBlockSize & 0xff);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "make_repair_fpt: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
