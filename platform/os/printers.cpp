// Printing through Qt's print support; a file printer is a PDF printer whose
// output goes to its file.
#include "platform/os/printers.h"

#include <QPainter>
#include <QPixmap>
#include <QPrinter>
#include <QWidget>
#include <map>
#include <mutex>

#include "platform/runtime/case_blind.h"

namespace os {

namespace {

// Prints a widget's grabbed image on one page through QPrinter, into a PDF file when the printer's
// name is in a process-wide table. The table is keyed by folded name and guarded by its mutex;
// file_of gives back a copy, so printing runs without the lock. A name in the table wins over a
// system printer of the same name.
struct FilePrinters {
    std::mutex mutex;
    std::map<std::string, std::string> files;  // by folded name
};

FilePrinters& file_printers() {
    static FilePrinters p;
    return p;
}

std::optional<std::string> file_of(const std::string& printer) {
    FilePrinters& p = file_printers();
    std::lock_guard lock(p.mutex);
    auto it = p.files.find(rt::fold_case(printer));
    if (it == p.files.end()) return std::nullopt;
    return it->second;
}

}  // namespace

void add_file_printer(const std::string& name, const std::string& pdf_file) {
    FilePrinters& p = file_printers();
    std::lock_guard lock(p.mutex);
    p.files[rt::fold_case(name)] = pdf_file;
}

void remove_file_printer(const std::string& name) {
    FilePrinters& p = file_printers();
    std::lock_guard lock(p.mutex);
    p.files.erase(rt::fold_case(name));
}

bool print_window_image(QWidget* window, const std::string& printer, const std::string& job) {
    if (!window) return false;
    QPrinter out(QPrinter::HighResolution);
    if (const auto file = file_of(printer)) {
        out.setOutputFormat(QPrinter::PdfFormat);
        out.setOutputFileName(QString::fromStdString(*file));
    } else if (!printer.empty()) {
        out.setPrinterName(QString::fromStdString(printer));
    }
    if (!out.isValid()) return false;
    out.setDocName(QString::fromStdString(job));
    const QPixmap image = window->grab();
    QPainter painter;
    if (image.isNull() || !painter.begin(&out)) return false;
    const QRect page = painter.viewport();
    QSize size = image.size();
    // An image of 800 by 600 on a page area of 4000 by 6000 becomes 4000 by 3000, the largest size
    // that fits without distortion.
    size.scale(page.size(), Qt::KeepAspectRatio);
    // The viewport is the target area on the page and the window is the image's own pixel
    // rectangle. Together they make the painter scale, so the image can be drawn at 0, 0 in its
    // own coordinates.
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawPixmap(0, 0, image);
    return painter.end();
}

}  // namespace os
