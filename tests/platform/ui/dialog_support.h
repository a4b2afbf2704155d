// Test helpers for the real dialogs: showing windows in an offscreen run, code
// run once the next window is up, and a temporary folder.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/runtime/settings.h"
#include "platform/ui/toolkit.h"

namespace ui_test {

// While alive the run is not headless: real windows are shown (offscreen).
class ShowWindows {
public:
    ShowWindows() {
        ui::ensure_toolkit();
        saved_ = rt::run_modes().headless;
        rt::run_modes().headless = false;
    }
    ~ShowWindows() { rt::run_modes().headless = saved_; }

private:
    bool saved_;
};

// Runs body with the modal window that is up after ms milliseconds.
template <class W>
void with_modal_later(int ms, std::function<void(W&)> body) {
    QTimer::singleShot(ms, [body] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (w) {
            body(*w);
        } else {
            ADD_FAILURE() << "no modal window of the kind looked for";
        }
    });
}

inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tavolix_ui_XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    std::string path(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace ui_test
