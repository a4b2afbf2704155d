// The toolkit's own texts follow the language the environment names.
#include "platform/ui/translations.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "tests/platform/os/os_test_support.h"

namespace {

// The buttons of a Yes, No and Cancel box as the message box service makes it.
std::vector<std::string> box_buttons() {
    QMessageBox box;
    std::vector<std::string> texts;
    for (auto button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        texts.push_back(box.addButton(button)->text().remove('&').toStdString());
    return texts;
}

struct LanguageCase {
    const char* lang;
    std::vector<std::string> buttons;
};

TEST(Translations, TheBoxButtonsSpeakTheLanguageTheEnvironmentNames) {
    os_test::Environment env;
    env.clear("LC_ALL");
    env.clear("LC_MESSAGES");
    const LanguageCase cases[] = {
        {"de_DE.UTF-8", {"Ja", "Nein", "Abbrechen"}},
        {"C", {"Yes", "No", "Cancel"}},  // the translation loaded before goes
        {"de_AT@euro", {"Ja", "Nein", "Abbrechen"}},
        {"xx_YY", {"Yes", "No", "Cancel"}},  // no translation: the toolkit's own
    };
    for (const LanguageCase& c : cases) {
        env.set("LANG", c.lang);
        ui::use_system_language();
        EXPECT_EQ(box_buttons(), c.buttons) << c.lang;
    }
    env.set("LANG", "de_DE.UTF-8");
    env.set("LC_ALL", "C.UTF-8");
    ui::use_system_language();
    EXPECT_EQ(box_buttons(), (std::vector<std::string>{"Yes", "No", "Cancel"})) << "LC_ALL first";
    env.clear("LC_ALL");
    env.set("LANG", "C");
    ui::use_system_language();
}

}  // namespace
