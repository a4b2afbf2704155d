// The browse window on a QTableView over the lazy record model.
#include "platform/ui/browse_window.h"

#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/runtime/error.h"
#include "platform/table/table.h"
#include "platform/ui/dialog_service.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/record_model.h"
#include "platform/ui/table_source.h"

namespace ui {

namespace {

// Builds a grid over the records of a work area and hands its window back to the caller.
// open_browse settles the area and the title, offers the request to the responder, and creates
// widgets only after that, so a run that shows nothing builds none. The chosen columns become a
// record layout that a RecordModel serves to the view. The class republishes ToolWindow's open,
// which lets the free function call it.
class BrowseWindow : public ToolWindow {
public:
    using ToolWindow::open;
};

}  // namespace

std::shared_ptr<ToolWindow> open_browse(const BrowseOptions& options) {
    table::Session& session = table::Session::current();
    int area = session.current_area();
    if (!options.alias.empty()) {
        area = session.area_of(options.alias);
        // Area 0 stands for an alias that no work area has.
        if (area == 0) {
            rt::raise(rt::Fault(rt::kErrAliasNotFound, "", options.alias));
            return nullptr;
        }
    }
    table::Table* t = session.require(area);
    if (!t) return nullptr;
    std::string alias = session.alias(area);
    std::string title = options.title.empty() ? alias : options.title;
    DialogRequest request{.kind = DialogKind::Browse, .text = alias, .title = title};
    // Asked after the table is checked, so a bad alias raises its error in a headless run too. Any
    // answer ends the call; its contents are not used.
    if (ask_responder(request) || shows_nothing()) return nullptr;

    RecordLayout records{.alias = alias, .marks = true};
    std::vector<BrowseColumn> columns = options.columns;
    if (columns.empty())
        for (const table::Field* f : t->fields()) columns.push_back({f->name, f->name});
    for (const BrowseColumn& c : columns) {
        records.sources.push_back(c.source);
        records.titles.push_back(qt_text(c.title));
    }

    auto* frame = new QWidget;
    frame->setObjectName(options.name.empty() ? "browse_window" : qt_text(options.name));
    if (!options.font.empty()) frame->setFont(QFont(qt_text(options.font), options.font_size));
    frame->setWindowTitle(qt_text(title));
    auto* view = new QTableView(frame);
    view->setObjectName("browse_grid");
    // Owned by the view, as the view is by the frame, so deleting the frame deletes all three.
    auto* model = new RecordModel(view);
    model->reset(std::move(records));
    view->setModel(model);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Section 0 is the deletion mark, so the first entry of sources appears in section 1.
    view->horizontalHeader()->resizeSection(0, 24);
    if (int current = model->current_row(); current >= 0) view->selectRow(current);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view);
    if (options.width_in_characters > 0 && options.height_in_characters > 0) {
        // Measured with the frame's font, so the font must be set before this. With characters
        // averaging 7 by 15 pixels, 80 by 25 characters give 560 by 375.
        const QFontMetrics metrics(frame->font());
        frame->resize(metrics.averageCharWidth() * options.width_in_characters,
                      metrics.height() * options.height_in_characters);
    } else {
        frame->resize(800, 500);
    }
    auto window = std::make_shared<BrowseWindow>();
    window->open(frame);
    return window;
}

}  // namespace ui
