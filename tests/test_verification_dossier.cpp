/*
 * Checks a folder of texts and questionnaires, and the commands that verify, import and export
 * questionnaires, by writing real files and comparing the messages, exit statuses and resulting
 * files word for word. Data functions describe a small folder as "NAME=CONTENT" lines, remplir
 * puts it on disk, and the function under test is then called directly, without starting the
 * program. Expected messages carry "@" where the folder's path goes, and it is filled in just
 * before the comparison. The later tests chain import and export and read the result back through
 * the program's own reader, so they compare questions rather than bytes.
 */
#include "CommandesQuestionnaire.h"
#include "EcrireFichier.h"
#include "FichierTexte.h"
#include "LecteurQuestionnaire.h"
#include "VerificationDossier.h"
#include "VerificationQuestionnaire.h"

#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// Two questions, CR LF, as a teacher writes them: question 1 starts on line
// 2, question 2 on line 7.
const QByteArray sain = "2\r\nO\xf9 vit le h\xe9risson ?\r\n3\r\nDans la haie\r\nDans la mer\r\nDans le ciel\r\n1\r\n"
                        "Que mange-t-il ?\r\n2\r\nDes limaces\r\nDes cailloux\r\n1\r\n";

// A folder's files from lines "NAME=CONTENT": "@sain" a sound questionnaire,
// "@tube" a named pipe, "@lien" a link that leads nowhere, "@dossier" a
// folder, anything else the bytes themselves ("\n" written as CR LF).
void remplir(const QString &dossier, const QStringList &fichiers)
{
    // QVERIFY returns from the function it stands in, so this helper has to return void. A failure
    // here is recorded against the running test but ends only the helper.
    QVERIFY(QDir().mkpath(dossier));
    for (const QString &fichier : fichiers) {
        // Only the first "=" separates, so the content may hold others. "qcm/vide.qst=" gives an
        // empty content and so an empty file.
        const QString nom = fichier.section(u'=', 0, 0);
        const QString contenu = fichier.section(u'=', 1);
        const QString chemin = dossier + u'/' + nom;
        // Makes "qcm" for a name such as "qcm/a.qst". A list with no such name leaves the folder
        // without a qcm folder, which some cases rely on.
        QVERIFY(QDir().mkpath(QFileInfo(chemin).absolutePath()));
        const QByteArray c = QFile::encodeName(chemin);
        // The markers count only when they are the whole content. Other content goes out as UTF-8,
        // whereas "@sain" is written as its Windows-1252 bytes, so the cases cover both encodings.
        if (contenu == u"@tube"_s)
            QVERIFY(::mkfifo(c.constData(), 0644) == 0);
        else if (contenu == u"@lien"_s)
            QVERIFY(::symlink("nulle-part.qst", c.constData()) == 0);
        else if (contenu == u"@dossier"_s)
            QVERIFY(QDir().mkpath(chemin));
        else
            ecrire(chemin, contenu == u"@sain"_s ? sain : contenu.toUtf8().replace("\n", "\r\n"));
    }
}

// One string makes QCOMPARE show the texts themselves, where two lists would give only the first
// index that differs. An empty list becomes "", which also equals a list holding one empty string.
QString fusionner(const QStringList &lignes)
{
    return lignes.join(u'\n');
}

} // namespace

// Qt Test runs initTestCase first, then the other slots in the order declared, calling each
// "_data" slot before its test and the test once per row. The tests share one object, so what
// keeps them apart is the new folder each one takes.
class TestVerificationDossier : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verifier_data();
    void verifier();
    void dossierDonneAvecBarre();
    void fichiersIlisibles();
    void controlesDuModele_data();
    void controlesDuModele();
    void commandeVerifier_data();
    void commandeVerifier();
    void importerSansRemplacer_data();
    void importerSansRemplacer();
    void importerSourceIlisible();
    void importerRien();
    void exporterQuestionnaireRefuse_data();
    void exporterQuestionnaireRefuse();
    void exporterSurLuiMeme();
    // Right once the import, the GIFT and Moodle XML readers and writers and
    // the .qst writer are there; they fail while these are stubs.
    void importerBoutABout();
    void exporterPuisImporterBoutABout_data();
    void exporterPuisImporterBoutABout();

