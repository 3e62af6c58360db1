#pragma once

#include "OperationsFenetre.h"

#include <QFont>
#include <QString>

namespace orvalis {

// The font of the printed page: fixed pitch, so that the padded labels of the
// report line up, at the size of a printer's own font.
QFont policePage();

// Prints the page on the system's default printer, with no dialog, in
// policePage() and in black, laid out by the print statement rules of the
// surface; ending the document sends the page. Returns false with a French
// reason when there is no printer, the printing fails or the print service
// refuses the page; true, with a French notice in `raison`, when the printer
// is stopped and the page waits in its queue.
bool imprimerSurImprimante(const Page &page, QString &raison);

// Writes the same page, laid out the same way, to a PDF file at `chemin`:
// into a temporary file beside it, renamed once complete, so that a failing
// disk leaves no half file. An existing file is replaced only when
// `remplacer` says so.
bool ecrireDansPdf(const Page &page, const QString &chemin, bool remplacer, QString &raison);

// The same two for a document: laid out for the sheet of the printer's paper,
// or of the PDF's, in policePage(), and printed on as many pages as it asks.
bool imprimerSurImprimante(const Document &document, QString &raison);
bool ecrireDansPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison);

} // namespace orvalis
