// REPAIR_ID: its controls and captions, the field list from the table's
// structure, Escape on "Ende" from every control, and the start of the removal.
#include "tavolix/repair_id.h"

#include <functional>
#include <string>
#include <utility>

#include "class/basedat/basedat.h"
#include "platform/runtime/blanks.h"
#include "platform/table/table.h"
#include "platform/ui/command_button.h"
#include "platform/ui/message_box.h"
#include "tavolix/repair_id_removal.h"
#include "tavolix/wizard_controls.h"

namespace tavolix {

namespace {

// Builds the form for duplicate keys and starts the removal from it. The constructor adds the
// properties cfeldname, ndelsatz and afelder and ties the list and the check box to them by name;
// on_load then fills afelder from the structure of the table in the current work area. What the
// user picks lands in the other two properties, and start_removal reads it from there, not from
// the controls. Escape and "Ende" both close the form by way of Command2.
constexpr int kYes = 6;
constexpr int kEscape = 27;

// A control on which Escape presses the form's cancel button "Ende".
template <class Control>
class EscapeEnds : public Control {
protected:
    void on_key_press(int code, int shift) override {
        if (code == kEscape) {
            // Drops the key's usual handling before the click, since that click releases the form;
            // the base class is not called afterwards for the same key.
            this->no_default();
            // The cast is unchecked, so this template may only be used for controls placed on a
            // REPAIR_ID.
            static_cast<REPAIR_ID*>(this->form())->Command2()->click();
            return;
        }
        Control::on_key_press(code, shift);
    }
};

// A plain toolkit button that runs its action when clicked.
class ActionButton : public EscapeEnds<ui::CommandButton> {
public:
    explicit ActionButton(std::function<void()> action) : action_(std::move(action)) {}

protected:
    void on_click() override { action_(); }

private:
    std::function<void()> action_;
};

// Gives the control back in its own type, so that adding, placing and storing it fit into one
// expression.
template <class T>
T* placed(T* control, int left, int top, int width, int height) {
    control->move(left, top, width, height);
    return control;
}

basedat::jlabel* label(REPAIR_ID& form, const std::string& name, const std::string& caption,
                       int left, int top, int width, int height = 17) {
    basedat::jlabel* l = placed(form.add_object<basedat::jlabel>(name), left, top, width, height);
    l->set_caption(caption);
    return l;
}

}  // namespace

REPAIR_ID::REPAIR_ID() {
    set_name("REPAIR_ID");
    set_caption("Doppelte ID's entferne");
    set(ui::Prop::Icon, rt::Value(picture("Kalvio5.ico")));
    set(ui::Prop::WindowType, rt::Value(1));
    move(0, 0, 520, 300);
    // Designed maximised; the relative sizing type shows it in normal state.
    // The state follows the size, which would end it on the hidden window.
    set(ui::Prop::WindowState, rt::Value(2));
    set_property("nresizetype", rt::Value(2));
    add_property("cfeldname", rt::Value(""));
    add_property("ndelsatz", rt::Value(0));
    // A one-element array stands in until on_load puts the table's structure here; the list below
    // names this property as its row source.
    add_property("afelder", rt::Value(std::make_shared<rt::Array>(1)));

    label(*this, "Jlabel1", "ID-Feld", 20, 24, 80);
    field_list_ = placed(add_object<EscapeEnds<basedat::jcblist>>("Jcblist2"), 110, 20, 200, 24);
    field_list_->set(ui::Prop::ColumnCount, rt::Value(1));
    field_list_->set(ui::Prop::RowSource, rt::Value("Thisform.afelder"));
    field_list_->set(ui::Prop::ControlSource, rt::Value("Thisform.cfeldname"));
    delete_box_ =
        placed(add_object<EscapeEnds<basedat::jcheckbox>>("Jcheckbox1"), 110, 56, 200, 20);
    delete_box_->set_caption("Doppelte Sätze löschen");
    delete_box_->set_value(rt::Value(0));
    delete_box_->set(ui::Prop::ControlSource, rt::Value("Thisform.ndelsatz"));
    label(*this, "Jlabel5", "ansonsten nur neue Nummer", 320, 58, 180);
    label(*this, "Jlabel2", "ACHTUNG!  ", 20, 100, 480);
    label(*this, "Jlabel3", "Andernefalls kann es zu Datenverlust kommen!!!!", 20, 122, 480);
    label(*this, "Jlabel4",
          "Sie müssen sich sicher sein, das es sich beim gewählten Feld um einen Primärindex "
          "mit eindeutigen Werten handelt!",
          20, 144, 480, 60)
        ->set(ui::Prop::WordWrap, rt::Value(true));
    // The action captures the form itself, so the button must not outlive it.
    start_ =
        placed(add_object<ActionButton>("Command1", [this] { start_removal(); }), 20, 220, 300, 27);
    start_->set_caption("Doppelte ID's entferne (gewählte Tabelle)");
    end_ = placed(add_object<ActionButton>("Command2", [this] { release(); }), 400, 220, 100, 27);
    end_->set_caption("Ende");
}

bool REPAIR_ID::on_load() {
    // Without a table the list keeps its one-element array, and the form still loads.
    table::Table* t = table::Session::current().require();
    if (t) set_property("afelder", rt::Value(t->structure()));
    return true;
}

void REPAIR_ID::start_removal() {
    // A choice made of blanks alone counts as no choice and ends in the box below.
    const std::string field(rt::trim_blanks(get_property("cfeldname").as_text()));
    if (field.empty()) {
        ui::message_box("Wählen Sie zunächst das Indexfeld aus!", 4096, "Tavolix", 60000);
        return;
    }
    // Only Yes goes on; any other answer leaves the table unchanged.
    if (ui::message_box("Sind Sie sicher, dass das Feld " + field +
                            "\rein Indexfeld mit eindeutigen Werten ist!\rMit Ja weiter",
                        4132, "Tavolix", 60000) != kYes)
        return;
    const rt::Value mode = get_property("ndelsatz");
    // The alias is fetched at the click, not kept from on_load, so the removal works on whichever
    // table is current at that moment.
    remove_dbl_id(table::Session::current().alias(), field,
                  mode.is_numeric() && mode.as_number() == 1);
}

std::shared_ptr<REPAIR_ID> make_repair_id() {
    return ui::create_form<REPAIR_ID>();
}

void open_repair_id() {
    // The local pointer holds the form for as long as the modal show runs.
    if (auto form = make_repair_id()) form->show(1);
}

}  // namespace tavolix
