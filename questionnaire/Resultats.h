#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"
#include "Reglages.h"

namespace orvalis {

// The one-page report of a finished questionnaire, dated `date` at `heure`.
Page pageResultats(const Etat &etat, const QDate &date, int heure);

// The name of a pupil's results file: "Zoé - renard - 2026-12-22 08-05-09.pdf",
// the text without its extension, characters that a file name cannot hold
// replaced; from `numero` 2 on, " (2)" and so on before the extension.
QString nomFichierResultats(const QString &nom, const QString &fichier, const QDate &date, int heure,
                            int numero = 1);

// "Résultats": announces the printing on the surface and prints the report.
// When nothing was printed it offers a PDF file: a pupil's goes into the
// results folder under a name of its own, the teacher chooses hers.
void imprimerResultats(Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages);

// Prints a document of the teacher's on the default printer; when nothing
// could be printed, offers it as a PDF file that she places with the file
// dialog, proposed as `nomPropose`.
void imprimerOuPdf(OperationsFenetre &fenetre, const Document &document, const QString &nomPropose);

} // namespace orvalis
