#pragma once

#include <QString>
#include <QStringList>

namespace orvalis {

// What the command line asks for.
enum class Demande {
    Fenetre,           // no option of ours: the window
    Aide,              // -h, --help
    Version,           // -v, --version
    ExporterCarnet,    // --exporter-carnet FICHIER.csv
    DefinirMotDePasse, // --definir-mot-de-passe [FICHIER]
    Importer,          // --importer SOURCE DESTINATION.qst [--remplacer]
    ExporterGift,      // --exporter-gift SOURCE.qst DESTINATION
    ExporterMoodle,    // --exporter-moodle SOURCE.qst DESTINATION.xml
    Verifier,          // --verifier DOSSIER
    Erreur,            // anything else: `message` says what, exit status 2
};

struct LigneDeCommande
{
    Demande demande = Demande::Fenetre;
    // The file given to --exporter-carnet or --definir-mot-de-passe, the
    // source of an import or an export, the folder of --verifier; empty when none.
    QString fichier;
    // The file an import or an export writes.
    QString destination;
    // --remplacer: an import may replace an existing destination.
    bool remplacer = false;
    // Erreur: what goes to standard error, whole (usage included when it helps).
    QString message;
    // Qt's own options, left in place for QApplication, which removes them:
    // the platform and the X display they name, empty when not given.
    QString plateforme;
    QString affichage;
};

// Reads the arguments, the program's name first, as main() receives them.
// Qt's standard GUI options (-platform, -display, -style...) are not ours and
// are not refused: QApplication takes them.
LigneDeCommande lireLigneDeCommande(const QStringList &arguments);

// The French usage that --help prints, ending with a line end.
QString usage();

// "orvalis 3.0": the project's version.
QString version();

} // namespace orvalis