private:
    // Deleted with all its content when the test object goes.
    QTemporaryDir m_temp;
    int m_numero = 0;
    // Gives a path not used before (d1, d2 and so on) but creates nothing: the caller still has to
    // make the folder or write into it.
    QString nouveauDossier() { return m_temp.filePath(u"d%1"_s.arg(++m_numero)); }
};

void TestVerificationDossier::initTestCase()
{
    QVERIFY(m_temp.isValid());
}

void TestVerificationDossier::verifier_data()
{
    // Each row must stream its values in the order and with the exact types of these columns.
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QStringList>("lignes"); // "@" stands for the folder as given

    QTest::addRow("a sound folder: nothing")
        << QStringList{u"herisson.txt=Le texte.\n"_s, u"qcm/herisson.qst=@sain"_s} << QStringList{};
    QTest::addRow("an empty folder: nothing") << QStringList{} << QStringList{};
    QTest::addRow("names differing in case, the qcm folder too: nothing")
        << QStringList{u"Herisson.TXT=Le texte.\n"_s, u"QCM/herisson.Qst=@sain"_s} << QStringList{};
    // The last name matters most: a .txt file inside qcm is not taken for a text, so no
    // questionnaire is asked of it.
    QTest::addRow("other files and hidden ones are not texts")
        << QStringList{u"notes.md=x"_s, u"image.png=x"_s, u".cache.txt=x"_s, u"qcm/.brouillon.qst=x"_s,
                       u"qcm/lisez.txt=x"_s}
        << QStringList{};
    QTest::addRow("the reader's refusal, with its line")
        << QStringList{u"renard.txt=Le texte.\n"_s, u"qcm/renard.qst=1\nO\u00f9 dort le renard ?\ntrois\n"_s}
        << QStringList{u"@/qcm/renard.qst:3: un nombre de réponses était attendu, trouvé « trois »"_s};
    QTest::addRow("an empty questionnaire")
        << QStringList{u"vide.txt=Le texte.\n"_s, u"qcm/vide.qst="_s}
        << QStringList{u"@/qcm/vide.qst:1: un nombre de questions était attendu, trouvé la fin du fichier"_s};
    QTest::addRow("a text with no questionnaire")
        << QStringList{u"seul.txt=Le texte.\n"_s}
        << QStringList{u"@/seul.txt: pas de questionnaire : « @/qcm/seul.qst » n'existe pas"_s};
    QTest::addRow("a questionnaire with no text")
        << QStringList{u"qcm/orphelin.qst=@sain"_s}
        << QStringList{u"@/qcm/orphelin.qst: pas de texte pour ce questionnaire : « @/orphelin.txt » n'existe pas"_s};
    // Neither name matches "Loutre" exactly, so code order decides: "O" comes before "o",
    // LOUTRE.qst is taken and loutre.qst is left over. This row and the next need a file system
    // that tells case apart, or the two files would be one.
    QTest::addRow("two questionnaires differing in case: the first in code order is the text's")
        << QStringList{u"Loutre.txt=Le texte.\n"_s, u"qcm/LOUTRE.qst=@sain"_s, u"qcm/loutre.qst=@sain"_s}
        << QStringList{u"@/qcm/loutre.qst: pas de texte pour ce questionnaire : "
                       u"« @/Loutre.txt » a pour questionnaire « @/qcm/LOUTRE.qst »"_s};
    // By code order alone PIE.qst would win; the exact match has to be looked for first.
    QTest::addRow("the exact name before one differing in case")
        << QStringList{u"pie.txt=Le texte.\n"_s, u"qcm/pie.qst=@sain"_s, u"qcm/PIE.qst=@sain"_s}
        << QStringList{u"@/qcm/PIE.qst: pas de texte pour ce questionnaire : "
                       u"« @/pie.txt » a pour questionnaire « @/qcm/pie.qst »"_s};
    // The texts are there so that the only complaint is about the questionnaires. An ordinary
    // blocking open of a pipe that no one writes to waits for ever, so the check has to recognise
    // the pipe before reading it; if it did not, this row would hang.
    QTest::addRow("a named pipe, a link that leads nowhere, a folder")
        << QStringList{u"tube.txt=Le texte.\n"_s, u"qcm/tube.qst=@tube"_s, u"lien.txt=Le texte.\n"_s,
                       u"qcm/lien.qst=@lien"_s, u"creux.txt=Le texte.\n"_s, u"qcm/creux.qst=@dossier"_s}
        << QStringList{u"@/qcm/creux.qst: ce questionnaire ne peut pas être lu : c'est un dossier, pas un fichier"_s,
                       u"@/qcm/lien.qst: ce questionnaire ne peut pas être lu : le fichier n'existe pas"_s,
                       u"@/qcm/tube.qst: ce questionnaire ne peut pas être lu : "
                       u"c'est un tube nommé, pas un fichier ordinaire"_s};
    QTest::addRow("no qcm folder: each text says it")
        << QStringList{u"b.txt=x"_s, u"a.txt=x"_s}
        << QStringList{u"@/a.txt: pas de questionnaire : « @/qcm/a.qst » n'existe pas"_s,
                       u"@/b.txt: pas de questionnaire : « @/qcm/b.qst » n'existe pas"_s};
    QTest::addRow("sorted by file name without regard to case, the file as a whole before its lines")
        << QStringList{u"Zebre.txt=x"_s, u"abeille.txt=x"_s, u"qcm/abeille.qst=2\nA ?\n"_s, u"qcm/moineau.qst=x"_s}
        << QStringList{u"@/qcm/abeille.qst:3: un nombre de réponses était attendu, trouvé la fin du fichier"_s,
                       u"@/qcm/moineau.qst: pas de texte pour ce questionnaire : « @/moineau.txt » n'existe pas"_s,
                       u"@/qcm/moineau.qst:1: un nombre de questions était attendu, trouvé « x »"_s,
                       u"@/Zebre.txt: pas de questionnaire : « @/qcm/Zebre.qst » n'existe pas"_s};
}

