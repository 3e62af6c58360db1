/*
 * Checks how the orvalis settings are located, read and refused, by writing small files in
 * temporary folders and comparing what Reglages::lire() makes of them. A reading gives either
 * values with an empty probleme, or a probleme that names the file and the cause, with an empty
 * teacherName and the tried names refused as teacher. When a list of files is read, the school's
 * comes first and its keys win one by one over the user's. The paths depend on XDG variables,
 * which initTestCase() sets for the whole run and Variable changes for one test, so they must be
 * in place before any path is asked for.
 */
#include "EcrireFichier.h"
#include "MotDePasse.h"
#include "Reglages.h"
#include "TubeNomme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

class TestReglages : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot before the others; a slot ending in _data fills the rows for the slot
    // that has the same name without the suffix.
    void initTestCase();
    void lire_data();
    void lire();
    void dossiersFixes();
    void carnet_data();
    void carnet();
    void enPanne_data();
    void enPanne();
    void tubeNommeSansAttendre();
    void ecoleAvantUtilisateur_data();
    void ecoleAvantUtilisateur();
    void ordreDesFichiers_data();
    void ordreDesFichiers();
    void ecoleEnPanne_data();
    void ecoleEnPanne();

private:
    // Lives as long as the test object, so the folders named in the environment stay the test's
    // own through every slot.
    QTemporaryDir m_maison;
};

namespace {

// What stands at the settings path when it is read. The data tables carry it as an int, and the
// tests cast it back.
enum class Sorte { Contenu, Dossier, Illisible, LienCasse };

} // namespace

// The test gives itself settings and data folders of its own, so that the
// defaults are known wherever and however it runs.
void TestReglages::initTestCase()
{
    QVERIFY(m_maison.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_maison.filePath(u"config"_s)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_maison.filePath(u"donnees"_s)));
}

void TestReglages::lire_data()
{
    // Follows from XDG_DATA_HOME, so it is right only because initTestCase() has already run.
    const QString driveCParDefaut = m_maison.filePath(u"donnees/orvalis/c"_s);
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("teacherName");
    QTest::addColumn<QString>("driveC");
    // Empty content means that lire() creates no file at all; a missing file is no fault and gives
    // the defaults.
    QTest::addRow("no file") << QByteArray() << u"Tuteur"_s << driveCParDefaut;
    // The escapes are the two UTF-8 bytes of "è". A hex escape takes in every hex digit after it,
    // and "r" is not one, so it ends where it should.
    QTest::addRow("teacher name only") << QByteArray("[General]\nteacherName=Mme Rivi\xC3\xA8re\n")
                                       << u"Mme Rivière"_s << driveCParDefaut;
    QTest::addRow("drive only, trailing slash dropped")
        << QByteArray("[General]\ndriveC=/ecole/c/\n") << u"Tuteur"_s << u"/ecole/c"_s;
    QTest::addRow("both, a quoted blank kept") << QByteArray("[General]\nteacherName=\"Tuteur \"\ndriveC=/ecole/c\n")
                                               << u"Tuteur "_s << u"/ecole/c"_s;
}

void TestReglages::lire()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, teacherName);
    QFETCH(QString, driveC);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    if (!contenu.isEmpty()) {
        // The file object closes at the end of this block, which flushes the bytes to disk before
        // the settings are read.
        QFile fichier(ini);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
    }
    const Reglages reglages = Reglages::lire(ini);
    QCOMPARE(reglages.teacherName, teacherName);
    QCOMPARE(reglages.driveC, driveC);
    QCOMPARE(reglages.probleme, QString());
    // The name must be accepted exactly as read, the trailing blank of "Tuteur " included.
    QVERIFY(reglages.estTuteur(teacherName));
}

