#pragma once

#include "OperationsFenetre.h"

namespace orvalis {

// Prints the page on the default printer and ends the document.
// Returns false, with a French reason, when nothing could be printed.
bool imprimerSurImprimante(const Page &page, QString &raison);

// Writes the page as a PDF file at `chemin`.
bool ecrireDansPdf(const Page &page, const QString &chemin, QString &raison);

} // namespace orvalis