void TestVerificationDossier::verifier()
{
    QFETCH(QStringList, fichiers);
    QFETCH(QStringList, lignes);
    const QString dossier = nouveauDossier();
    remplir(dossier, fichiers);
    // Changes the fetched copy, so the row's own data stays as it was. Any "@" in an expected line
    // is replaced, so a message cannot contain one of its own.
    lignes.replaceInStrings(u"@"_s, dossier);
    // The whole report is compared, so a line too many fails as surely as a missing one, and so
    // does a wrong order.
    QCOMPARE(fusionner(verifierDossier(dossier)), fusionner(lignes));
}

// The paths as the user can open them: the folder as given, joined once.
void TestVerificationDossier::dossierDonneAvecBarre()
{
    const QString dossier = nouveauDossier();
    remplir(dossier, {u"seul.txt=x"_s});
    // The folder is given with its slash, yet the expected paths hold a single one.
    QCOMPARE(verifierDossier(dossier + u'/'),
             QStringList{u"%1/seul.txt: pas de questionnaire : « %1/qcm/seul.qst » n'existe pas"_s.arg(dossier)});
    QCOMPARE(verifierDossier(dossier + u"/absent"_s), QStringList{dossier + u"/absent: ce dossier n'existe pas"_s});
    QCOMPARE(verifierDossier(dossier + u"/seul.txt"_s), QStringList{dossier + u"/seul.txt: ce n'est pas un dossier"_s});
}

