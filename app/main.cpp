#include "CommandeMotDePasse.h"
#include "ExportCsv.h"
#include "Exemples.h"
#include "Form1.h"
#include "Polices.h"
#include "Reglages.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <unistd.h>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    // The export runs where there is no display at all: no GUI, no platform plugin.
    if (argc >= 2 && qstrcmp(argv[1], "--exporter-carnet") == 0) {
        QCoreApplication application(argc, argv);
        const orvalis::Reglages reglages = orvalis::Reglages::lire(orvalis::Reglages::fichiersDuSysteme());
        QString erreurs;
        const int statut = orvalis::exporterCarnet(reglages.dossierCarnet(),
                                                   argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QString(), erreurs);
        std::fputs(erreurs.toLocal8Bit().constData(), stderr);
        return statut;
    }
    // So does setting the teacher's password, which an administrator may do over ssh.
    if (argc >= 2 && qstrcmp(argv[1], "--definir-mot-de-passe") == 0) {
        QCoreApplication application(argc, argv);
        if (argc > 3) {
            std::fputs("usage : orvalis --definir-mot-de-passe [FICHIER]\n", stderr);
            return 2;
        }
        const bool fichierUtilisateur = argc < 3;
        const QString fichier = fichierUtilisateur ? orvalis::Reglages::fichierParDefaut()
                                                   : QFileInfo(QFile::decodeName(argv[2])).absoluteFilePath();
        return orvalis::definirMotDePasse(fichier, fichierUtilisateur, STDIN_FILENO, stderr);
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(u"orvalis"_s);

    // The program speaks French whatever the system's language.
    QTranslator traductionQt;
    if (traductionQt.load(u"qtbase_fr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&traductionQt);

    orvalis::substituerPolices();
    const orvalis::Reglages reglages = orvalis::Reglages::lire(orvalis::Reglages::fichiersDuSysteme());

    // A new user sees example texts at once; an existing folder is left alone,
    // and a shared one waits for the teacher's sign-in. They come from the
    // examples installed with the program (share/orvalis/exemples beside its
    // bin folder), or else from those compiled into it.
    const QString probleme = orvalis::creerDossierTextes(reglages, orvalis::dossierExemples());

    orvalis::Form1 form1(reglages);
    if (!probleme.isEmpty())
        form1.operations().message(probleme, QString());
    if (!reglages.probleme.isEmpty())
        form1.operations().message(reglages.probleme, QString());
    form1.Form_Load(); // the name dialog comes before the window
    form1.montrerAuCentre();
    return application.exec();
}
