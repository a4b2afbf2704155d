// Page frames on QTabWidget.
#include "platform/ui/page_frame.h"

#include <QFontMetrics>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/member_classes.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// Puts pages on the tabs of a QTabWidget and keeps the frame's properties and the widget in step.
// An assignment to PageCount makes or removes Page members, and member_added() turns each new page
// into a tab. An assignment to ActivePage only switches the tab; the widget's currentChanged
// signal then leads to page_shown(), which stores the number and tells the pages and their
// members, just as when the user clicks a tab. FrameTabBar measures and paints each tab in its
// page's font, so a change of font, size or page count ends in update_page_size().
constexpr std::string_view kPageClass = "Page";

// Tabs each in the font of its page that, justified, share the frame's width
// among them.
class FrameTabBar : public QTabBar {
public:
    bool justified = true;

protected:
    // The base class measures with the bar's own font, so only the difference to the page's font
    // is added. A caption 40 pixels wide in the bar's font and 52 in the page's widens the tab by
    // 12. The height can grow this way but never shrinks.
    QSize tabSizeHint(int index) const override {
        QSize size = QTabBar::tabSizeHint(index);
        const QFontMetrics own(font_of(index));
        const QString caption = tabText(index);
        size.rwidth() += own.horizontalAdvance(caption) - fontMetrics().horizontalAdvance(caption);
        size.rheight() += std::max(0, own.height() - fontMetrics().height());
        // The equal share is a lower limit: in a frame 300 wide with 3 tabs each gets at least
        // 100, and a caption that needs 130 keeps 130.
        if (justified && count() > 0 && parentWidget())
            size.setWidth(std::max(size.width(), parentWidget()->width() / count()));
        return size;
    }
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        for (int i = 0; i < count(); ++i)
            if (i != currentIndex()) paint_tab(painter, i);
        if (currentIndex() >= 0) paint_tab(painter, currentIndex());  // it overlaps the others
    }

private:
    // Falls back to the bar's font when the bar is not inside a QTabWidget or no page stands at
    // that index.
    QFont font_of(int index) const {
        auto* tabs = qobject_cast<QTabWidget*>(parentWidget());
        QWidget* page = tabs ? tabs->widget(index) : nullptr;
        return page ? page->font() : font();
    }
    void paint_tab(QStylePainter& painter, int index) const {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        // Shape and label are drawn in two steps so that the page's font can be set on the painter
        // before the text.
        painter.drawControl(QStyle::CE_TabBarTabShape, option);
        painter.setFont(font_of(index));
        painter.drawControl(QStyle::CE_TabBarTabLabel, option);
    }
};

class FrameTabs : public QTabWidget {
public:
    // Qt wants its tab bar replaced before the first tab is added, hence in the constructor. The
    // tab widget becomes the bar's parent and deletes it; bar_ is only a typed pointer to it.
    FrameTabs() : bar_(new FrameTabBar) { setTabBar(bar_); }
    void set_justified(bool on) {
        bar_->justified = on;
        relayout_tabs();
    }
    // The bar measures its tabs again (setting the icon size marks its layout stale).
    void relayout_tabs() { bar_->setIconSize(bar_->iconSize()); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // Justified widths depend on the frame's width, so they are stale after a resize. Tabs as
        // wide as their captions are not affected.
        if (bar_->justified) relayout_tabs();
        QTabWidget::resizeEvent(event);
    }

private:
    FrameTabBar* bar_;
};

}  // namespace

void define_page_class(std::string_view name, PageMaker make) {
    member_classes::define<Page>(kPageClass, name, std::move(make));
}

