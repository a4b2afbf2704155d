// Drawn with the toolkit's own imaging; the control reads its picture from
// the file each time it is set, so a file drawn anew shows.
#include "proclib/gradient.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/runtime/error.h"
#include "platform/runtime/unique_name.h"
#include "platform/ui/object.h"
#include "proclib/arguments.h"
#include "proclib/host_objects.h"
#include "proclib/screen_lock.h"

namespace proclib {

namespace {

// Gives a control a vertical gradient by painting a one-pixel-wide image, saving it to a file and
// setting that file as the picture. The control itself carries the state between calls: its
// picture names the file to reuse, and an added property holds the height last drawn. A call
// therefore either makes a new file, redraws the old one, or returns early when the height is
// unchanged.
constexpr const char* kHeightProperty = "_gradientheight";
constexpr int kExtraHeight = 20;

int channel(const rt::Value& v) {
    // Values outside the range are pulled to its ends: 300 becomes 255 and -5 becomes 0. A value
    // that is not a number gives 0.
    return static_cast<int>(std::clamp<int64_t>(whole_or(v, 0), 0, 255));
}

// A new picture file in the configuration's temporary folder; nullopt after
// the error for a missing configuration object.
std::optional<std::string> new_picture_file() {
    const std::optional<rt::Value> folder = host::property(host::kConfig, "ctempdirloc");
    // The error is raised here, so the caller only has to stop on nullopt.
    if (!folder) {
        rt::raise(rt::Fault(rt::kErrVariableNotFound, {}, std::string(host::kConfig)));
        return std::nullopt;
    }
    const std::filesystem::path dir(trimmed(text_or_empty(*folder)));
    return (dir / ("g_d_i_" + rt::unique_name() + ".bmp")).string();
}

}  // namespace

void Set_Gradient(ui::Object& tocontrol, const rt::Value& tnalpha1, const rt::Value& tnred1,
                  const rt::Value& tngreen1, const rt::Value& tnblue1, const rt::Value& tnalpha2,
                  const rt::Value& tnred2, const rt::Value& tngreen2, const rt::Value& tnblue2,
                  const rt::Value& tlinit) {
    const int height = static_cast<int>(tocontrol.height());
    std::string file = tocontrol.text(ui::Prop::Picture);
    if (is_true(tlinit) || trimmed(file).empty()) {
        std::optional<std::string> made = new_picture_file();
        if (!made) return;
        file = *made;
        if (!tocontrol.has_property(kHeightProperty))
            tocontrol.add_property(kHeightProperty, rt::Value(height));
    } else {
        const rt::Value drawn = tocontrol.get_property(kHeightProperty);
        // Only the height is compared, so new colours at the same height draw nothing unless
        // tlinit is true.
        if (drawn.is_numeric() && drawn.as_integer() == height) return;
        // The control lets go of the picture before its file is overwritten. If the save fails it
        // stays without one, and the next call then makes a new file.
        tocontrol.set(ui::Prop::Picture, rt::Value(""));
    }

    ScreenLock lock(tocontrol);
    QImage image(1, height + kExtraHeight, QImage::Format_ARGB32);
    QLinearGradient gradient(0, 0, 0, height + kExtraHeight);
    gradient.setColorAt(
        0, QColor(channel(tnred1), channel(tngreen1), channel(tnblue1), channel(tnalpha1)));
    gradient.setColorAt(
        1, QColor(channel(tnred2), channel(tngreen2), channel(tnblue2), channel(tnalpha2)));
    {
        QPainter painter(&image);
        // Source mode replaces each pixel, alpha included. A new QImage starts with undefined
        // contents, and blending would mix those in.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(image.rect(), gradient);
    }
    // The painter's block has closed by now, so painting has ended before the image is written.
    if (!image.save(QString::fromStdString(file), "BMP")) {
        rt::raise(rt::Fault(rt::kErrWritingFile, {}, file));
        return;
    }
    tocontrol.set(ui::Prop::Picture, rt::Value(file));
    if (!tocontrol.has_property(kHeightProperty)) tocontrol.add_property(kHeightProperty);
    // On a redraw the new height is recorded only after the picture is in place; a failed save
    // leaves the earlier one.
    tocontrol.set_property(kHeightProperty, rt::Value(height));
}

}  // namespace proclib
