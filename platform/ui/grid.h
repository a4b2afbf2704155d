// Grid with Columns and Headers. ColumnCount makes or drops columns
// (Column1.., each with its Header1); RecordSource names the table or cursor
// whose records the rows show, read through the data layer's record provider.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/object.h"

class QTableWidget;

namespace ui {

class Column;

// The rows of a record source as texts, one per column's control source.
using RecordProvider = std::function<std::vector<std::vector<std::string>>(
    const std::string& record_source, const std::vector<std::string>& column_sources)>;
void set_record_provider(RecordProvider provider);

class Header : public Object {
public:
    Header();

protected:
    void apply(Prop p, const rt::Value& v) override;
};

class Column : public Object {
public:
    Column();
    Header* header() const;

protected:
    void apply(Prop p, const rt::Value& v) override;
};

class Grid : public Object {
public:
    Grid();
    std::vector<Column*> columns() const;
    int column_index(const Object& column) const;  // 0-based; -1 when not a column of this grid

protected:
    void apply(Prop p, const rt::Value& v) override;
    void member_added(Object& member) override;
    QWidget* member_area() const override { return nullptr; }
    bool focusable() const override { return true; }
    void on_refresh() override;

private:
    friend class Column;
    friend class Header;
    void load_rows();
    QTableWidget* table_;
};

}  // namespace ui
