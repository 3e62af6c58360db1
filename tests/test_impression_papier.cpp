#include "EnvironnementFenetre.h"
#include "ImpressionCarnet.h"
#include "ImprimantePage.h"
#include "MiseEnPage.h"
#include "Resultats.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>

using namespace Qt::StringLiterals;
using namespace orvalis;

// The results page printed for real: on the default printer (the PDF queue
// that the test environment sets up) and to a PDF file, then read back.
class TestImpressionPapier : public QObject
{
    Q_OBJECT

private slots:
    void pageRelue_data();
    void pageRelue();
    void ecriturePdf_data();
    void ecriturePdf();
    void carnetSurPlusieursPages_data();
    void carnetSurPlusieursPages();
    void sansServeurImpression();
};

// A finished questionnaire: 8 right, 2 wrong and 3 out of range on 10
// questions, printed on 12-22-2026 at 08:05:09: the program's own page.
static Page pageRapport()
{
    Etat etat;
    etat.nom = u"Julie"_s;
    etat.fichier = u"loup.txt"_s;
    etat.nbquestions = 10;
    etat.justes = 8;
    etat.suivi = u"VV?FVVV??VFVV"_s;
    etat.heuredebut = 8 * 3600;
    etat.heurefin = 8 * 3600 + 5 * 60 + 30;
    return pageResultats(etat, QDate(2026, 12, 22), 8 * 3600 + 5 * 60 + 9);
}

// The same page as the program hands it to the printer or a PDF.
static Document documentRapport()
{
    return documentDUnePage(pageRapport(), u"Orvalis: résultats"_s);
}

// Each test of paper runs on the default printer and into a PDF file.
static void surImprimanteOuPdf()
{
    QTest::addColumn<bool>("surImprimante");
    QTest::addRow("default printer") << true;
    QTest::addRow("PDF file") << false;
}

// The page's lines as plain text: laid out by the print statement rules, one
// column a character, each piece at its column.
static QStringList lignesEnTexte(const Page &page)
{
    const Metrique colonnes{1, 1, [](const QString &texte) { return int(texte.size()); }};
    QStringList lignes;
    Position position;
    for (const Instruction &instruction : page) {
        for (const Morceau &morceau : disposer(instruction, position, colonnes)) {
            while (lignes.size() <= morceau.y)
                lignes << QString();
            QString &ligne = lignes[morceau.y];
            ligne = ligne.leftJustified(morceau.x, u' ', true) + morceau.texte;
        }
    }
    return lignes;
}

// The lines as text extraction gives them back: runs of blanks made one,
// blank lines left out.
static QStringList lignesAttendues()
{
    QStringList lignes;
    for (const QString &ligne : lignesEnTexte(pageRapport()))
        if (!ligne.trimmed().isEmpty())
            lignes << ligne.simplified();
    return lignes;
}

// The text of a PDF, or of its page `page`, its lines laid out as on the
// page, blank lines left out.
static QStringList texteDuPdf(const QString &chemin, int page = 0)
{
    QStringList arguments = {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, chemin, u"-"_s};
    if (page > 0)
        arguments = QStringList{u"-f"_s, QString::number(page), u"-l"_s, QString::number(page)} + arguments;
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, arguments);
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    QStringList lignes = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n');
    lignes.removeIf([](const QString &ligne) { return ligne.trimmed().isEmpty(); });
    return lignes;
}

// The words of a PDF with where they start and end across the page, in points.
struct Mot
{
    QString texte;
    double debut = 0, fin = 0;
};

static QList<Mot> motsDuPdf(const QString &chemin)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, chemin, u"-"_s});
    QList<Mot> mots;
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return mots;
    static const QRegularExpression mot(
        u"<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"_s);
    for (const auto &m : mot.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput())))
        mots.append({m.captured(3), m.captured(1).toDouble(), m.captured(2).toDouble()});
    return mots;
}

static const Mot *motDuPdf(const QList<Mot> &mots, const QString &texte)
{
    for (const Mot &mot : mots)
        if (mot.texte == texte)
            return &mot;
    return nullptr;
}

// The fonts a PDF uses, as pdffonts lists them.
static QString policesDuPdf(const QString &chemin)
{
    QProcess pdffonts;
    pdffonts.start(u"pdffonts"_s, {chemin});
    if (!pdffonts.waitForFinished(30000) || pdffonts.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdffonts.readAllStandardOutput());
}

