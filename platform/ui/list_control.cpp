// Combo and list boxes: items from the row source, Value and ListIndex.
#include "platform/ui/list_control.h"

#include <QComboBox>
#include <QEvent>
#include <QIcon>
#include <QListWidget>
#include <QSignalBlocker>

#include "platform/ui/binding.h"
#include "platform/ui/event_dispatch.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

RowProvider& row_provider() {
    static RowProvider p;
    return p;
}

std::vector<std::string> split_values(const std::string& list) {
    std::vector<std::string> r;
    size_t start = 0;
    for (;;) {
        size_t comma = list.find(',', start);
        r.push_back(list.substr(start, comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return r;
}

}  // namespace

void set_row_provider(RowProvider provider) {
    row_provider() = std::move(provider);
}

ListControl::ListControl(BaseKind kind, QWidget* widget) : Object(kind, widget) {}

void ListControl::declare_list_properties() {
    declare(Prop::Width, rt::Value(100.0));
    declare(Prop::RowSourceType, rt::Value(0));
    declare(Prop::RowSource, rt::Value(""));
    declare(Prop::Value, rt::Value(""));
    declare(Prop::ListIndex, rt::Value(0));
    declare(Prop::ControlSource, rt::Value(""));
    declare(Prop::ReadOnly, rt::Value(false));
}

void ListControl::add_item(std::string_view text, int before) {
    Item item{std::string(text), {}};
    if (before >= 1 && before <= int(items_.size())) {
        items_.insert(items_.begin() + (before - 1), std::move(item));
    } else {
        items_.push_back(std::move(item));
    }
    show_items();
    select_from_value(get(Prop::Value));
}

void ListControl::remove_item(int index) {
    if (index < 1 || index > int(items_.size())) return;
    items_.erase(items_.begin() + (index - 1));
    show_items();
    select_from_value(get(Prop::Value));
}

void ListControl::clear() {
    items_.clear();
    show_items();
    store(Prop::ListIndex, rt::Value(0));
}

std::string ListControl::list(int index) const {
    return index >= 1 && index <= int(items_.size()) ? items_[size_t(index - 1)].text
                                                     : std::string();
}

void ListControl::set_picture(int index, std::string_view picture) {
    if (index < 1 || index > int(items_.size())) return;
    items_[size_t(index - 1)].picture = std::string(picture);
    show_items();
    show_index(int(number(Prop::ListIndex)));
}

void ListControl::requery() {
    int type = int(number(Prop::RowSourceType));
    std::string source = text(Prop::RowSource);
    std::vector<std::string> rows;
    if (type == 1) {
        if (!source.empty()) rows = split_values(source);
    } else if (type == 5) {
        if (auto v = read_source(*this, source);
            v && v->kind() == rt::Kind::Array && !v->is_null()) {
            const rt::Array& a = *v->as_array();
            for (size_t r = 1; r <= a.rows(); ++r) {
                const rt::Value& cell = a.two_dimensional() ? a.at(r, 1) : a.at(r);
                rows.push_back(std::string(std_text(display_text(cell))));
            }
        }
    } else if ((type == 2 || type == 6) && row_provider()) {
        rows = row_provider()(*this, type, source);
    } else {
        return;  // none: the items added by code stay
    }
    items_.clear();
    for (auto& r : rows) items_.push_back({std::move(r), {}});
    show_items();
    select_from_value(get(Prop::Value));
}

void ListControl::select_from_value(const rt::Value& v) {
    int index = 0;
    if (v.is_numeric() && !v.is_null()) {
        index = int(v.as_number());
    } else if (v.is_text()) {
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].text == v.as_text()) {
                index = int(i) + 1;
                break;
            }
    }
    if (index < 0 || index > int(items_.size())) index = 0;
    slot_store_index(index);
}

void ListControl::slot_store_index(int index) {
    Object::store(Prop::ListIndex, rt::Value(index));
    show_index(index);
}

void ListControl::user_chose(int index) {
    if (logical(Prop::ReadOnly)) {
        show_index(int(number(Prop::ListIndex)));
        return;
    }
    rt::Value previous = get(Prop::Value);
    rt::Value v = previous.is_numeric() ? rt::Value(index) : rt::Value(list(index));
    Object::store(Prop::ListIndex, rt::Value(index));
    user_changed(Prop::Value, v);
    click();
}

void ListControl::apply(Prop p, const rt::Value& v) {
    switch (p) {
        case Prop::RowSource:
        case Prop::RowSourceType:
            requery();
            break;
        case Prop::Value:
            select_from_value(v);
            break;
        case Prop::ListIndex:
            show_index(int(number(p)));
            break;
        default:
            Object::apply(p, v);
    }
}

ComboBox::ComboBox() : ListControl(BaseKind::ComboBox, (ensure_toolkit(), new QComboBox)) {
    combo_ = static_cast<QComboBox*>(widget());
    declare_list_properties();
    declare(Prop::Height, rt::Value(24.0));
    declare(Prop::Style, rt::Value(0));
    QObject::connect(combo_, &QComboBox::activated, qt_context(),
                     [this](int row) { dispatch([&] { user_chose(row + 1); }); });
}

void ComboBox::apply(Prop p, const rt::Value& v) {
    if (p == Prop::Style) {
        combo_->setEditable(int(number(p)) == 0);
        return;
    }
    ListControl::apply(p, v);
}

bool ComboBox::qt_event(QEvent* event) {
    bool input = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel ||
                 (event->type() == QEvent::KeyPress && logical(Prop::ReadOnly));
    if (input && logical(Prop::ReadOnly)) return true;
    return ListControl::qt_event(event);
}

void ComboBox::show_items() {
    QSignalBlocker block(combo_);
    combo_->clear();
    for (auto& item : items_) {
        if (item.picture.empty()) {
            combo_->addItem(qt_text(item.text));
        } else {
            combo_->addItem(QIcon(picture_path(item.picture)), qt_text(item.text));
        }
    }
}

void ComboBox::show_index(int index) {
    QSignalBlocker block(combo_);
    combo_->setCurrentIndex(index - 1);
}

ListBox::ListBox() : ListControl(BaseKind::ListBox, (ensure_toolkit(), new QListWidget)) {
    list_ = static_cast<QListWidget*>(widget());
    declare_list_properties();
    declare(Prop::Height, rt::Value(170.0));
    QObject::connect(list_, &QListWidget::itemClicked, qt_context(), [this](QListWidgetItem* item) {
        dispatch([&] { user_chose(list_->row(item) + 1); });
    });
}

void ListBox::show_items() {
    QSignalBlocker block(list_);
    list_->clear();
    for (auto& item : items_) {
        auto* row = new QListWidgetItem(qt_text(item.text), list_);
        if (!item.picture.empty()) row->setIcon(QIcon(picture_path(item.picture)));
    }
}

void ListBox::show_index(int index) {
    QSignalBlocker block(list_);
    list_->setCurrentRow(index - 1);
}

}  // namespace ui
