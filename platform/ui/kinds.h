// The base-class kinds of the object model, each with its name and the rules
// the walks over a form (resizer, focus search, control table) read from it.
// A kind outside the list (its class brings its own Kind) walks the same way.
#pragma once

#include <cassert>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace ui {

enum class BaseKind {
    Form,
    Label,
    CommandButton,
    TextBox,
    EditBox,
    CheckBox,
    OptionGroup,
    OptionButton,
    Spinner,
    ComboBox,
    ListBox,
    Container,
    CommandGroup,
    PageFrame,
    Page,
    Grid,
    Column,
    Header,
    Shape,
    Line,
    Image,
    Timer,
    Custom,
    Separator,
    Toolbar,
    Control,  // a composite control: a container that counts as one control
    Other,    // a kind outside this list; its Kind names it
};

// How the resizer records and scales an object of the kind.
enum class Scaling {
    Form,       // the form: its steps start the walk
    Control,    // its own geometry and font
    Fixed,      // recorded, never scaled (timers)
    None,       // neither recorded nor scaled, nor is anything in it
    Container,  // itself, then its members
    Page,       // its members; its frame places it, so no size of its own
    Column,     // its width and its members, walked by its grid
    PageFrame,  // its pages first (their fonts set its tab height), then itself
    Grid,       // itself, then its columns by the grid's own kind
    Group,      // itself, then its buttons with automatic sizing off
};

// The members a walk over the form's objects goes into.
enum class Members {
    None,
    Controls,  // its collection of controls
    All,       // every member: pages, columns, buttons
};

// How the search for the first control treats the kind.
enum class FocusSearch {
    Self,       // a candidate when it has a focus operation
    Members,    // and, once chosen, searched for a control of its own
    FirstPage,  // a candidate always; its first page is shown and searched
};

// How the form's activation pass switches an object of the kind, and what of
// it the pass visits.
enum class Activation {
    None,          // left alone, nothing in it visited
    Visibility,    // its visibility follows (a plain pass sets its enabled state)
    Enabled,       // its enabled state
    ReadOnly,      // its read-only state
    ListBox,       // read-only where it has the setting, else enabled
    ComboBox,      // lREADONLY where it has one, else enabled
    Composite,     // its enabled state; a descending pass goes into its controls
    Container,     // itself or its controls
    OptionGroup,   // lenabled where it has one; itself or its buttons
    CommandGroup,  // itself or its buttons
    PageFrame,     // itself or each of its pages
    Grid,          // itself or its cell selection
};

// The text part of a control, whose font follows the ratio of that part.
struct TextArea {
    bool present = false;
    bool beside = false;         // a scroll bar or buttons beside the text
    bool margin = false;         // the inner margin takes from the text part
    bool buttons_keep = false;   // narrowed, only the text part narrows
    bool column_widths = false;  // a list of column widths scaled with the font
};

struct KindTraits {
    // A window of its own: the form of the objects inside it.
    bool window = false;
    Scaling scaling = Scaling::Control;
    Members members = Members::None;
    FocusSearch focus = FocusSearch::Self;
    bool enter_moves_focus = true;
    bool right_aligns = false;  // its Alignment 1 keeps the right edge in place
    TextArea text{};
    Activation activation = Activation::None;
};

struct Kind {
    BaseKind id;
    std::string_view name;  // lower-case base-class name: "form", "commandbutton", ...
    KindTraits traits;
};