const Descriptor& Page::properties() {
    // An empty setter in place of the visual one: position, size and visibility of a page's widget
    // belong to the tab widget, so an assignment must not reach it.
    static const auto placed_by_the_frame = +[](Page&, const rt::Value&) {};
    // Shared by the four font properties, and it calls show_as() under FontName whichever was
    // assigned. The frame is told afterwards, since it measures the tab from the font the page's
    // widget then has.
    static const auto font = +[](Page& p, const rt::Value& v) {
        p.show_as(visual_properties(), Prop::FontName, v);
        if (auto* frame = dynamic_cast<PageFrame*>(p.parent())) frame->page_font_changed();
    };
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Caption, rt::Value("Page1"),
             +[](Page& p, const rt::Value&) {
                 // A page outside a frame has no tab to caption. member_added() sets the text when
                 // the page joins one.
                 if (auto* tabs =
                         p.parent() ? qobject_cast<QTabWidget*>(p.parent()->widget()) : nullptr)
                     tabs->setTabText(tabs->indexOf(p.widget()), qt_caption(p.text(Prop::Caption)));
             }},
            {Prop::TabStop, rt::Value(false)},
            {Prop::FontName, std::nullopt, font},
            {Prop::FontSize, std::nullopt, font},
            {Prop::FontBold, std::nullopt, font},
            {Prop::FontItalic, std::nullopt, font},
            {Prop::Left, std::nullopt, placed_by_the_frame},
            {Prop::Top, std::nullopt, placed_by_the_frame},
            {Prop::Width, std::nullopt, placed_by_the_frame},
            {Prop::Height, std::nullopt, placed_by_the_frame},
            {Prop::Visible, std::nullopt, placed_by_the_frame},
        });
    return table;
}

// The comma makes ensure_toolkit() run before the widget is made, because Qt needs its application
// object before any QWidget.
Page::Page() : Object(BaseKind::Page, (ensure_toolkit(), new QWidget)) {
    take_properties(properties());
}

void Page::activate() {
    run_method("Activate", [&] { on_activate(); });
}

const Descriptor& PageFrame::properties() {
    static const auto sized = +[](PageFrame& f, const rt::Value& v) {
        f.show_as(visual_properties(), Prop::Width, v);
        f.update_page_size();
    };
    static const auto font = +[](PageFrame& f, const rt::Value& v) {
        f.show_as(visual_properties(), Prop::FontName, v);
        f.update_page_size();
    };
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Width, rt::Value(241.0), sized},
            {Prop::Height, rt::Value(169.0), sized},
            {Prop::FontName, std::nullopt, font},
            {Prop::FontSize, std::nullopt, font},
            {Prop::FontBold, std::nullopt, font},
            {Prop::PageCount, rt::Value(0),
             +[](PageFrame& f, const rt::Value& v) {
                 if (v.is_numeric()) f.set_page_count(int(v.as_number()));
             }},
            {Prop::MemberClass, rt::Value(std::string(kPageClass))},
            {Prop::TabStyle, rt::Value(0),
             +[](PageFrame& f, const rt::Value& v) {
                 static_cast<FrameTabs*>(f.tabs_.data())
                     ->set_justified(!v.is_numeric() || int(v.as_number()) != 1);
             }},
            {Prop::ActivePage, rt::Value(0),
             +[](PageFrame& f, const rt::Value& v) {
                 if (!v.is_numeric()) return;
                 // ActivePage counts from 1 and tabs from 0: assigning 3 selects tab 2, and
                 // page_shown(2) then stores 3 again. A number without a tab does not move the
                 // widget.
                 int index = int(v.as_number()) - 1;
                 if (index >= 0 && index < f.tabs_->count() && f.tabs_->currentIndex() != index)
                     f.tabs_->setCurrentIndex(index);
             }},
            {Prop::TabStop, rt::Value(true)},
            {Prop::PageWidth, rt::Value(0.0),
             +[](PageFrame& f, const rt::Value&) { f.update_page_size(); }},
            {Prop::PageHeight, rt::Value(0.0),
             +[](PageFrame& f, const rt::Value&) { f.update_page_size(); }},
        });
    return table;
}