// 14 columns of Liberation Mono 12 pt, in points, on a 1200 dpi page as both
// the printer (high resolution) and the PDF writer lay it out.
static double largeurZone()
{
    QPdfWriter pdf(QString{});
    const QFont mono(QFont(u"Liberation Mono"_s, 12), &pdf);
    return colonnesParZone * QFontMetrics(mono, &pdf).averageCharWidth() * 72.0 / pdf.resolution();
}

static QStringList pdfsDans(const QString &dossier)
{
    return QDir(dossier).entryList({u"*.pdf"_s}, QDir::Files);
}

static bool finitParEof(const QString &chemin)
{
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly) || !fichier.seek(qMax<qint64>(0, fichier.size() - 32)))
        return false;
    return fichier.readAll().contains("%%EOF");
}

// The print queue writes the file in several steps: wait until a new one is
// there, not empty, no longer growing and ended.
static QString attendreNouveauPdf(const QString &dossier, const QStringList &avant)
{
    QDeadlineTimer delai(60000);
    QString trouve;
    qint64 taille = -1;
    while (!delai.hasExpired()) {
        QTest::qWait(250);
        if (trouve.isEmpty())
            for (const QString &nom : pdfsDans(dossier))
                if (!avant.contains(nom))
                    trouve = dossier + u'/' + nom;
        if (trouve.isEmpty())
            continue;
        const qint64 maintenant = QFileInfo(trouve).size();
        if (maintenant > 0 && maintenant == taille && finitParEof(trouve))
            return trouve;
        taille = maintenant;
    }
    return {};
}

void TestImpressionPapier::pageRelue_data()
{
    surImprimanteOuPdf();
}

void TestImpressionPapier::pageRelue()
{
    QFETCH(bool, surImprimante);
    QString chemin;
    QString raison;
    QTemporaryDir temp;
    if (surImprimante) {
        const QString dossier = qEnvironmentVariable("ORVALIS_PDF_DIR");
        if (dossier.isEmpty())
            QSKIP("No print server set up: run the tests with scripts/environnement-test.sh (make test).");
        QVERIFY2(!QPrinterInfo::defaultPrinter().isNull(), "the test environment provides no default printer");
        const QStringList avant = pdfsDans(dossier);
        QVERIFY2(imprimerSurImprimante(documentRapport(), raison), qPrintable(raison));
        QVERIFY2(raison.isEmpty(), qPrintable(raison));
        chemin = attendreNouveauPdf(dossier, avant);
        QVERIFY2(!chemin.isEmpty(), qPrintable(u"no new page in "_s + dossier));
    } else {
        chemin = temp.filePath(u"résultats.pdf"_s);
        QVERIFY2(ecrireDansPdf(documentRapport(), chemin, false, raison), qPrintable(raison));
    }

    const QStringList lignes = texteDuPdf(chemin);
    const QStringList attendues = lignesAttendues();
    QCOMPARE(attendues.size(), 19);
    QCOMPARE(lignes.size(), attendues.size());
    for (qsizetype i = 0; i < lignes.size(); ++i)
        QCOMPARE(lignes.at(i).simplified(), attendues.at(i));
    QVERIFY2(policesDuPdf(chemin).contains(u"LiberationMono"_s), qPrintable(policesDuPdf(chemin)));

    // Blanks that extraction drops: the time starts at the second print zone,
    // the pupil's name is indented further than its heading.
    const QList<Mot> mots = motsDuPdf(chemin);
    const Mot *trait = motDuPdf(mots, QString(28, u'_'));
    const Mot *date = motDuPdf(mots, u"12-22-2026"_s);
    const Mot *heure = motDuPdf(mots, u"08:05:09"_s);
    const Mot *nom = motDuPdf(mots, u"Julie"_s);
    const Mot *titre = motDuPdf(mots, u"Résultats"_s);
    QVERIFY(trait && date && heure && nom && titre);
    const double bord = trait->debut;
    QVERIFY(qAbs(date->debut - bord) < 0.5);
    QVERIFY2(qAbs(heure->debut - bord - largeurZone()) < 0.5,
             qPrintable(u"time at %1 pt from the edge, zone of %2 pt"_s.arg(heure->debut - bord).arg(largeurZone())));
    QVERIFY(nom->debut > titre->debut);
    QVERIFY(titre->debut > bord);

    // The padded labels of the four counts end in one column.
    QList<double> deuxPoints;
    for (const QString &etiquette : {u"justes:"_s, u"Erreurs:"_s, u"Divers:"_s, u"Réussite:"_s}) {
        const Mot *mot = motDuPdf(mots, etiquette);
        QVERIFY2(mot, qPrintable(etiquette));
        deuxPoints << mot->fin;
    }
    const auto [premier, dernier] = std::minmax_element(deuxPoints.begin(), deuxPoints.end());
    QVERIFY2(*dernier - *premier < 1.0, qPrintable(u"colons end at %1, %2, %3 and %4 pt"_s.arg(deuxPoints[0])
                                                       .arg(deuxPoints[1]).arg(deuxPoints[2]).arg(deuxPoints[3])));
    if (surImprimante)
        QFile::remove(chemin); // kept for a look only when the test fails
}