// A text and a questionnaire that the account may not read, and a qcm folder
// it may not list; as root, the check runs in a child under an account
// number of no one's.
void TestVerificationDossier::fichiersIlisibles()
{
    // This test has its own folder because the one the others share is open to its owner only. A
    // child running under another account could not even enter it, and would report the wrong
    // reason; the chmod below opens this one.
    QTemporaryDir temp;
    QVERIFY(::chmod(QFile::encodeName(temp.path()).constData(), 0755) == 0);
    const QString a = temp.filePath(u"a"_s), b = temp.filePath(u"b"_s);
    // "ouvert" stays readable and must give no line. "secret" loses both its files and gives two
    // lines, "ferme" loses only its questionnaire and gives one.
    remplir(a, {u"secret.txt=x"_s, u"qcm/secret.qst=@sain"_s, u"ouvert.txt=x"_s, u"qcm/ouvert.qst=@sain"_s,
                u"ferme.txt=x"_s, u"qcm/ferme.qst=@sain"_s});
    remplir(b, {u"texte.txt=x"_s, u"qcm/texte.qst=@sain"_s});
    for (const QString &f : {a + u"/secret.txt"_s, a + u"/qcm/secret.qst"_s, a + u"/qcm/ferme.qst"_s})
        QVERIFY(::chmod(QFile::encodeName(f).constData(), 0) == 0);
    // Closed only after remplir has written into it. With qcm unreadable, the report is to name
    // that folder once and not claim that texte.txt has no questionnaire.
    QVERIFY(::chmod(QFile::encodeName(b + u"/qcm"_s).constData(), 0) == 0);

    // Used either in this process or in the child, which has its own copy of a and b after the
    // fork. Inside this function the name hides the test slot verifier().
    const auto verifier = [&] { return fusionner(verifierDossier(a) + verifierDossier(b)); };
    QString lu;
    // Permission bits do not stop root, so as root the closed files would be read and the test
    // would prove nothing.
    if (::geteuid() != 0) {
        lu = verifier();
    } else {
        int tube[2];
        QVERIFY(::pipe(tube) == 0);
        const pid_t enfant = ::fork();
        QVERIFY(enfant >= 0);
        if (enfant == 0) {
            ::close(tube[0]);
            // The order matters: groups first, then the group, then the user, because once the
            // user is no longer root the process may not change its groups. Setting the real,
            // effective and saved numbers together leaves no way back. Status 126 tells the parent
            // that this step failed.
            if (::setgroups(0, nullptr) != 0 || ::setresgid(61040, 61040, 61040) != 0
                || ::setresuid(61040, 61040, 61040) != 0)
                ::_exit(126);
            // The child sends its report through the pipe and ends with _exit, so it neither goes
            // on to the remaining tests nor runs the destructors that would delete the parent's
            // folders.
            const QByteArray dit = verifier().toUtf8();
            ::_exit(::write(tube[1], dit.constData(), dit.size()) == dit.size() ? 0 : 1);
        }
        ::close(tube[1]);
        // The parent has just closed its own writing end; otherwise read would never see the end
        // of the data, even after the child is gone.
        QByteArray recu;
        char morceau[4096];
        // Read to the end before waiting for the child: a report larger than the pipe's buffer
        // would block the child in write, and each process would wait for the other.
        for (ssize_t n; (n = ::read(tube[0], morceau, sizeof morceau)) > 0;)
            recu.append(morceau, n);
        ::close(tube[0]);
        int statut = 0;
        QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
        // Tells an ordinary end from a crash. The status is then 0 for a report fully written, 1
        // for a short write and 126 when the account could not be changed.
        QVERIFY(WIFEXITED(statut));
        QCOMPARE(WEXITSTATUS(statut), 0);
        lu = QString::fromUtf8(recu);
    }
    const QString interdit = u"la lecture de ce fichier n'est pas autorisée"_s;
    // Folder a comes first because its report does. Within it the lines follow the file names, so
    // secret.qst stands before secret.txt.
    QCOMPARE(lu, fusionner({a + u"/qcm/ferme.qst: ce questionnaire ne peut pas être lu : "_s + interdit,
                            a + u"/qcm/secret.qst: ce questionnaire ne peut pas être lu : "_s + interdit,
                            a + u"/secret.txt: ce texte ne peut pas être lu : "_s + interdit,
                            b + u"/qcm: la lecture de ce dossier n'est pas autorisée"_s}));
}

