// System colours from the application's palette.
#include "platform/ui/system_colors.h"

#include <QApplication>
#include <QPalette>

#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

// Both colours come from the palette's Active group, so the answer is the same whether or not a
// window has the focus. The 0 for other indexes is also the number of black.
double system_color(int index) {
    ensure_toolkit();
    const QPalette palette = QApplication::palette();
    switch (index) {
        case kColorButtonShadow:
            return rgb_number(palette.color(QPalette::Active, QPalette::Dark));
        case kColorButtonHighlight:
            return rgb_number(palette.color(QPalette::Active, QPalette::Light));
        default:
            return 0;
    }
}

}  // namespace ui
