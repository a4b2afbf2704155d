// The interval on the application's style hints, which the views' double-click
// detection reads.
#include "platform/ui/double_click.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

#include "platform/ui/toolkit.h"

namespace ui {

double double_click_interval() {
    ensure_toolkit();
    return QApplication::doubleClickInterval() / 1000.0;
}

void set_double_click_interval(double seconds) {
    ensure_toolkit();
    QApplication::setDoubleClickInterval(int(std::lround(std::max(0.0, seconds) * 1000)));
}

}  // namespace ui
