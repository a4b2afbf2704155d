// List strings and the word splitters.
#include "proclib/list_strings.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "proclib/arguments.h"
#include "proclib/text_pieces.h"

namespace proclib {

namespace {

// A blank-only text holds no values.
bool is_blank(const std::string& text) {
    // The runtime's own emptiness test decides, so the empty text and one of blanks both count as
    // blank.
    return rt::Value(text).is_empty();
}

// A list taken apart at its delimiters, the values read in place.
class List {
public:
    // The text is copied because value() hands out views into it; such a view must not outlive its
    // List.
    List(const rt::Value& list, const rt::Value& delimiter)
        : text_(is_text(list) ? list.as_text() : std::string()),
          delimiter_(is_text(delimiter) ? delimiter.as_text() : std::string(",")) {
        // With no ends the count is 0, while text() still gives the blanks back unchanged.
        if (is_blank(text_)) return;
        // An empty delimiter would be found at the same place forever. Without one the whole text
        // is a single value.
        if (!delimiter_.empty())
            for (size_t at = text_.find(delimiter_); at != std::string::npos;
                 at = text_.find(delimiter_, at + delimiter_.size()))
                ends_.push_back(at);
        // The last value has no delimiter behind it, so the text's end closes it. "a,b," has the
        // ends 1, 3 and 4: three values, the last one empty.
        ends_.push_back(text_.size());
    }

    const std::string& text() const { return text_; }
    const std::string& delimiter() const { return delimiter_; }
    size_t count() const { return ends_.size(); }

    // 1-based.
    std::string_view value(size_t k) const {
        // k must lie between 1 and count(), which callers check first. In "a,bc,d" the ends are 1,
        // 4 and 6, so value 2 starts at 2 and is 4 - 2 = 2 characters long: "bc".
        const size_t start = k == 1 ? 0 : ends_[k - 2] + delimiter_.size();
        return std::string_view(text_).substr(start, ends_[k - 1] - start);
    }
    // The position of the first value equal to the text; 0 when none is.
    size_t find(std::string_view wanted) const {
        for (size_t k = 1; k <= count(); ++k)
            if (value(k) == wanted) return k;
        return 0;
    }
    // The value's position by its canonical text, or the position itself.
    size_t locate(const rt::Value& v, bool by_position) const {
        // Both ways give 0 for "not found", which is free for this because positions start at 1.
        // By position, an argument without a whole number also ends as 0.
        if (!by_position) return find(ListValueType(v));
        const int64_t k = whole_or(v, 0);
        return k >= 1 && k <= int64_t(count()) ? size_t(k) : 0;
    }