void TestReglages::dossiersFixes()
{
    QCOMPARE(Reglages::fichierParDefaut(), m_maison.filePath(u"config/orvalis/orvalis.conf"_s));
    // Built directly from a name and a drive, with no file read: the three paths below derive from
    // the drive alone.
    const Reglages reglages{u"Tuteur"_s, u"/ecole/c"_s};
    QCOMPARE(reglages.dossierTextes(), u"/ecole/c/velmo.zk/orvalis/textes"_s);
    QCOMPARE(reglages.dossierQuestionnaires(), u"/ecole/c/velmo.zk/orvalis/textes/qcm"_s);
    QCOMPARE(reglages.fichierManuel(), u"/ecole/c/velmo.zk/orvalis/manuel.txt"_s);
}

void TestReglages::carnet_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("actif");
    // The record book is on unless a file turns it off, so a file that never mentions it must
    // still give true.
    QTest::addRow("missing key: on") << QByteArray("[General]\nteacherName=Tuteur\n") << true;
    QTest::addRow("carnet=false: off") << QByteArray("[General]\ncarnet=false\n") << false;
    QTest::addRow("carnet=true: on") << QByteArray("[General]\ncarnet=true\n") << true;
}

void TestReglages::carnet()
{
    QFETCH(QByteArray, contenu);
    QFETCH(bool, actif);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QFile fichier(ini);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(contenu);
    // The object stays in scope during the readings below, so the bytes must be flushed here.
    fichier.close();
    QCOMPARE(Reglages::lire(ini).carnet, actif);
    QVERIFY2(Reglages::lire(ini).probleme.isEmpty(), qPrintable(Reglages::lire(ini).probleme)); // a known key
    const Reglages reglages{u"Tuteur"_s, u"/ecole/c"_s};
    QCOMPARE(reglages.dossierCarnet(), u"/ecole/c/velmo.zk/orvalis/carnet"_s);
}

void TestReglages::enPanne_data()
{
    QTest::addColumn<int>("sorte");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("raison"); // part of the message beside the file's path
    const QByteArray ecole("[General]\nteacherName=Mme Martin\n");
    // Keys are matched with their case: TeacherName is reported as unknown, not taken for
    // teacherName.
    QTest::addRow("key spelled with a capital")
        << int(Sorte::Contenu) << QByteArray("[General]\nTeacherName=Mme Martin\n") << u"« TeacherName »"_s;
    QTest::addRow("unknown key beside a known one")
        << int(Sorte::Contenu) << ecole + "imprimante=salle 2\n" << u"« imprimante »"_s;
    // A key outside [General] is reported with its group in front, here eleves/Julie.
    QTest::addRow("key in a group nobody declared")
        << int(Sorte::Contenu) << ecole + "[eleves]\nJulie=1\n" << u"« eleves/Julie »"_s;
    // A lone E8 byte is "è" in Latin-1. In UTF-8 it would need two continuation bytes, and "r" is
    // not one, so the value cannot be decoded.
    QTest::addRow("value that is not UTF-8")
        << int(Sorte::Contenu) << QByteArray("[General]\nteacherName=Mme Rivi\xE8re\n")
        << u"« teacherName »"_s;
    // From here the kind matters more than the content: the folder and the broken link never use
    // the bytes given.
    QTest::addRow("a folder") << int(Sorte::Dossier) << ecole << u"dossier"_s;
    QTest::addRow("unreadable") << int(Sorte::Illisible) << ecole << u"lecture"_s;
    QTest::addRow("broken link") << int(Sorte::LienCasse) << ecole << u"n'existe pas"_s;
}

