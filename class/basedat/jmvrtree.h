// jmvrtree: a folder browser over one table whose rows carry an item id, a
// parent id and a type (a type beginning with "FOLDER" holds other rows), in
// two stacked lists instead of a tree. Selected, above, is the path of the
// folders opened, one row per level, indented by depth; Available, below,
// shows the current folder's rows, folders first. Choosing a folder below
// opens it onto the path, choosing a path row cuts the path back to it, and
// choosing any other row (or reaching a row by a navigation key) calls the
// hook openitem.
//
// Available's rows come from two selects on ctable, into the cursors qFolder
// and qItem (left open, qItem current): the fields of cfldlist and RECNO, the
// record number as right-aligned text of 8, where cexpr holds, the parent-id
// field equals the current folder's id (a bound value) and the upper-case
// type equals, or not, "FOLDER", both over the shorter text's length; ordered
// by corder. Their errors go through the error routing to the form.
#pragma once

#include <string>

#include "class/basedat/control_protocol.h"
#include "class/basedat/jcontainer.h"
#include "platform/ui/list_control.h"
#include "platform/ui/shapes.h"

namespace basedat {

class jmvrtree : public jcontainer {
public:
    class PathList;
    class ContentsList;

    jmvrtree();

    // Hook: a row that is no folder was chosen, or any row reached by a
    // navigation key; its column 1 trimmed and its item-id column.
    virtual void openitem(const std::string& cPrompt, const std::string& cItemID);
    void maxselectedcount_assign(const rt::Value& vNewVal);
    // Lays the lists out; their own Refresh follows, reading the folder again.
    void Refresh() { refresh(); }

    PathList* Selected = nullptr;
    ContentsList* Available = nullptr;
    ui::Image* FolderImage = nullptr;
    ui::Image* ItemImage = nullptr;
    ui::Image* OpenImage = nullptr;

protected:
    bool on_init() override;
    void on_refresh() override;
};

class jmvrtree::PathList : public control<ui::ListBox> {
public:
    PathList();

protected:
    void on_click() override;
    void on_key_press(int nKeyCode, int nShiftAltCtrl) override;
    void on_got_focus() override;
    void on_lost_focus() override;

private:
    jmvrtree& tree() const;
};

class jmvrtree::ContentsList : public control<ui::ListBox> {
public:
    ContentsList();

protected:
    void on_refresh() override;
    void on_click() override;
    void on_key_press(int nKeyCode, int nShiftAltCtrl) override;
    void on_got_focus() override;

private:
    jmvrtree& tree() const;
    // Fills the list from a cursor of the select (its last field, RECNO, left empty).
    void add_rows(int area, const std::string& picture);
};

}  // namespace basedat
