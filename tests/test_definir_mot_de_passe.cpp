/*
 * Checks how the teacher's password line of a settings file is written, replaced, removed or
 * refused, first by calling ecrireMotDePasse directly, then by running the real program with
 * --definir-mot-de-passe. initTestCase has to run first: it makes the two hashes that stand behind
 * "@H@" and "@A@" in the rows, and opens the shared folder to other users. Each test then works in
 * a folder of its own inside that one. The direct tests compare the file byte for byte with the
 * row, along with the returned EcritureMotDePasse. The program tests type into a pseudo-terminal
 * or write to a pipe, then read the file back through Reglages::lire and verifierMotDePasse.
 */
#include "FichierMotDePasse.h"
#include "HacheRapide.h"
#include "Reglages.h"
#include "TubeNomme.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

// QTest keeps column values by their meta-type, so addColumn and QFETCH need this enum to have
// one.
Q_DECLARE_METATYPE(orvalis::EcritureMotDePasse)

class TestDefinirMotDePasse : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase before the other slots, and calls each slot ending in _data to
    // fill the rows of the test with the same name. Renaming one of a pair alone leaves the test
    // without rows.
    void initTestCase();
    void ecrire_data();
    void ecrire();
    void refuse_data();
    void refuse();
    void auTerminal_data();
    void auTerminal();
    void depuisUnScript();

private:
    // Deleted with whatever it still holds when the test object goes; the folders that the tests
    // make in it are deleted earlier, at the end of each row.
    QTemporaryDir m_dossier;
    QString m_hache;  // the new password's hash in the rows
    QString m_ancien; // a password the file held before
};

namespace {

// The comma and the blank must come through the terminal and the pipe unchanged, or the hash made
// by the program will not match this text.
constexpr QByteArrayView motDePasseTape = "Lune,bleue 42";

// The rows' "@H@" is the new hash, "@A@" the old one.
QByteArray avecHaches(QByteArray octets, const QString &nouveau, const QString &ancien)
{
    // A null array comes out null, and callers count on it: they call isNull() after this to learn
    // whether the row has a file at all.
    return octets.replace("@H@", nouveau.toLatin1()).replace("@A@", ancien.toLatin1());
}

QByteArray contenu(const QString &chemin)
{
    // A file that cannot be opened gives a text no row expects, so the comparison fails visibly
    // instead of matching an empty file.
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(illisible)");
}

void poser(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    // A failed check here returns from poser alone: the test is marked as failed, but its caller
    // goes on to the next line.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(octets), octets.size());
}

// The program, with neither display nor platform, in a terminal of its own
// (a pseudo-terminal, whose other end the test holds) or with the given
// standard input.
QProcessEnvironment sansEcran(const QString &configuration)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    // A platform set for the whole test run, such as offscreen, would let a program that needs a
    // display start anyway and hide the mistake.
    env.remove(u"QT_QPA_PLATFORM"_s);
    // Sends the user's own settings file to <configuration>/orvalis/orvalis.conf, so the real
    // settings of whoever runs the tests are not touched.
    env.insert(u"XDG_CONFIG_HOME"_s, configuration);
    return env;
}

} // namespace

// If a check fails here, Qt Test runs none of the other tests, so they may take both hashes and
// the folder as given.
void TestDefinirMotDePasse::initTestCase()
{
    QVERIFY(m_dossier.isValid());
    // Another user's process may go through it (to find a file it cannot read).
    QVERIFY(QFile::setPermissions(m_dossier.path(), QFile::permissions(m_dossier.path()) | QFile::ExeOther));
    // The smallest costs: the rows are about the file, not about the hash.
    m_hache = hacheRapide("nouveau");
    // Hashed from another password than m_hache, so that a replaced line can be told from one left
    // alone.
    m_ancien = hacheRapide("ancien");
    QVERIFY(estHacheArgon2id(m_hache));
    QVERIFY(estHacheArgon2id(m_ancien));
}

