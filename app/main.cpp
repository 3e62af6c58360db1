#include "Exemples.h"
#include "Form1.h"
#include "Polices.h"
#include "Reglages.h"

#include <QApplication>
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
    const QString probleme = orvalis::creerDossierTextes(reglages);

    orvalis::Form1 form1(reglages);
    if (!probleme.isEmpty())
        form1.operations().message(probleme, QString());
    form1.Form_Load(); // the name dialog comes before the window
    form1.montrerAuCentre();
    return application.exec();
}
