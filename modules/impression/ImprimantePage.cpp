#include "ImprimantePage.h"

#include "DossierPartage.h"
#include "FileImpression.h"
#include "MiseEnPage.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// One code path for paper and PDF: the page's font, black text, each
// statement laid out with the metrics of that font on that device; the
// document laid out for as many lines and characters as the sheet holds,
// a new sheet for each of its pages. False when the device takes no new sheet.
bool dessinerDocument(QPainter &peintre, QPagedPaintDevice *appareil, const Document &document)
{
    const QFont police(policePage(), appareil);
    const QFontMetrics metriques(police, appareil);
    peintre.setFont(police);
    peintre.setPen(Qt::black);
    const Metrique metrique{metriques.averageCharWidth(), metriques.height(),
                            [&metriques](const QString &texte) { return metriques.horizontalAdvance(texte); }};
    const Feuille feuille{appareil->height() / std::max(1, metriques.height()),
                          appareil->width() / std::max(1, metriques.horizontalAdvance(u'0'))};
    const QList<Page> pages = document.pages ? document.pages(feuille) : QList<Page>();
    for (qsizetype n = 0; n < pages.size(); ++n) {
        if (n > 0 && !appareil->newPage())
            return false;
        Position position;
        for (const Instruction &instruction : pages.at(n))
            for (const Morceau &morceau : disposer(instruction, position, metrique))
                peintre.drawText(QPoint(morceau.x, morceau.y + metriques.ascent()), morceau.texte);
    }
    return true;
}

// The mode a new file gets from the process's umask within its folder's
// rights (a temporary file is made for its owner alone), or in a shared
// folder from the folder: the teachers' group reads a pupil's results,
// whatever her umask, and the other pupils do not when the folder does not
// let them list it.
mode_t modeNouveauFichier(const QString &dossier)
{
    const mode_t masque = ::umask(0);
    ::umask(masque);
    return mode_t(droitsNouveauFichier(dossier, int(0666 & ~masque)));
}

} // namespace

QFont policePage()
{
    QFont police(u"Liberation Mono"_s, 12);
    police.setStyleHint(QFont::TypeWriter);
    return police;
}

bool imprimerSurImprimante(const Document &document, QString &raison)
{
    // Without a printer QPrinter would silently fall back to a nameless PDF.
    const QPrinterInfo imprimante = QPrinterInfo::defaultPrinter();
    if (imprimante.isNull()) {
        raison = QPrinterInfo::availablePrinterNames().isEmpty()
            ? u"Aucune imprimante n'est installée, ou le service d'impression ne répond pas."_s
            : u"Aucune imprimante n'est choisie comme imprimante par défaut."_s;
        return false;
    }
    const QString nom = imprimante.printerName();
    // Qt hands the page to a queue that refuses jobs and says nothing.
    const FileImpression file = FileImpression::lire(nom);
    if (!file.accepteLesTravaux()) {
        raison = u"L'imprimante « %1 » refuse les travaux d'impression."_s.arg(nom);
        return false;
    }
    const int dernier = file.dernierTravail();
    QPrinter printer(imprimante, QPrinter::HighResolution);
    printer.setDocName(u"Orvalis"_s);
    if (document.paysage)
        printer.setPageOrientation(QPageLayout::Landscape);
    QPainter peintre;
    if (!printer.isValid() || !peintre.begin(&printer)) {
        raison = u"L'impression n'a pas pu commencer sur l'imprimante « %1 »."_s.arg(nom);
        return false;
    }
    const bool dessine = dessinerDocument(peintre, &printer, document);
    if (!peintre.end() || !dessine || printer.printerState() == QPrinter::Error) {
        raison = u"L'impression n'a pas pu être envoyée à l'imprimante « %1 »."_s.arg(nom);
        return false;
    }
    // Qt's own request to the print service is the last one made here.
    const QString erreur = FileImpression::derniereErreur();
    if (!file.travailApres(dernier) && !erreur.isEmpty()) {
        raison = u"L'imprimante « %1 » n'a pas accepté la page."_s.arg(nom);
        return false;
    }
    if (FileImpression::lire(nom).arretee())
        raison = u"L'imprimante « %1 » est arrêtée : la page attend dans sa file d'attente "
                 u"et sera imprimée quand l'imprimante sera remise en marche."_s.arg(nom);
    return true;
}

bool ecrireDansPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison)
{
    const QString nom = QDir::toNativeSeparators(chemin);
    const QFileInfo cible(chemin);
    if (!remplacer && (cible.exists() || cible.isSymLink())) {
        raison = u"Le fichier « %1 » existe déjà."_s.arg(nom);
        return false;
    }
    // Beside the target, on the same disk, so that the rename is atomic.
    QTemporaryFile temporaire(cible.absolutePath() + u"/.orvalis-XXXXXX.pdf"_s);
    if (!temporaire.open()) {
        raison = u"Le fichier « %1 » n'a pas pu être créé : son dossier n'existe pas "
                 u"ou n'accepte pas l'écriture."_s.arg(nom);
        return false;
    }
    bool dessine = false;
    {
        QPdfWriter pdf(&temporaire);
        pdf.setTitle(document.titre);
        pdf.setCreator(u"Orvalis"_s);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        if (document.paysage)
            pdf.setPageOrientation(QPageLayout::Landscape);
        QPainter peintre;
        if (peintre.begin(&pdf)) {
            const bool pages = dessinerDocument(peintre, &pdf, document);
            dessine = peintre.end() && pages;
        }
    }
    // A replaced file keeps its mode.
    struct stat existant;
    const mode_t mode = remplacer && ::stat(QFile::encodeName(chemin).constData(), &existant) == 0
        ? existant.st_mode & 07777
        : modeNouveauFichier(cible.absolutePath());
    // A full disk shows when the buffered bytes go out, or at fsync.
    if (!dessine || !temporaire.flush() || ::fsync(temporaire.handle()) != 0
        || temporaire.error() != QFileDevice::NoError || ::fchmod(temporaire.handle(), mode) != 0) {
        raison = u"Le fichier « %1 » n'a pas pu être écrit en entier (disque plein ou en panne ?)."_s.arg(nom);
        return false; // the temporary file goes with its object
    }
    temporaire.close();
    // std::rename replaces a file atomically; QFile::rename never replaces one.
    const bool renomme = remplacer ? std::rename(QFile::encodeName(temporaire.fileName()).constData(),
                                                 QFile::encodeName(chemin).constData()) == 0
                                   : QFile::rename(temporaire.fileName(), chemin);
    if (!renomme) {
        raison = u"Le fichier « %1 » n'a pas pu être enregistré à sa place."_s.arg(nom);
        return false;
    }
    temporaire.setAutoRemove(false);
    return true;
}

} // namespace orvalis
