#pragma once

#include <QString>

namespace orvalis {

// The command line's questionnaire commands, with no display. Each returns
// the exit status; `sortie` gets what goes to standard output, `erreurs`
// what goes to standard error (French, each line ended).

// --importer SOURCE DESTINATION.qst [--remplacer]: 0 when at least one
// question was written, 1 otherwise; an existing DESTINATION is replaced
// only with `remplacer`.
int commandeImporter(const QString &source, const QString &destination, bool remplacer, QString &erreurs);
// --exporter-gift SOURCE.qst DESTINATION, --exporter-moodle SOURCE.qst DESTINATION.xml
int commandeExporterGift(const QString &source, const QString &destination, QString &erreurs);
int commandeExporterMoodle(const QString &source, const QString &destination, QString &erreurs);
// --verifier DOSSIER: every problem on `sortie`, one line each; 0 when there
// are none but warnings (two identical answers), 1 otherwise.
int commandeVerifier(const QString &dossier, QString &sortie, QString &erreurs);

} // namespace orvalis
