// The toolkit's own texts (the buttons of message boxes, the file dialogs) in
// the user's language; the application's texts stay as they are written.
#pragma once

namespace ui {

// Loads the toolkit's translations for the language the environment names
// (LC_ALL, LC_MESSAGES, LANG, the first one set), in place of those loaded
// before; without a translation for it the toolkit's texts stay English.
void use_system_language();

}  // namespace ui
