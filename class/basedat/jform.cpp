// The form base class: its settings, and its life cycle from Load to Destroy
// with the sizing on open.
#include "class/basedat/jform.h"

#include <algorithm>

#include "class/basedat/drawing_lock.h"
#include "class/basedat/error_routing.h"
#include "class/basedat/object_values.h"
#include "class/basedat/placement.h"
#include "platform/runtime/error.h"
#include "platform/ui/main_window.h"
#include "proclib/host_objects.h"

namespace basedat {

namespace {

// Takes a form through its events on the strength of its properties: on_load fetches the data
// objects, on_init sizes the form and scales its controls, on_show displays it and sets the focus,
// and on_destroy drops its object references. Settings such as cdatasetname, nborderstyle and
// caddmenu are read when those events run, so a subclass has to set them earlier. linitresize
// carries the outcome of on_init's scaling over to on_show.
constexpr int kErrUnknownMember = 1925;

}  // namespace

jform::jform() {
    add_class("jform");
    declare(ui::Prop::Caption, rt::Value("Form"));
    declare(ui::Prop::AutoCenter, rt::Value(true));
    declare(ui::Prop::ControlBox, rt::Value(false));
    add_property("nborderstyle", rt::Value(kSizableBorder));
    add_property("lresizeform", rt::Value(true));
    add_property("lresizefont", rt::Value(true));
    add_property("nresizetype", rt::Value(1));
    add_property("nentwfrmw", rt::Value(1007));
    add_property("nentwfrmh", rt::Value(722));
    add_property("linitresize", rt::Value(false));
    add_property("linitdone", rt::Value(false));
    add_property("cdatasetname", rt::Value(""));
    add_property("odm", rt::Value(""));
    add_property("ods", rt::Value(rt::ObjectRef()));
    add_property("lDatasetisLoadet", rt::Value(false));
    add_property("uretval", rt::Value(true));
    add_property("caddmenu", rt::Value(""));
    add_property("ccontextmenu", rt::Value(""));
    add_property("lsetfocus2firstobj", rt::Value(true));
    add_property("nwritecontrols", rt::Value(0));
    add_property("LmenuReplace", rt::Value(false));
    add_property("lischanged", rt::Value(false));
    add_property("lfieldrulefailed", rt::Value(false));
    routing::declare(*this);
    add_property("nactivate", rt::Value(1));
    add_property("ledit", rt::Value(true));
    declare_code({"Load", "Init", "Show", "Resize", "Click", "RightClick", "Destroy", "Error"});
    on_assign("lischanged", [this](const rt::Value& v) { lischanged_assign(v); });
    add_object<jresizer>("Jresizer");
}

// Null when the member is absent or is no jresizer; the callers here test for that before they
// scale.
jresizer* jform::Jresizer() const {
    return dynamic_cast<jresizer*>(member("Jresizer"));
}

bool jform::on_load() {
    rt::Value odm = get_property("odm");
    // An odm that already holds an object is kept. Otherwise the main window's is taken, and if
    // there is none the property stays as it was.
    if (odm.kind() != rt::Kind::Object || odm.is_null()) {
        if (rt::ObjectRef manager = proclib::host::main_window_member("oDM"))
            set_property("odm", rt::Value(manager));
    }
    std::string dataset = text_of(*this, "cdatasetname");
    if (!dataset.empty()) {
        if (!proclib::host::has_class("xdataset")) {
            rt::raise(rt::Fault(rt::kErrClassNotFound, "Class definition XDATASET is not found.",
                                "xdataset"));
        } else if (auto ds = proclib::host::create_object("xdataset", {rt::Value(dataset)})) {
            // Reached only when an object was created; a null result leaves ods and
            // lDatasetisLoadet unchanged and raises nothing here.
            set_property("ods", rt::Value(rt::ObjectRef(ds)));
            set_property("lDatasetisLoadet", rt::Value(true));
        }
    }
    return true;
}

bool jform::on_init() {
    lock_drawing(*this);
    if (text(ui::Prop::Icon).empty()) set(ui::Prop::Icon, ui::main_window().get(ui::Prop::Icon));
    int border = int(number_of(*this, "nborderstyle").value_or(kSizableBorder));
    set(ui::Prop::BorderStyle, rt::Value(border));
    // A border the user cannot drag switches the scaling off, even when a subclass had set
    // lresizeform to true.
    if (border != kSizableBorder) {
        set_property("lresizeform", rt::Value(false));
        set_property("nresizetype", rt::Value(2));
    }
    if (flag_of(*this, "lresizeform")) {
        // The form gets its opening size first, because the resizer then scales the controls to
        // the size it finds. linitresize is set only after both steps.
        size_on_open();
        if (jresizer* r = Jresizer()) r->Resize(this);
        set_property("linitresize", rt::Value(true));
        // The value does not change; the assignment is repeated for its effect, now that the form
        // has its opening size.
        if (logical(ui::Prop::AutoCenter)) set(ui::Prop::AutoCenter, rt::Value(true));
    } else {
        fix_sizable_border(*this);
    }
    // The menus go to the host's application object. A missing object and a missing showmenu
    // method raise different errors, and an empty caddmenu skips the step.
    if (std::string menus = text_of(*this, "caddmenu"); !menus.empty()) {
        proclib::HostObject* app = proclib::host::object(proclib::host::kApp);
        if (!app)
            rt::raise(rt::Fault(rt::kErrVariableNotFound, "", "oapp"));
        else if (!app->call("showmenu", {rt::Value(menus)}))
            rt::raise(rt::Fault(kErrUnknownMember, "Unknown member SHOWMENU.", "showmenu"));
    }
    // The base Init runs after sizing and menus. linitdone becomes true even when it returns
    // false, and that result is still what the caller gets.
    bool ok = ui::Form::on_init();
    set_property("linitdone", rt::Value(true));
    if (number_of(*this, "nwritecontrols").value_or(0) > 0) writecontrols();
    return ok;
}

void jform::size_on_open() {
    basedat::size_on_open(*this, int(number_of(*this, "nresizetype").value_or(0)));
}

void jform::on_show(int style) {
    // A form that on_init did not scale, such as one with a fixed border, goes through a resize at
    // every Show, since linitresize stays false here.
    if (!flag_of(*this, "linitresize")) resize();
    set(ui::Prop::LockScreen, rt::Value(false));
    ui::Form::on_show(style);
    if (flag_of(*this, "lsetfocus2firstobj")) SetFocusToFirstObject();
    set(ui::Prop::LockScreen, rt::Value(false));
}

void jform::on_resize() {
    if (!follows_its_size(*this)) return;
    if (jresizer* r = Jresizer()) r->Resize(this);
}

void jform::on_click() {
    activate();
}

void jform::on_destroy() {
    // The form is hidden first, so the user does not watch it while its references are being
    // dropped.
    hide();
    set_property("oerror", rt::Value(rt::ObjectRef()));
    ObjCleanUp(this);
}

}  // namespace basedat