PageFrame::PageFrame() : Object(BaseKind::PageFrame, (ensure_toolkit(), new FrameTabs)) {
    // Must come before take_properties(), whose setters use tabs_. The casts to FrameTabs
    // elsewhere rely on the widget made above.
    tabs_ = static_cast<QTabWidget*>(widget());
    take_properties(properties());
    QObject::connect(tabs_, &QTabWidget::currentChanged, qt_context(),
                     [this](int index) { dispatch([&] { page_shown(index); }); });
}

void PageFrame::set_page_count(int count) {
    auto list = pages();
    const std::string page_class = text(Prop::MemberClass);
    const bool own_class = rt::same_name(page_class, kPageClass);
    // Names go by position: with 2 pages and a count of 4, Page3 and Page4 are made. The first
    // page that cannot be made ends the loop.
    for (int i = int(list.size()); i < count; ++i) {
        const std::string name = "Page" + std::to_string(i + 1);
        std::shared_ptr<Page> made = member_classes::make<Page>(kPageClass, page_class);
        if (!made) break;
        auto* page = add_made(name, std::move(made));
        if (page && own_class) page->set_caption(name);
    }
    for (int i = int(list.size()) - 1; i >= count; --i) remove_object(list[size_t(i)]->name());
    update_page_size();
}

// Tab numbers match the order of the Page members, so members of other kinds are not counted. When
// the last tab goes, Qt reports -1: ActivePage becomes 0, no page is found, and only the members
// of the page left behind are told.
void PageFrame::page_shown(int index) {
    store(Prop::ActivePage, rt::Value(index + 1));
    std::shared_ptr<Object> came;
    int at = 0;
    for (auto& m : objects())
        if (m->base_kind() == BaseKind::Page && at++ == index) came = m;
    std::shared_ptr<Object> left = front_.lock();
    // Set before any member is told, so that a further switch started by one of the calls below
    // finds the new page in front.
    front_ = came;
    if (left && left != came && !left->released())
        for (auto members = left->objects(); auto& m : members) m->ui_enable(false);
    if (!came) return;
    static_cast<Page*>(came.get())->activate();
    for (auto members = came->objects(); auto& m : members) m->ui_enable(true);
}

std::vector<Object*> PageFrame::pages() const {
    std::vector<Object*> r;
    for (auto& m : objects())
        if (m->base_kind() == BaseKind::Page) r.push_back(m.get());
    return r;
}

void PageFrame::member_added(Object& member) {
    if (member.base_kind() != BaseKind::Page) return;
    // The first tab added becomes current at once, and the signal would run page_shown() and so
    // Activate. With signals blocked, the first page is recorded by hand below.
    QSignalBlocker block(tabs_);
    tabs_->addTab(member.widget(), qt_caption(member.caption()));
    store(Prop::PageCount, rt::Value(int(pages().size())));
    // Still 0 only while no page is in front. The new member is already last in objects() when
    // this is called, so back() is the page just added.
    if (number(Prop::ActivePage) == 0) {
        store(Prop::ActivePage, rt::Value(1));
        front_ = objects().back();
    }
    update_page_size();
}

void PageFrame::page_font_changed() {
    // The QPointer is null once Qt has deleted the widget, and a page's font can still change
    // then.
    if (!tabs_) return;
    static_cast<FrameTabs*>(tabs_.data())->relayout_tabs();
    update_page_size();
}

// With a frame of 241 by 169, a border of 2 and tabs 24 high, a page gets 237 by 141; without tabs
// the height is 165. A frame smaller than its border and tabs gives 0, not a negative size. Values
// are stored only when they differ.
void PageFrame::update_page_size() {
    const int frame = tabs_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs_);
    const int bar = tabs_->count() > 0 ? tabs_->tabBar()->sizeHint().height() : 0;
    const double w = std::max(0.0, width() - 2 * frame);
    const double h = std::max(0.0, height() - bar - 2 * frame);
    if (number(Prop::PageWidth) != w) store(Prop::PageWidth, rt::Value(w));
    if (number(Prop::PageHeight) != h) store(Prop::PageHeight, rt::Value(h));
}

}  // namespace ui
