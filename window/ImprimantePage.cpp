/*
 * Draws a page of results on the default printer or into an A4 PDF file. Both functions open a
 * painter on their device, pass it to the shared drawing routine, then end it explicitly so that a
 * late failure can still be reported. On failure they return false with a French sentence in
 * `raison`; on success `raison` is left as it was.
 */
#include "ImprimantePage.h"

#include "MiseEnPage.h"

#include <QDir>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// One code path for paper and PDF: the device's default font, black text,
// each statement laid out with the metrics of that font on that device.
void dessinerPage(QPainter &peintre, QPaintDevice *appareil, const Page &page)
{
    // Tied to the device, so that the point size is converted at its resolution and not the
    // screen's.
    const QFont police(QFont(), appareil);
    const QFontMetrics metriques(police, appareil);
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    const Metrique metrique{metriques.averageCharWidth(), metriques.height(),
                            [&metriques](const QString &texte) { return metriques.horizontalAdvance(texte); }};
    Position position;
    // drawText() wants the baseline, so the ascent is added to each piece's y: 100 with an ascent
    // of 12 draws at 112.
    for (const Instruction &instruction : page)
        for (const Morceau &morceau : disposer(instruction, position, metrique))
            peintre.drawText(QPoint(morceau.x, morceau.y + metriques.ascent()), morceau.texte);
}

} // namespace

bool imprimerSurImprimante(const Page &page, QString &raison)
{
    // Without a printer QPrinter would silently fall back to a nameless PDF.
    const QPrinterInfo imprimante = QPrinterInfo::defaultPrinter();
    if (imprimante.isNull()) {
        raison = QPrinterInfo::availablePrinterNames().isEmpty()
            ? u"Aucune imprimante n'est installée, ou le service d'impression ne répond pas."_s
            : u"Aucune imprimante n'est choisie comme imprimante par défaut."_s;
        return false;
    }
    QPrinter printer(imprimante, QPrinter::HighResolution);
    printer.setDocName(u"Orvalis"_s);
    const QString nom = imprimante.printerName();
    QPainter peintre;
    if (!printer.isValid() || !peintre.begin(&printer)) {
        raison = u"L'impression n'a pas pu commencer sur l'imprimante « %1 »."_s.arg(nom);
        return false;
    }
    dessinerPage(peintre, &printer, page);
    // end() runs first, so the printer's state is read after the job has been closed.
    if (!peintre.end() || printer.printerState() == QPrinter::Error) {
        raison = u"L'impression n'a pas pu être envoyée à l'imprimante « %1 »."_s.arg(nom);
        return false;
    }
    return true;
}

bool ecrireDansPdf(const Page &page, const QString &chemin, QString &raison)
{
    QPdfWriter pdf(chemin);
    pdf.setTitle(u"Orvalis: résultats"_s);
    pdf.setCreator(u"Orvalis"_s);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    // Leaves 180 x 267 mm of the 210 x 297 mm sheet; the painter's origin is the corner inside the
    // margins.
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QPainter peintre;
    if (!peintre.begin(&pdf)) {
        raison = u"Le fichier « %1 » n'a pas pu être créé."_s.arg(QDir::toNativeSeparators(chemin));
        return false;
    }
    dessinerPage(peintre, &pdf, page);
    if (!peintre.end()) {
        raison = u"Le fichier « %1 » n'a pas pu être écrit en entier."_s.arg(QDir::toNativeSeparators(chemin));
        return false;
    }
    return true;
}

} // namespace orvalis
