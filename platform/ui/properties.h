// The built-in properties the toolkit's object kinds carry, and their names.
//
// Each kind declares which of these it has (with its creation default); code
// reads and writes them by name, case-blind, through ui::Object.
#pragma once

#include <optional>
#include <string_view>

namespace ui {

enum class Prop {
    Name,
    Left,
    Top,
    Width,
    Height,
    FontName,
    FontSize,
    FontBold,
    FontItalic,
    Caption,
    Value,
    Enabled,
    Visible,
    ReadOnly,
    BackColor,
    ForeColor,
    TabIndex,
    TabStop,
    Picture,
    ToolTipText,
    Margin,
    Alignment,
    AutoSize,
    WordWrap,
    ControlSource,
    Interval,
    ButtonCount,
    PageCount,
    ActivePage,
    ColumnCount,
    RowSource,
    RowSourceType,
    Style,
    ListIndex,
    BorderStyle,
    TitleBar,
    ControlBox,
    MaxButton,
    MinButton,
    Closable,
    WindowState,
    WindowType,
    AutoCenter,
    MinWidth,
    MinHeight,
    Icon,
    RecordSource,
    SpinnerLowValue,
    SpinnerHighValue,
    Increment,
    Stretch,
    BackStyle,
    LockScreen,
    RowHeight,
    HeaderHeight,
    ColumnWidths,
    BoundColumn,
    BoundTo,
    PageHeight,
    PageWidth,
    ShowWindow,
    InputMask,
    Format,
    SelStart,
    SelLength,
    SelText,
};

// The property's own spelling, as the object model reports it.
std::string_view prop_name(Prop p);
// The property with that name, case-blind.
std::optional<Prop> find_prop(std::string_view name);

}  // namespace ui
