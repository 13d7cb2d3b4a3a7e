// Qt's own texts (standard buttons, file, font and print dialogs) in Japanese, as the program's
// own texts are, whatever the locale.
#pragma once

class QTranslator;

namespace trovane {

// Loads Qt's Japanese translation into translator and installs it in the application; false when
// the translation is not on this machine (Qt's texts then stay in English).
bool InstallQtJapanese(QTranslator& translator);

}  // namespace trovane
