// The toolkit's translations, found where the toolkit keeps them.
#include "platform/ui/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdlib>
#include <memory>

#include "platform/ui/toolkit.h"

namespace ui {

namespace {

// Read at each call, unlike the toolkit's own system locale, which is fixed
// when the process starts.
QLocale environment_locale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            // "de_DE.UTF-8" and "de_DE@euro" name the language de_DE.
            return QLocale(QString::fromLocal8Bit(value).section('.', 0, 0).section('@', 0, 0));
        }
    }
    return QLocale::c();
}

}  // namespace

void use_system_language() {
    ensure_toolkit();
    static std::unique_ptr<QTranslator> installed;
    if (installed) {
        QCoreApplication::removeTranslator(installed.get());
        installed.reset();
    }
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(environment_locale(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(translator.get()))
        installed = std::move(translator);
}

}  // namespace ui
