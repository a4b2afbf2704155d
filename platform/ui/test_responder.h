// The test responder: while it lives, every box, file dialog, popup, wait
// text and window goes to it instead of the screen. It records each request (kind,
// text, type, title, time-out, dialog arguments) and answers from its queue of
// expectations or from a callback. A popup is answered with a bar number.
//
//   ui::TestResponder r(sink);
//   r.expect_box("Weiter?", 4132, "Tavolix", 20000).answer(6);
//   ... code under test ...
//   r.verify();
//
// Expectations of one kind are met in the order they were made; each names
// the fields it checks (an empty optional is not checked). A box or file
// dialog or popup that no expectation and no callback answers is a problem: it
// gets its neutral answer (the default button, the empty text, 0) and is
// reported.
// Wait windows, editor and browse windows are only recorded unless expected.
// Problems go to the sink as they happen (tests/support/gtest_responder.h makes them test
// failures) and are kept for problems().
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/dialog_service.h"

namespace ui {

// One line naming the request's kind and the fields it uses.
std::string describe(const DialogRequest& request);

class TestResponder {
public:
    using Sink = std::function<void(const std::string& problem)>;

    class Expectation {
    public:
        Expectation& answer(int code);
        Expectation& answer(std::string path);
        Expectation& time_out() { return answer(-1); }

    private:
        friend class TestResponder;
        DialogKind kind_ = DialogKind::Box;
        std::optional<std::string> text_, title_, filter_, button_, file_name_;
        std::optional<std::vector<std::string>> prompts_;
        std::optional<int> type_, timeout_ms_;
        std::optional<DialogAnswer> answer_;
        bool met_ = false;
    };

    explicit TestResponder(Sink sink = {});
    ~TestResponder();
    TestResponder(const TestResponder&) = delete;
    TestResponder& operator=(const TestResponder&) = delete;

    Expectation& expect_box(std::string text, std::optional<int> type = {},
                            std::optional<std::string> title = {},
                            std::optional<int> timeout_ms = {});
    Expectation& expect_open_file(std::optional<std::string> filter = {},
                                  std::optional<std::string> prompt = {},
                                  std::optional<std::string> button = {},
                                  std::optional<std::string> title = {});
    Expectation& expect_save_file(std::optional<std::string> prompt = {},
                                  std::optional<std::string> file_name = {},
                                  std::optional<std::string> extension = {});
    // A popup by its name and the prompts of its bars in order.
    Expectation& expect_popup(std::optional<std::string> name = {},
                              std::optional<std::vector<std::string>> prompts = {});
    // The time in ms as DialogRequest has it (0 until a key, -1 no wait).
    Expectation& expect_wait(std::string text, std::optional<int> timeout_ms = {});

    // Answers what no expectation is queued for.
    void answer_with(DialogResponder callback) { callback_ = std::move(callback); }

    const std::vector<DialogRequest>& seen() const { return seen_; }
    std::vector<DialogRequest> seen(DialogKind kind) const;
    // The texts of the requests of one kind, in order.
    std::vector<std::string> texts(DialogKind kind) const;
    const std::vector<std::string>& problems() const { return problems_; }

    // Reports every expectation not met; true when all were met and nothing
    // went wrong. The destructor verifies when the test did not.
    bool verify();

private:
    DialogAnswer respond(const DialogRequest& request);
    Expectation& add(DialogKind kind);
    void problem(std::string text);

    Sink sink_;
    DialogResponder callback_;
    std::deque<Expectation> expected_;  // references stay valid as it grows
    std::vector<DialogRequest> seen_;
    std::vector<std::string> problems_;
    bool verified_ = false;
};

}  // namespace ui
