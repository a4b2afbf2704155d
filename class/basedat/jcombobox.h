// jcombobox: the framework's combo box, and the share it has with the status
// combo box jcbingrid.
//
// The share: a read-only state of its own (lreadonly) that refuses the
// focus; an enabled state kept apart from it (lorgenabled, the last logical
// assigned); the list opened when the box is entered from the keyboard
// (lautoopen); a value the row-source array lacks added to it (laddnewitem);
// the requery of Init with errors ignored; the change marked when the focus
// leaves, by exact comparison; and the row helpers.
//
// jcombobox adds the grid detection, the empty marking and the grey of the
// read-only state, and calls Validation from Valid.
#pragma once

#include <vector>

#include "class/basedat/control_protocol.h"
#include "class/basedat/jcombobox_rows.h"
#include "platform/ui/list_control.h"

namespace basedat {

class jcombobox_base : public input_control<ui::ComboBox>, public ListOperations {
public:
    // Up to eight items as one new row.
    void addlistrow(const std::vector<rt::Value>& items);
    void removeallitems();
    rt::Value getcolumnvalue(int tnColumn) const;
    // A logical is the requested state, a number the read-only part (0 read-only).
    virtual void enabled_assign(const rt::Value& tEnabled);

    void Requery() override;
    void AddListItem(const std::string& text, int row, int column) override;

protected:
    jcombobox_base(ControlTraits traits, InputTraits input);

    // The rows at Init: the data source's value added when the list lacks it
    // (when needs_text_source, only where a data source holds a text), else the
    // requery while linitrequery.
    void init_rows(bool needs_text_source);
    // Adds the text shown in the box when the list lacks it, as its value.
    void add_shown_text();

    bool on_when() override;
    void on_got_focus() override;
    void on_lost_focus() override;

private:
    // An editable box on an array, bound to the bound column, with laddnewitem.
    bool adds_missing() const;
};

class jcombobox : public jcombobox_base {
public:
    jcombobox();

    rt::Value Valid();
    // The grey of the read-only state, else the empty marking.
    void setbackcolor() override;
    void AnyChange() override;
    virtual void lreadonly_assign(const rt::Value& tReadOnly);
    virtual void visible_assign(const rt::Value& tVisible);

protected:
    bool on_init() override;
    rt::Value on_valid() override;
    void on_lost_focus() override;
    void on_refresh() override;

private:
    bool judged_empty() const;
};

}  // namespace basedat
