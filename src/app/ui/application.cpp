/*
 * Loads Qt's Polish texts and sets up font substitution. The translator belongs to the application
 * object because Qt uses it after this function returns.
 */
#include "app/ui/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "widgets/ui/fonts.h"

namespace orbik {

void PrepareApplication() {
  auto* translator = new QTranslator(qApp);
  if (translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(translator);
  else
    delete translator;
  SubstituteNamedFonts();
}

}  // namespace orbik
