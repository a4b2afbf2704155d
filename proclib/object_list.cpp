// The listing is read by its markers "Object:", "Properties:", "Member
// Objects:" and "Methods and Events:"; between them a block's lines are read
// as words.
#include "proclib/object_list.h"

#include <memory>
#include <vector>

#include "platform/files/files.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/collection.h"
#include "platform/ui/main_window.h"
#include "platform/ui/object_listing.h"
#include "proclib/arguments.h"
#include "proclib/folders.h"

namespace proclib {

namespace {

// Writes the platform's object listing to a file, reads it back and takes it apart into rows of an
// array. jAObjects cuts the text at each object marker; every piece after the first is one object,
// whose leading words give name and class, while properties_of and methods_of each find their own
// part of the same piece. The pieces are views into the text held by jAObjects, so that text must
// stay alive and unchanged until the last row is filled.
constexpr std::string_view kObject = "Object:";
constexpr std::string_view kProperties = "Properties:";
// The object marker is not found inside this one, since an "s" stands before its colon. The
// heading therefore does not split an object's piece in two.
constexpr std::string_view kMembers = "Member Objects:";
constexpr std::string_view kMethods = "Methods and Events:";

// Lines split at line feeds, carriage returns dropped; a line break at the
// end ends the last line rather than starting another.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    size_t from = 0;
    while (from < text.size()) {
        size_t end = text.find('\n', from);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(from, end - from));
        std::erase(line, '\r');
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string> words;
    size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos) return words;
        // The last word may have no blank after it; npos is then brought down to the end of the
        // text, which ends the next search.
        const size_t end = std::min(text.find_first_of(" \t\r\n", at), text.size());
        words.emplace_back(text.substr(at, end - at));
        at = end;
    }
}

// A word past the end reads as the empty text, so a short line gives empty fields instead of an
// access out of range.
std::string word(const std::vector<std::string>& words, size_t n) {
    return n < words.size() ? words[n] : std::string();
}

// The line must contain "(", which properties_of checks on its first word. The words are counted
// with the subscripts as separate words: "( 1, 2) N 5" splits into "(", "1,", "2)", "N", "5", so
// Type is word 3 and Value word 4. With one subscript both move down by one, and Col is 0.
std::shared_ptr<rt::Object> element_of(const std::string& line,
                                       const std::vector<std::string>& words) {
    const size_t open = line.find('('), close = line.find(')', open);
    const std::string dims =
        line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    auto element = std::make_shared<rt::Object>();
    const size_t comma = dims.find(',');
    const bool two = comma != std::string::npos;
    element->add_property("Row", rt::Value(leading_whole(trimmed(dims.substr(0, comma)))));
    element->add_property("Col",
                          rt::Value(two ? leading_whole(trimmed(dims.substr(comma + 1))) : 0));
    element->add_property("Type", rt::Value(word(words, two ? 3 : 2)));
    element->add_property("Value", rt::Value(word(words, two ? 4 : 3)));
    return element;
}

// Needs at least one word, the name. Only type "A" gets an oData collection, and properties_of
// relies on that to know where the element lines that follow belong.
std::shared_ptr<rt::Object> property_of(const std::vector<std::string>& words) {
    auto property = std::make_shared<rt::Object>();
    property->add_property("Name", rt::Value(words[0]));
    const std::string type = word(words, 1);
    if (rt::same_name(type, "(NONE)")) {
        property->add_property("Type", rt::Value());
        property->add_property("Value", rt::Value());
    } else if (type == "A") {
        property->add_property("Type", rt::Value("A"));
        property->add_property("Value", rt::Value());
        property->add_property("oData", rt::Value(std::make_shared<rt::Collection>()));
    } else {
        property->add_property("Type", rt::Value(type));
        property->add_property("Value", rt::Value(word(words, 2)));
    }
    return property;
}

