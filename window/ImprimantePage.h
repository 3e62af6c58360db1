#pragma once

#include "OperationsFenetre.h"

#include <QString>

namespace orvalis {

// Prints the page on the system's default printer, with no dialog, in the
// printer's default font and in black, laid out by the print statement rules
// of the surface; ending the document sends the page. Returns false with a
// French reason when there is no printer or the printing fails.
bool imprimerSurImprimante(const Page &page, QString &raison);

// Writes the same page, laid out the same way, to a PDF file at `chemin`.
bool ecrireDansPdf(const Page &page, const QString &chemin, QString &raison);

} // namespace orvalis
