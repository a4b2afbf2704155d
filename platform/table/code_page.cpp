// Code-page marks and conversions, over the C library's converters.
#include "platform/table/code_page.h"

#include <iconv.h>

#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace table {

namespace {

struct MarkEntry {
    uint8_t mark;
    int page;
};

constexpr MarkEntry kMarks[] = {
    {0x01, 437},   {0x02, 850},   {0x03, 1252}, {0x04, 10000}, {0x64, 852},  {0x65, 866},
    {0x66, 865},   {0x67, 861},   {0x68, 895},  {0x69, 620},   {0x6A, 737},  {0x6B, 857},
    {0x7B, 932},   {0x7A, 936},   {0x79, 949},  {0x78, 950},   {0xC8, 1250}, {0xC9, 1251},
    {0xCA, 1254},  {0xCB, 1253},  {0x7D, 1255}, {0x7E, 1256},  {0x7C, 874},  {0x96, 10007},
    {0x97, 10029}, {0x98, 10006},
};

// Gives the iconv name for the listed pages; nullptr makes build() form it from the number, as in
// CP1252.
const char* converter_name(int page) {
    switch (page) {
        case 10000:
            return "MACINTOSH";
        case 10007:
            return "MAC-CYRILLIC";
        case 10029:
            return "MAC-CENTRALEUROPE";
        case 10006:
            return "MAC-GREEK";
        case 932:
            return "CP932";
        case 936:
            return "GBK";
        case 949:
            return "CP949";
        case 950:
            return "BIG5";
        default:
            return nullptr;
    }
}

bool multi_byte(int page) {
    return page == 932 || page == 936 || page == 949 || page == 950;
}

// Runs one whole conversion; nullopt when any input cannot be converted.
std::optional<std::string> convert(const std::string& to, const std::string& from,
                                   std::string_view in) {
    iconv_t cd = iconv_open(to.c_str(), from.c_str());
    if (cd == iconv_t(-1)) return std::nullopt;
    // Four output bytes for each input byte, and 8 more so that empty input still has a buffer.
    std::string out(in.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = out.data();
    size_t dst_left = out.size();
    size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    // The descriptor is already closed here, so both outcomes release it. Input left over counts
    // as a failure too, so a partial result is not returned.
    if (r == size_t(-1) || src_left) return std::nullopt;
    out.resize(out.size() - dst_left);
    return out;
}

// Encodes in one to three bytes, enough for the byte values and U+FFFD used here: 0x81 gives C2
// 81, 0xFFFD gives EF BF BD.
std::string utf8_of(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

}  // namespace

int code_page_of_mark(uint8_t mark) {
    if (mark == 0) return 1252;
    for (const MarkEntry& e : kMarks)
        if (e.mark == mark) return e.page;
    return 0;
}

// Page 1252 gives 0x03, not 0, although code_page_of_mark reads both marks as 1252.
uint8_t mark_of_code_page(int page) {
    for (const MarkEntry& e : kMarks)
        if (e.page == page) return e.mark;
    return 0;
}

// Builds a page on first use, under the lock, and keeps it from then on, so callers hold the
// pointer without owning it. A page that fails to build is cached as null and not tried again.
const CodePage* CodePage::get(int page) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<CodePage>> pages;
    std::lock_guard lock(mutex);
    auto it = pages.find(page);
    if (it == pages.end()) {
        std::unique_ptr<CodePage> cp(new CodePage(page));
        if (!cp->build()) cp.reset();
        it = pages.emplace(page, std::move(cp)).first;
    }
    return it->second.get();
}

bool CodePage::build() {
    const char* special = converter_name(page_);
    name_ = special ? special : "CP" + std::to_string(page_);
    single_byte_ = !multi_byte(page_);
    // A double-byte page gets no table; converting one letter only proves that the converter
    // exists.
    if (!single_byte_) return convert("UTF-8", name_, "A").has_value();
    bool any = false;
    for (int b = 0; b < 256; ++b) {
        char c = char(b);
        if (auto u = convert("UTF-8", name_, std::string_view(&c, 1))) {
            to_[b] = *u;
            any = true;
        }
    }
    if (!any) return false;
    // This needs a second pass, because the test for a taken code point relies on the real
    // mappings being in place. An undefined byte 0x81 becomes U+0081 unless another byte already
    // converts to that; then it becomes U+FFFD, which from_utf8 leaves out of its reverse map.
    for (int b = 0; b < 256; ++b) {
        if (!to_[b].empty()) continue;
        std::string own = utf8_of(uint32_t(b));
        bool taken = false;
        for (const std::string& s : to_) taken = taken || s == own;
        to_[b] = taken ? utf8_of(0xFFFD) : own;
    }
    return true;
}

std::string CodePage::to_utf8(std::string_view bytes) const {
    if (!single_byte_) {
        // The conversion is all or nothing: one bad sequence sends the whole text to the loop
        // below, where each byte from 0x80 up becomes its own U+FFFD.
        if (auto u = convert("UTF-8", name_, bytes)) return *u;
        std::string out;  // undecodable sequences: keep the readable prefix per byte
        for (char c : bytes) out += uint8_t(c) < 0x80 ? std::string(1, c) : utf8_of(0xFFFD);
        return out;
    }
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        if (uint8_t(c) < 0x80 && to_[uint8_t(c)].size() == 1)
            out += c;
        else
            out += to_[uint8_t(c)];
    }
    return out;
}

std::optional<std::string> CodePage::from_utf8(std::string_view text) const {
    if (!single_byte_) return convert(name_, "UTF-8", text);
    static std::mutex mutex;
    static std::map<int, std::unordered_map<std::string, char>> reverse;
    const std::unordered_map<std::string, char>* map;
    {
        std::lock_guard lock(mutex);
        auto& m = reverse[page_];
        // Filled from 255 down so that the lowest byte wins when two share a character. Map nodes
        // do not move and a filled map is not changed again, so the lookups below run without the
        // lock.
        if (m.empty())
            for (int b = 255; b >= 0; --b)
                if (to_[b] != utf8_of(0xFFFD)) m[to_[b]] = char(b);
        map = &m;
    }
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        uint8_t lead = uint8_t(text[i]);
        // The lead byte gives the character's length: C3 A9 starts with C3, so two bytes are
        // looked up together. A character cut off by the end of the text is refused.
        size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        if (i + len > text.size()) return std::nullopt;
        if (len == 1 && lead < 0x80 && to_[lead].size() == 1 && to_[lead][0] == char(lead)) {
            out += char(lead);
            ++i;
            continue;
        }
        auto it = map->find(std::string(text.substr(i, len)));
        if (it == map->end()) return std::nullopt;
        out += it->second;
        i += len;
    }
    return out;
}

}  // namespace table
