#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"

namespace orvalis {

// The one-page report of a finished questionnaire, dated `date` at `heure`.
Page pageResultats(const Etat &etat, const QDate &date, int heure);

// Prints the page on the default printer; when nothing could be printed,
// offers to save it as a PDF file, proposed as `nomPropose`.
void imprimerOuPdf(OperationsFenetre &fenetre, const Page &page, const QString &nomPropose);

// "Résultats": announces the printing on the surface and prints the report.
void imprimerResultats(Etat &etat, OperationsFenetre &fenetre);

} // namespace orvalis
