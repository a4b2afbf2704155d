// Metrics from the primary screen, the style and the font database.
#include "platform/ui/metrics.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <cmath>

#include "platform/ui/main_window.h"
#include "platform/ui/object.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// Answers layout questions in pixels from Qt's current screen, style and fonts. The functions that
// ask Qt call ensure_toolkit() first, directly or through another one here. Text measures turn a
// FontDesc into a QFont with qt_font(), and font_of() makes such a description from an object's
// properties.
QFont qt_font(const FontDesc& f) {
    QFont font(qt_text(f.name));
    // Qt takes no point size of 0 or less, so such a size keeps the font's default.
    if (f.size > 0) font.setPointSizeF(f.size);
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

}  // namespace

ScreenMetrics screen_metrics() {
    ensure_toolkit();
    ScreenMetrics m;
    // With no primary screen the sizes stay 0 and dpi stays 96.
    if (QScreen* s = QGuiApplication::primaryScreen()) {
        m.screen_width = s->geometry().width();
        m.screen_height = s->geometry().height();
        m.usable_width = s->availableGeometry().width();
        m.usable_height = s->availableGeometry().height();
        m.dpi = int(s->logicalDotsPerInch());
    }
    QStyle* style = QApplication::style();
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // A style frame of 2 gives 4 for a sizable window and 3 for a dialog.
    m.frame_width = m.frame_height = frame + 2;
    m.dialog_frame_width = m.dialog_frame_height = frame + 1;
    m.title_height = style->pixelMetric(QStyle::PM_TitleBarHeight);
    m.scroll_bar_width = style->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Direct children only, so a menu bar deeper inside the window isn't counted.
    for (QMenuBar* bar :
         main_window().widget()->findChildren<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (!bar->isHidden()) m.menu_bar_height = bar->sizeHint().height();
    return m;
}

double text_width(const std::string& text, const FontDesc& font) {
    ensure_toolkit();
    return QFontMetricsF(qt_font(font)).horizontalAdvance(qt_text(text));
}

double average_char_width(const FontDesc& font) {
    ensure_toolkit();
    return QFontMetricsF(qt_font(font)).averageCharWidth();
}

double text_height(const FontDesc& font) {
    ensure_toolkit();
    return QFontMetricsF(qt_font(font)).height();
}

double text_descent(const FontDesc& font) {
    ensure_toolkit();
    return QFontMetricsF(qt_font(font)).descent();
}

double list_row_height(const FontDesc& font) {
    // A height of 14.6 and a descent of 3.2 give 15 + 3 + 1 = 19.
    return std::round(text_height(font)) + std::round(text_descent(font)) + 1;
}

FontDesc font_of(const Object& object) {
    return {object.text(Prop::FontName), object.number(Prop::FontSize),
            object.logical(Prop::FontBold), object.logical(Prop::FontItalic)};
}

}  // namespace ui
