// The wait forms: a fixed, title-less window in the middle of the screen with
// the description on top and, for the progress kind, a bar beneath it.
#include "proclib/wait_forms.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/shapes.h"

namespace proclib {

namespace {

// Builds the wait windows from one shared base that owns the description, to which the progress
// kind adds a frame, a bar and a percentage. The constants stack these parts from top to bottom,
// so a changed height moves what lies below it. A text travels from update through describe into
// the form's property and the label's value, and the label's property handler turns that value
// into the visible caption.
constexpr double kFormWidth = 360;
constexpr double kMargin = 10;
constexpr double kInnerWidth = kFormWidth - 2 * kMargin;
constexpr double kDescriptionHeight = 48;
// 10 + 48 + 6 = 64, which leaves a gap of 6 below the description.
constexpr double kBarTop = kMargin + kDescriptionHeight + 6;
constexpr double kBarHeight = 20;
constexpr double kBarColor = 215 * 65536 + 120 * 256;  // a dark blue

std::string shown_text(const rt::Value& v) {
    std::string s = v.is_text() ? v.as_text() : rt::canonical_text(v);
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // The CR of a CR LF pair is dropped and its LF makes the break, so "a\r\nb" gives two
        // lines and not three; a lone CR becomes LF below.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') continue;
        out += s[i] == '\r' ? '\n' : s[i];
    }
    return out;
}

}  // namespace

const ui::Descriptor& DescriptionLabel::properties() {
    // Built once and shared by all labels of this class; it extends the table of ui::Label, so the
    // other properties keep their behaviour.
    static const ui::Descriptor table(
        &ui::Label::properties(),
        {
            {ui::Prop::Value, rt::Value(""),
             +[](DescriptionLabel& l, const rt::Value& v) {
                 l.store(ui::Prop::Caption, rt::Value(shown_text(v)));
             }},
        });
    return table;
}

DescriptionLabel::DescriptionLabel() {
    take_properties(properties());
    set(ui::Prop::WordWrap, rt::Value(true));
    set(ui::Prop::Alignment, rt::Value(2));
}

WaitForm::WaitForm() : WaitForm(false) {
    // The class name is added here and not in the shared constructor, because ProgressWaitForm
    // runs that one too and must not answer to jfrmwarte.
    add_class("jfrmwarte");
    set_name("jfrmwarte");
}

WaitForm::WaitForm(bool progress) {
    add_property("cbeschreibung", rt::Value(""));
    add_property("lthermometer", rt::Value(progress));
    set(ui::Prop::BorderStyle, rt::Value(2));
    set(ui::Prop::TitleBar, rt::Value(0));
    set(ui::Prop::ControlBox, rt::Value(false));
    set(ui::Prop::Closable, rt::Value(false));
    set(ui::Prop::AutoCenter, rt::Value(true));
    set_caption("");
    set_width(kFormWidth);
    // The 17 is the height of the percentage label: 64 + 20 + 17 + 20 = 121 for the progress kind,
    // against 48 + 20 = 68 for the plain one.
    set_height(progress ? kBarTop + kBarHeight + 17 + 2 * kMargin
                        : kDescriptionHeight + 2 * kMargin);
    description_ = add_object<DescriptionLabel>("Beschreibung");
    description_->move(kMargin, kMargin, kInnerWidth, kDescriptionHeight);
}

void WaitForm::describe(const rt::Value& text) {
    set_property("cbeschreibung", text);
    description_->set_value(text);
    description_->refresh();
}

void WaitForm::update(const rt::Value&, const rt::Value& text) {
    if (text.is_text() && !text.is_null()) describe(text);
}

TopWaitForm::TopWaitForm() : WaitForm(false) {
    add_class("jfrmwarte");
    add_class("jfrmwarteTop");
    set_name("jfrmwarteTop");
}

ProgressWaitForm::ProgressWaitForm() : WaitForm(true) {
    add_class("jfrmwarteterm");
    set_name("jfrmwarteterm");
    auto* frame = add_object<ui::Shape>("Rahmen");
    frame->move(kMargin, kBarTop, kInnerWidth, kBarHeight);
    fill_ = add_object<ui::Shape>("Balken");
    // The bar starts with no width and sits one unit inside the frame, so the frame's outline
    // stays visible around it.
    fill_->move(kMargin + 1, kBarTop + 1, 0, kBarHeight - 2);
    fill_->set(ui::Prop::BackColor, rt::Value(kBarColor));
    percent_ = add_object<ui::Label>("Prozent");
    percent_->move(kMargin, kBarTop + kBarHeight + 2, kInnerWidth, 17);
    percent_->set(ui::Prop::Alignment, rt::Value(2));
    percent_->set_caption("0 %");
}

void ProgressWaitForm::update(const rt::Value& percent, const rt::Value& text) {
    // A percentage that is null, NaN or no number leaves the bar as it was; NaN would pass through
    // clamp and has no whole number for lround to give.
    if (percent.is_numeric() && !percent.is_null() && !std::isnan(percent.as_number())) {
        const double p = std::clamp(percent.as_number(), 0.0, 100.0);
        // The full width is 340 - 2 = 338, so 50 gives 169; 150 is first clamped to 100 and fills
        // the bar exactly.
        fill_->set_width((kInnerWidth - 2) * p / 100);
        percent_->set_caption(std::to_string(std::lround(p)) + " %");
    }
    // Runs even when the percentage was passed over, so a caller can change the text alone.
    WaitForm::update(percent, text);
}

}  // namespace proclib