// The editor's checks, each at the line where its question starts. Their
// words are the checks' own.
void TestVerificationDossier::controlesDuModele_data()
{
    QTest::addColumn<QByteArray>("questionnaire");
    QTest::addColumn<int>("question"); // the faulty one
    QTest::addColumn<int>("ligne");    // where it starts
    QTest::addColumn<bool>("avertissement");

    const QByteArray premiere = "2\r\nQui ?\r\n2\r\nUn\r\nDeux\r\n1\r\n";
    QTest::addRow("a question with no text") << premiere + "\r\n2\r\nOui\r\nNon\r\n1\r\n" << 2 << 7 << false;
    QTest::addRow("one answer only") << premiere + "Quoi ?\r\n1\r\nOui\r\n1\r\n" << 2 << 7 << false;
    QTest::addRow("an empty answer") << premiere + "Quoi ?\r\n2\r\nOui\r\n\r\n1\r\n" << 2 << 7 << false;
    // The right answer is given as number 3 while the question has two answers.
    QTest::addRow("no right answer among the answers") << premiere + "Quoi ?\r\n2\r\nOui\r\nNon\r\n3\r\n" << 2 << 7
                                                       << false;
    // The only row with a warning: it is reported like the others but does not make the command
    // fail.
    QTest::addRow("two identical answers: a warning") << premiere + "Quoi ?\r\n2\r\nOui\r\nOui\r\n1\r\n" << 2 << 7
                                                      << true;
    // Here question 1 is the faulty one, so the line expected is 2, just below the count; question
    // 2 is sound.
    QTest::addRow("a number and its text on one line") << QByteArray("2\r\nQui ?\r\n2,Un\r\nDeux\r\n0\r\nQuoi ?\r\n2\r\nA\r\nB\r\n1\r\n")
                                                       << 1 << 2 << false;
}

// Builds the expected lines from the messages of verifierQuestions, so rewording a check does not
// break this test. What it pins down is the question, whether it blocks, the line number and the
// form of the report.
void TestVerificationDossier::controlesDuModele()
{
    QFETCH(QByteArray, questionnaire);
    QFETCH(int, question);
    QFETCH(int, ligne);
    QFETCH(bool, avertissement);
    const QString dossier = nouveauDossier();
    ecrire(dossier + u"/texte.txt"_s, "x");
    ecrire(dossier + u"/qcm/texte.qst"_s, questionnaire);

    const QString texte = QStringDecoder("windows-1252").decode(questionnaire);
    const ResultatLecture lecture = lireQuestionnaire(texte);
    QVERIFY(lecture.questions);
    const QList<Probleme> problemes = verifierQuestions(*lecture.questions);
    // With no problem found, the loop below would check nothing and expect an empty report, and
    // the test could pass without testing anything.
    QVERIFY2(!problemes.isEmpty(), "the checks find nothing");
    QStringList attendu;
    for (const Probleme &p : problemes) {
        QCOMPARE(p.question, question);
        QCOMPARE(p.bloquant, !avertissement);
        // A warning is expected as "attention : " followed by the message with its first letter in
        // lower case; a blocking problem keeps its message unchanged.
        QString message = p.texte();
        if (avertissement)
            message = u"attention : "_s + message.front().toLower() + message.mid(1);
        attendu << u"%1/qcm/texte.qst:%2: %3"_s.arg(dossier).arg(ligne).arg(message);
    }
    QCOMPARE(fusionner(verifierDossier(dossier)), fusionner(attendu));
    QString sortie, erreurs;
    // The namespace is needed: inside this class the plain name means the test slot
    // commandeVerifier(), which hides the function. Status 0 for a warning and 1 for a blocking
    // problem, with the report on the ordinary output in both cases.
    QCOMPARE(orvalis::commandeVerifier(dossier, sortie, erreurs), avertissement ? 0 : 1);
    QCOMPARE(sortie, fusionner(attendu) + u'\n');
    QCOMPARE(erreurs, QString());
}

