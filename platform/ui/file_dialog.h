// The file-open and file-save dialogs; each gives the chosen path, or the
// empty text when the user cancels.
//
// Extension lists name extensions without dots, separated by ";" or ","
// ("DBF", "txt;log"); they match without regard to case. An empty list shows
// every file.
#pragma once

#include <string>

namespace ui {

struct OpenFileRequest {
    std::string extensions{};
    std::string prompt{};  // the label of the file name
    std::string button{};  // the caption of the open button; empty: the toolkit's
    std::string title{};   // empty: the toolkit's
};
std::string get_file(const OpenFileRequest& request = {});

struct SaveFileRequest {
    std::string prompt{};
    std::string file_name{};  // proposed; may hold a folder
    std::string extension{};  // added to a name typed without one
    std::string title{};
};
// An existing file is not confirmed here: the caller asks when it must.
std::string put_file(const SaveFileRequest& request = {});

}  // namespace ui
