#pragma once

#include "OperationsFenetre.h"

#include <QFont>
#include <QString>

namespace orvalis {

// The font of the printed page: fixed pitch, so that the padded labels of the
// report line up, at the size of a printer's own font.
QFont policePage();

// Prints the document on the system's default printer, with no dialog, in
// policePage() and in black: laid out for the sheet of the printer's paper,
// each page by the print statement rules of the surface, on as many sheets
// as it asks; ending the document sends it. Returns false with a French
// reason when there is no printer, the printing fails or the print service
// refuses it; true, with a French notice in `raison`, when the printer is
// stopped and the document waits in its queue.
bool imprimerSurImprimante(const Document &document, QString &raison);

// Writes the same document, laid out the same way for the PDF's sheet, to a
// PDF file at `chemin`: into a temporary file beside it, renamed once
// complete, so that a failing disk leaves no half file. An existing file is
// replaced only when `remplacer` says so.
bool ecrireDansPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison);

} // namespace orvalis
