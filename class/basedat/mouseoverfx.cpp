// The mouse-over frame: which control is framed, and its lines on the host.
#include "class/basedat/mouseoverfx.h"

#include <array>

#include "platform/runtime/error.h"
#include "platform/ui/drawing.h"
#include "platform/ui/main_window.h"
#include "platform/ui/system_colors.h"

namespace basedat {

namespace {

// Draws and removes one frame at a time, the framed control kept in ocurrentcoolcontrol and the
// form drawn on in oHost. HighlightMe and CancelHighlight work as a pair through lmouseoverhost:
// the first sets it false, the second acts only while it is false and sets it true again.
// Initialisation has to come first, since it fills oHost and the two system colours; without a
// host the control is remembered but nothing is drawn. The lines belong to the host's drawings as
// a whole, so a frame goes by clearing them.
const rt::Value kNone{rt::ObjectRef()};

// The name of the control followed by its parent's, by which a control is
// the one framed.
std::string identity(const ui::Object& o) {
    return o.name() + (o.parent() ? o.parent()->name() : std::string());
}

double number_or(const ui::Object& o, std::string_view name, double fallback) {
    return number_of(o, name).value_or(fallback);
}

// Keeps the host's drawing settings and puts them back.
class SavedDrawing {
public:
    // The settings are read here, so the object has to exist before the first of them is changed.
    explicit SavedDrawing(ui::Form& host) : host_(host) {
        for (size_t i = 0; i < kSettings.size(); ++i) saved_[i] = host.get(kSettings[i]);
    }
    ~SavedDrawing() {
        // A setting's assign code may raise; nothing of it leaves here.
        rt::close_on_the_way_out([&] {
            for (size_t i = 0; i < kSettings.size(); ++i) host_.set(kSettings[i], saved_[i]);
        });
    }
    SavedDrawing(const SavedDrawing&) = delete;
    SavedDrawing& operator=(const SavedDrawing&) = delete;

private:
    // Each setting that draw_frame changes has to be listed, or the host would keep the changed
    // value. saved_ is matched by index, so its size goes with this one.
    static constexpr std::array<ui::PropName, 5> kSettings = {
        ui::Prop::DrawWidth, ui::Prop::DrawStyle, ui::Prop::DrawMode, ui::Prop::ForeColor,
        ui::Prop::ScaleMode};
    ui::Form& host_;
    std::array<rt::Value, 5> saved_;
};

}  // namespace

_mouseoverfx::_mouseoverfx() {
    add_class("_mouseoverfx");
    add_property("oHost", kNone);
    add_property("ocurrentcoolcontrol", kNone);
    // True stands for no frame shown, so a CancelHighlight before the first HighlightMe returns at
    // once.
    add_property("lmouseoverhost", rt::Value(true));
    add_property("nmargin", rt::Value(2));
    add_property("nhighlightwidth", rt::Value(2));
    add_property("ihighlightcolor", rt::Value(0));
    add_property("ishadowcolor", rt::Value(0));
}

bool _mouseoverfx::on_init() {
    if (!jcustom::on_init()) return false;
    ui::Form* holder = form();
    ui::Form& surface = holder ? *holder : ui::main_window();
    set_property("oHost", rt::Value(rt::ObjectRef(surface.shared_from_this())));
    set_property("ihighlightcolor", rt::Value(ui::system_color(ui::kColorButtonHighlight)));
    set_property("ishadowcolor", rt::Value(ui::system_color(ui::kColorButtonShadow)));
    return true;
}

void _mouseoverfx::on_destroy() {
    jcustom::on_destroy();
    // Both references are emptied so that this object no longer holds the control or the form.
    set_property("ocurrentcoolcontrol", kNone);
    set_property("oHost", kNone);
}

ui::Form* _mouseoverfx::host() const {
    rt::ObjectRef o = get_property("oHost").as_object();
    auto* form = dynamic_cast<ui::Form*>(o.get());
    // A released form counts as no host; callers test for nullptr before drawing.
    return form && !form->released() ? form : nullptr;
}

bool _mouseoverfx::HighlightMe(const rt::Value& toObject) {
    bool drawn = false;
    run_method("HighlightMe", [&] {
        rt::ObjectRef target =
            toObject.kind() == rt::Kind::Object ? toObject.as_object() : rt::ObjectRef();
        auto* control = dynamic_cast<ui::Object*>(target.get());
        // A value without a control, or a form itself, ends here before any state has changed.
        if (!control || control->base_kind() == ui::BaseKind::Form) return;
        set_property("lmouseoverhost", rt::Value(false));
        rt::ObjectRef current = get_property("ocurrentcoolcontrol").as_object();
        auto* framed = dynamic_cast<ui::Object*>(current.get());
        // Repeated mouse moves over the framed control end here, so the frame is not redrawn each
        // time.
        if (framed && identity(*framed) == identity(*control)) return;
        ui::Form* surface = host();
        // The old frame has to go before the new one is drawn, because clearing afterwards would
        // wipe out both.
        if (framed && surface) ui::clear_drawings(*surface);
        set_property("ocurrentcoolcontrol", toObject);
        if (!surface) return;
        draw_frame(*surface, *control);
        drawn = true;
    });
    return drawn;
}

void _mouseoverfx::draw_frame(ui::Form& host, const ui::Object& control) {
    SavedDrawing saved(host);
    host.set(ui::Prop::DrawWidth, rt::Value(number_or(*this, "nhighlightwidth", 2)));
    host.set(ui::Prop::DrawStyle, rt::Value(ui::kPenSolid));
    host.set(ui::Prop::DrawMode, rt::Value(ui::kDrawCopyPen));
    host.set(ui::Prop::ScaleMode, rt::Value(ui::kScalePixels));
    const double margin = number_or(*this, "nmargin", 2);
    const ui::AreaBox box = ui::box_in_form(control);
    // A control at left 10, top 20, 100 wide and 25 high with margin 2 gives l 8, t 18, w 104, h
    // 29, so the right edge runs at 112 and the bottom edge at 47.
    const double t = box.top - margin, l = box.left - margin;
    const double w = box.width + 2 * margin, h = box.height + 2 * margin;
    host.set(ui::Prop::ForeColor, rt::Value(number_or(*this, "ihighlightcolor", 0)));
    ui::draw_line(host, l, t, l, t + h);
    ui::draw_line(host, l, t, l + w, t);
    host.set(ui::Prop::ForeColor, rt::Value(number_or(*this, "ishadowcolor", 0)));
    ui::draw_line(host, l, t + h, l + w, t + h);
    ui::draw_line(host, l + w, t, l + w, t + h);
}

bool _mouseoverfx::CancelHighlight() {
    bool removed = false;
    run_method("CancelHighlight", [&] {
        // A missing or non-logical flag is taken as true, that is, as no frame to remove.
        if (logical_of(*this, "lmouseoverhost").value_or(true)) return;
        set_property("lmouseoverhost", rt::Value(true));
        set_property("ocurrentcoolcontrol", kNone);
        if (ui::Form* surface = host()) ui::clear_drawings(*surface);
        removed = true;
    });
    return removed;
}

}  // namespace basedat
