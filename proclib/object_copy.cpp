// Property copies through the run time's objects; adding goes through the
// object's own add_property, so a kind's built-in of that name is met as the
// kind meets it.
#include "proclib/object_copy.h"

#include "platform/ui/custom.h"
#include "platform/ui/object_listing.h"
#include "proclib/host_objects.h"
#include "proclib/type_checks.h"

namespace proclib {

namespace {

bool copy_properties(const rt::Object& from, rt::Object& to) {
    bool all = true;
    for (const ui::ListedProperty& p : ui::list_properties(from)) {
        const bool done = to.has_property(p.name) ? to.set_property(p.name, p.value)
                                                  : to.add_property(p.name, p.value);
        all = all && done;
    }
    return all;
}

// The classes that can be made by name: the host's, and the toolkit's
// custom object.
rt::ObjectRef make_object(const std::string& class_name) {
    if (host::has_class(class_name)) {
        if (auto made = host::create_object(class_name, {})) return made;
    }
    if (class_name == "custom") return std::make_shared<ui::Custom>();
    return nullptr;
}

}  // namespace

bool CopyObjProp(const rt::Value& oobj1, const rt::Value& oobj2) {
    if (!is_object(oobj1) || !is_object(oobj2)) return false;
    return copy_properties(*oobj1.as_object(), *oobj2.as_object());
}

rt::Value Copy_Obj(const rt::Value& oorig, const rt::Value& onew) {
    if (!is_object(oorig)) return onew;
    rt::ObjectRef target = is_object(onew) ? onew.as_object() : nullptr;
    if (!target) {
        const std::vector<std::string> chain = oorig.as_object()->class_chain();
        if (chain.size() > 1) target = make_object(chain[1]);
        if (!target) target = std::make_shared<rt::Object>();
    }
    copy_properties(*oorig.as_object(), *target);
    return rt::Value(target);
}

}  // namespace proclib
