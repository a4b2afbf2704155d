#include "proclib/desk_browse.h"

#include <QFont>
#include <QFontMetrics>
#include <QWidget>

#include "platform/table/table.h"
#include "platform/ui/browse_window.h"
#include "platform/ui/wait_window.h"
#include "platform/ui/window_wait.h"
#include "proclib/arguments.h"

namespace proclib {

namespace {

constexpr int kRows = 50;
constexpr int kColumns = 50;

void shape(QWidget& window) {
    window.setObjectName("browse_in_desk");
    window.setParent(nullptr, Qt::Window);
    const QFont font("Arial", 10);
    window.setFont(font);
    const QFontMetrics metrics(font);
    window.resize(metrics.averageCharWidth() * kColumns, metrics.height() * kRows);
    window.setWindowTitle("BROWSE");
}

}  // namespace

void BROWSE_in_desk(const rt::Value& tcalias) {
    table::Session& session = table::Session::current();
    std::string alias = is_text(tcalias) ? trimmed(tcalias.as_text()) : std::string();
    if (alias.empty()) alias = session.alias();
    if (alias.empty()) {
        ui::wait_window("Alias fehlt", {.seconds = 0});
        return;
    }
    if (!session.select(alias)) return;
    auto window = ui::open_browse({.alias = alias, .title = "BROWSE"});
    if (!window) return;
    if (QWidget* w = window->widget()) {
        const bool shown = w->isVisible();
        shape(*w);
        if (shown) w->show();
    }
    ui::wait_until_closed(*window);
}

}  // namespace proclib
