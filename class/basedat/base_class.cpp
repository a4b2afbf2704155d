// The application base object: its properties, modules, the form release,
// publishing and initialisation.
#include "class/basedat/base_class.h"

#include "class/basedat/object_values.h"
#include "platform/files/files.h"
#include "platform/runtime/blanks.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/unique_name.h"
#include "platform/runtime/variables.h"
#include "proclib/host_objects.h"
#include "proclib/list_strings.h"

namespace basedat {

namespace {

// Resolves names at run time and puts the object under global ones. call_module turns a name into
// a registry path with module_path, release_form follows its text step by step with named_value,
// and publish and Init go through make_global, which needs the object to be held by a shared
// pointer. Initialisation keeps its state in two properties: cuniqueid, empty until the first
// Init, and linit. Names and ids are tested with empty_text, for which a null, a value that is no
// text and a text of blanks are all empty.
bool empty_text(const rt::Value& v) {
    return !v.is_text() || v.is_null() || rt::trim_blanks(v.as_text()).empty();
}

// A logical argument that counts as true when omitted.
bool true_unless_false(const rt::Value& v) {
    // Only a logical false gives false; a number 0 counts as true.
    return v.kind() != rt::Kind::Logical || v.is_null() || v.as_logical();
}

// What a name refers to: a variable or a host object ("m." allowed), then
// the property of each object along "a.b.c"; the untyped null where a step
// is missing.
rt::Value named_value(std::string_view name) {
    std::string_view rest = rt::trim_blanks(name);
    if (rest.size() > 2 && rt::same_name(rest.substr(0, 2), "m.")) rest = rest.substr(2);
    std::string_view head = rest.substr(0, rest.find('.'));
    rt::Value at;
    // A variable wins over a host object of the same name.
    if (std::optional<rt::Value> v = rt::variables().get(head))
        at = *v;
    else if (proclib::HostObject* o = proclib::host::object(head))
        at = rt::Value(rt::ObjectRef(o->shared_from_this()));
    else
        return {};
    // head is the first part of rest, and equally long once no dot is left. For "a.b" one pass
    // makes both "b" and reads that property of a.
    while (head.size() < rest.size()) {
        rest = rest.substr(head.size() + 1);
        head = rest.substr(0, rest.find('.'));
        const rt::ObjectRef holder = object_in(at);
        if (!holder || !holder->has_property(head)) return {};
        at = holder->get_property(head);
    }
    return at;
}

// The global of that name made anew, holding the object; a private of the
// name that hides it stays as it is.
void make_global(std::string_view name, const rt::ObjectRef& object) {
    if (rt::variables().is_public(name)) rt::variables().release(name);
    rt::variables().declare_public(name) = rt::Value(object);
}

}  // namespace

base_class::base_class() {
    add_class("base_class");
    add_property("cuniqueid", rt::Value(""));
    add_property("cpublicname", rt::Value("obase"));
    add_property("linit", rt::Value(false));
    add_property("cBaseDir", rt::Value(""));
}

// No separator is put between the two parts, so cBaseDir must end with its own. With an empty
// cBaseDir both " order " and "order.mod" give "ORDER.MOD", as upper case comes before the
// extension test.
std::string base_class::module_path(std::string_view module) const {
    std::string path = rt::upper(text_of(*this, "cBaseDir") + std::string(rt::trim_blanks(module)));
    path = files::normalise_separators(path);
    if (!path.ends_with(kModuleExtension)) path += kModuleExtension;
    return path;
}

bool base_class::call_module(const rt::Arguments& args) {
    if (!args.passed(0) || !args[0].is_text()) return false;
    const std::string& module = args[0].as_text();
    // Tested on the bare name, before cBaseDir with its own separators is put in front.
    if (module.find_first_of("/\\") != std::string::npos || module.find("..") != std::string::npos)
        return false;
    const std::string path = module_path(module);
    if (!rt::procedures().has(path)) return false;
    rt::Arguments passed = args.from(1);
    // The module's result is dropped; true says only that it was found and called.
    rt::procedures().call(path, passed);
    return true;
}

void base_class::release_form(const rt::Value& tcForm) {
    if (empty_text(tcForm)) return;
    if (rt::ObjectRef form = object_in(named_value(tcForm.as_text()))) form->release();
}

void base_class::publish(const rt::Value& tlName, const rt::Value&, const rt::Value&) {
    const std::string names = text_of(*this, "cpublicname");
    // An omitted tlName publishes; the other two arguments have no effect.
    if (!true_unless_false(tlName) || rt::trim_blanks(names).empty()) return;
    const rt::Value list(names);
    const int count = proclib::countlistvalue(list);
    for (int i = 1; i <= count; ++i) {
        std::string name = rt::upper(rt::trim_blanks(proclib::ListValue(list, rt::Value(i))));
        if (name.empty()) continue;
        make_global(name, shared_from_this());
    }
}

rt::Value base_class::Init(base_class* oThis) {
    if (empty_text(get_property("cuniqueid"))) {
        set_property("cuniqueid", rt::Value(rt::unique_name()));
        make_global("obase", shared_from_this());
        oThis = this;
    }
    if (!oThis) oThis = this;
    if (flag_of(*oThis, "linit")) return rt::Value(true);
    // Only another object passed in can still lack an id here, since the first block has filled
    // this one's.
    if (empty_text(oThis->get_property("cuniqueid"))) {
        oThis->set_property("cuniqueid", rt::Value(rt::unique_name()));
        return oThis->CustomInit();
    }
    oThis->set_property("linit", rt::Value(true));
    return rt::Value(true);
}

bool base_class::on_init() {
    const rt::Value done = Init();
    return done.kind() != rt::Kind::Logical || done.as_logical();
}

}  // namespace basedat