// Puts the fault in place at the settings path, then checks that reading it gives a message and no
// teacher, rather than a return to the defaults.
void TestReglages::enPanne()
{
    QFETCH(int, sorte);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    switch (Sorte(sorte)) {
    case Sorte::Contenu:
    case Sorte::Illisible: {
        QFile fichier(ini);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
        fichier.close();
        if (Sorte(sorte) == Sorte::Illisible) {
            // Permissions do not stop root, so the file would be read normally and the row would
            // fail for no good reason.
            if (::geteuid() == 0)
                QSKIP("root reads any file, whatever its permissions");
            // An empty set of flags removes every permission; it comes after the writing, which
            // needed them.
            QVERIFY(QFile::setPermissions(ini, {}));
        }
        break;
    }
    case Sorte::Dossier:
        // Makes a folder at the very path where the file is expected.
        QVERIFY(QDir().mkpath(ini));
        break;
    case Sorte::LienCasse:
        // The target is never created, so the link leads nowhere. This must be told apart from a
        // path where nothing stands, which lire() accepts.
        QVERIFY(QFile::link(dossier.filePath(u"parti.conf"_s), ini));
        break;
    }

    const Reglages reglages = Reglages::lire(ini);
    QVERIFY2(reglages.probleme.contains(ini) && reglages.probleme.contains(raison), qPrintable(reglages.probleme));
    QVERIFY(reglages.probleme.contains(u"Personne n'a les droits de l'enseignant"_s));
    // Both the default name and the one written in several of the files are refused; otherwise
    // damaging the file would be enough to sign in as "Tuteur".
    for (const QString &nom : {u"Tuteur"_s, u"Mme Martin"_s})
        QVERIFY2(!reglages.estTuteur(nom), qPrintable(nom));
    QCOMPARE(reglages.teacherName, QString());
}

void TestReglages::tubeNommeSansAttendre()
{
    QTemporaryDir dossier;
    const TubeNomme tube(dossier.filePath(u"orvalis.conf"_s));
    QVERIFY(tube.ok());
    // Declared outside the lambda so that the result can still be examined once the timed call is
    // over.
    Reglages reglages;
    // Opening a named pipe for reading normally blocks until a writer opens the other end, and
    // here there is none.
    QVERIFY2(tube.revientSansAttendre([&] { reglages = Reglages::lire(tube.chemin()); }),
             "reading the settings waited for a writer at the other end of the pipe");
    QVERIFY2(reglages.probleme.contains(tube.chemin()) && reglages.probleme.contains(u"tube nommé"_s),
             qPrintable(reglages.probleme));
    QVERIFY(!reglages.estTuteur(u"Tuteur"_s));
}

// A school's folder of settings and a user's, both of the test's own: the
// school's stands where /etc/xdg stands for the program.
struct DeuxFichiers
{
    // Must stay the first member: the two paths below are initialised from it, in order of
    // declaration.
    QTemporaryDir dossier;
    QString ecole = dossier.filePath(u"etc-xdg/orvalis/orvalis.conf"_s);
    QString utilisateur = dossier.filePath(u"config/orvalis/orvalis.conf"_s);

    // Only the school's folder is passed in. The others come from the environment at the time of
    // the call, so set the variables first, and call again after changing one.
    QStringList fichiers() const { return Reglages::fichiersDuSysteme(dossier.filePath(u"etc-xdg"_s)); }
};