// Each row gives the whole file before and after, so comments, blank lines and line ends that
// should not move are compared too. A null array means a missing file; an existing but empty one
// would be QByteArray("").
void TestDefinirMotDePasse::ecrire_data()
{
    QTest::addColumn<QByteArray>("avant"); // null: no file
    QTest::addColumn<bool>("vide");        // the password is empty: remove it
    QTest::addColumn<QByteArray>("apres"); // null: still no file
    QTest::addColumn<EcritureMotDePasse>("resultat");
    using E = EcritureMotDePasse;

    // The hash is written in quotes because the usual text form of an Argon2id hash has commas
    // between its costs, and Qt's INI reader splits an unquoted value at commas.
    QTest::addRow("no file") << QByteArray() << false << QByteArray("[General]\nteacherPassword=\"@H@\"\n") << E::Ecrit;
    QTest::addRow("no file, empty password") << QByteArray() << true << QByteArray() << E::DejaSans;
    // The line starting with ";" mentions the key but is a comment, so it is neither replaced nor
    // taken for the password. The new line goes after driveC, the last key of the part, and before
    // the blank line that sets off [adaptations].
    QTest::addRow("[General] with keys and comments, after its last key")
        << QByteArray("; Classe de CM1\n[General]\nteacherName=M. Prof\n; teacherPassword=ceci est un commentaire\n"
                      "driveC=/ecole/c\n\n[adaptations]\ntaille=14\n")
        << false
        << QByteArray("; Classe de CM1\n[General]\nteacherName=M. Prof\n; teacherPassword=ceci est un commentaire\n"
                      "driveC=/ecole/c\nteacherPassword=\"@H@\"\n\n[adaptations]\ntaille=14\n")
        << E::Ecrit;
    // Keys above the first header belong to the general part as well, so the new line joins them
    // after carnet=false and no [General] header is added.
    QTest::addRow("keys before any header")
        << QByteArray("teacherName=M. Prof\ncarnet=false\n[eleve1]\nnom=L\xC3\xA9o\n") << false
        << QByteArray("teacherName=M. Prof\ncarnet=false\nteacherPassword=\"@H@\"\n[eleve1]\nnom=L\xC3\xA9o\n")
        << E::Ecrit;
    QTest::addRow("existing line replaced in place")
        << QByteArray("[General]\nteacherPassword=\"@A@\"\nteacherName=M. Prof\n") << false
        << QByteArray("[General]\nteacherPassword=\"@H@\"\nteacherName=M. Prof\n") << E::Ecrit;
    // The lines before any header and those under [General] count as one part. The first password
    // line keeps its place and gains quotes; the second is found in spite of its indent and the
    // blanks around "=", and goes, so that one password is left.
    QTest::addRow("unquoted line before the header replaced, the later one dropped")
        << QByteArray("teacherPassword=@A@\n[General]\nteacherName=M. Prof\n  teacherPassword = \"@A@\"\n") << false
        << QByteArray("teacherPassword=\"@H@\"\n[General]\nteacherName=M. Prof\n") << E::Ecrit;
    QTest::addRow("empty password removes every line of the part")
        << QByteArray("teacherPassword=\"@A@\"\n[General]\nteacherName=M. Prof\nteacherPassword=\"@A@\"\n"
                      "[adaptations]\ntaille=14\n")
        << true << QByteArray("[General]\nteacherName=M. Prof\n[adaptations]\ntaille=14\n") << E::Retire;
    QTest::addRow("empty password, none there")
        << QByteArray("[General]\nteacherName=M. Prof\n") << true << QByteArray("[General]\nteacherName=M. Prof\n")
        << E::DejaSans;
    // The added line ends in CRLF like the others. The blank line holds a "\r" here and must still
    // count as blank, or the password would land below it.
    QTest::addRow("CRLF line ends")
        << QByteArray("[General]\r\nteacherName=M. Prof\r\n\r\n[adaptations]\r\ntaille=14\r\n") << false
        << QByteArray("[General]\r\nteacherName=M. Prof\r\nteacherPassword=\"@H@\"\r\n\r\n"
                      "[adaptations]\r\ntaille=14\r\n")
        << E::Ecrit;
    QTest::addRow("CRLF, replaced")
        << QByteArray("[General]\r\nteacherPassword=\"@A@\"\r\ncarnet=true") << false
        << QByteArray("[General]\r\nteacherPassword=\"@H@\"\r\ncarnet=true") << E::Ecrit;
    // The line break goes before the new line and not after it, so the file still ends without
    // one.
    QTest::addRow("no final newline, and still none")
        << QByteArray("[General]\nteacherName=M. Prof") << false
        << QByteArray("[General]\nteacherName=M. Prof\nteacherPassword=\"@H@\"") << E::Ecrit;
    // Only the password's own line goes. The break that ended the line above stays, so this file
    // ends with a newline it did not have at its end before.
    QTest::addRow("no final newline, last line removed")
        << QByteArray("[General]\nteacherName=M. Prof\nteacherPassword=\"@A@\"") << true
        << QByteArray("[General]\nteacherName=M. Prof\n") << E::Retire;
    QTest::addRow("header in lower case with blanks is [General]")
        << QByteArray("[ general ]\nteacherName=M. Prof\n") << false
        << QByteArray("[ general ]\nteacherName=M. Prof\nteacherPassword=\"@H@\"\n") << E::Ecrit;
    // In Qt's INI files [%General] is a section apart from [General], and the other two names
    // merely start alike. With no general part to extend, a new one and a blank line go above
    // everything, even the opening comment.
    QTest::addRow("General-like sections untouched, [General] added at the top")
        << QByteArray("; R\xC3\xA9glages\n[%General]\nteacherPassword=a\n[Generale]\nteacherPassword=b\n[General2]\n"
                      "teacherPassword=c\n")
        << false
        << QByteArray("[General]\nteacherPassword=\"@H@\"\n\n; R\xC3\xA9glages\n[%General]\nteacherPassword=a\n"
                      "[Generale]\nteacherPassword=b\n[General2]\nteacherPassword=c\n")
        << E::Ecrit;
    QTest::addRow("General-like sections untouched by a removal")
        << QByteArray("[%General]\nteacherPassword=a\n[Generale]\nteacherPassword=b\n") << true
        << QByteArray("[%General]\nteacherPassword=a\n[Generale]\nteacherPassword=b\n") << E::DejaSans;
    // With no last key to follow, the header itself is the place to insert after; the blank line
    // stays between the part and [eleve1].
    QTest::addRow("empty [General] header: just under it")
        << QByteArray("[General]\n\n[eleve1]\nnom=L\xC3\xA9o\n") << false
        << QByteArray("[General]\nteacherPassword=\"@H@\"\n\n[eleve1]\nnom=L\xC3\xA9o\n") << E::Ecrit;
}

