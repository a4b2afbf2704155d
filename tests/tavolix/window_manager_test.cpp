// The tool's first window under a real window manager (openbox on a virtual
// screen of 1600 x 1000): the wizard opens maximised with its controls scaled
// to the maximised size, start after start. Skipped where Xvfb or openbox is
// not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

struct Reading {
    int state = -1;
    int width = 0, height = 0;
    double form_width = 0, form_height = 0;
    int left = 0, top = 0, control_width = 0, control_height = 0;
    double left0 = 0, top0 = 0, width0 = 0, height0 = 0;
};

bool parse(const std::string& line, Reading* r) {
    return std::sscanf(line.c_str(),
                       "state %d window %d %d designed %lf %lf control %d %d %d %d designed %lf "
                       "%lf %lf %lf",
                       &r->state, &r->width, &r->height, &r->form_width, &r->form_height, &r->left,
                       &r->top, &r->control_width, &r->control_height, &r->left0, &r->top0,
                       &r->width0, &r->height0) == 13;
}

// What the command prints, and its exit status.
int run(const std::string& command, std::string* out) {
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) *out += buffer;
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowManager, TheWizardOpensMaximisedWithItsControlsScaled) {
    const std::string command = std::string(TAVOLIX_SOURCE_DIR) +
                                "/tests/support/under_window_manager.sh " + TAVOLIX_WIZARD_WINDOW +
                                " 1000";
    // The window manager's answers come in another order from start to start.
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        std::string out;
        const int status = run(command, &out);
        if (status == 77) GTEST_SKIP() << out;
        ASSERT_EQ(status, 0) << out;
        Reading r;
        ASSERT_TRUE(parse(out, &r)) << out;
        EXPECT_EQ(r.state, 2) << out;
        EXPECT_EQ(r.width, 1600) << out;
        EXPECT_GT(r.height, 900) << out;
        // The "Ende" button where the design puts it at this size.
        const double sx = r.width / r.form_width, sy = r.height / r.form_height;
        EXPECT_LE(std::abs(r.left - r.left0 * sx), 1.0) << out;
        EXPECT_LE(std::abs(r.top - r.top0 * sy), 1.0) << out;
        EXPECT_LE(std::abs(r.control_width - r.width0 * sx), 1.0) << out;
        EXPECT_LE(std::abs(r.control_height - r.height0 * sy), 1.0) << out;
    }
}

}  // namespace
