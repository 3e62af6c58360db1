#include "ElementsMenu.h"
#include "Encodage.h"
#include "Exemples.h"
#include "LecteurQuestionnaire.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

// The example files installed at first start, and the files themselves.
class TestExemples : public QObject
{
    Q_OBJECT

private slots:
    void premierDemarrage_data();
    void premierDemarrage();
    void dossierExistantIntact();
    void manuelExistantGarde();
    void partageLaisseAuTuteur_data();
    void partageLaisseAuTuteur();
    void eleveDevantLeDossierDesEnseignants();
    void driveCInutilisable_data();
    void driveCInutilisable();
    void fichiersEnWindows1252_data();
    void fichiersEnWindows1252();
    void questionnaireBienForme_data();
    void questionnaireBienForme();
    void paragraphesSurUneLigne_data();
    void paragraphesSurUneLigne();
    void manuelNommeChaqueMenu();

private:
    static QString source(const QString &chemin);
    static QByteArray lire(const QString &chemin);
    static Reglages reglagesDans(const QString &dossier);
};

QString TestExemples::source(const QString &chemin)
{
    return QStringLiteral(ORVALIS_EXEMPLES) + u'/' + chemin; // the files in the source tree
}

QByteArray TestExemples::lire(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

Reglages TestExemples::reglagesDans(const QString &dossier)
{
    return {u"Tuteur"_s, dossier + u"/c"_s};
}

// Each bundled file, where it comes from and where first start puts it.
static void lignesFichiers(bool avecManuel)
{
    QTest::addColumn<QString>("origine");
    QTest::addColumn<QString>("destination"); // under driveC
    for (const char *nom : {"loup", "phare", "herisson"}) {
        const QString n = QString::fromLatin1(nom);
        QTest::addRow("%s.txt", nom) << u"textes/%1.txt"_s.arg(n) << u"velmo.zk/orvalis/textes/%1.txt"_s.arg(n);
        QTest::addRow("%s.qst", nom) << u"textes/qcm/%1.qst"_s.arg(n)
                                     << u"velmo.zk/orvalis/textes/qcm/%1.qst"_s.arg(n);
    }
    if (avecManuel)
        QTest::addRow("manuel") << u"manuel.txt"_s << u"velmo.zk/orvalis/manuel.txt"_s;
}

void TestExemples::premierDemarrage_data()
{
    lignesFichiers(true);
}

void TestExemples::premierDemarrage()
{
    QFETCH(QString, origine);
    QFETCH(QString, destination);
    QTemporaryDir temp;
    const Reglages reglages = reglagesDans(temp.path());

    QCOMPARE(creerDossierTextes(reglages), QString());

    const QString copie = reglages.driveC + u'/' + destination;
    const QByteArray attendu = lire(source(origine));
    QVERIFY2(!attendu.isEmpty(), qPrintable(source(origine)));
    QCOMPARE(lire(copie), attendu);
    QVERIFY(QFileInfo(copie).isWritable());
    QVERIFY(QFile::permissions(copie) & QFileDevice::WriteOwner);
}

void TestExemples::dossierExistantIntact()
{
    QTemporaryDir temp;
    const Reglages reglages = reglagesDans(temp.path());
    QVERIFY(QDir().mkpath(reglages.dossierTextes()));
    QFile mien(reglages.dossierTextes() + u"/mien.txt"_s);
    QVERIFY(mien.open(QIODevice::WriteOnly));
    mien.write("Mon texte\r\n");
    mien.close();

    QCOMPARE(creerDossierTextes(reglages), QString());

    QCOMPARE(QDir(reglages.dossierTextes()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{u"mien.txt"_s});
    QCOMPARE(lire(mien.fileName()), QByteArray("Mon texte\r\n"));
    // The manual is still added when it is missing.
    QCOMPARE(lire(reglages.fichierManuel()), lire(source(u"manuel.txt"_s)));
}

void TestExemples::manuelExistantGarde()
{
    QTemporaryDir temp;
    const Reglages reglages = reglagesDans(temp.path());
    QVERIFY(QDir().mkpath(reglages.dossierQuestionnaires()));
    QFile manuel(reglages.fichierManuel());
    QVERIFY(manuel.open(QIODevice::WriteOnly));
    manuel.write("Notre manuel\r\n");
    manuel.close();

    QCOMPARE(creerDossierTextes(reglages), QString());
    QCOMPARE(lire(reglages.fichierManuel()), QByteArray("Notre manuel\r\n"));
}

void TestExemples::partageLaisseAuTuteur_data()
{
    QTest::addColumn<QString>("dossier"); // under driveC, made by the test; "" for driveC itself
    QTest::addColumn<int>("droits");
    QTest::addColumn<bool>("partage");
    // Shared: others may write there too (not of this account: see test_carnet).
    QTest::addRow("driveC open to all") << QString() << 0777 << true;
    QTest::addRow("orvalis with the sticky bit") << u"velmo.zk/orvalis"_s << 01777 << true;
    // An empty folder of one's own still gets them at start, even writable
    // by one's private group (umask 002), which holds nobody else.
    QTest::addRow("orvalis of one's own") << u"velmo.zk/orvalis"_s << 0755 << false;
    QTest::addRow("orvalis of one's own, umask 002") << u"velmo.zk/orvalis"_s << 0775 << false;
}

// In a shared folder the examples are the teacher's, copied at her sign-in,
// never a pupil's from her start.
void TestExemples::partageLaisseAuTuteur()
{
    QFETCH(QString, dossier);
    QFETCH(int, droits);
    QFETCH(bool, partage);
    QTemporaryDir temp;
    const Reglages reglages = reglagesDans(temp.path());
    const QString fait = dossier.isEmpty() ? reglages.driveC : reglages.driveC + u'/' + dossier;
    QVERIFY(QDir().mkpath(fait));
    QVERIFY(::chmod(QFile::encodeName(fait).constData(), mode_t(droits)) == 0);
    const QString loup = reglages.dossierTextes() + u"/loup.txt"_s;
    const QString qcm = reglages.dossierQuestionnaires() + u"/loup.qst"_s;

    QCOMPARE(creerDossierTextes(reglages), QString()); // the start, before anyone signs in
    QCOMPARE(QFileInfo::exists(loup), !partage);
    QCOMPARE(QFileInfo::exists(reglages.fichierManuel()), !partage);
    QCOMPARE(QFileInfo::exists(reglages.dossierTextes()), !partage);

    QCOMPARE(creerDossierTextes(reglages, true), QString()); // the teacher's sign-in
    for (const QString &chemin : {loup, qcm, reglages.fichierManuel()})
        QVERIFY2(QFileInfo::exists(chemin), qPrintable(chemin));
    QCOMPARE(lire(loup), lire(source(u"textes/loup.txt"_s)));
}

// The school's velmo.zk/orvalis, that only the teacher writes to, before her
// first sign-in: a pupil's start leaves it alone, and says nothing.
void TestExemples::eleveDevantLeDossierDesEnseignants()
{
    if (::geteuid() != 0)
        QSKIP("another account's folder needs root to be made");
    QTemporaryDir temp;
    const Reglages reglages = reglagesDans(temp.path());
    const QString orvalis = reglages.driveC + u"/velmo.zk/orvalis"_s;
    QVERIFY(QDir().mkpath(orvalis));
    QVERIFY(::chmod(QFile::encodeName(temp.path()).constData(), 0755) == 0);
    QVERIFY(::chown(QFile::encodeName(orvalis).constData(), 61001, 61000) == 0);
    QVERIFY(::chmod(QFile::encodeName(orvalis).constData(), 02755) == 0);
    const pid_t enfant = ::fork();
    QVERIFY(enfant >= 0);
    if (enfant == 0) { // a pupil, by number only
        if (::setgroups(0, nullptr) != 0 || ::setresgid(61002, 61002, 61002) != 0
            || ::setresuid(61002, 61002, 61002) != 0)
            ::_exit(126);
        const QString message = creerDossierTextes(reglages);
        std::fputs(qPrintable(message), stderr);
        ::_exit(message.isEmpty() ? 0 : 1);
    }
    int statut = 0;
    QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
    QVERIFY(WIFEXITED(statut));
    QCOMPARE(WEXITSTATUS(statut), 0);
    QVERIFY(!QFileInfo::exists(reglages.dossierTextes()));
}

enum class Obstacle { Fichier, DossierProtege, SystemeDeFichiersVirtuel };
Q_DECLARE_METATYPE(Obstacle)

void TestExemples::driveCInutilisable_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addRow("driveC under a plain file") << Obstacle::Fichier;
    QTest::addRow("driveC in a read-only folder") << Obstacle::DossierProtege;
    QTest::addRow("driveC in /proc") << Obstacle::SystemeDeFichiersVirtuel; // refused even to root
}

// The program goes on with a message that names the folder and the reason.
void TestExemples::driveCInutilisable()
{
    QFETCH(Obstacle, obstacle);
    QTemporaryDir temp;
    QString parent = temp.filePath(u"obstacle"_s);
    switch (obstacle) {
    case Obstacle::Fichier: {
        QFile fichier(parent);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        break;
    }
    case Obstacle::DossierProtege:
        QVERIFY(QDir().mkdir(parent));
        QVERIFY(QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        if (QFileInfo(parent).isWritable())
            QSKIP("This user may write in a read-only folder (root); the /proc row stands in.");
        break;
    case Obstacle::SystemeDeFichiersVirtuel:
        parent = u"/proc"_s;
        break;
    }
    const Reglages reglages{u"Tuteur"_s, parent + u"/orvalis/c"_s};

    const QString message = creerDossierTextes(reglages);

    if (obstacle == Obstacle::DossierProtege)
        QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(message.contains(u"n'a pas pu être créé : "_s), qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(reglages.dossierTextes()) + u" »"_s), qPrintable(message));
    if (obstacle != Obstacle::SystemeDeFichiersVirtuel)
        QVERIFY2(message.contains(QDir::toNativeSeparators(parent)), qPrintable(message));
    QVERIFY(!QFileInfo::exists(reglages.fichierManuel()));
}

void TestExemples::fichiersEnWindows1252_data()
{
    lignesFichiers(true);
}

// Accents are single Windows-1252 bytes, never UTF-8, and every line ends in CR LF.
void TestExemples::fichiersEnWindows1252()
{
    QFETCH(QString, origine);
    const QByteArray octets = lire(source(origine));
    QVERIFY(!octets.isEmpty());
    QVERIFY(octets.endsWith("\r\n"));
    QCOMPARE(octets.count('\n'), octets.count("\r\n"));
    QCOMPARE(octets.count('\r'), octets.count("\r\n"));

    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString commeUtf8 = utf8.decode(octets); // decoding happens on conversion
    Q_UNUSED(commeUtf8);
    QVERIFY2(utf8.hasError(), "the file is UTF-8, not Windows-1252");
    QStringDecoder windows1252("windows-1252");
    const QString texte = windows1252.decode(octets);
    QVERIFY(!windows1252.hasError());
    QVERIFY(texte.contains(u'é'));
    QVERIFY(!texte.contains(u"Ã"_s)); // UTF-8 read as Windows-1252
}

void TestExemples::questionnaireBienForme_data()
{
    QTest::addColumn<QString>("nom");
    for (const char *nom : {"loup", "phare", "herisson"})
        QTest::addRow("%s", nom) << QString::fromLatin1(nom);
}

// Each questionnaire goes with its text and reads whole with the program's
// own reader: 5 to 8 questions of 3 or 4 answers, the right one among them,
// and no line left over after the last record.
void TestExemples::questionnaireBienForme()
{
    QFETCH(QString, nom);
    QVERIFY(!lire(source(u"textes/%1.txt"_s.arg(nom))).isEmpty());
    const TexteDecode fichier = decoderTexte(lire(source(u"textes/qcm/%1.qst"_s.arg(nom))));
    QCOMPARE(fichier.encodage, Encodage::Windows1252);

    const ResultatLecture lecture = lireQuestionnaire(fichier.texte);
    QVERIFY2(lecture.questions.has_value(), qPrintable(lecture.erreur.description()));
    const QList<QuestionLue> &questions = *lecture.questions;
    QVERIFY(questions.size() >= 5 && questions.size() <= 8);
    qsizetype lignes = 1;
    for (const QuestionLue &question : questions) {
        QVERIFY2(!question.texte.trimmed().isEmpty(), "a question has no text");
        QVERIFY2(question.reponses.size() >= 3 && question.reponses.size() <= 4, qPrintable(question.texte));
        for (const QString &reponse : question.reponses)
            QVERIFY2(!reponse.trimmed().isEmpty(), qPrintable(question.texte));
        QVERIFY2(question.bonne >= 1 && question.bonne <= question.reponses.size()
                     && question.bonne == std::trunc(question.bonne),
                 qPrintable(question.texte));
        lignes += 3 + question.reponses.size();
    }
    QCOMPARE(fichier.texte.count(u"\r\n"_s), lignes);
    QVERIFY(fichier.texte.endsWith(u"\r\n"_s));
}

void TestExemples::paragraphesSurUneLigne_data()
{
    QTest::addColumn<QString>("origine");
    QTest::addColumn<int>("paragraphesLongs"); // lines longer than the text box is wide
    QTest::addRow("manuel") << u"manuel.txt"_s << 20;
    for (const char *nom : {"loup", "phare", "herisson"})
        QTest::addRow("%s.txt", nom) << u"textes/%1.txt"_s.arg(QString::fromLatin1(nom)) << 4;
}

// The text box wraps a paragraph at its own width; a line break in the
// middle of a sentence would leave a short line before the next one. A
// sentence goes on after a break when the next line starts in lower case,
// at the margin or as the continuation of a list item.
void TestExemples::paragraphesSurUneLigne()
{
    QFETCH(QString, origine);
    QFETCH(int, paragraphesLongs);
    QStringDecoder windows1252("windows-1252");
    const QStringList lignes = QString(windows1252.decode(lire(source(origine)))).split(u"\r\n"_s);
    QVERIFY(lignes.size() > 2);
    int longues = 0;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString &ligne = lignes.at(i);
        if (ligne.size() > 80)
            ++longues;
        if (i == 0 || lignes.at(i - 1).isEmpty() || ligne.isEmpty())
            continue;
        const bool suiteALaMarge = ligne.at(0).isLower();
        const bool suiteDUnPoint = lignes.at(i - 1).startsWith(u"  - "_s) && ligne.startsWith(u"    "_s)
            && ligne.size() > 4 && ligne.at(4).isLower();
        QVERIFY2(!suiteALaMarge && !suiteDUnPoint, qPrintable(u"ligne %1: %2"_s.arg(i + 1).arg(ligne)));
    }
    QVERIFY2(longues >= paragraphesLongs, qPrintable(QString::number(longues)));
}

// The manual lists every menu and every menu item under the caption the
// menu bar shows, access letter aside.
void TestExemples::manuelNommeChaqueMenu()
{
    QStringDecoder windows1252("windows-1252");
    const QString manuel = windows1252.decode(lire(source(u"manuel.txt"_s)));
    QVERIFY(!manuel.isEmpty());
    QStringList absents;
    for (const DescriptionMenu &menu : menusBarre)
        if (!manuel.contains(u"\r\n"_s + menu.legende.toString().remove(u'&') + u"\r\n"_s))
            absents << menu.legende.toString();
    for (const DescriptionElement &element : elementsMenu)
        if (!manuel.contains(u"    "_s + element.legende.toString().remove(u'&')))
            absents << element.legende.toString();
    QVERIFY2(absents.isEmpty(), qPrintable(absents.join(u" | "_s)));
}

QTEST_GUILESS_MAIN(TestExemples)
#include "test_exemples.moc"