void TestVerificationDossier::commandeVerifier_data()
{
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QString>("donne");   // the folder given, after the test's own
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("sortie");  // "@": the test's folder
    QTest::addColumn<QString>("erreurs");

    QTest::addRow("sound") << QStringList{u"a.txt=x"_s, u"qcm/a.qst=@sain"_s} << QString() << 0 << QString()
                           << QString();
    // A fault found in the folder goes to the ordinary output, while a folder that cannot be
    // checked at all, as in the next two rows, goes to the error output. The status is 1 either
    // way.
    QTest::addRow("a fault") << QStringList{u"a.txt=x"_s} << QString() << 1
                             << u"@/a.txt: pas de questionnaire : « @/qcm/a.qst » n'existe pas\n"_s << QString();
    QTest::addRow("a missing folder") << QStringList{} << u"/absent"_s << 1 << QString()
                                      << u"orvalis : le dossier « @/absent » n'existe pas.\n"_s;
    QTest::addRow("a file, not a folder") << QStringList{u"a.txt=x"_s} << u"/a.txt"_s << 1 << QString()
                                          << u"orvalis : « @/a.txt » n'est pas un dossier.\n"_s;
}

// remplir creates the test's folder even for an empty list, so in the "/absent" row only the last
// part of the path is missing.
void TestVerificationDossier::commandeVerifier()
{
    QFETCH(QStringList, fichiers);
    QFETCH(QString, donne);
    QFETCH(int, statut);
    QFETCH(QString, sortie);
    QFETCH(QString, erreurs);
    const QString dossier = nouveauDossier();
    remplir(dossier, fichiers);
    QString dit, erreursDites;
    QCOMPARE(orvalis::commandeVerifier(dossier + donne, dit, erreursDites), statut);
    QCOMPARE(dit, sortie.replace(u"@"_s, dossier));
    QCOMPARE(erreursDites, erreurs.replace(u"@"_s, dossier));
}

namespace {

const QByteArray gift = "// Deux questions\n::Q1:: Qui pique ? {=Le h\xc3\xa9risson ~La taupe}\n\n"
                        "::Q2:: Le ciel est bleu. {T}\n\n::Q3:: Combien de pattes ? {#4}\n";

// A file that cannot be opened gives "(absent)" rather than nothing, so it is not mistaken for an
// empty file in a comparison.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

} // namespace

// Anything bearing the destination's name stays as it is without --remplacer.
void TestVerificationDossier::importerSansRemplacer_data()
{
    QTest::addColumn<QString>("sorte");
    QTest::addRow("a file") << u"fichier"_s;
    QTest::addRow("a link that leads nowhere") << u"lien"_s;
    QTest::addRow("a folder") << u"dossier"_s;
}

// The source can be imported, so the refusal can only come from the destination. QFileInfo::exists
// follows links and says no for one that leads nowhere, so the command cannot rely on it alone to
// find the name free.
void TestVerificationDossier::importerSansRemplacer()
{
    QFETCH(QString, sorte);
    const QString dossier = nouveauDossier();
    const QString source = dossier + u"/cours.gift"_s, destination = dossier + u"/cours.qst"_s;
    ecrire(source, gift);
    if (sorte == u"fichier"_s)
        ecrire(destination, sain);
    else if (sorte == u"lien"_s)
        QVERIFY(::symlink("ailleurs.qst", QFile::encodeName(destination).constData()) == 0);
    else
        QVERIFY(QDir().mkpath(destination));
    QString erreurs;
    QCOMPARE(commandeImporter(source, destination, false, erreurs), 1);
    QCOMPARE(erreurs, u"orvalis : « %1 » existe déjà : il n'est remplacé qu'avec --remplacer ; rien n'est écrit.\n"_s.arg(
                          destination));
    if (sorte == u"fichier"_s)
        QCOMPARE(lire(destination), sain);
    // Writing through the link would have created its target, which is why the target is looked
    // for and not the link.
    QVERIFY(!QFileInfo::exists(dossier + u"/ailleurs.qst"_s));
}

