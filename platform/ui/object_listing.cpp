// The listing of live objects, written block by block from the live list.
#include "platform/ui/object_listing.h"

#include "platform/ui/live_objects.h"
#include "platform/ui/object.h"

namespace ui {

// Builds a plain-text snapshot of the objects alive at the moment of the call. object_listing()
// walks live_objects() and writes one block for each object: list_properties() collects the name
// and value pairs, and list_value() turns each pair into one or more lines. The values are read by
// name through get_property(), for built-in and added properties alike. The method names come from
// one fixed list, so that part of a block is the same for each object.
std::vector<ListedProperty> list_properties(const rt::Object& o) {
    // The cast gives null for an object of the run time that is no ui::Object. built_ins is then
    // 0, so the loop that reads through kind never runs and only the added properties are listed.
    const auto* kind = dynamic_cast<const Object*>(&o);
    const size_t built_ins = kind ? kind->property_table().size() : 0;
    const std::vector<std::string> added = o.added_properties();
    std::vector<ListedProperty> listed;
    listed.reserve(built_ins + added.size());
    for (size_t i = 0; i < built_ins; ++i) {
        const std::string name(kind->property_table().row(i).name.name());
        listed.push_back({name, o.get_property(name)});
    }
    for (const std::string& name : added) listed.push_back({name, o.get_property(name)});
    return listed;
}

const std::vector<std::string>& object_methods() {
    // Built at the first call and kept for the rest of the run, which is why a reference can be
    // returned.
    static const std::vector<std::string> methods = {"Click",
                                                     "DblClick",
                                                     "Destroy",
                                                     "Error",
                                                     "GotFocus",
                                                     "Init",
                                                     "InteractiveChange",
                                                     "KeyPress",
                                                     "LostFocus",
                                                     "MouseDown",
                                                     "MouseMove",
                                                     "MouseUp",
                                                     "Moved",
                                                     "ProgrammaticChange",
                                                     "Refresh",
                                                     "Resize",
                                                     "RightClick",
                                                     "SetFocus",
                                                     "Timer",
                                                     "Valid",
                                                     "When"};
    return methods;
}

namespace {

void list_value(std::string& out, const std::string& name, const rt::Value& v) {
    out += "    " + name + " ";
    // An array value that holds no array fails this test and goes on to the single-value lines
    // below.
    if (v.kind() == rt::Kind::Array && v.as_array()) {
        const rt::Array& a = *v.as_array();
        out += "A\n";
        // Elements count from 1 up to and including count(). An empty array therefore writes its
        // "A" line and nothing under it.
        for (size_t i = 1; i <= a.count(); ++i) {
            const rt::Value& e = a.at(i);
            out += "      ( " + std::to_string(a.row_of(i));
            if (a.two_dimensional()) out += ", " + std::to_string(a.column_of(i));
            out += ") ";
            // A null element has no type letter, so it reads "( 2) (none)" where a number reads "(
            // 1) N 5".
            out += e.is_null() ? std::string("(none)")
                               : std::string(1, e.type_letter()) + " " + rt::canonical_text(e);
            out += "\n";
        }
        return;
    }
    if (v.is_null()) {
        out += "(none)\n";
        return;
    }
    out += std::string(1, v.type_letter()) + " " + rt::canonical_text(v) + "\n";
}

}  // namespace

std::string object_listing() {
    std::string out;
    for (const Object* o : live_objects()) {
        const std::vector<std::string> chain = o->class_chain();
        // The first name of the chain is printed as the object's class, so the chain must hold at
        // least one.
        out += "Object: " + o->qualified_name() + "  Class name: " + chain.front() + "\n";
        out += "  Properties:\n";
        for (const ListedProperty& p : list_properties(*o)) list_value(out, p.name, p.value);
        out += "  Member Objects:\n";
        // A released member can still stand in the list, and it is left out here.
        for (const auto& m : o->objects())
            if (!m->released()) out += "    " + m->name() + "\n";
        out += "  Methods and Events:\n";
        for (const std::string& m : object_methods()) out += "    " + m + "\n";
    }
    return out;
}

}  // namespace ui
