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

Page::Page() : Object(BaseKind::Page, (ensure_toolkit(), new QWidget)) {
    declare(Prop::Caption, rt::Value("Page1"));
    declare(Prop::TabStop, rt::Value(false));
}

void Page::activate() {
    run_method("Activate", [&] { on_activate(); });
}

void Page::apply(Prop p, const rt::Value& v) {
    if (p == Prop::Caption) {
        if (auto* tabs = parent() ? qobject_cast<QTabWidget*>(parent()->widget()) : nullptr)
            tabs->setTabText(tabs->indexOf(widget()), qt_caption(text(p)));
        return;
    }
    if (p == Prop::Left || p == Prop::Top || p == Prop::Width || p == Prop::Height ||
        p == Prop::Visible)
        return;
    Object::apply(p, v);
}

PageFrame::PageFrame() : Object(BaseKind::PageFrame, (ensure_toolkit(), new QTabWidget)) {
    tabs_ = static_cast<QTabWidget*>(widget());
    declare(Prop::Width, rt::Value(241.0));
    declare(Prop::Height, rt::Value(169.0));
    declare(Prop::PageCount, rt::Value(0));
    declare(Prop::ActivePage, rt::Value(0));
    declare(Prop::TabStop, rt::Value(true));
    declare(Prop::PageWidth, rt::Value(0.0));
    declare(Prop::PageHeight, rt::Value(0.0));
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

void PageFrame::apply(Prop p, const rt::Value& v) {
    if (p == Prop::PageCount && v.is_numeric()) {
        int want = int(v.as_number());
        auto list = pages();
        for (int i = int(list.size()); i < want; ++i) {
            Page* page = add_object<Page>("Page" + std::to_string(i + 1));
            if (page) page->set_caption("Page" + std::to_string(i + 1));
        }
        for (int i = int(list.size()) - 1; i >= want; --i) remove_object(list[size_t(i)]->name());
        update_page_size();
        return;
    }
    if (p == Prop::ActivePage && v.is_numeric()) {
        int index = int(v.as_number()) - 1;
        if (index >= 0 && index < tabs_->count() && tabs_->currentIndex() != index)
            tabs_->setCurrentIndex(index);
        return;
    }
    if (p == Prop::PageWidth || p == Prop::PageHeight) {
        update_page_size();
        return;
    }
    Object::apply(p, v);
    if (p == Prop::Width || p == Prop::Height || p == Prop::FontName || p == Prop::FontSize ||
        p == Prop::FontBold)
        update_page_size();
}

}  // namespace ui