// What a folder holds, hidden files included.
static QStringList contenu(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

static QByteArray octets(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// Limits the size of the files this process writes, as a full disk would;
// root too is held by it.
class DisquePlein
{
public:
    explicit DisquePlein(rlim_t octets)
    {
        getrlimit(RLIMIT_FSIZE, &m_avant);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limite = m_avant;
        limite.rlim_cur = octets;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~DisquePlein()
    {
        setrlimit(RLIMIT_FSIZE, &m_avant);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_avant{};
    void (*m_signal)(int) = nullptr;
};

void TestImpressionPapier::ecriturePdf_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<bool>("remplacer");
    QTest::addColumn<bool>("reussit");
    QTest::addRow("new file") << u"nouveau"_s << false << true;
    QTest::addRow("existing file kept") << u"existant"_s << false << false;
    QTest::addRow("existing file replaced when asked") << u"existant"_s << true << true;
    QTest::addRow("disk full while writing") << u"plein"_s << false << false;
    QTest::addRow("disk full while replacing") << u"plein existant"_s << true << false;
    QTest::addRow("parent is a regular file") << u"sous un fichier"_s << false << false;
}

// Whole or not at all: a failed write leaves the folder as it was.
void TestImpressionPapier::ecriturePdf()
{
    QFETCH(QString, cas);
    QFETCH(bool, remplacer);
    QFETCH(bool, reussit);

    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    QString chemin = temp.filePath(u"Julie - loup.pdf"_s);
    const QByteArray ancien = "les résultats d'hier\n";
    if (cas.contains(u"existant"_s)) {
        QFile fichier(chemin);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(ancien);
    }
    if (cas == u"sous un fichier"_s) {
        QFile fichier(temp.filePath(u"resultats"_s));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(ancien);
        chemin = temp.filePath(u"resultats/Julie - loup.pdf"_s);
    }
    const QStringList avant = contenu(temp.path());

    QString raison;
    bool ecrit = false;
    if (cas.startsWith(u"plein"_s)) {
        const DisquePlein plein(2000);
        ecrit = ecrireDansPdf(documentRapport(), chemin, remplacer, raison);
    } else {
        ecrit = ecrireDansPdf(documentRapport(), chemin, remplacer, raison);
    }
    QCOMPARE(ecrit, reussit);
    if (!reussit) {
        QVERIFY2(raison.contains(u"« %1 »"_s.arg(chemin)), qPrintable(raison));
        QCOMPARE(contenu(temp.path()), avant);
        if (cas.contains(u"existant"_s) || cas == u"sous un fichier"_s)
            QCOMPARE(octets(cas == u"sous un fichier"_s ? temp.filePath(u"resultats"_s) : chemin), ancien);
        return;
    }
    QVERIFY2(raison.isEmpty(), qPrintable(raison));
    QCOMPARE(contenu(temp.path()), QStringList{u"Julie - loup.pdf"_s});
    QVERIFY(octets(chemin).startsWith("%PDF-"));
    QVERIFY(finitParEof(chemin));
    QCOMPARE(texteDuPdf(chemin).size(), 19);
}

static int pagesDuPdf(const QString &chemin)
{
    QProcess pdfinfo;
    pdfinfo.start(u"pdfinfo"_s, {chemin});
    if (!pdfinfo.waitForFinished(30000) || pdfinfo.exitCode() != 0)
        return 0;
    static const QRegularExpression pages(u"^Pages: *([0-9]+)$"_s, QRegularExpression::MultilineOption);
    return pages.match(QString::fromUtf8(pdfinfo.readAllStandardOutput())).captured(1).toInt();
}

// The record book's table as the window hands it over: on its side, laid
// out for the sheet.
static Document carnetDe(const QList<Enregistrement> &enregistrements)
{
    return {u"Orvalis: carnet de la classe"_s, true, [enregistrements](const Feuille &feuille) {
                const TableauTexte tableau = tableauEnTexte(enregistrements, feuille.colonnes);
                QList<Page> pages;
                for (const QStringList &page : paginer({u"Orvalis: carnet de la classe - 22/12/2026"_s}, tableau.tetes,
                                                       tableau.lignes, feuille.lignes))
                    pages << pageDeLignes(page);
                return pages;
            }};
}

void TestImpressionPapier::carnetSurPlusieursPages_data()
{
    surImprimanteOuPdf();
}

// 155 results once printed 29: every row must come out, with the column
// heads and "Page N sur M" on each page.
void TestImpressionPapier::carnetSurPlusieursPages()
{
    QFETCH(bool, surImprimante);
    QList<Enregistrement> enregistrements;
    QStringList noms;
    for (int n = 1; n <= 155; ++n) {
        Enregistrement e;
        e.eleve = u"Élève n°%1"_s.arg(n, 3, 10, QLatin1Char('0'));
        e.texte = u"loup.txt"_s;
        e.date = QDate(2026, 9, 1).addDays(n / 3);
        e.heure = 8 * 3600 + n * 60;
        e.questions = 4;
        e.justes = n % 5;
        e.reussite = e.justes * 25;
        e.suivi = u"VVFV?"_s;
        e.tempsTravail = 100 + n;
        e.termine = true;
        enregistrements << e;
        noms << e.eleve;
    }
    QString chemin;
    QString raison;
    QTemporaryDir temp;
    if (surImprimante) {
        const QString dossier = qEnvironmentVariable("ORVALIS_PDF_DIR");
        if (dossier.isEmpty())
            QSKIP("No print server set up: run the tests with scripts/environnement-test.sh (make test).");
        const QStringList avant = pdfsDans(dossier);
        QVERIFY2(imprimerSurImprimante(carnetDe(enregistrements), raison), qPrintable(raison));
        chemin = attendreNouveauPdf(dossier, avant);
        QVERIFY2(!chemin.isEmpty(), qPrintable(u"no new page in "_s + dossier));
    } else {
        chemin = temp.filePath(u"carnet.pdf"_s);
        QVERIFY2(ecrireDansPdf(carnetDe(enregistrements), chemin, false, raison), qPrintable(raison));
    }

    const int nombre = pagesDuPdf(chemin);
    QVERIFY2(nombre >= 5, qPrintable(u"%1 pages"_s.arg(nombre)));
    QStringList imprimes;
    for (int page = 1; page <= nombre; ++page) {
        const QStringList lignes = texteDuPdf(chemin, page);
        QVERIFY2(lignes.size() > 6, qPrintable(lignes.join(u'\n')));
        QCOMPARE(lignes.at(0).simplified(), u"Orvalis: carnet de la classe - 22/12/2026"_s);
        QCOMPARE(lignes.at(1).simplified(), u"Justes / Temps de Mots par"_s);
        QCOMPARE(lignes.at(2).simplified(), u"Élève Texte Date Réussite Questions travail minute Suivi État"_s);
        QCOMPARE(lignes.last().simplified(), u"Page %1 sur %2"_s.arg(page).arg(nombre));
        for (const QString &ligne : lignes)
            if (ligne.startsWith(u"Élève n°"_s))
                imprimes << ligne.left(11);
    }
    QCOMPARE(imprimes, noms);
    if (surImprimante)
        QFile::remove(chemin);
}

// Run by its own test with CUPS_SERVER pointing at a dead socket.
void TestImpressionPapier::sansServeurImpression()
{
    if (!qEnvironmentVariableIsSet("ORVALIS_SANS_SERVEUR"))
        QSKIP("Run as test_impression_papier_sans_serveur, with a dead print server.");
    QString raison;
    QVERIFY(!imprimerSurImprimante(documentRapport(), raison));
    QVERIFY2(raison.startsWith(u"Aucune imprimante n'est installée"_s), qPrintable(raison));
}

QTEST_MAIN(TestImpressionPapier)
#include "test_impression_papier.moc"
