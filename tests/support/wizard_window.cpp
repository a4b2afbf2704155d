// The tool as it starts, for a test under a real window system: once the
// wizard's window has settled (the same reading for a second, after the time
// given as the argument in milliseconds) it prints one line with the window's
// state and size and the place of the "Ende" button beside its designed
// place, then presses "Ende":
//   state S window W H designed FW FH control L T W H designed L0 T0 W0 H0
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "class/basedat/application_start.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/main_window.h"
#include "tavolix/entry_program.h"

namespace {

constexpr int kPollMs = 250;
constexpr int kSettledPolls = 4;
constexpr qint64 kLongestMs = 15000;

double number(const ui::Object& o, const char* name) {
    const rt::Value v = o.get_property(name);
    return v.is_numeric() ? v.as_number() : -1;
}

ui::Form* wizard() {
    for (const auto& form : ui::main_window().forms())
        if (form->name() == "Jform1" && form->is_modal_running()) return form.get();
    return nullptr;
}

std::string reading(ui::Form& form) {
    const QWidget* window = form.widget();
    const ui::Object* ende = form.member("Jcommandbutton2");
    const QRect r = ende->widget()->geometry();
    char line[256];
    std::snprintf(line, sizeof line,
                  "state %d window %d %d designed %g %g control %d %d %d %d designed %g %g %g %g",
                  int(form.number(ui::Prop::WindowState)), window->width(), window->height(),
                  number(form, "_nOriginalWidth"), number(form, "_nOriginalHeight"), r.x(), r.y(),
                  r.width(), r.height(), number(*ende, "_nOriginalLeft"),
                  number(*ende, "_nOriginalTop"), number(*ende, "_nOriginalWidth"),
                  number(*ende, "_nOriginalHeight"));
    return line;
}

void watch(int settle_ms, const QElapsedTimer& since, std::string last, int same) {
    QTimer::singleShot(kPollMs, [=] {
        ui::Form* form = wizard();
        const std::string now = form ? reading(*form) : "";
        const int now_same = form && now == last ? same + 1 : 0;
        const bool settled = now_same >= kSettledPolls && since.elapsed() >= settle_ms;
        if (form && (settled || since.elapsed() > kLongestMs)) {
            std::printf("%s\n", now.c_str());
            std::fflush(stdout);
            if (auto* b = qobject_cast<QAbstractButton*>(form->member("Jcommandbutton2")->widget()))
                b->click();
            return;
        }
        watch(settle_ms, since, now, now_same);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const int settle_ms = argc > 1 ? std::atoi(argv[1]) : 1000;
    return basedat::run_application(argc, argv, [settle_ms] {
        QElapsedTimer since;
        since.start();
        watch(settle_ms, since, "", 0);
        tavolix::entry_program();
        ui::quit(0);
    });
}
