// Page frames on QTabWidget.
#include "platform/ui/page_frame.h"

#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "platform/ui/event_dispatch.h"
#include "platform/ui/qt_glue.h"
#include "platform/ui/toolkit.h"

namespace ui {

const Descriptor& Page::properties() {
    static const auto placed_by_the_frame = +[](Page&, const rt::Value&) {};
    static const Descriptor table(
        &visual_properties(),
        {
            {Prop::Caption, rt::Value("Page1"),
             +[](Page& p, const rt::Value&) {
                 if (auto* tabs = p.parent() ? qobject_cast<QTabWidget*>(p.parent()->widget())
                                             : nullptr)
                     tabs->setTabText(tabs->indexOf(p.widget()), qt_caption(p.text(Prop::Caption)));
             }},
            {Prop::TabStop, rt::Value(false)},
            {Prop::Left, std::nullopt, placed_by_the_frame},
            {Prop::Top, std::nullopt, placed_by_the_frame},
            {Prop::Width, std::nullopt, placed_by_the_frame},
            {Prop::Height, std::nullopt, placed_by_the_frame},
            {Prop::Visible, std::nullopt, placed_by_the_frame},
        });
    return table;
}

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
                 if (!v.is_numeric()) return;
                 int want = int(v.as_number());
                 auto list = f.pages();
                 for (int i = int(list.size()); i < want; ++i) {
                     Page* page = f.add_object<Page>("Page" + std::to_string(i + 1));
                     if (page) page->set_caption("Page" + std::to_string(i + 1));
                 }
                 for (int i = int(list.size()) - 1; i >= want; --i)
                     f.remove_object(list[size_t(i)]->name());
                 f.update_page_size();
             }},
            {Prop::ActivePage, rt::Value(0),
             +[](PageFrame& f, const rt::Value& v) {
                 if (!v.is_numeric()) return;
                 int index = int(v.as_number()) - 1;
                 if (index >= 0 && index < f.tabs_->count() && f.tabs_->currentIndex() != index)
                     f.tabs_->setCurrentIndex(index);
             }},
            {Prop::TabStop, rt::Value(true)},
            {Prop::PageWidth, rt::Value(0.0), +[](PageFrame& f, const rt::Value&) { f.update_page_size(); }},
            {Prop::PageHeight, rt::Value(0.0), +[](PageFrame& f, const rt::Value&) { f.update_page_size(); }},
        });
    return table;
}

PageFrame::PageFrame() : Object(BaseKind::PageFrame, (ensure_toolkit(), new QTabWidget)) {
    tabs_ = static_cast<QTabWidget*>(widget());
    take_properties(properties());
    QObject::connect(tabs_, &QTabWidget::currentChanged, qt_context(), [this](int index) {
        dispatch([&] {
            store(Prop::ActivePage, rt::Value(index + 1));
            auto list = pages();
            if (index >= 0 && index < int(list.size()))
                static_cast<Page*>(list[size_t(index)])->activate();
        });
    });
}

std::vector<Object*> PageFrame::pages() const {
    std::vector<Object*> r;
    for (auto& m : objects())
        if (m->base_kind() == BaseKind::Page) r.push_back(m.get());
    return r;
}

void PageFrame::member_added(Object& member) {
    if (member.base_kind() != BaseKind::Page) return;
    QSignalBlocker block(tabs_);
    tabs_->addTab(member.widget(), qt_caption(member.caption()));
    store(Prop::PageCount, rt::Value(int(pages().size())));
    if (number(Prop::ActivePage) == 0) store(Prop::ActivePage, rt::Value(1));
    update_page_size();
}

void PageFrame::update_page_size() {
    const int frame = tabs_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs_);
    const int bar = tabs_->count() > 0 ? tabs_->tabBar()->sizeHint().height() : 0;
    const double w = std::max(0.0, width() - 2 * frame);
    const double h = std::max(0.0, height() - bar - 2 * frame);
    if (number(Prop::PageWidth) != w) store(Prop::PageWidth, rt::Value(w));
    if (number(Prop::PageHeight) != h) store(Prop::PageHeight, rt::Value(h));
}

}  // namespace ui