// The property part: from its second line to the last but one.
std::shared_ptr<rt::Collection> properties_of(std::string_view piece) {
    auto properties = std::make_shared<rt::Collection>();
    const size_t begin = piece.find(kProperties);
    if (begin == std::string_view::npos) return properties;
    std::string_view part = piece.substr(begin + kProperties.size());
    // Together the two cuts end the part at whichever marker comes first. A marker that is absent
    // gives npos, and the cut then keeps the whole part.
    part = part.substr(0, part.find(kMethods));
    part = part.substr(0, part.find(kMembers));
    const std::vector<std::string> lines = lines_of(part);
    std::shared_ptr<rt::Collection> elements;  // the oData of the array property read last
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string line = reduce(lines[i]);
        const std::vector<std::string> words = words_of(line);
        if (words.empty()) continue;
        // A "(" in the first word marks an array element, not a property. It goes to the array
        // property read last, and is passed over when the latest property was no array.
        if (words[0].find('(') != std::string::npos) {
            if (elements) elements->add(rt::Value(element_of(line, words)));
            continue;
        }
        auto property = property_of(words);
        const rt::Value data = property->get_property("oData");
        // This is the same collection the property holds, so elements added on later lines still
        // reach the property after it has joined the result.
        elements = data.kind() == rt::Kind::Object
                       ? std::dynamic_pointer_cast<rt::Collection>(data.as_object())
                       : nullptr;
        properties->add(rt::Value(property));
    }
    return properties;
}

// The method part: from its second line to the last.
std::shared_ptr<rt::Collection> methods_of(std::string_view piece) {
    auto methods = std::make_shared<rt::Collection>();
    const size_t begin = piece.find(kMethods);
    if (begin == std::string_view::npos) return methods;
    const std::vector<std::string> lines = lines_of(piece.substr(begin + kMethods.size()));
    for (size_t i = 1; i < lines.size(); ++i) methods->add(rt::Value(trimmed(lines[i])));
    return methods;
}

// The listing written with the main window's font set to the listing's own
// while it is written, and given back afterwards.
std::string write_listing(const std::string& path) {
    ui::MainWindow& main = ui::main_window();
    // Both values must be read before the font is changed, as they are what is put back below.
    const rt::Value font = main.get_property("FontName"), size = main.get_property("FontSize");
    main.set_property("FontName", rt::Value("Arial"));
    main.set_property("FontSize", rt::Value(14));
    const std::string listing = ui::object_listing();
    files::write_all(path, listing);
    main.set_property("FontName", font);
    main.set_property("FontSize", size);
    // A file that cannot be read gives the empty text, which jAObjects takes as a listing without
    // objects.
    return files::read_all(path).value_or(std::string());
}

}  // namespace

// A blank is dropped only when the last character written is a blank too. Tabs are kept, and a
// leading run still leaves one blank.
std::string reduce(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ') out += c;
    return out;
}

size_t jAObjects(rt::Value& taarray) {
    const std::string text = write_listing(jGetTmpDir() + "ObjectList.TXT");
    std::vector<std::string_view> pieces;
    const std::string_view all = text;
    // The text before the first marker becomes piece 0, so two markers give three pieces and two
    // rows. A text without a marker gives one piece, which the test after the loop turns into 0
    // before taarray is touched.
    for (size_t from = 0;;) {
        const size_t at = all.find(kObject, from);
        pieces.push_back(all.substr(from, at == std::string_view::npos ? at : at - from));
        if (at == std::string_view::npos) break;
        from = at + kObject.size();
    }
    if (pieces.size() == 1) return 0;
    if (taarray.kind() != rt::Kind::Array || !taarray.as_array())
        taarray = rt::Value(std::make_shared<rt::Array>());
    rt::Array& a = *taarray.as_array();
    a.redimension(pieces.size() - 1, 4);
    for (size_t i = 1; i < pieces.size(); ++i) {
        // Counted after the marker, the first word is the name and the fourth the class; the two
        // between them are passed over.
        const std::vector<std::string> words = words_of(pieces[i]);
        a.at(i, 1) = rt::Value(trimmed(word(words, 0)));
        a.at(i, 2) = rt::Value(trimmed(word(words, 3)));
        a.at(i, 3) = rt::Value(properties_of(pieces[i]));
        a.at(i, 4) = rt::Value(methods_of(pieces[i]));
    }
    return pieces.size() - 1;
}

}  // namespace proclib
