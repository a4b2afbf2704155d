// PageFrame and Page: pages on tabs. PageCount makes or drops pages (Page1..)
// of the class MemberClass names: the toolkit's own ("Page") is captioned
// Page1.., a page of another class keeps its own caption. Each tab shows its
// page's caption in the page's font. ActivePage is the number of the page
// shown. A page shown by the user or by code raises its Activate, then
// UIEnable(true) on each of its members, after UIEnable(false) on each member
// of the page it replaces. TabStyle 0 spreads the tabs over the frame's
// width, 1 makes each tab as wide as its caption. PageWidth and PageHeight
// give the inner size of a page (the frame without its tabs and border); they
// follow the frame's size, font and page count, and an assignment to them
// changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/ui/member_classes.h"
#include "platform/ui/object.h"

class QTabWidget;

namespace ui {

namespace Prop {
inline constexpr PropName PageCount{"PageCount"};
inline constexpr PropName ActivePage{"ActivePage"};
inline constexpr PropName PageWidth{"PageWidth"};
inline constexpr PropName PageHeight{"PageHeight"};
inline constexpr PropName TabStyle{"TabStyle"};
}  // namespace Prop

class Page : public Object {
public:
    Page();
    void activate();

protected:
    static const Descriptor& properties();
    virtual void on_activate() {}
};

// The page classes a frame's MemberClass can name ("Page" is the toolkit's
// own, names are case-blind); a later definition replaces one, an empty maker
// removes it.
using PageMaker = std::function<std::shared_ptr<Page>()>;
void define_page_class(std::string_view name, PageMaker make);

class PageFrame : public Object {
public:
    PageFrame();
    std::vector<Object*> pages() const;

protected:
    static const Descriptor& properties();
    void member_added(Object& member) override;
    QWidget* member_area() const override { return nullptr; }

private:
    friend class Page;
    void set_page_count(int count);
    // A page's font sets its tab's.
    void page_font_changed();
    void page_shown(int index);
    void update_page_size();
    QPointer<QTabWidget> tabs_;
    std::weak_ptr<Object> front_;  // the page whose members were last told it is in front
};

}  // namespace ui
