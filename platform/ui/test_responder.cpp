// The test responder: recording, the expectation queue and its reports.
#include "platform/ui/test_responder.h"

#include <algorithm>
#include <type_traits>

namespace ui {

namespace {

const char* kind_name(DialogKind kind) {
    switch (kind) {
        case DialogKind::Box:
            return "box";
        case DialogKind::OpenFile:
            return "open-file dialog";
        case DialogKind::SaveFile:
            return "save-file dialog";
        case DialogKind::Wait:
            return "wait window";
        case DialogKind::WaitClear:
            return "wait window cleared";
        case DialogKind::Editor:
            return "editor window";
        case DialogKind::Browse:
            return "browse window";
        case DialogKind::Popup:
            return "popup";
    }
    return "?";
}

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The kinds whose caller needs a decision back. respond() reports these when nothing was prepared
// for them, and lets the others pass with a neutral answer.
bool asks(DialogKind kind) {
    return kind == DialogKind::Box || kind == DialogKind::OpenFile ||
           kind == DialogKind::SaveFile || kind == DialogKind::Popup;
}

std::vector<std::string> prompts_of(const DialogRequest& r) {
    std::vector<std::string> out;
    for (const PopupBar& b : r.bars) out.push_back(b.prompt);
    return out;
}

std::string listed(const std::vector<std::string>& texts) {
    std::string s = "[";
    // The text is longer than its opening bracket once an item is in it, so the comma comes before
    // the second item and later ones: ["A", "B"].
    for (const std::string& t : texts) s += (s.size() > 1 ? ", " : "") + quoted(t);
    return s + "]";
}

// Adds a line to wrong when a wanted value is set and differs, such as: type 0 instead of 4. The
// branches are chosen at compile time because std::to_string takes neither texts nor lists.
template <class T>
void check(std::vector<std::string>& wrong, const char* field, const std::optional<T>& want,
           const T& got) {
    if (!want || *want == got) return;
    if constexpr (std::is_same_v<T, std::vector<std::string>>) {
        wrong.push_back(std::string(field) + " " + listed(got) + " instead of " + listed(*want));
    } else if constexpr (std::is_same_v<T, std::string>) {
        wrong.push_back(std::string(field) + " " + quoted(got) + " instead of " + quoted(*want));
    } else {
        wrong.push_back(std::string(field) + " " + std::to_string(got) + " instead of " +
                        std::to_string(*want));
    }
}

}  // namespace

// A box gives, for example: box "Go on?", type 4, title "Demo", time-out 0. The kinds without a
// case of their own add their title only if they have one.
std::string describe(const DialogRequest& r) {
    std::string s = std::string(kind_name(r.kind)) + " " + quoted(r.text);
    switch (r.kind) {
        case DialogKind::Box:
            s += ", type " + std::to_string(r.type) + ", title " + quoted(r.title) + ", time-out " +
                 std::to_string(r.timeout_ms);
            break;
        case DialogKind::OpenFile:
            s += ", filter " + quoted(r.filter) + ", button " + quoted(r.button) + ", title " +
                 quoted(r.title);
            break;
        case DialogKind::SaveFile:
            s += ", file name " + quoted(r.file_name) + ", extension " + quoted(r.filter);
            break;
        case DialogKind::Wait:
            s += ", time " + std::to_string(r.timeout_ms);
            break;
        case DialogKind::Popup:
            s += ", bars " + listed(prompts_of(r));
            // 0 means that no bar is highlighted, so it is left out.
            if (r.highlighted) s += ", bar " + std::to_string(r.highlighted) + " highlighted";
            break;
        default:
            if (!r.title.empty()) s += ", title " + quoted(r.title);
            break;
    }
    return s;
}

// A number answers a box or a popup and goes with an empty text; the other overload gives a file
// dialog its path with code 0. A second call replaces the answer of the first.
TestResponder::Expectation& TestResponder::Expectation::answer(int code) {
    answer_ = DialogAnswer{code, ""};
    return *this;
}

TestResponder::Expectation& TestResponder::Expectation::answer(std::string path) {
    answer_ = DialogAnswer{0, std::move(path)};
    return *this;
}

// The service holds a function bound to this object, which is why the class cannot be copied. A
// responder set earlier is not remembered, so only one should live at a time.
TestResponder::TestResponder(Sink sink) : sink_(std::move(sink)) {
    set_dialog_responder([this](const DialogRequest& r) { return respond(r); });
}

TestResponder::~TestResponder() {
    // Taken out first, so that no request reaches the object while it is going away.
    set_dialog_responder(nullptr);
    if (!verified_) verify();
}

TestResponder::Expectation& TestResponder::add(DialogKind kind) {
    Expectation& e = expected_.emplace_back();
    e.kind_ = kind;
    return e;
}

TestResponder::Expectation& TestResponder::expect_box(std::string text, std::optional<int> type,
                                                      std::optional<std::string> title,
                                                      std::optional<int> timeout_ms) {
    Expectation& e = add(DialogKind::Box);
    e.text_ = std::move(text);
    e.type_ = type;
    e.title_ = std::move(title);
    e.timeout_ms_ = timeout_ms;
    return e;
}

TestResponder::Expectation& TestResponder::expect_open_file(std::optional<std::string> filter,
                                                            std::optional<std::string> prompt,
                                                            std::optional<std::string> button,
                                                            std::optional<std::string> title) {
    Expectation& e = add(DialogKind::OpenFile);
    e.filter_ = std::move(filter);
    // The request carries a dialog's prompt in its text, so it is checked there.
    e.text_ = std::move(prompt);
    e.button_ = std::move(button);
    e.title_ = std::move(title);
    return e;
}

TestResponder::Expectation& TestResponder::expect_save_file(std::optional<std::string> prompt,
                                                            std::optional<std::string> file_name,
                                                            std::optional<std::string> extension) {
    Expectation& e = add(DialogKind::SaveFile);
    e.text_ = std::move(prompt);
    e.file_name_ = std::move(file_name);
    // A save dialog's extension travels in the request's filter, the same field that holds an open
    // dialog's filter.
    e.filter_ = std::move(extension);
    return e;
}

TestResponder::Expectation& TestResponder::expect_popup(
    std::optional<std::string> name, std::optional<std::vector<std::string>> prompts) {
    Expectation& e = add(DialogKind::Popup);
    // A popup's name is compared with the request's text.
    e.text_ = std::move(name);
    e.prompts_ = std::move(prompts);
    return e;
}

TestResponder::Expectation& TestResponder::expect_wait(std::string text,
                                                       std::optional<int> timeout_ms) {
    Expectation& e = add(DialogKind::Wait);
    e.text_ = std::move(text);
    e.timeout_ms_ = timeout_ms;
    return e;
}

std::vector<DialogRequest> TestResponder::seen(DialogKind kind) const {
    std::vector<DialogRequest> out;
    std::copy_if(seen_.begin(), seen_.end(), std::back_inserter(out),
                 [&](const DialogRequest& r) { return r.kind == kind; });
    return out;
}

std::vector<std::string> TestResponder::texts(DialogKind kind) const {
    std::vector<std::string> out;
    for (const DialogRequest& r : seen_)
        if (r.kind == kind) out.push_back(r.text);
    return out;
}

void TestResponder::problem(std::string text) {
    // Kept before the sink runs, so problems() has it even if the sink throws.
    problems_.push_back(text);
    if (sink_) sink_(text);
}

DialogAnswer TestResponder::respond(const DialogRequest& request) {
    // Recorded before any matching, so seen() and texts() also hold the requests that turn out to
    // be unexpected.
    seen_.push_back(request);
    // The match is by kind alone: the oldest open expectation of that kind is taken, whatever its
    // text. Kinds do not disturb each other, so a wait window between two boxes leaves the boxes'
    // order intact.
    auto e = std::find_if(expected_.begin(), expected_.end(),
                          [&](const Expectation& x) { return !x.met_ && x.kind_ == request.kind; });
    if (e == expected_.end()) {
        // The callback gets a request of any kind that no open expectation is left for, and then
        // nothing is reported.
        if (callback_) return callback_(request);
        if (asks(request.kind)) problem("unexpected " + describe(request));
        return neutral_answer(request);
    }
    // Used up before the fields are compared. If boxes "A" and "B" are expected but "B" comes
    // first, it is checked against "A" and reported as wrong, and "A" is not reported again as
    // missing.
    e->met_ = true;
    std::vector<std::string> wrong;
    check(wrong, "text", e->text_, request.text);
    check(wrong, "type", e->type_, request.type);
    check(wrong, "title", e->title_, request.title);
    check(wrong, "time-out", e->timeout_ms_, request.timeout_ms);
    check(wrong, "filter", e->filter_, request.filter);
    check(wrong, "button", e->button_, request.button);
    check(wrong, "file name", e->file_name_, request.file_name);
    check(wrong, "bars", e->prompts_, prompts_of(request));
    if (!wrong.empty()) {
        std::string text = describe(request) + ":";
        for (const std::string& w : wrong) text += " " + w + ";";
        // Drops the semicolon after the last difference.
        text.pop_back();
        problem(text);
    }
    // A request with wrong fields still gets the prepared answer, so the code under test runs on.
    return e->answer_ ? *e->answer_ : neutral_answer(request);
}

// Call it after the code under test: the destructor skips its own check once this has run, even if
// expectations were added since. A second call does not repeat the reports, but still gives false,
// because the problems found by respond() or an earlier call are kept.
bool TestResponder::verify() {
    verified_ = true;
    for (Expectation& e : expected_) {
        if (e.met_) continue;
        e.met_ = true;  // reported once
        problem(std::string("expected ") + kind_name(e.kind_) + " " + quoted(e.text_.value_or("")) +
                " was not shown");
    }
    return problems_.empty();
}

}  // namespace ui