void TestVerificationDossier::importerSourceIlisible()
{
    const QString dossier = nouveauDossier();
    // The folder is there, so the missing source is the only possible cause of the failure.
    QVERIFY(QDir().mkpath(dossier));
    QString erreurs;
    QCOMPARE(commandeImporter(dossier + u"/absent.gift"_s, dossier + u"/a.qst"_s, false, erreurs), 1);
    QCOMPARE(erreurs, dossier + u"/absent.gift: ce fichier ne peut pas être lu : le fichier n'existe pas\n"_s);
    QVERIFY(!QFileInfo::exists(dossier + u"/a.qst"_s));
}

// Nothing importable: nothing written, and no empty questionnaire left in its place.
void TestVerificationDossier::importerRien()
{
    const QString dossier = nouveauDossier();
    const QString source = dossier + u"/reponses-courtes.gift"_s, destination = dossier + u"/a.qst"_s;
    // Both answers are marked right and there is no wrong one to choose from, so the file's only
    // question is left out.
    ecrire(source, "Quelle est la capitale ? {=Paris =paris}\n");
    QString erreurs;
    QCOMPARE(commandeImporter(source, destination, false, erreurs), 1);
    // Only the end is compared, since the reason for leaving the question out may come before this
    // closing line.
    QVERIFY2(erreurs.endsWith(u"orvalis : aucune question de « %1 » ne peut être importée : « %2 » n'est pas écrit.\n"_s
                                  .arg(source, destination)),
             qPrintable(erreurs));
    QVERIFY(!QFileInfo::exists(destination));
}

void TestVerificationDossier::exporterQuestionnaireRefuse_data()
{
    QTest::addColumn<bool>("moodle");
    QTest::addRow("GIFT") << false;
    QTest::addRow("Moodle XML") << true;
}

// The reader's reason with its line, and nothing written.
void TestVerificationDossier::exporterQuestionnaireRefuse()
{
    // Both exports must give the same status and the same message, because the questionnaire is
    // refused when read, before the format matters.
    QFETCH(bool, moodle);
    const QString dossier = nouveauDossier();
    const QString source = dossier + u"/renard.qst"_s, destination = dossier + u"/renard.sortie"_s;
    ecrire(source, "1\r\nO\xf9 dort le renard ?\r\ntrois\r\n");
    QString erreurs;
    QCOMPARE(moodle ? commandeExporterMoodle(source, destination, erreurs)
                    : commandeExporterGift(source, destination, erreurs),
             1);
    QCOMPARE(erreurs, source + u":3: un nombre de réponses était attendu, trouvé « trois »\n"_s);
    QVERIFY(!QFileInfo::exists(destination));

    // Emptied so that the comparison sees the second call's message alone.
    erreurs.clear();
    QCOMPARE(commandeExporterGift(dossier + u"/absent.qst"_s, destination, erreurs), 1);
    QCOMPARE(erreurs, dossier + u"/absent.qst: ce questionnaire ne peut pas être lu : le fichier n'existe pas\n"_s);
}

// The destination is a link with another name that leads back to the source. Comparing the two
// paths as text would miss it, and writing through the link would replace the questionnaire with
// its own export.
void TestVerificationDossier::exporterSurLuiMeme()
{
    const QString dossier = nouveauDossier();
    const QString source = dossier + u"/a.qst"_s;
    ecrire(source, sain);
    QVERIFY(::symlink("a.qst", QFile::encodeName(dossier + u"/lien.gift"_s).constData()) == 0);
    QString erreurs;
    QCOMPARE(commandeExporterGift(source, dossier + u"/lien.gift"_s, erreurs), 1);
    QCOMPARE(erreurs,
             u"orvalis : « %1/lien.gift » est le questionnaire lui-même : rien n'est écrit.\n"_s.arg(dossier));
    QCOMPARE(lire(source), sain);
}