namespace kinds {

constexpr TextArea kTextBox{.present = true, .margin = true};
constexpr TextArea kButton{.present = true};
constexpr TextArea kEditBox{.present = true, .beside = true, .margin = true};
constexpr TextArea kSpinner{.present = true, .beside = true, .margin = true, .buttons_keep = true};
constexpr TextArea kComboBox{
    .present = true, .beside = true, .margin = true, .buttons_keep = true, .column_widths = true};
constexpr TextArea kListBox{.present = true, .beside = true, .column_widths = true};

inline constexpr Kind kTable[] = {
    {BaseKind::Form,
     "form",
     {.window = true,
      .scaling = Scaling::Form,
      .members = Members::Controls,
      .activation = Activation::Container}},
    {BaseKind::Label, "label", {.right_aligns = true, .activation = Activation::Visibility}},
    {BaseKind::CommandButton,
     "commandbutton",
     {.enter_moves_focus = false, .text = kButton, .activation = Activation::Enabled}},
    {BaseKind::TextBox, "textbox", {.text = kTextBox, .activation = Activation::ReadOnly}},
    {BaseKind::EditBox,
     "editbox",
     {.enter_moves_focus = false, .text = kEditBox, .activation = Activation::ReadOnly}},
    {BaseKind::CheckBox, "checkbox", {.right_aligns = true, .activation = Activation::Enabled}},
    {BaseKind::OptionGroup,
     "optiongroup",
     {.scaling = Scaling::Group, .members = Members::All, .activation = Activation::OptionGroup}},
    {BaseKind::OptionButton,
     "optionbutton",
     {.right_aligns = true, .activation = Activation::Enabled}},
    {BaseKind::Spinner, "spinner", {.text = kSpinner, .activation = Activation::ReadOnly}},
    {BaseKind::ComboBox, "combobox", {.text = kComboBox, .activation = Activation::ComboBox}},
    {BaseKind::ListBox, "listbox", {.text = kListBox, .activation = Activation::ListBox}},
    {BaseKind::Container,
     "container",
     {.scaling = Scaling::Container,
      .members = Members::Controls,
      .focus = FocusSearch::Members,
      .activation = Activation::Container}},
    {BaseKind::CommandGroup,
     "commandgroup",
     {.scaling = Scaling::Group, .members = Members::All, .activation = Activation::CommandGroup}},
    {BaseKind::PageFrame,
     "pageframe",
     {.scaling = Scaling::PageFrame,
      .members = Members::All,
      .focus = FocusSearch::FirstPage,
      .activation = Activation::PageFrame}},
    {BaseKind::Page,
     "page",
     {.scaling = Scaling::Page, .members = Members::Controls, .activation = Activation::Container}},
    {BaseKind::Grid,
     "grid",
     {.scaling = Scaling::Grid,
      .members = Members::All,
      .enter_moves_focus = false,
      .activation = Activation::Grid}},
    {BaseKind::Column, "column", {.scaling = Scaling::Column, .members = Members::Controls}},
    {BaseKind::Header, "header", {}},
    {BaseKind::Shape, "shape", {.activation = Activation::Visibility}},
    {BaseKind::Line, "line", {.activation = Activation::Visibility}},
    {BaseKind::Image, "image", {.activation = Activation::Visibility}},
    {BaseKind::Timer, "timer", {.scaling = Scaling::Fixed}},
    {BaseKind::Custom, "custom", {.scaling = Scaling::None}},
    {BaseKind::Separator, "separator", {.activation = Activation::Visibility}},
    {BaseKind::Toolbar,
     "toolbar",
     {.window = true,
      .scaling = Scaling::Form,
      .members = Members::Controls,
      .activation = Activation::Container}},
    {BaseKind::Control,
     "control",
     {.scaling = Scaling::Container,
      .members = Members::Controls,
      .focus = FocusSearch::Members,
      .activation = Activation::Composite}},
};

// Each kind of the list has its row, at its own place.
constexpr bool rows_in_order() {
    if (std::size(kTable) != size_t(BaseKind::Other)) return false;
    for (size_t i = 0; i < std::size(kTable); ++i)
        if (kTable[i].id != BaseKind(i) || kTable[i].name.empty()) return false;
    return true;
}
static_assert(rows_in_order(), "every base kind has one row in the kind table, in list order");

}  // namespace kinds

// The row of a kind of the list (not Other).
constexpr const Kind& kind_of(BaseKind kind) {
    assert(kind != BaseKind::Other);
    return kinds::kTable[size_t(kind)];
}

}  // namespace ui
