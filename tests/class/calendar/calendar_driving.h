// For the calendar tests: the month grid's painted cells, presses on its cells
// and clicks on the move buttons, as the user makes them.
#pragma once

#include <QBrush>
#include <QTableView>
#include <string>

#include "class/calendar/calmonth.h"
#include "platform/ui/qt_glue.h"
#include "tests/support/mouse_clicks.h"

namespace calendar_tests {

inline rt::Date ymd(int y, int m, int d) {
    return *rt::Date::from_ymd(y, m, d);
}

inline QTableView* month_view(const calendar::calmonth& month) {
    return static_cast<QTableView*>(month.Calgrid1()->widget());
}

// The colour a cell is painted in (0-based row and column); -1 for none.
inline double painted(const calendar::calmonth& month, int row, int column, bool back) {
    const QVariant look = month_view(month)
                              ->model()
                              ->index(row, column)
                              .data(back ? Qt::BackgroundRole : Qt::ForegroundRole);
    return look.isValid() ? ui::rgb_number(look.value<QBrush>().color()) : -1;
}

inline std::string shown_text(const calendar::calmonth& month, int row, int column) {
    std::string text = month_view(month)
                           ->model()
                           ->index(row, column)
                           .data(Qt::DisplayRole)
                           .toString()
                           .toStdString();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The cells painted in the colour, as "row:column" joined by blanks.
inline std::string cells_in(const calendar::calmonth& month, double colour) {
    std::string found;
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 7; ++column)
            if (painted(month, row, column, true) == colour)
                found +=
                    (found.empty() ? "" : " ") + std::to_string(row) + ":" + std::to_string(column);
    return found;
}

inline void press_cell(const calendar::calmonth& month, int row, int column) {
    ui_test::click_cell(month_view(month), row, column);
}

// A click on a move button's picture (1 to 4).
inline void click_mover(const calendar::calmonth& month, int n) {
    QWidget* picture = month.Calmonthmover1()->Calxpbutton(n)->Calimage1()->widget();
    ui_test::left_click(picture, QPointF(4, 4));
}

}  // namespace calendar_tests
