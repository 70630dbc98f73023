#pragma once
// Qt's own texts in German: the standard buttons ("Abbrechen", "Ja"), the
// file dialogs ("Suchen in:") and the colour choice speak the program's
// language, whatever the system's is.
#include <QTranslator>
#include <memory>

namespace dozo {

// Installs Qt's German translations (qtbase_de.qm from the system's Qt
// translations folder) into the running application and makes German the
// default locale. The translator stays installed while the returned object
// lives; nullptr when the translations are not installed (Qt's texts then
// stay English).
std::unique_ptr<QTranslator> DeutscheTexteLaden();

}  // namespace dozo