// Sets an environment variable for one test, and puts it back.
class Variable
{
public:
    // The old value is saved before the body changes it. A null valeur unsets the variable, while
    // an empty one sets it to nothing; the order tests need both cases.
    Variable(const char *nom, const QString &valeur) : m_nom(nom), m_avant(qgetenv(nom)), m_etait(qEnvironmentVariableIsSet(nom))
    {
        if (valeur.isNull())
            qunsetenv(nom);
        else
            qputenv(nom, QFile::encodeName(valeur));
    }
    // Two objects on the same variable undo each other correctly because locals are destroyed in
    // reverse order.
    ~Variable()
    {
        if (m_etait)
            qputenv(m_nom, m_avant);
        else
            qunsetenv(m_nom);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char *m_nom;
    QByteArray m_avant;
    // Needed because qgetenv() gives an empty array both for an unset variable and for an empty
    // one.
    bool m_etait;
};

void TestReglages::ecoleAvantUtilisateur_data()
{
    static const QString hache = hacherMotDePasse("craie", {1, 64 * 1024});
    // A password that is not a hash makes the whole file refused, so a bad hash would make the
    // password row fail for another reason.
    QVERIFY(estHacheArgon2id(hache));
    const QString driveCParDefaut = m_maison.filePath(u"donnees/orvalis/c"_s);
    QTest::addColumn<QByteArray>("ecole");
    QTest::addColumn<QByteArray>("utilisateur");
    QTest::addColumn<QString>("teacherName");
    QTest::addColumn<QString>("driveC");
    QTest::addColumn<bool>("carnet");
    QTest::addColumn<bool>("motDePasse");
    QTest::addColumn<bool>("aidesDeLEcole"); // the aids read from the school's file
    // Each row: what the pupil's own file gives, and that the school's keys win over it.
    const QByteArray eleve = "[General]\nteacherName=Pirate\ndriveC=/home/eleve/c\ncarnet=false\nteacherPassword=\n"
                             "[adaptations]\ntaille=28\n";
    QTest::addRow("the teacher's name") << QByteArray("[General]\nteacherName=Ma\xC3\xAEtresse\n") << eleve
                                        << u"Maîtresse"_s << u"/home/eleve/c"_s << false << false << false;
    QTest::addRow("the shared folder") << QByteArray("[General]\ndriveC=/ecole/c/\n") << eleve << u"Pirate"_s
                                       << u"/ecole/c"_s << false << false << false;
    QTest::addRow("the record book") << QByteArray("[General]\ncarnet=true\n") << eleve << u"Pirate"_s
                                     << u"/home/eleve/c"_s << true << false << false;
    // Keys are merged singly: the password comes from the school while the name, the folder and
    // the record book remain the pupil's.
    QTest::addRow("the password") << "[General]\nteacherPassword=" + hache.toLatin1() + "\n" << eleve
                                  << u"Pirate"_s << u"/home/eleve/c"_s << false << true << false;
    // The aids are not merged key by key. One file supplies them all: the school's if it has any
    // aids, even for a single pupil as in the next row, otherwise the user's.
    QTest::addRow("the aids' default") << QByteArray("[adaptations]\ntaille=14\n") << eleve << u"Pirate"_s
                                       << u"/home/eleve/c"_s << false << false << true;
    QTest::addRow("a pupil's aids") << QByteArray("[eleve1]\nnom=Ana\ntaille=20\n") << eleve << u"Pirate"_s
                                    << u"/home/eleve/c"_s << false << false << true;
    QTest::addRow("no school's file") << QByteArray() << eleve << u"Pirate"_s << u"/home/eleve/c"_s << false
                                      << false << false;
    // Even with nothing on disk, fichierAdaptations is expected to name the user's path.
    QTest::addRow("no file at all") << QByteArray() << QByteArray() << u"Tuteur"_s << driveCParDefaut << true << false
                                    << false;
}

// Reads each pair of files twice: first with the pupil's own file in view, then with
// XDG_CONFIG_HOME moved to a folder that has none.
void TestReglages::ecoleAvantUtilisateur()
{
    QFETCH(QByteArray, ecole);
    QFETCH(QByteArray, utilisateur);
    QFETCH(QString, teacherName);
    QFETCH(QString, driveC);
    QFETCH(bool, carnet);
    QFETCH(bool, motDePasse);
    QFETCH(bool, aidesDeLEcole);
    DeuxFichiers f;
    if (!ecole.isEmpty())
        ecrire(f.ecole, ecole);
    if (!utilisateur.isEmpty())
        ecrire(f.utilisateur, utilisateur);
    // This folder is never created, which keeps the machine's own settings out. It still adds an
    // entry to the middle of the list, so only the first and last are compared below.
    const Variable dossiers("XDG_CONFIG_DIRS", f.dossier.filePath(u"vide"_s));
    const Variable maison("XDG_CONFIG_HOME", f.dossier.filePath(u"config"_s));
    const QStringList fichiers = f.fichiers();
    QCOMPARE(fichiers.first(), f.ecole);
    QCOMPARE(fichiers.last(), f.utilisateur);

    const Reglages reglages = Reglages::lire(fichiers);
    QVERIFY2(reglages.probleme.isEmpty(), qPrintable(reglages.probleme));
    QCOMPARE(reglages.teacherName, teacherName);
    QCOMPARE(reglages.driveC, driveC);
    QCOMPARE(reglages.carnet, carnet);
    QCOMPARE(reglages.motDePasseExige(), motDePasse);
    QCOMPARE(reglages.fichierAdaptations, aidesDeLEcole ? f.ecole : f.utilisateur);

    // The pupil's account points its settings at an empty folder: every key
    // the school sets is still the school's.
    const Variable ailleurs("XDG_CONFIG_HOME", f.dossier.filePath(u"ailleurs"_s));
    // The list is asked for again because the user's path has just changed.
    const Reglages sansLeSien = Reglages::lire(f.fichiers());
    // The expected values are worked out from the school's bytes: a key found there keeps the
    // row's value, any other falls back to the default. For "the shared folder" that gives
    // "Tuteur" with /ecole/c.
    const bool nomDeLEcole = ecole.contains("teacherName");
    QCOMPARE(sansLeSien.teacherName, nomDeLEcole ? teacherName : u"Tuteur"_s);
    QCOMPARE(sansLeSien.driveC, ecole.contains("driveC") ? driveC : m_maison.filePath(u"donnees/orvalis/c"_s));
    // True in every row: either the school says so or it is the default, now that the pupil's
    // carnet=false is out of view.
    QCOMPARE(sansLeSien.carnet, true);
    QCOMPARE(sansLeSien.motDePasseExige(), motDePasse);
    QCOMPARE(sansLeSien.fichierAdaptations,
             aidesDeLEcole ? f.ecole : f.dossier.filePath(u"ailleurs/orvalis/orvalis.conf"_s));
}

void TestReglages::ordreDesFichiers_data()
{
    const QString utilisateur = m_maison.filePath(u"config/orvalis/orvalis.conf"_s);
    const QString ecole = u"/etc/xdg/orvalis/orvalis.conf"_s;
    QTest::addColumn<QString>("variable"); // XDG_CONFIG_DIRS, null for unset
    QTest::addColumn<QStringList>("fichiers");
    QTest::addRow("unset: /etc/xdg") << QString() << QStringList{ecole, utilisateur};
    QTest::addRow("empty: /etc/xdg") << u""_s << QStringList{ecole, utilisateur};
    QTest::addRow("/etc/xdg left out: still first")
        << u"/usr/local/etc/xdg"_s << QStringList{ecole, u"/usr/local/etc/xdg/orvalis/orvalis.conf"_s, utilisateur};
    // A pupil can set this variable, so a folder placed before /etc/xdg must not gain priority
    // over the school's.
    QTest::addRow("another folder before /etc/xdg: after it")
        << u"/home/eleve/xdg:/etc/xdg/"_s << QStringList{ecole, u"/home/eleve/xdg/orvalis/orvalis.conf"_s, utilisateur};
    // Step by step: xdg and ./etc are relative and dropped, /opt/xdg/ loses its slash and is kept,
    // the empty entry is skipped, the second /opt/xdg is a duplicate, and /etc/xdg already stands
    // first.
    QTest::addRow("relative folders ignored, none twice")
        << u"xdg:./etc:/opt/xdg/::/opt/xdg:/etc/xdg"_s
        << QStringList{ecole, u"/opt/xdg/orvalis/orvalis.conf"_s, utilisateur};
}

void TestReglages::ordreDesFichiers()
{
    QFETCH(QString, variable);
    QFETCH(QStringList, fichiers);
    const Variable dossiers("XDG_CONFIG_DIRS", variable);
    QCOMPARE(Reglages::fichiersDuSysteme(), fichiers);
    // The school's folder is fixed: it stays the same whatever the row puts in the variable.
    QCOMPARE(Reglages::dossierEcole(), u"/etc/xdg"_s);
}

void TestReglages::ecoleEnPanne_data()
{
    QTest::addColumn<int>("sorte");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("raison"); // part of the message beside the school's file's path
    const QByteArray nom("[General]\nteacherName=Ma\xC3\xAEtresse\n");
    // The correct key is present as well, and the file is refused all the same: one unknown key is
    // enough.
    QTest::addRow("unknown key") << int(Sorte::Contenu) << nom + "TeacherName=Pirate\n" << u"« TeacherName »"_s;
    QTest::addRow("value that is not UTF-8")
        << int(Sorte::Contenu) << QByteArray("[General]\nteacherName=Ma\xEEtresse\n") << u"« teacherName »"_s;
    QTest::addRow("password in clear") << int(Sorte::Contenu) << nom + "teacherPassword=craie\n"
                                       << u"« teacherPassword »"_s;
    QTest::addRow("unreadable") << int(Sorte::Illisible) << nom << u"lecture"_s;
    QTest::addRow("a folder") << int(Sorte::Dossier) << nom << u"dossier"_s;
}

// A faulty school's file must not be passed over in favour of the user's, or a pupil would gain
// from it. The user's file here is valid and names Maîtresse, who must still be refused.
void TestReglages::ecoleEnPanne()
{
    QFETCH(int, sorte);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    DeuxFichiers f;
    ecrire(f.utilisateur, "[General]\nteacherName=Ma\xC3\xAEtresse\n"); // a user's file that is fine
    if (Sorte(sorte) == Sorte::Dossier)
        QVERIFY(QDir().mkpath(f.ecole));
    else
        ecrire(f.ecole, contenu);
    const Variable dossiers("XDG_CONFIG_DIRS", f.dossier.filePath(u"vide"_s));
    const Variable maison("XDG_CONFIG_HOME", f.dossier.filePath(u"config"_s));

    // Returns a bool instead of using QVERIFY, so that the forked child below can turn the outcome
    // into an exit status.
    auto verifier = [&] {
        const Reglages reglages = Reglages::lire(f.fichiers());
        const bool refuse = reglages.probleme.contains(f.ecole) && reglages.probleme.contains(raison)
            && !reglages.probleme.contains(f.utilisateur) && !reglages.estTuteur(u"Maîtresse"_s)
            && !reglages.estTuteur(u"Tuteur"_s) && reglages.teacherName.isEmpty();
        // A bare false would not say which condition failed, so the message received is printed.
        if (!refuse)
            qWarning("%s", qPrintable(reglages.probleme));
        return refuse;
    };
    if (Sorte(sorte) != Sorte::Illisible) {
        QVERIFY(verifier());
        return;
    }
    QVERIFY(QFile::setPermissions(f.ecole, QFile::ReadOwner | QFile::WriteOwner));
    if (::geteuid() != 0) {
        QVERIFY(verifier());
        return;
    }
    // Root reads any file: the reader is another account, by number only.
    for (const QString &dossier : {f.dossier.path(), f.dossier.filePath(u"config"_s),
                                   f.dossier.filePath(u"config/orvalis"_s)})
        QVERIFY(::chmod(QFile::encodeName(dossier).constData(), 0755) == 0);
    // The other account must be able to read the user's file, or the fault could be laid on that
    // one, which verifier() rejects.
    QVERIFY(::chmod(QFile::encodeName(f.utilisateur).constData(), 0644) == 0);
    // Identity is changed in a child only, so the test process remains root for the cleaning up
    // and the rows that follow.
    const pid_t enfant = ::fork();
    QVERIFY(enfant >= 0);
    if (enfant == 0) {
        // The order matters: groups first, then the group id, the user id last, since giving up
        // root also gives up the right to change the others. Setting the real, effective and saved
        // ids together leaves no way back to root.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(61020, 61020, 61020) != 0
            || ::setresuid(61020, 61020, 61020) != 0)
            ::_exit(126);
        ::_exit(verifier() ? 0 : 1);
    }
    int statut = 0;
    QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
    // A child killed by a signal has no exit status to read. Otherwise 0 means the refusal was as
    // expected, 1 that it was not, and 126 that the account could not be changed.
    QVERIFY(WIFEXITED(statut));
    QCOMPARE(WEXITSTATUS(statut), 0);
}

// Starts the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestReglages)
#include "test_reglages.moc"
