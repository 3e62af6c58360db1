#include "ImprimantePage.h"
#include "MiseEnPage.h"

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

using namespace Qt::StringLiterals;
using namespace orvalis;

// Alone or under ctest alike: no screen needed, and the private runtime
// folder Qt wants.
static void environnementDuProgramme()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        static QTemporaryDir execution;
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execution.path()));
    }
}
Q_CONSTRUCTOR_FUNCTION(environnementDuProgramme)

// The results page printed for real: on the default printer (the PDF queue
// that the test environment sets up) and to a PDF file, then read back.
class TestImpressionPapier : public QObject
{
    Q_OBJECT

private slots:
    void pageRelue_data();
    void pageRelue();
    void fichierPdfImpossible();
    void sansServeurImpression();
};

using Sep = Separateur;

// A finished questionnaire: 8 right, 2 wrong and 3 out of range on 10 questions.
static Page pageRapport()
{
    const Instruction trait{Element(QString(28, u'_'))};
    return {
        trait,
        {Element(u"Orvalis:"_s)},
        {Element(u"12-22-2026"_s, Sep::Virgule), Element(u"08:05:09"_s)},
        trait,
        {Element(u"Texte: "_s, Sep::PointVirgule), Element(u"loup.txt"_s)},
        {Element(10, Sep::PointVirgule), Element(u" questions"_s)},
        trait,
        {Element(u"       Résultats de:"_s)},
        {Element(u"        "_s, Sep::PointVirgule), Element(u"Julie"_s)},
        trait,
        {Element(u"Temps de travail: "_s, Sep::PointVirgule), Element(u"05:30"_s, Sep::PointVirgule),
         Element(u" s"_s)},
        {Element(u" Réponses justes:"_s, Sep::PointVirgule), Element(8, Sep::PointVirgule),
         Element(u"sur"_s, Sep::PointVirgule), Element(10)},
        {Element(u"         Erreurs:"_s, Sep::PointVirgule), Element(2)},
        {Element(u"          Divers:"_s, Sep::PointVirgule), Element(3)},
        {Element(u"        Réussite:"_s, Sep::PointVirgule), Element(80, Sep::PointVirgule), Element(u"%"_s)},
        trait,
        {Element(u" V=juste    F=faux   ?=autre"_s)},
        {Element(u"VV?FVVV??VFVV"_s)},
        trait,
    };
}

// The 19 lines as text extraction gives them back, runs of blanks made one.
static QStringList lignesAttendues()
{
    const QString trait(28, u'_');
    return {trait, u"Orvalis:"_s, u"12-22-2026 08:05:09"_s, trait, u"Texte: loup.txt"_s, u"10 questions"_s, trait,
            u"Résultats de:"_s, u"Julie"_s, trait, u"Temps de travail: 05:30 s"_s,
            u"Réponses justes: 8 sur 10"_s, u"Erreurs: 2"_s, u"Divers: 3"_s, u"Réussite: 80 %"_s, trait,
            u"V=juste F=faux ?=autre"_s, u"VV?FVVV??VFVV"_s, trait};
}

// The text of a PDF, its lines laid out as on the page, blank lines left out.
static QStringList texteDuPdf(const QString &chemin)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, chemin, u"-"_s});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return {};
    QStringList lignes = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n');
    lignes.removeIf([](const QString &ligne) { return ligne.trimmed().isEmpty(); });
    return lignes;
}

// Where each word starts across the page, in points, by its text.
static QMultiHash<QString, double> debutsDesMots(const QString &chemin)
{
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-bbox"_s, u"-enc"_s, u"UTF-8"_s, chemin, u"-"_s});
    QMultiHash<QString, double> debuts;
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        return debuts;
    static const QRegularExpression mot(u"<word xMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"_s);
    for (const auto &m : mot.globalMatch(QString::fromUtf8(pdftotext.readAllStandardOutput())))
        debuts.insert(m.captured(2), m.captured(1).toDouble());
    return debuts;
}

// 14 columns of the default font, in points, on a 1200 dpi page as both the
// printer (high resolution) and the PDF writer lay it out.
static double largeurZone()
{
    QPdfWriter pdf(QString{});
    return colonnesParZone * QFontMetrics(QFont(QFont(), &pdf), &pdf).averageCharWidth() * 72.0 / pdf.resolution();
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
    QTest::addColumn<bool>("surImprimante");
    QTest::addRow("default printer") << true;
    QTest::addRow("PDF file") << false;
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
        QVERIFY2(imprimerSurImprimante(pageRapport(), raison), qPrintable(raison));
        chemin = attendreNouveauPdf(dossier, avant);
        QVERIFY2(!chemin.isEmpty(), qPrintable(u"no new page in "_s + dossier));
    } else {
        chemin = temp.filePath(u"résultats.pdf"_s);
        QVERIFY2(ecrireDansPdf(pageRapport(), chemin, raison), qPrintable(raison));
    }

    const QStringList lignes = texteDuPdf(chemin);
    const QStringList attendues = lignesAttendues();
    QCOMPARE(lignes.size(), attendues.size());
    for (qsizetype i = 0; i < lignes.size(); ++i)
        QCOMPARE(lignes.at(i).simplified(), attendues.at(i));

    // Blanks that extraction drops: the time starts at the second print zone,
    // the pupil's name is indented further than its heading.
    const auto debuts = debutsDesMots(chemin);
    const double bord = debuts.value(QString(28, u'_'), -1);
    QVERIFY(bord >= 0);
    QVERIFY(qAbs(debuts.value(u"12-22-2026"_s) - bord) < 0.5);
    QVERIFY2(qAbs(debuts.value(u"08:05:09"_s) - bord - largeurZone()) < 0.5,
             qPrintable(u"time at %1 pt from the edge, zone of %2 pt"_s.arg(debuts.value(u"08:05:09"_s) - bord)
                            .arg(largeurZone())));
    QVERIFY(debuts.value(u"Julie"_s) > debuts.value(u"Résultats"_s));
    QVERIFY(debuts.value(u"Résultats"_s) > bord);
    if (surImprimante)
        QFile::remove(chemin); // kept for a look only when the test fails
}

void TestImpressionPapier::fichierPdfImpossible()
{
    QString raison;
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    QVERIFY(!ecrireDansPdf(pageRapport(), u"/proc/orvalis/résultats.pdf"_s, raison));
    QVERIFY2(raison.contains(u"« /proc/orvalis/résultats.pdf »"_s), qPrintable(raison));
}

// Run by its own test with CUPS_SERVER pointing at a dead socket.
void TestImpressionPapier::sansServeurImpression()
{
    if (!qEnvironmentVariableIsSet("ORVALIS_SANS_SERVEUR"))
        QSKIP("Run as test_impression_papier_sans_serveur, with a dead print server.");
    QString raison;
    QVERIFY(!imprimerSurImprimante(pageRapport(), raison));
    QVERIFY2(raison.startsWith(u"Aucune imprimante n'est installée"_s), qPrintable(raison));
}

QTEST_MAIN(TestImpressionPapier)
#include "test_impression_papier.moc"
