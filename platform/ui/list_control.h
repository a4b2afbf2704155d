// ComboBox and ListBox: a list of items from their row source and a Value.
//
// RowSourceType: 0 none (items added by add_item), 1 value (RowSource is a
// comma list), 5 array (RowSource names an array property, "Thisform.aItems"),
// 2 alias and 6 fields (resolved by the data layer's row provider). Each item
// may carry a picture, shown in the closed box too. Value is the chosen item's
// text, or its position when Value is numeric; ListIndex is the position.
// ComboBox Style 0 is a drop-down combo, 2 a drop-down list; ReadOnly shows
// the value without letting the user change it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/object.h"

class QComboBox;
class QListWidget;

namespace ui {

// Rows of an alias or field-list row source, from the table engine.
using RowProvider = std::function<std::vector<std::string>(const Object& list, int row_source_type,
                                                           const std::string& row_source)>;
void set_row_provider(RowProvider provider);

class ListControl : public Object {
public:
    void add_item(std::string_view text, int before = 0);  // before: 1-based position, 0 at the end
    void remove_item(int index);                           // 1-based
    void clear();
    int list_count() const { return int(items_.size()); }
    std::string list(int index) const;  // 1-based; empty when out of range
    void set_picture(int index, std::string_view picture);
    // Fills the list again from its row source.
    void requery();

protected:
    ListControl(BaseKind kind, QWidget* widget);
    // Called by each kind once its widget side exists.
    void declare_list_properties();
    void apply(Prop p, const rt::Value& v) override;
    bool focusable() const override { return true; }
    // The widget side of the list.
    virtual void show_items() = 0;
    virtual void show_index(int index) = 0;  // 1-based, 0 none
    // The user chose a row (1-based).
    void user_chose(int index);

    struct Item {
        std::string text;
        std::string picture;
    };
    std::vector<Item> items_;

private:
    void select_from_value(const rt::Value& v);
    void slot_store_index(int index);
};

class ComboBox : public ListControl {
public:
    ComboBox();

protected:
    void apply(Prop p, const rt::Value& v) override;
    bool qt_event(QEvent* event) override;
    void show_items() override;
    void show_index(int index) override;

private:
    QComboBox* combo_;
};

class ListBox : public ListControl {
public:
    ListBox();

protected:
    void show_items() override;
    void show_index(int index) override;

private:
    QListWidget* list_;
};

}  // namespace ui
