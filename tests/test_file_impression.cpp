#include "DialoguesScriptes.h"
#include "EnvironnementFenetre.h"
#include "Form1.h"
#include "ImprimantePage.h"
#include "Resultats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

// Printing on faulty queues of a print server of the test's own
// (scripts/serveur-impression.sh), with three raw queues that print to
// /dev/null: Marche (prints, the default), Refuse (accepts no job) and Arretee
// (stopped: holds its jobs). The page is never lost in silence.
class TestFileImpression : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void fileDefaut_data();
    void fileDefaut();
    void resultatsQuandLaFileRefuse_data();
    void resultatsQuandLaFileRefuse();

private:
    // The server launcher's exit code; -1 when it did not end.
    int serveur(const QString &action);
    // The exit code of a print service command on the test's server.
    static int commande(const QString &programme, const QStringList &arguments);
    // This user's jobs on the queue, as the print service lists them.
    int travaux(const QString &file);

    QTemporaryDir m_dossier;
    QString m_serveur; // the server's folder, which its launcher makes
    bool m_demarre = false;
};

static Page page()
{
    Etat etat;
    etat.nom = u"Julie"_s;
    etat.fichier = u"loup.txt"_s;
    etat.nbquestions = 2;
    etat.justes = 1;
    etat.suivi = u"VF"_s;
    return pageResultats(etat, QDate(2026, 12, 22), 8 * 3600);
}

int TestFileImpression::serveur(const QString &action)
{
    QProcess script;
    script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    script.start(u"bash"_s, {QStringLiteral(ORVALIS_SCRIPTS) + u"/serveur-impression.sh"_s, action, m_serveur});
    if (!script.waitForFinished(60000) || script.exitStatus() != QProcess::NormalExit)
        return -1;
    return script.exitCode();
}

int TestFileImpression::commande(const QString &programme, const QStringList &arguments)
{
    QProcess outil;
    // "raw" queues are deprecated but still made; lpadmin says so on stderr.
    outil.setProcessChannelMode(QProcess::MergedChannels);
    outil.start(programme, arguments);
    if (!outil.waitForFinished(30000) || outil.exitStatus() != QProcess::NormalExit)
        return -1;
    if (outil.exitCode() != 0)
        qWarning("%s: %s", qPrintable(programme), outil.readAll().constData());
    return outil.exitCode();
}

void TestFileImpression::initTestCase()
{
    QVERIFY(m_dossier.isValid());
    // The scheduler's own user (lp) goes through the test's folder to the server's.
    QVERIFY(QFile::setPermissions(m_dossier.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                        | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                                        | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                        | QFileDevice::ExeOther));
    m_serveur = m_dossier.filePath(u"serveur"_s);
    QVERIFY(!QFileInfo::exists(m_serveur));
    // Before anything asks the print service: libcups reads it once.
    qputenv("CUPS_SERVER", QFile::encodeName(m_serveur + u"/cups.sock"_s));
    m_demarre = true;
    const int code = serveur(u"demarrer"_s);
    if (code == 77)
        QSKIP("cupsd is not installed (package cups).");
    QVERIFY2(code == 0, "the test's print server did not start");
    for (const QString &file : {u"Marche"_s, u"Refuse"_s, u"Arretee"_s}) {
        QCOMPARE(commande(u"lpadmin"_s, {u"-p"_s, file, u"-v"_s, u"file:/dev/null"_s, u"-m"_s, u"raw"_s,
                                         u"-o"_s, u"printer-error-policy=abort-job"_s, u"-E"_s}),
                 0);
    }
    QCOMPARE(commande(u"lpadmin"_s, {u"-d"_s, u"Marche"_s}), 0);
    QCOMPARE(commande(u"cupsreject"_s, {u"Refuse"_s}), 0);
    QCOMPARE(commande(u"cupsdisable"_s, {u"Arretee"_s}), 0);
}

void TestFileImpression::cleanupTestCase()
{
    if (m_demarre)
        serveur(u"arreter"_s);
}

int TestFileImpression::travaux(const QString &file)
{
    QProcess lpstat;
    lpstat.start(u"lpstat"_s, {u"-W"_s, u"all"_s, u"-o"_s, file});
    if (!lpstat.waitForFinished(30000))
        return -1;
    return int(QString::fromUtf8(lpstat.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts).size());
}

