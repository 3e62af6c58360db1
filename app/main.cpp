#include "CommandeMotDePasse.h"
#include "CommandesQuestionnaire.h"
#include "ExportCsv.h"
#include "Exemples.h"
#include "Form1.h"
#include "LigneDeCommande.h"
#include "Polices.h"
#include "Reglages.h"
#include "SessionGraphique.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTranslator>

#include <cstdio>
#include <optional>
#include <unistd.h>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    // Read before any application object, so that --help, --version and a
    // wrong option answer with no display, and never open the window.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const orvalis::LigneDeCommande ligne = orvalis::lireLigneDeCommande(arguments);
    switch (ligne.demande) {
    case orvalis::Demande::Aide:
        std::fputs(orvalis::usage().toLocal8Bit().constData(), stdout);
        return 0;
    case orvalis::Demande::Version:
        std::fputs((orvalis::version() + u'\n').toLocal8Bit().constData(), stdout);
        return 0;
    case orvalis::Demande::Erreur:
        std::fputs(ligne.message.toLocal8Bit().constData(), stderr);
        return 2;
    case orvalis::Demande::ExporterCarnet: {
        // The export runs where there is no display at all: no GUI, no platform plugin.
        QCoreApplication application(argc, argv);
        const orvalis::Reglages reglages = orvalis::Reglages::lire(orvalis::Reglages::fichiersDuSysteme());
        QString erreurs;
        const int statut = orvalis::exporterCarnet(reglages.dossierCarnet(), ligne.fichier, erreurs);
        std::fputs(erreurs.toLocal8Bit().constData(), stderr);
        return statut;
    }
    case orvalis::Demande::DefinirMotDePasse: {
        // So does setting the teacher's password, which an administrator may do over ssh.
        QCoreApplication application(argc, argv);
        const bool fichierUtilisateur = ligne.fichier.isEmpty();
        const QString fichier = fichierUtilisateur ? orvalis::Reglages::fichierParDefaut()
                                                   : QFileInfo(ligne.fichier).absoluteFilePath();
        return orvalis::definirMotDePasse(fichier, fichierUtilisateur, STDIN_FILENO, stderr);
    }
    case orvalis::Demande::Importer:
    case orvalis::Demande::ExporterGift:
    case orvalis::Demande::ExporterMoodle:
    case orvalis::Demande::Verifier: {
        // A school converts and checks its questionnaires over ssh or in a
        // scheduled task: no display, and never a window.
        QCoreApplication application(argc, argv);
        QString sortie, erreurs;
        int statut = 1;
        if (ligne.demande == orvalis::Demande::Importer)
            statut = orvalis::commandeImporter(ligne.fichier, ligne.destination, ligne.remplacer, erreurs);
        else if (ligne.demande == orvalis::Demande::ExporterGift)
            statut = orvalis::commandeExporterGift(ligne.fichier, ligne.destination, erreurs);
        else if (ligne.demande == orvalis::Demande::ExporterMoodle)
            statut = orvalis::commandeExporterMoodle(ligne.fichier, ligne.destination, erreurs);
        else
            statut = orvalis::commandeVerifier(ligne.fichier, sortie, erreurs);
        std::fputs(sortie.toLocal8Bit().constData(), stdout);
        std::fputs(erreurs.toLocal8Bit().constData(), stderr);
        return statut;
    }
    case orvalis::Demande::Fenetre:
        break;
    }

    // Without a display Qt would abort, in English; say it, and end with a failure.
    std::optional<orvalis::ConnexionX11> sonde;
    const QString sansAffichage = orvalis::sansSessionGraphique(
        ligne, QProcessEnvironment::systemEnvironment(), [&sonde](const QString &affichage) {
            sonde.emplace(affichage);
            return sonde->ouverte();
        });
    if (!sansAffichage.isEmpty()) {
        std::fputs(sansAffichage.toLocal8Bit().constData(), stderr);
        return 1;
    }

    QApplication application(argc, argv);
    sonde.reset(); // Qt has its own connection now
    QApplication::setApplicationName(u"orvalis"_s);
    // The desktop entry and the software centres' component bear this name.
    QGuiApplication::setDesktopFileName(u"org.orvalis.Orvalis"_s);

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
