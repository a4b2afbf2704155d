// jtxingrid: the text box of the framework grid's cells.
//
// Read-only, it selects its text on entry and paints with its own colours.
// In the grid's search column (osearchcol) the printable keys typed in quick
// succession build an upper-case search text (csearchstring) that moves the
// record pointer to the first record matching it: by clocateexpression from
// the first record, else by seeking in cseektag or cordertag without changing
// the order. While the box has the focus the application's double-click
// interval is ninputspeed, the search's time window. Enter in the search
// column and a double click run the grid's cdefaultproc.
#pragma once

#include "class/basedat/control_protocol.h"
#include "platform/ui/text_box.h"

namespace basedat {

class jtxingrid : public input_control<ui::TextBox> {
public:
    jtxingrid();

    // Searches the record source for csearchstring.
    void keyseek();
    virtual void fontsize_assign(const rt::Value& vNewVal);
    virtual void height_assign(const rt::Value& vNewVal);
    void setenabled(bool tlenabled) { SetEnabled(tlenabled); }
    // Applies cobjmode.
    void setobjmode();
    void ShortcutMenu(ui::Popup& popup) override;
    void showmenu() { ShowMenu(); }

protected:
    bool on_init() override;
    void on_got_focus() override;
    void on_lost_focus() override;
    void on_key_press(int nKeyCode, int nShiftAltCtrl) override;
    void on_dbl_click() override;
    void on_destroy() override;

private:
    ui::Object* grid() const;
    bool in_search_column() const;
    void take_search_column();
    // The application's interval back to noldinputspeed.
    void restore_interval();
    bool interval_set_ = false;
};

}  // namespace basedat
