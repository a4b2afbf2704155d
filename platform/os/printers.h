// Printing a window's image on a printer by name. Besides the system's
// printers there are file printers, which write each job to a PDF file.
#pragma once

#include <string>

class QWidget;

namespace os {

void add_file_printer(const std::string& name, const std::string& pdf_file);
void remove_file_printer(const std::string& name);

// The window's image scaled to the page of the named printer (empty: the
// default one) as a job of that name; false when nothing was printed.
bool print_window_image(QWidget* window, const std::string& printer, const std::string& job);

}  // namespace os
