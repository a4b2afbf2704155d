// The browse window: the records of a work area's table in a grid of their
// own window, with each record's deletion mark, opened without waiting.
//
// The rows are the records the table's order and the deleted setting show,
// read as they are shown (see RecordModel), so closing the table leaves the
// rows read so far; the row of the current record is selected and the record
// pointer is left where it was. The first column holds the
// deletion mark ("■"), the row headers the record numbers. Memo, general and
// blob fields show "Memo" (their contents are not read). Read-only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/tool_window.h"

namespace ui {

// A column of the browse: its title and what it shows of each record, a
// field or an expression (see ColumnReader).
struct BrowseColumn {
    std::string title;
    std::string source;
};

struct BrowseOptions {
    std::string alias{};                  // empty: the current work area
    std::string title{};                  // empty: the alias
    std::vector<BrowseColumn> columns{};  // empty: every field, named by its name
    std::string name{};                   // the window's object name; empty: "browse_window"
    std::string font{};                   // font family; empty: the toolkit's font
    int font_size = 0;                    // points, with a font
    // The window's size in characters of its font; 0: 800 x 500 pixels.
    int width_in_characters = 0, height_in_characters = 0;
};

// Raises 13 for an alias not in use and 52 when the work area holds no table;
// nullptr then, and when nothing is shown (headless run, a test's responder).
std::shared_ptr<ToolWindow> open_browse(const BrowseOptions& options = {});

}  // namespace ui
