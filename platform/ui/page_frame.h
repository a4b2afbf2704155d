// PageFrame and Page: pages on tabs. PageCount makes or drops pages (Page1..),
// ActivePage is the number of the page shown; a page shown by the user or by
// code raises its Activate. PageWidth and PageHeight give the inner size of a
// page (the frame without its tabs and border); they follow the frame's size,
// font and page count, and an assignment to them changes nothing.
#pragma once

#include "platform/ui/object.h"

class QTabWidget;

namespace ui {

namespace Prop {
inline constexpr PropName PageCount{"PageCount"};
inline constexpr PropName ActivePage{"ActivePage"};
inline constexpr PropName PageWidth{"PageWidth"};
inline constexpr PropName PageHeight{"PageHeight"};
}  // namespace Prop

class Page : public Object {
public:
    Page();
    void activate();

protected:
    static const Descriptor& properties();
    virtual void on_activate() {}
};

class PageFrame : public Object {
public:
    PageFrame();
    std::vector<Object*> pages() const;

protected:
    static const Descriptor& properties();
    void member_added(Object& member) override;
    QWidget* member_area() const override { return nullptr; }

private:
    void update_page_size();
    QPointer<QTabWidget> tabs_;
};

}  // namespace ui