void TestDefinirMotDePasse::ecrire()
{
    QFETCH(QByteArray, avant);
    QFETCH(bool, vide);
    QFETCH(QByteArray, apres);
    QFETCH(EcritureMotDePasse, resultat);
    // An empty hash is how ecrireMotDePasse is asked to remove the password.
    const QString hache = vide ? QString() : m_hache;
    avant = avecHaches(avant, m_hache, m_ancien);
    apres = avecHaches(apres, m_hache, m_ancien);

    // A user's file whose folder is not there yet, or a school's file.
    QTemporaryDir dossier(m_dossier.filePath(u"XXXXXX"_s));
    const QString fichier = dossier.filePath(avant.isNull() ? u"config/orvalis/orvalis.conf"_s : u"ecole.conf"_s);
    if (!avant.isNull()) {
        poser(fichier, avant);
        // This is mode 0640. The group's read bit matters: a temporary file is usually made 0600,
        // so a writer that swapped one in without copying the mode would fail the check below.
        QVERIFY(QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    }

    QString raison;
    // The third argument is true just for the rows without a file, whose folders config/orvalis do
    // not exist either: the call has to make them. With false, a missing folder is refused, as the
    // "sans dossier" row of refuse() checks. raison must stay empty on success, DejaSans included.
    QCOMPARE(ecrireMotDePasse(fichier, hache, avant.isNull(), raison), resultat);
    QCOMPARE(raison, QString());
    QCOMPARE(QFile::exists(fichier), !apres.isNull());
    if (apres.isNull())
        return;
    QCOMPARE(contenu(fichier), apres);
    struct stat etat {};
    // st_mode also holds the kind of file, so 07777 keeps the permission bits alone: 0100640
    // becomes 0640.
    QCOMPARE(::stat(QFile::encodeName(fichier).constData(), &etat), 0);
    if (!avant.isNull())
        QCOMPARE(etat.st_mode & 07777, 0640u); // its permissions kept
    // A temporary file left beside the result, hidden or not, would make a second entry.
    QCOMPARE(QDir(QFileInfo(fichier).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(fichier).fileName()});
    // The program reads the password back, when its other settings let it.
    const Reglages reglages = Reglages::lire(fichier);
    if (reglages.probleme.isEmpty())
        QCOMPARE(reglages.teacherPassword, hache);
}

// sorte is the key by which refuse() decides what to put at the path, so the strings must match
// there. raison is the exact message, with "%1" standing for the folder's full path.
void TestDefinirMotDePasse::refuse_data()
{
    QTest::addColumn<QString>("sorte");
    QTest::addColumn<QString>("raison");
    QTest::addRow("named pipe") << u"tube"_s << u"c'est un tube nommé, pas un fichier ordinaire"_s;
    QTest::addRow("folder") << u"dossier"_s << u"c'est un dossier, pas un fichier"_s;
    QTest::addRow("broken link") << u"lien"_s << u"c'est un lien vers un fichier qui n'existe pas"_s;
    QTest::addRow("unreadable") << u"illisible"_s << u"la lecture de ce fichier n'est pas autorisée"_s;
    QTest::addRow("missing folder of a school's file") << u"sans dossier"_s << u"son dossier %1 n'existe pas"_s;
    // The INI reader takes "%U0050" for "P": the line is the password's, and no line this program can find.
    QTest::addRow("removal that would not remove it")
        << u"cle echappee"_s << u"le mot de passe y est écrit d'une façon que le programme ne sait pas retirer"_s;
}

// Nothing is written, the file is left as it was, and the reason says why.
void TestDefinirMotDePasse::refuse()
{
    QFETCH(QString, sorte);
    QFETCH(QString, raison);
    QTemporaryDir dossier(m_dossier.filePath(u"XXXXXX"_s));
    // QTemporaryDir makes a folder for its owner alone. Without this bit the other user would be
    // stopped at the folder, and the message about the file would go untested.
    QVERIFY(QFile::setPermissions(dossier.path(), QFile::permissions(dossier.path()) | QFile::ExeOther));
    const QString fichier = dossier.filePath(sorte == u"sans dossier"_s ? u"manque/orvalis.conf"_s : u"orvalis.conf"_s);
    const QByteArray ancien = "[General]\nteacherName=M. Prof\n";
    QString pourquoi;
    std::optional<TubeNomme> tube;
    if (sorte == u"tube"_s) {
        tube.emplace(fichier);
        QVERIFY(tube->ok());
        // Starts as a success, so that a call that did not run cannot pass for a refusal.
        EcritureMotDePasse ecriture = EcritureMotDePasse::Ecrit;
        // Opening a pipe for reading waits by default until someone writes to it, so a program
        // that simply opened this path would hang. The refusal has to come without that wait.
        QVERIFY(tube->revientSansAttendre([&] { ecriture = ecrireMotDePasse(fichier, m_hache, false, pourquoi); }));
        QCOMPARE(ecriture, EcritureMotDePasse::Refusee);
        struct stat etat {};
        // lstat looks at the entry without opening it, so this check cannot block on the pipe.
        QVERIFY(::lstat(QFile::encodeName(fichier).constData(), &etat) == 0 && S_ISFIFO(etat.st_mode)); // still the pipe
    } else if (sorte == u"illisible"_s) {
        poser(fichier, ancien);
        // The owner may still write, so the refusal can only come from reading.
        QVERIFY(QFile::setPermissions(fichier, QFile::WriteOwner));
        // Someone else than root, whom nothing stops reading: a child
        // process, with another user's number, tries.
        int tuyau[2];
        QCOMPARE(::pipe(tuyau), 0);
        // The child works on a copy of the memory, so its QString cannot reach the parent. The
        // reason comes back through the pipe and the outcome as the exit status: 0 refused, 1 not
        // refused, 2 the change of user failed.
        const pid_t enfant = ::fork();
        // The child has to leave by _exit, which runs no destructors: a plain return would delete
        // the temporary folders under the parent and carry on with the tests a second time.
        if (enfant == 0) {
            ::close(tuyau[0]);
            // The group changes first, because a process that has given up root may no longer
            // change it. When the tests do not run as root nothing is switched: the missing read
            // bit stops the owner too.
            if (::geteuid() == 0 && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
                ::_exit(2);
            QString r;
            const bool refuse = ecrireMotDePasse(fichier, m_hache, false, r) == EcritureMotDePasse::Refusee;
            const QByteArray octets = r.toUtf8();
            [[maybe_unused]] const ssize_t n = ::write(tuyau[1], octets.constData(), size_t(octets.size()));
            ::_exit(refuse ? 0 : 1);
        }
        ::close(tuyau[1]);
        QByteArray lu;
        char morceau[256];
        // read gives 0 only when every writing end is closed. That is why the parent closes its
        // own copy before this loop, which would otherwise wait for ever.
        for (ssize_t n; (n = ::read(tuyau[0], morceau, sizeof morceau)) > 0;)
            lu.append(morceau, n);
        ::close(tuyau[0]);
        int statut = -1;
        QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
        QVERIFY(WIFEXITED(statut));
        QCOMPARE(WEXITSTATUS(statut), 0);
        pourquoi = QString::fromUtf8(lu);
        QVERIFY(QFile::setPermissions(fichier, QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(contenu(fichier), ancien);
    } else if (sorte == u"cle echappee"_s) {
        const QByteArray echappee = "[General]\nteacher%U0050assword=\"" + m_ancien.toLatin1() + "\"\n";
        poser(fichier, echappee);
        // DejaSans would be a wrong answer here, since the settings reader still finds a password
        // in this file.
        QCOMPARE(ecrireMotDePasse(fichier, QString(), false, pourquoi), EcritureMotDePasse::Refusee);
        QCOMPARE(contenu(fichier), echappee);
    } else {
        // The last three kinds share this branch: a folder at the file's own path, a link to
        // parti.conf, which is not made, and for "sans dossier" nothing at all, as the folder
        // "manque" is missing.
        if (sorte == u"dossier"_s)
            QVERIFY(QDir().mkpath(fichier));
        else if (sorte == u"lien"_s)
            QVERIFY(QFile::link(dossier.filePath(u"parti.conf"_s), fichier));
        QCOMPARE(ecrireMotDePasse(fichier, m_hache, false, pourquoi), EcritureMotDePasse::Refusee);
    }
    // arg() prints a warning when the text has no "%1", so it is called just for the reason that
    // names the folder.
    QCOMPARE(pourquoi, raison.contains(u"%1"_s) ? raison.arg(QFileInfo(fichier).absolutePath()) : raison);
    // Nothing else appeared beside it: no half-written file, no folder made.
    const QStringList restent =
        QDir(dossier.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    // Without QDir::System the list would leave out the pipe and the broken link. For "sans
    // dossier" it must be empty: "manque" was not made.
    QCOMPARE(restent, sorte == u"sans dossier"_s ? QStringList() : QStringList{u"orvalis.conf"_s});
}

void TestDefinirMotDePasse::auTerminal_data()
{
    QTest::addColumn<QByteArray>("avant");     // the school's file, null: none (the user's own file)
    QTest::addColumn<QByteArrayList>("tape");  // each entry, or "^C" for Ctrl+C at its prompt
    QTest::addColumn<int>("statut");           // -1: stopped by Ctrl+C
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("garde");           // whether the file must be left as it was

    const QByteArray mot = motDePasseTape.toByteArray();
    QTest::addRow("typed twice, the user's file made")
        << QByteArray() << QByteArrayList{mot, mot} << 0 << u"Le mot de passe de l'enseignant est maintenant dans "_s
        << false;
    QTest::addRow("typed twice, the school's file keeps its other lines")
        << QByteArray("; l'école\n[General]\nteacherName=M. Prof\nteacherPassword=\"@A@\"\n")
        << QByteArrayList{mot, mot} << 0
        << u"Le mot de passe de l'enseignant est maintenant dans "_s << false;
    QTest::addRow("the two differ")
        << QByteArray("[General]\nteacherPassword=\"@A@\"\n") << QByteArrayList{mot, mot + 'x'} << 1
        << u"Les deux mots de passe ne sont pas les mêmes ; rien n'a été changé."_s << true;
    // Two empty entries are two bare presses of Enter. The removal is confirmed by the second one,
    // like any other password.
    QTest::addRow("empty removes it")
        << QByteArray("[General]\nteacherName=M. Prof\nteacherPassword=\"@A@\"\n") << QByteArrayList{"", ""} << 0
        << u"Le mot de passe de l'enseignant a été retiré de "_s << false;
    // The first entry has been read by then, so this row shows that nothing is written before the
    // second one agrees.
    QTest::addRow("Ctrl+C at the second prompt") << QByteArray("[General]\nteacherPassword=\"@A@\"\n")
                                                 << QByteArrayList{mot, "^C"} << -1 << QString() << true;
}

// The real program, with no display, in a pseudo-terminal: what is typed is
// never shown back, and the terminal has its echo again afterwards.
void TestDefinirMotDePasse::auTerminal()
{
    QFETCH(QByteArray, avant);
    QFETCH(QByteArrayList, tape);
    QFETCH(int, statut);
    QFETCH(QString, message);
    QFETCH(bool, garde);
    avant = avecHaches(avant, m_hache, m_ancien);

    QTemporaryDir dossier(m_dossier.filePath(u"XXXXXX"_s));
    const QString configuration = dossier.filePath(u"config"_s);
    const bool ecole = !avant.isNull();
    const QString fichier = ecole ? dossier.filePath(u"ecole.conf"_s) : configuration + u"/orvalis/orvalis.conf"_s;
    if (ecole)
        poser(fichier, avant);

    // Everything the child needs is made before it starts.
    QByteArrayList arguments{QByteArray(ORVALIS_PROGRAMME), "--definir-mot-de-passe"};
    if (ecole)
        arguments << "ecole.conf"; // from the current folder
    // These pointers lead into the byte arrays of the lists, so the lists must stay unchanged
    // until execve has run. The null pointer marks the end of the array for execve.
    std::vector<char *> argv;
    for (QByteArray &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    QByteArrayList environnement;
    const QProcessEnvironment env = sansEcran(configuration);
    for (const QString &cle : env.keys())
        environnement << (cle + u'=' + env.value(cle)).toLocal8Bit();
    std::vector<char *> envp;
    for (QByteArray &e : environnement)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const QByteArray ici = QFile::encodeName(dossier.path());

    int maitre = -1;
    // The child gets the other end as its standard streams and its controlling terminal. The
    // latter is what turns a typed "\x03" into SIGINT.
    const pid_t enfant = ::forkpty(&maitre, nullptr, nullptr, nullptr);
    QVERIFY(enfant >= 0);
    if (enfant == 0) {
        // execve returns only when it fails; the child then ends with 127, a status no row
        // expects. The change of folder is what gives the bare name "ecole.conf" its meaning.
        if (::chdir(ici.constData()) == 0)
            ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }

    // Everything the terminal shows, read until `attendu` appears (or the end).
    QByteArray ecran;
    // With an empty attendu it reads until the program lets go of the terminal, and that end
    // counts as success. While a prompt is awaited, the same end is a failure.
    auto lireJusqua = [&](QByteArrayView attendu) {
        QDeadlineTimer delai(60'000); // only so that a broken program fails instead of hanging
        while (attendu.isEmpty() || !ecran.contains(attendu)) {
            pollfd p{maitre, POLLIN, 0};
            // The minute covers the whole call and not each read: after 50 s, poll gets 10,000 ms.
            // qMax keeps out a negative value, which poll takes for a wait without end.
            if (::poll(&p, 1, int(qMax<qint64>(delai.remainingTime(), 0))) <= 0)
                return false;
            char morceau[512];
            const ssize_t n = ::read(maitre, morceau, sizeof morceau);
            if (n <= 0)
                return attendu.isEmpty(); // the program has ended (EIO)
            ecran.append(morceau, n);
        }
        return true;
    };
    const QByteArrayList invites{"Nouveau mot de passe de l'enseignant (vide : aucun) : ",
                                 "Tapez-le encore une fois : "};
    // Nothing is typed before the prompt shows: keys sent while the echo is still on would be
    // shown by the terminal itself and fail the check on the screen below.
    for (qsizetype i = 0; i < tape.size(); ++i) {
        QVERIFY2(lireJusqua(invites.at(i)), ecran.constData());
        // The Enter key sends "\r", which the terminal hands on as a line end. Ctrl+C is one byte
        // and needs no Enter, and an empty entry is "\r" alone.
        const QByteArray touches = tape.at(i) == "^C" ? QByteArray("\x03") : tape.at(i) + '\r';
        QCOMPARE(::write(maitre, touches.constData(), size_t(touches.size())), touches.size());
    }
    QVERIFY2(lireJusqua({}), ecran.constData());
    struct termios apres {};
    // The state must be read after the program has ended and before maitre is closed, since the
    // settings go away with the terminal.
    QCOMPARE(::tcgetattr(maitre, &apres), 0);
    ::close(maitre);
    int fin = 0;
    QCOMPARE(::waitpid(enfant, &fin, 0), enfant);

    // The program has to die of the signal itself; catching it and leaving with a status would
    // fail here. The echo check that follows holds for this row too.
    if (statut < 0) {
        QVERIFY(WIFSIGNALED(fin));
        QCOMPARE(WTERMSIG(fin), SIGINT);
    } else {
        QVERIFY2(WIFEXITED(fin), ecran.constData());
        QCOMPARE(WEXITSTATUS(fin), statut);
    }
    QVERIFY2(apres.c_lflag & ECHO, "the terminal's echo is still off");
    // Neither the password nor its hash is ever on the screen.
    QVERIFY2(!ecran.contains(motDePasseTape.toByteArray()), ecran.constData());
    QVERIFY2(!ecran.contains("$argon2id"), ecran.constData());
    // The Ctrl+C row has an empty message, which any text contains.
    QVERIFY2(QString::fromUtf8(ecran).contains(message), ecran.constData());

    if (garde) {
        QCOMPARE(contenu(fichier), avant);
        return;
    }
    const QByteArray ecrit = contenu(fichier);
    QVERIFY(!ecrit.contains(motDePasseTape.toByteArray()));
    QVERIFY(!ecrit.contains(m_ancien.toLatin1()));
    QVERIFY2(QString::fromUtf8(ecran).contains(fichier), ecran.constData());
    const Reglages reglages = Reglages::lire(fichier);
    QCOMPARE(reglages.probleme, QString());
    if (tape.first().isEmpty()) {
        QCOMPARE(reglages.teacherPassword, QString());
        QCOMPARE(ecrit, QByteArray("[General]\nteacherName=M. Prof\n"));
        return;
    }
    // The hash is made by the program and cannot be known beforehand, so it is checked against the
    // password instead of compared with a fixed text.
    QVERIFY(verifierMotDePasse(reglages.teacherPassword, motDePasseTape));
    // One changed last character must be enough to fail, which would show a password cut short
    // before hashing.
    QVERIFY(!verifierMotDePasse(reglages.teacherPassword, "Lune,bleue 43"));
    if (ecole)
        QVERIFY(ecrit.startsWith("; l'école\n[General]\nteacherName=M. Prof\nteacherPassword=\"$argon2id$"));
}

// An administrator's script gives the two lines on the standard input.
void TestDefinirMotDePasse::depuisUnScript()
{
    QTemporaryDir dossier(m_dossier.filePath(u"XXXXXX"_s));
    const QString fichier = dossier.filePath(u"ecole.conf"_s);
    QProcess programme;
    programme.setProcessEnvironment(sansEcran(dossier.filePath(u"config"_s)));
    programme.start(QString::fromLocal8Bit(ORVALIS_PROGRAMME), {u"--definir-mot-de-passe"_s, fichier});
    QVERIFY(programme.waitForStarted());
    programme.write(motDePasseTape.toByteArray() + '\n' + motDePasseTape.toByteArray() + '\n');
    // Gives the program the end of its input, so that one reading past the second line would
    // finish instead of waiting for more.
    programme.closeWriteChannel();
    QVERIFY(programme.waitForFinished(60'000));
    QCOMPARE(programme.exitStatus(), QProcess::NormalExit);
    QCOMPARE(programme.exitCode(), 0);
    // The message goes to the standard error and is compared whole there, so the prompts of the
    // terminal must not show up in a script's output.
    QCOMPARE(programme.readAllStandardOutput(), QByteArray());
    QCOMPARE(QString::fromUtf8(programme.readAllStandardError()),
             u"Le mot de passe de l'enseignant est maintenant dans %1.\n"_s.arg(fichier));
    QVERIFY(verifierMotDePasse(Reglages::lire(fichier).teacherPassword, motDePasseTape));
    // A path was given, so the user's own settings folder must not have been made on the way.
    QVERIFY(!QFile::exists(dossier.filePath(u"config"_s)));
}

// Runs on QCoreApplication, so this test needs no display any more than the program it starts.
QTEST_GUILESS_MAIN(TestDefinirMotDePasse)
#include "test_definir_mot_de_passe.moc"