    // Value k taken out (without a replacement) or replaced.
    std::string splice(size_t k, const std::optional<std::string>& replacement) const {
        const std::string_view all(text_);
        // The first value has no delimiter in front of it, so the one behind it goes with it. The
        // rest is trimmed: "a, b,c" without its first value is "b,c".
        if (k == 1) {
            if (count() == 1) return replacement.value_or("");
            const std::string rest = trimmed(all.substr(ends_[0] + delimiter_.size()));
            return replacement ? *replacement + delimiter_ + rest : rest;
        }
        // The head stops before the delimiter in front of value k, so a removal drops exactly one
        // delimiter. For "a,b,c" and k = 2 the head is "a"; a replacement "x" makes it "a,x".
        std::string out = trimmed(all.substr(0, ends_[k - 2]));
        if (replacement) out += delimiter_ + *replacement;
        // The tail begins with its own delimiter and is copied untrimmed: ",c" completes "a,c" or
        // "a,x,c". The last value has no tail.
        if (k < count()) out += all.substr(ends_[k - 1]);
        return out;
    }

private:
    std::string text_;
    std::string delimiter_;
    std::vector<size_t> ends_;  // where each value ends: at its delimiter, or the text's end
};

std::string added(const List& list, const std::string& value, bool multi) {
    // Checked before the multi flag, so an empty value is not appended even where repeats are
    // allowed.
    if (value.empty()) return list.text();
    if (multi) return list.text().empty() ? value : list.text() + list.delimiter() + value;
    if (list.find(value) != 0) return list.text();
    // A list of blanks only counts no values, so the new value takes the place of the blanks
    // instead of being joined to them.
    return list.count() == 0 ? value : list.text() + list.delimiter() + value;
}

// The list of more values is the base; on a tie the second.
bool second_is_base(const List& first, const List& second) {
    return !(first.count() > second.count());
}

}  // namespace

int countlistvalue(const rt::Value& tclist, const rt::Value& tcdelimiter) {
    return int(List(tclist, tcdelimiter).count());
}

std::string ListValue(const rt::Value& tclist, const rt::Value& tnappearance,
                      const rt::Value& tcdelimiter) {
    const List list(tclist, tcdelimiter);
    // Only an omitted position means the first value; one that is passed but gives no whole number
    // becomes 0 and yields the empty text.
    const int64_t k = omitted(tnappearance) ? 1 : whole_or(tnappearance, 0);
    if (k < 1 || k > int64_t(list.count())) return {};
    return std::string(list.value(size_t(k)));
}

bool IsListValue(const rt::Value& tclist, const rt::Value& tcstring, const rt::Value& tcdelimiter) {
    // The wanted value goes through the same canonical text as AddListValue uses for storing, so a
    // number is found by the text it was stored as.
    return List(tclist, tcdelimiter).find(ListValueType(tcstring)) != 0;
}

std::string AddListValue(const rt::Value& tclist, const rt::Value& tcstring,
                         const rt::Value& tcdelimiter, const rt::Value& tlmulti) {
    return added(List(tclist, tcdelimiter), ListValueType(tcstring), is_true(tlmulti));
}

std::string RemoveListValue(const rt::Value& tclist, const rt::Value& txstring,
                            const rt::Value& tcdelimiter, const rt::Value& tlbyposition) {
    const List list(tclist, tcdelimiter);
    const size_t k = list.locate(txstring, is_true(tlbyposition));
    return k == 0 ? list.text() : list.splice(k, std::nullopt);
}

std::string UpdateListValue(const rt::Value& tclist, const rt::Value& txstring,
                            const rt::Value& tcnewval, const rt::Value& tcdelimiter,
                            const rt::Value& tlbyposition) {
    const List list(tclist, tcdelimiter);
    const size_t k = list.locate(txstring, is_true(tlbyposition));
    // An empty new value is still a replacement, not a removal, so the place is kept: "a,b,c" with
    // b updated to the empty text becomes "a,,c".
    return k == 0 ? list.text() : list.splice(k, ListValueType(tcnewval));
}

std::string ListValueType(const rt::Value& txvalue) {
    return rt::canonical_text(txvalue);
}

std::string listOr(const rt::Value& tclist1, const rt::Value& tclist2,
                   const rt::Value& tcdelimiter) {
    const List first(tclist1, tcdelimiter), second(tclist2, tcdelimiter);
    const bool swap = second_is_base(first, second);
    const List& other = swap ? first : second;
    std::string result = (swap ? second : first).text();
    // The result is taken apart anew each round, so a value just added is seen by the next one.
    // "a,b" with "b,c,c" takes the second as base and gives "b,c,c,a": repeats in the base stay,
    // those of the other list go in once.
    for (size_t k = 1; k <= other.count(); ++k)
        result = added(List(rt::Value(result), tcdelimiter), std::string(other.value(k)), false);
    return result;
}

std::string listAND(const rt::Value& tclist1, const rt::Value& tclist2,
                    const rt::Value& tcdelimiter) {
    const List first(tclist1, tcdelimiter), second(tclist2, tcdelimiter);
    const bool swap = second_is_base(first, second);
    const List& base = swap ? second : first;
    const List& other = swap ? first : second;
    std::string result;
    // Walking the shorter list sets the order: "a,b,c" with "c,a" gives "c,a". Repeated values
    // come out once and empty ones are dropped, both through added().
    for (size_t k = 1; k <= other.count(); ++k) {
        const std::string value(other.value(k));
        if (base.find(value) != 0)
            result = added(List(rt::Value(result), tcdelimiter), value, false);
    }
    return result;
}

std::string jGetWordNum(const rt::Value& tclist, const rt::Value& tnappearance,
                        const rt::Value& tcdelimiter, const rt::Value& tntrim) {
    if (!is_text(tclist)) return {};
    const std::string delimiter = is_text(tcdelimiter) && !tcdelimiter.as_text().empty()
                                      ? tcdelimiter.as_text()
                                      : std::string(",");
    const int64_t bits = whole_or(tntrim, 0);
    const int64_t wanted = whole_or(tnappearance, 0);
    if (wanted < 1) return {};

    std::string text = tclist.as_text();
    // Splitting skips runs of delimiters, so an empty item needs a blank to be counted: "a,,b"
    // becomes "a, ,b" and b is word 3, not 2. The second pass catches the pair left in a longer
    // run: ",,," becomes ", ,," and then ", , ,".
    if (!(bits & 2))
        for (int pass = 0; pass < 2; ++pass)
            replace_all<char>(text, delimiter + delimiter, delimiter + " " + delimiter);
    int64_t n = 0;
    // Here each character of the delimiter separates on its own, while the step above looked for
    // the delimiter as a whole. Delimiters at the start are skipped, so ",a" has "a" as word 1.
    for (size_t at = text.find_first_not_of(delimiter); at != std::string::npos;) {
        const size_t end = std::min(text.find_first_of(delimiter, at), text.size());
        if (++n == wanted) {
            const std::string_view word = std::string_view(text).substr(at, end - at);
            return bits & 1 ? trimmed(word) : std::string(word);
        }
        at = text.find_first_not_of(delimiter, end);
    }
    return {};
}

std::string GetWordNumX(const rt::Value& tcstring, const rt::Value& tnposition,
                        const rt::Value& tcseparator) {
    if (!is_text(tcstring) || tcstring.is_empty()) return {};
    // A separator of more than one character is not used in part; the blank takes its place.
    const char separator =
        is_text(tcseparator) && tcseparator.as_text().size() == 1 ? tcseparator.as_text()[0] : ' ';
    const int64_t wanted = whole_or(tnposition, 0);
    if (wanted < 1) return {};
    const std::string& text = tcstring.as_text();
    size_t start = 0;
    // The loop ends once the start reaches the text's end, so "a,b," has two pieces and asking for
    // the third gives the empty text. Within the text empty pieces count: in "a,,b" piece 2 is
    // empty and piece 3 is "b".
    for (int64_t n = 1; start < text.size(); ++n) {
        const size_t end = std::min(text.find(separator, start), text.size());
        if (n == wanted) return text.substr(start, end - start);
        start = end + 1;
    }
    return {};
}

}  // namespace proclib
