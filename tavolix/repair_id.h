// REPAIR_ID: the form that removes duplicate values of a key field from the
// table in the current work area, by new numbers or by marking them deleted.
#pragma once

#include <memory>

#include "class/basedat/jform.h"

namespace basedat {
class jcblist;
class jcheckbox;
}  // namespace basedat

namespace ui {
class CommandButton;
}

namespace tavolix {

class REPAIR_ID : public basedat::jform {
public:
    REPAIR_ID();

    // Command1: asks for the chosen field, then runs the removal on it.
    void start_removal();

    basedat::jcblist* Jcblist2() const { return field_list_; }
    basedat::jcheckbox* Jcheckbox1() const { return delete_box_; }
    ui::CommandButton* Command1() const { return start_; }
    ui::CommandButton* Command2() const { return end_; }

protected:
    bool on_load() override;

private:
    basedat::jcblist* field_list_;
    basedat::jcheckbox* delete_box_;
    ui::CommandButton* start_;
    ui::CommandButton* end_;
};

// The form made for the table in the current work area, not yet shown.
std::shared_ptr<REPAIR_ID> make_repair_id();

// Opens the form modally and returns when it is closed.
void open_repair_id();

}  // namespace tavolix