void TestFileImpression::fileDefaut_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("imprime");
    QTest::addColumn<QString>("raison"); // "" when nothing is said
    QTest::addColumn<int>("nouveauxTravaux");
    QTest::addRow("queue that prints")
        << u"Marche"_s << true << QString() << 1;
    QTest::addRow("queue that refuses jobs: not printed, said")
        << u"Refuse"_s << false << u"L'imprimante « Refuse » refuse les travaux d'impression."_s << 0;
    QTest::addRow("stopped queue: the page waits there, said")
        << u"Arretee"_s << true
        << u"L'imprimante « Arretee » est arrêtée : la page attend dans sa file d'attente "
           u"et sera imprimée quand l'imprimante sera remise en marche."_s
        << 1;
}

void TestFileImpression::fileDefaut()
{
    QFETCH(QString, file);
    QFETCH(bool, imprime);
    QFETCH(QString, raison);
    QFETCH(int, nouveauxTravaux);

    // The default printer of this process only; the server's stays Marche.
    qputenv("PRINTER", file.toUtf8());
    QCOMPARE(QPrinterInfo::defaultPrinter().printerName(), file);
    const int avant = travaux(file);
    QVERIFY(avant >= 0);

    QString dit;
    QCOMPARE(imprimerSurImprimante(documentDUnePage(page(), u"Orvalis: résultats"_s), dit), imprime);
    QCOMPARE(dit, raison);
    QCOMPARE(travaux(file), avant + nouveauxTravaux);
}

static QByteArray octets(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

void TestFileImpression::resultatsQuandLaFileRefuse_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addRow("pupil: no dialog, two files side by side in the results folder") << u"Julie"_s;
    QTest::addRow("teacher: the file chosen in the dialog, replaced") << u"Tuteur"_s;
}

// From the window's menu item to the disk: the default queue refuses jobs, the
// reason is given and the PDF offered, as with no printer at all.
void TestFileImpression::resultatsQuandLaFileRefuse()
{
    QFETCH(QString, nom);
    qputenv("PRINTER", "Refuse");
    QTemporaryDir c;
    const Reglages reglages{u"Tuteur"_s, c.path()};
    auto possedes = std::make_unique<DialoguesScriptes>();
    DialoguesScriptes &dialogues = *possedes;
    Form1 form(reglages, std::move(possedes));
    Etat &etat = form.etat();
    etat.nom = nom;
    etat.tuteur = reglages.estTuteur(nom);
    etat.fichier = u"loup.txt"_s;
    etat.nbquestions = 2;
    etat.justes = 1;
    etat.suivi = u"VF"_s;
    const QString choisi = c.filePath(u"classe.pdf"_s);
    QFile ancien(choisi);
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    ancien.write("hier\n");
    ancien.close();

    dialogues.confirmations << true << true;
    dialogues.fichiersPdf << choisi << choisi;
    form.imprésultats_Click();
    form.imprésultats_Click();

    QCOMPARE(dialogues.questions.size(), 2);
    QVERIFY2(dialogues.questions.first().texte.contains(u"« Refuse » refuse les travaux d'impression"_s),
             qPrintable(dialogues.questions.first().texte));
    const QDir resultats(reglages.dossierResultats());
    const QStringList fichiers = resultats.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    if (nom == u"Tuteur"_s) {
        QCOMPARE(dialogues.nomsPdfProposes.size(), 2);
        QVERIFY(!resultats.exists());
        QVERIFY(octets(choisi).startsWith("%PDF-"));
        QVERIFY(dialogues.messages.isEmpty());
        return;
    }
    QVERIFY(dialogues.nomsPdfProposes.isEmpty());
    QCOMPARE(fichiers.size(), 2);
    QCOMPARE(dialogues.messages.size(), 2);
    for (int k = 0; k < 2; ++k) {
        QVERIFY2(fichiers.at(k).startsWith(u"Julie - loup - "_s) && fichiers.at(k).endsWith(u".pdf"_s),
                 qPrintable(fichiers.at(k)));
        QVERIFY(octets(resultats.filePath(fichiers.at(k))).startsWith("%PDF-"));
    }
    for (const auto &message : dialogues.messages) {
        QVERIFY2(message.texte.startsWith(u"Les résultats sont enregistrés dans le fichier :\r"_s + resultats.path()),
                 qPrintable(message.texte));
        QVERIFY(fichiers.contains(message.texte.section(u'/', -1)));
    }
    QCOMPARE(octets(choisi), QByteArray("hier\n"));
}

QTEST_MAIN(TestFileImpression)
#include "test_file_impression.moc"
