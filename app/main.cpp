#include "Exemples.h"
#include "Form1.h"
#include "Polices.h"
#include "Reglages.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(u"orvalis"_s);

    // The program speaks French whatever the system's language.
    QTranslator traductionQt;
    if (traductionQt.load(u"qtbase_fr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    orvalis::substituerPolices();
    const orvalis::Reglages reglages = orvalis::Reglages::lire(orvalis::Reglages::fichierParDefaut());

    // A new user sees example texts at once; an existing folder is left alone.
    // They come from the examples installed with the program (share/orvalis/exemples
    // beside its bin folder), or else from those compiled into it.
    const QString installes = QApplication::applicationDirPath() + u"/../share/orvalis/exemples"_s;
    const QString probleme = QDir(installes).exists()
        ? orvalis::creerDossierTextes(reglages, QDir::cleanPath(installes))
        : orvalis::creerDossierTextes(reglages);

    orvalis::Form1 form1(reglages);
    if (!probleme.isEmpty())
        form1.operations().message(probleme, QString());
    if (!reglages.probleme.isEmpty())
        form1.operations().message(reglages.probleme, QString());
    form1.Form_Load(); // the name dialog comes before the window
    form1.montrerAuCentre();
    return application.exec();
}