// A GIFT file in, a questionnaire out that the pupil's reader reads; what
// did not come in is on the error output with the source's name and its line.
void TestVerificationDossier::importerBoutABout()
{
    const QString dossier = nouveauDossier();
    const QString source = dossier + u"/cours.gift"_s, destination = dossier + u"/cours.qst"_s;
    ecrire(source, gift);
    QString erreurs;
    // Status 0 even though one question of the three was left out: a partial import counts as a
    // success and says what is missing.
    QCOMPARE(commandeImporter(source, destination, false, erreurs), 0);
    QVERIFY2(erreurs.contains(source + u": ligne 6 : "_s), qPrintable(erreurs));
    QVERIFY2(erreurs.endsWith(u"orvalis : 2 questions écrites dans « %1 ».\n"_s.arg(destination)), qPrintable(erreurs));
    QString raison;
    const std::optional<FichierLu> lu = lireFichierTexte(destination, raison);
    QVERIFY2(lu, qPrintable(raison));
    // The é of "hérisson" exists in Windows-1252, so the file is written in that encoding even
    // though the source was UTF-8.
    QCOMPARE(lu->encodage, Encodage::Windows1252);
    const ResultatLecture lecture = lireQuestionnaire(lu->texte);
    QVERIFY(lecture.questions);
    // The last value is the right answer's number, counted from 1. A true-or-false question
    // becomes the two answers "Vrai" and "Faux", and {T} makes the first one right.
    const QList<QuestionLue> attendu{{u"Qui pique ?"_s, {u"Le hérisson"_s, u"La taupe"_s}, 1},
                                     {u"Le ciel est bleu."_s, {u"Vrai"_s, u"Faux"_s}, 1}};
    QCOMPARE(*lecture.questions, attendu);

    // Replaced only when asked; a character that Windows-1252 lacks makes it UTF-8.
    ecrire(source, "Le \xc5\xb5 se lit-il ? {T}\n");
    erreurs.clear();
    // cours.qst now exists from the first import, so the same call that succeeded above is refused
    // until the flag is true.
    QCOMPARE(commandeImporter(source, destination, false, erreurs), 1);
    erreurs.clear();
    QCOMPARE(commandeImporter(source, destination, true, erreurs), 0);
    // One question gives the singular "question écrite", where the first import said "questions
    // écrites".
    QCOMPARE(erreurs, u"orvalis : 1 question écrite dans « %1 ».\n"_s.arg(destination));
    const std::optional<FichierLu> relu = lireFichierTexte(destination, raison);
    QVERIFY(relu);
    QCOMPARE(relu->encodage, Encodage::Utf8);
    QCOMPARE(lireQuestionnaire(relu->texte).questions->first().texte, u"Le \u0175 se lit-il ?"_s);
}

void TestVerificationDossier::exporterPuisImporterBoutABout_data()
{
    QTest::addColumn<bool>("moodle");
    QTest::addRow("GIFT") << false;
    QTest::addRow("Moodle XML") << true;
}

// Exported, then imported again: the same questionnaire.
void TestVerificationDossier::exporterPuisImporterBoutABout()
{
    QFETCH(bool, moodle);
    const QString dossier = nouveauDossier();
    // Both formats are exported under the same ".moodle" name and the import receives only paths,
    // so it has to tell GIFT from XML by the content.
    const QString source = dossier + u"/herisson.qst"_s, sortie = dossier + u"/herisson.moodle"_s,
                  retour = dossier + u"/retour.qst"_s;
    ecrire(source, sain);
    QString erreurs;
    QCOMPARE(moodle ? commandeExporterMoodle(source, sortie, erreurs) : commandeExporterGift(source, sortie, erreurs),
             0);
    QCOMPARE(erreurs, u"orvalis : 2 questions écrites dans « %1 ».\n"_s.arg(sortie));
    erreurs.clear();
    QCOMPARE(commandeImporter(sortie, retour, false, erreurs), 0);
    QString raison;
    const std::optional<FichierLu> avant = lireFichierTexte(source, raison), apres = lireFichierTexte(retour, raison);
    QVERIFY(avant && apres);
    // The questions as read are compared, not the bytes, so the returned file may differ in
    // encoding or layout and still count as the same questionnaire.
    QCOMPARE(*lireQuestionnaire(apres->texte).questions, *lireQuestionnaire(avant->texte).questions);
}

// Makes a main with a QCoreApplication, so the tests run without a display. The class is declared
// in a .cpp, so the moc file has to be included after it for its slots to be found.
QTEST_GUILESS_MAIN(TestVerificationDossier)
#include "test_verification_dossier.moc"
