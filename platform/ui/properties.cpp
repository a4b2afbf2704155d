// Names of the built-in properties, matched case-blind.
#include "platform/ui/properties.h"

#include <array>

#include "platform/runtime/case_blind.h"

namespace ui {

namespace {

constexpr std::array<std::string_view, size_t(Prop::SelText) + 1> kNames = {
    "Name",
    "Left",
    "Top",
    "Width",
    "Height",
    "FontName",
    "FontSize",
    "FontBold",
    "FontItalic",
    "Caption",
    "Value",
    "Enabled",
    "Visible",
    "ReadOnly",
    "BackColor",
    "ForeColor",
    "TabIndex",
    "TabStop",
    "Picture",
    "ToolTipText",
    "Margin",
    "Alignment",
    "AutoSize",
    "WordWrap",
    "ControlSource",
    "Interval",
    "ButtonCount",
    "PageCount",
    "ActivePage",
    "ColumnCount",
    "RowSource",
    "RowSourceType",
    "Style",
    "ListIndex",
    "BorderStyle",
    "TitleBar",
    "ControlBox",
    "MaxButton",
    "MinButton",
    "Closable",
    "WindowState",
    "WindowType",
    "AutoCenter",
    "MinWidth",
    "MinHeight",
    "Icon",
    "RecordSource",
    "SpinnerLowValue",
    "SpinnerHighValue",
    "Increment",
    "Stretch",
    "BackStyle",
    "LockScreen",
    "RowHeight",
    "HeaderHeight",
    "ColumnWidths",
    "BoundColumn",
    "BoundTo",
    "PageHeight",
    "PageWidth",
    "ShowWindow",
    "InputMask",
    "Format",
    "SelStart",
    "SelLength",
    "SelText",
};

}  // namespace

std::string_view prop_name(Prop p) {
    return kNames[size_t(p)];
}

std::optional<Prop> find_prop(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (rt::same_name(kNames[i], name)) return Prop(i);
    return std::nullopt;
}

}  // namespace ui
