/*
 * Tests the record book from one record's JSON form to a folder shared by several accounts:
 * reading back, limits of each field, CSV and printed tables, competing or killed writers,
 * missing, full or read-only disks, rights, and the notices of waiting records. The program is
 * also its own helper: main() looks at the first argument and runs compte() or ecrivain() in child
 * processes that the tests start from this same executable, and otherwise runs the tests. Children
 * answer through standard output and their exit code, so the texts they print are part of what the
 * tests check. The tests share no folder, since those that need files make a temporary one; the
 * umask is shared by the whole process and is lent out by Masque. Tests that need a mount or other
 * accounts are skipped without root.
 */
#include "AvisAttente.h"
#include "DossierCarnet.h"
#include "DossierPartage.h"
#include "Enregistrement.h"
#include "EcrireFichier.h"
#include "ExportCsv.h"
#include "ImpressionCarnet.h"
#include "ImprimantePage.h"
#include "QuestionNoteeEn.h"
#include "TubeNomme.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// The numbers agree with one another, because a record whose counts go against its track is
// refused on reading: "V?FV" holds two V, one F and one ?, which are justes 2, erreurs 1 and
// divers 1. A test that changes one of them must change the others too, unless it wants the
// refusal. The id stays empty here; a record gets one when it is written in a folder.
Enregistrement exemple(const QString &eleve, const QString &texte, int heure)
{
    Enregistrement e;
    e.eleve = eleve;
    e.texte = texte;
    e.date = QDate(2026, 12, 22);
    e.heure = heure;
    e.questions = 3;
    e.justes = 2;
    e.erreurs = 1;
    e.divers = 1;
    // Two right out of three questions, 200 / 3, rounded down.
    e.reussite = 66;
    e.suivi = u"V?FV"_s;
    // With 90 words in 45 seconds of reading, the CSV and the printed table must show 120 words
    // per minute, and 125 seconds of work show as 0:02:05 or 02:05.
    e.tempsTravail = 125;
    e.tempsLecture = 45;
    e.mots = 90;
    e.termine = true;
    // Read in order, the verdicts of the replies give the track above: V, then ? and F for the
    // second question, then V. Their seconds add up to 23, not to the working time: a record is
    // accepted with the two apart.
    e.details = {noteeEn({{u"1"_s, u"V"_s}}, 7),
                 noteeEn({{u"9"_s, u"?"_s}, {u"2"_s, u"F"_s}}, 12),
                 noteeEn({{u"3"_s, u"V"_s}}, 4)};
    return e;
}

// Child process: writes `nombre` records (for ever when 0) and prints each
// number once its record is written.
int ecrivain(const QString &dossier, const QString &nom, int nombre)
{
    // The name serves both as the machine, so that the writers' file names differ, and as the
    // pupil, by which numeros() later picks out one writer's records.
    DossierCarnet carnet(dossier, nom);
    // With 0 the loop ends only when the process is killed, as ecrivainTue() does, or when a
    // record is refused.
    for (int n = 0; nombre == 0 || n < nombre; ++n) {
        // The text's name carries the record's number, which is how the parent knows which records
        // it finds. The remainder keeps the time of day between 3600 and 4599 however long the
        // writer runs, since a time past the end of the day would make the record unreadable.
        Enregistrement e = exemple(nom, QString::number(n), 3600 + n % 1000);
        // Records of every size, so that writes are caught at many points.
        e.details.append(noteeEn({{QString(n % 97 * 40, u'x'), u"?"_s}}, n));
        // A refused record is kept waiting by noter() and not reported by a return value, so the
        // count of waiting records is what tells whether this one reached the folder.
        carnet.noter(e);
        if (carnet.enAttente() != 0) {
            std::fprintf(stderr, "%s\n", qPrintable(carnet.raison()));
            return 1;
        }
        // Printed after the record is written and flushed at once: ecrivainTue() counts these
        // lines to know how many records must be there. Standard output to a pipe is buffered, so
        // without the flush the lines still held back would be lost with the killed process and
        // the count would fall short.
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}

// The rights of a file or folder, set-group-ID and sticky bits included.
int droitsDe(const QString &chemin)
{
    // The mask 07777 drops the file type that st_mode also holds. The -1 of a failed call equals
    // no set of rights, so a missing file cannot pass a comparison with expected ones.
    struct stat s;
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? int(s.st_mode & 07777) : -1;
}

// The failure value is the same for any missing path, so two failures compare equal.
// dossierCommeSonParent() compares the rights of the same folder first, which fails and ends the
// test before that can matter.
gid_t groupeDe(const QString &chemin)
{
    struct stat s;
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? s.st_gid : gid_t(-1);
}

// This process's umask for the time of a test.
class Masque
{
public:
    // The system call sets the new mask and hands back the old one, which is kept for the
    // destructor. The mask belongs to the whole process: being restored by a destructor, it does
    // not leak into the next test even when a failed check returns early.
    explicit Masque(mode_t masque) : m_avant(::umask(masque)) {}
    ~Masque() { ::umask(m_avant); }

private:
    // The mask in force before this object; objects that nest are undone in reverse order.
    mode_t m_avant;
};

// The accounts of a school, as numbers only: nothing is added to the
// machine's list of users. Root switches to them in the child processes.
constexpr uid_t enseignante = 61001, eleveA = 61002, eleveB = 61003;
// An extra group that the teacher alone gets in commeCompte(). Each account's main group has the
// same number as the account itself, so a pupil reaches a folder of this group with the rights of
// the others.
constexpr gid_t enseignants = 61000;

// Makes a folder when it is missing, or takes one that exists, and gives it its owner, group and
// rights. One level only: the parent must be there. The rights come last and through chmod, which
// ignores the umask, so the set-group-ID and sticky bits asked for are the ones that stand.
// Changing the owner needs root.
bool chemins(const QString &chemin, uid_t proprietaire, gid_t groupe, mode_t droits)
{
    const QByteArray c = QFile::encodeName(chemin);
    return (QFileInfo(chemin).isDir() || ::mkdir(c.constData(), 0700) == 0)
        && ::chown(c.constData(), proprietaire, groupe) == 0 && ::chmod(c.constData(), droits) == 0;
}

// Runs this program as another account (its own group, and the teachers'
// group for the teacher), umask 022, doing one part of the school's day
// (see compte()); its output, or "échec: ..." with its errors.
QString commeCompte(uid_t compte, const QStringList &arguments)
{
    // The test program itself is started again, so its file and the folders above it must be open
    // to the numbered accounts.
    QProcess enfant;
    // Runs in the child, after the fork and before the new program starts, so the tests' own
    // process stays root. Only plain system calls belong here.
    enfant.setChildProcessModifier([compte] {
        const gid_t groupes[] = {enseignants};
        const bool avecGroupe = compte == enseignante;
        // The order matters: groups and main group are set while the child is still root, because
        // once setresuid() has changed the real, effective and saved user it may no longer change
        // them. A pupil gets an empty list of groups, which drops those of root. If a step is
        // refused the child leaves with 126, and the caller sees a failure instead of a test run
        // under the wrong account.
        if (::setgroups(avecGroupe ? 1 : 0, groupes) != 0 || ::setresgid(compte, compte, compte) != 0
            || ::setresuid(compte, compte, compte) != 0)
            ::_exit(126);
        ::umask(022);
    });
    // compte() makes a QGuiApplication, which must start without a screen. The home and run-time
    // folders of the calling account are not the child's to use, so neither is passed on.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    env.insert(u"HOME"_s, u"/nonexistent"_s);
    env.remove(u"XDG_RUNTIME_DIR"_s);
    enfant.setProcessEnvironment(env);
    // The first argument makes main() hand the rest to compte() instead of starting the tests
    // again.
    enfant.start(QCoreApplication::applicationFilePath(), QStringList{u"--compte"_s} + arguments);
    // A child that takes more than a minute, crashes or returns another code than 0 gives a text
    // starting with "échec", which matches no expected answer, so the comparison in the test shows
    // the child's errors. This is why compte() returns 0 even for a refused record: its answer
    // would be dropped otherwise.
    if (!enfant.waitForFinished(60000) || enfant.exitStatus() != QProcess::NormalExit || enfant.exitCode() != 0)
        return u"échec: "_s + QString::fromLocal8Bit(enfant.readAllStandardError());
    // The line end is trimmed, so a child that prints an empty line gives an empty text, the
    // answer expected of a pupil who could do nothing.
    return QString::fromLocal8Bit(enfant.readAllStandardOutput()).trimmed();
}

// Child process, as one account of the school:
//  ecrire ORVALIS NOM: a pupil's record into ORVALIS/carnet (with a notice
//    when it is refused, as the program does) and her results as a PDF into
//    ORVALIS/resultats, made if missing as the program makes it; prints the
//    record's file and the PDF's;
//  avis ORVALIS NOM: the same notice alone;
//  essayer FICHIER...: another pupil at those files, and at their folders:
//    prints what she could do (lire, changer, supprimer, lister);
//  lire ORVALIS PDF...: the teacher's record book: the records, the notices,
//    each PDF read, then the records removed; prints what worked.
int compte(int argc, char *argv[])
{
    // A graphical application object, since the pupil's part writes a PDF.
    QGuiApplication application(argc, argv);
    // Skips the program's name and "--compte", which leaves the action first and its own arguments
    // from 1 on. They are read with value(), so a missing one is an empty text and not a crash.
    const QStringList a = QCoreApplication::arguments().mid(2);
    const QString action = a.value(0);
    if (action == u"ecrire"_s) {
        const QString orvalis = a.value(1), nom = a.value(2);
        DossierCarnet carnet(orvalis + u"/carnet"_s, u"poste-"_s + nom);
        carnet.noter(exemple(nom, u"loup.txt"_s, 3600));
        // The refused record lives in this process's memory and goes when it ends; what stays for
        // the teacher is the notice, with the machine, the number waiting and the error.
        if (carnet.enAttente() > 0) {
            AvisAttente::poser(carnet.dossier(), {carnet.machine(), carnet.enAttente(), carnet.erreur(),
                                                  QDateTime::currentDateTimeUtc()});
            std::printf("attente %s\n", qPrintable(carnet.raison()));
            return 0;
        }
        const QString resultats = orvalis + u"/resultats"_s;
        // The first pupil to come makes the folder and the second finds it, so both ways through
        // this test are taken when two pupils write in turn.
        if (!QFileInfo(resultats).isDir() && creerCommeParent(resultats) != 0) {
            std::fprintf(stderr, "resultats: %s\n", std::strerror(errno));
            return 1;
        }
        QString raison;
        const QString pdf = resultats + u'/' + nom + u".pdf"_s;
        if (!ecrireDansPdf(documentDUnePage({Instruction{Element(nom)}}, nom), pdf, false, raison)) {
            std::fprintf(stderr, "%s\n", qPrintable(raison));
            return 1;
        }
        std::printf("ok\n");
        return 0;
    }
    if (action == u"avis"_s) { // the notice of records refused, as a pupil's program leaves it
        // The values are given, not taken from a refusal: one record waiting, access denied. The
        // notice can so be tested in a folder where the records themselves are accepted.
        const bool pose = AvisAttente::poser(a.value(1) + u"/carnet"_s,
                                             {u"poste-"_s + a.value(2), 1, EACCES, QDateTime::currentDateTimeUtc()});
        std::printf("%s\n", pose ? "ok" : "refusé");
        return 0;
    }
    if (action == u"essayer"_s) {
        QStringList fait;
        for (const QString &chemin : a.mid(1)) {
            // Each right is tested by asking the system for the real thing under this account,
            // rather than by working it out from the mode bits.
            const QByteArray c = QFile::encodeName(chemin);
            const int l = ::open(c.constData(), O_RDONLY);
            // Opening is enough to learn whether the file could be changed; nothing is written to
            // it.
            const int w = ::open(c.constData(), O_WRONLY | O_APPEND);
            if (l >= 0) {
                fait << u"lire"_s;
                ::close(l);
            }
            if (w >= 0) {
                fait << u"changer"_s;
                ::close(w);
            }
            // Removing and renaming take the same right; put back at once.
            if (::rename(c.constData(), (c + ".autre").constData()) == 0) {
                fait << u"supprimer"_s;
                ::rename((c + ".autre").constData(), c.constData());
            }
            // Listing depends on the read right of the folder that holds the file, which is
            // separate from entering it or adding to it: with 3733 a pupil can write a record
            // there but gets no list.
            if (DIR *d = ::opendir(QFile::encodeName(QFileInfo(chemin).absolutePath()).constData())) {
                fait << u"lister"_s;
                ::closedir(d);
            }
        }
        // The answer is the union over the files given, in the order in which the rights were
        // first met: one file that can be read is enough for "lire" to appear. An empty answer
        // therefore means that nothing was possible on any of them.
        fait.removeDuplicates();
        std::printf("%s\n", qPrintable(fait.join(u' ')));
        return 0;
    }
    if (action == u"lire"_s) {
        DossierCarnet carnet(a.value(1) + u"/carnet"_s);
        // Everything read here goes into one line with fields parted by bars, which the tests
        // compare by its start and its end.
        const DossierCarnet::Lecture lu = carnet.lire();
        QStringList eleves, ids;
        for (const Enregistrement &e : lu.enregistrements) {
            eleves << e.eleve;
            ids << e.id;
        }
        // Sorted so that the answer does not depend on the order of the file names, as two pupils
        // may write with the same time of day. The ids stay in the order of the folder: from here
        // on the two lists no longer go together.
        eleves.sort();
        int pdfs = 0;
        for (const QString &pdf : a.mid(2)) {
            QFile f(pdf);
            // Adds 1 for a file that opens and begins with the five characters that open a PDF. A
            // file that cannot be opened is not read and counts 0, so the sum shows how many this
            // account may read.
            pdfs += f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
        }
        QString raison;
        // Done before the line is printed, so the notices are counted once the records are gone.
        // When the removal is refused, the reason takes the place of "supprimés" at the end of the
        // line.
        const bool supprimes = carnet.supprimer(ids, raison);
        std::printf("%s|%d illisibles|%d avis|%d pdf|%s\n", qPrintable(eleves.join(u','))
                    , int(lu.illisibles.size()), int(AvisAttente::lire(carnet.dossier()).size()), pdfs,
                    qPrintable(supprimes ? u"supprimés"_s : raison));
        return 0;
    }
    // An unknown action, which commeCompte() turns into a failure.
    return 2;
}

// A tmpfs of its own, for a full or read-only disk; needs root.
class PetitDisque
{
public:
    // The folder must exist before anything can be mounted on it. Without root, or when the mount
    // is refused, nothing is thrown: monte() is false and the test has to skip, or it would run on
    // the ordinary disk.
    explicit PetitDisque(const QString &point) : m_point(point)
    {
        QDir().mkpath(point);
        m_monte = ::geteuid() == 0
            && ::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    // Detached, the disk leaves the tree at once even if a file on it is still open. The object
    // must be declared after the temporary folder, so that it is destroyed first and the folder
    // can then be removed.
    ~PetitDisque()
    {
        if (m_monte)
            ::umount2(QFile::encodeName(m_point).constData(), MNT_DETACH);
    }
    bool monte() const { return m_monte; }
    // Remounting changes the flags and keeps the files, so a test can make the disk read-only and
    // writable again around the same records. The size is given again with each call. The system
    // refuses to make it read-only while a file on it is open for writing.
    bool lectureSeule(bool ro)
    {
        const unsigned long drapeaux = MS_REMOUNT | (ro ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(m_point).constData(), "tmpfs", drapeaux, "size=64k") == 0;
    }

private:
    QString m_point;
    // Stays false when the constructor could not mount, which keeps the destructor from unmounting
    // something that is not ours.
    bool m_monte = false;
};

// What is planted in the folder under a record's name.
enum Plante {
    // The values travel through the data table as int and are cast back in fichiersPlantes(),
    // whose switch has one case for each of them and no default. A new value needs its row and its
    // case.
    LienTubeDedans,
    LienTubeDehors,
    Tube,
    Creux6Go,
    LienZero,
    Dossier,
    LienCasse,
    LienResultat,
    MillionDetails,
    VingtEtUnDetails,
    HeureImpossible,
    NomLatin1,
};

// `nombre` questions with no reply, and no text or answers.
QJsonArray questionsVides(int nombre)
{
    // The details are alike and empty, with right answer 0 because there are no answers and 0
    // seconds because there is no reply. With 21 of them it is their number that goes past the
    // limit.
    QJsonArray details;
    for (int n = 0; n < nombre; ++n)
        details.append(QJsonObject{{u"question"_s, QString()}, {u"choix"_s, QJsonArray()}, {u"bonne"_s, 0},
                                   {u"reponses"_s, QJsonArray()}, {u"secondes"_s, 0}});
    return details;
}

// One question with `nombre` replies of `verdict`, and its seconds.
QJsonArray reponsesA(int nombre, const QString &verdict, const QJsonValue &secondes, const QJsonValue &saisie = u"0"_s)
{
    // Nothing is checked here, so that a test can pass a wrong verdict, seconds out of range or,
    // the reply being a JSON value, a number where text belongs. With 0 replies the list is empty
    // but present.
    QJsonArray reponses;
    for (int n = 0; n < nombre; ++n)
        reponses.append(QJsonObject{{u"saisie"_s, saisie}, {u"verdict"_s, verdict}});
    return {QJsonObject{{u"question"_s, QString()}, {u"choix"_s, QJsonArray()}, {u"bonne"_s, 0},
                        {u"reponses"_s, reponses}, {u"secondes"_s, secondes}}};
}

// One question with two answers, replied to once, but for `cle`, which gets
// `valeur` (Undefined: removed).
QJsonArray questionAvec(const QString &cle, const QJsonValue &valeur)
{
    // The starting point is sound: two answers, the second one right, one reply that gives it,
    // five seconds. Answers are numbered from 1, which leaves 0 for a right answer that is not
    // known.
    QJsonObject q{{u"question"_s, u"Où dort-il ?"_s}, {u"choix"_s, QJsonArray{u"Ici"_s, u"Là"_s}}, {u"bonne"_s, 2},
                  {u"reponses"_s, QJsonArray{QJsonObject{{u"saisie"_s, u"2"_s}, {u"verdict"_s, u"V"_s}}}},
                  {u"secondes"_s, 5}};
    // Inserting replaces the value under a key that exists, and inserting Undefined takes the key
    // out; one function so serves both the wrong and the missing value.
    q.insert(cle, valeur);
    return {q};
}

// The letter takes one character in a QString but two bytes in the file: answers of exactly 250 of
// them pass only if the limit counts characters.
QJsonArray choixDeLongueur(int nombre, int longueur)
{
    QJsonArray choix;
    for (int n = 0; n < nombre; ++n)
        choix.append(QString(longueur, u'é'));
    return choix;
}

// The compact form puts no blank between the tokens. fichiersPlantes() relies on it when it
// replaces a value in the bytes, and the sizes measured in vingtQuestionsEnQuelquesKilooctets()
// are those of this form.
QByteArray enJson(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A set, so a record found twice counts once: callers that care about duplicates must also compare
// its size with that of the list, as ecrivainTue() does.
QSet<QString> numeros(const QList<Enregistrement> &liste, const QString &eleve)
{
    QSet<QString> n;
    for (const Enregistrement &e : liste)
        if (e.eleve == eleve)
            n.insert(e.texte);
    return n;
}

} // namespace

// The class has no member data, so a test can be run alone, by name, or among the others. A
// function ending in _data gives the rows for the test of the same name, which then runs once for
// each row.
class TestCarnet : public QObject
{
    Q_OBJECT

private slots:
    void allerRetourJson();
    void jsonIncompletRefuse();
    void compterMots_data();
    void compterMots();
    void compterMotsChaqueCaractere();
    void motsParMinute_data();
    void motsParMinute();
    void csv();
    void csvDurees_data();
    void csvDurees();
    void csvGuillemets_data();
    void csvGuillemets();
    void csvSuiviEtTexte_data();
    void csvSuiviEtTexte();
    void tableauImprime();
    void tableauEtroit_data();
    void tableauEtroit();
    void pages_data();
    void pages();
    void ecrireEtRelire();
    void fichiersIgnores();
    void fichiersPlantes_data();
    void fichiersPlantes();
    void valeurs_data();
    void valeurs();
    void supprimer();
    void ecrivainsSimultanes();
    void ecrivainTue_data();
    void ecrivainTue();
    void dossierDisparu();
    void reserveEntreDeuxSeances();
    void disquePlein();
    void lectureSeule();
    void dossierCommeSonParent_data();
    void dossierCommeSonParent();
    void droitsDesResultats_data();
    void droitsDesResultats();
    void suppressionRefuseeEnFrancais();
    void avisAttente();
    void avisPlantes();
    void ecoleAvecDeuxComptes_data();
    void ecoleAvecDeuxComptes();
    void refusVuParLEnseignante();
    void versionsLues_data();
    void versionsLues();
    void vingtQuestionsEnQuelquesKilooctets();
};

void TestCarnet::allerRetourJson()
{
    // The quotes, the semicolon and the accent must survive the JSON form, and the time is
    // 8:05:09, or 29109 seconds, so that no part of it is zero.
    Enregistrement e = exemple(u"Zoé ; \"la\""_s, u"loup.txt"_s, 8 * 3600 + 5 * 60 + 9);
    const std::optional<Enregistrement> relu = Enregistrement::depuisJson(e.versJson());
    QVERIFY(relu);
    QCOMPARE(*relu, e);
    // An absent reading time must come back absent: 0 is a value of its own, which valeurs()
    // accepts.
    e.tempsLecture.reset();
    e.termine = false;
    QCOMPARE(*Enregistrement::depuisJson(e.versJson()), e);
}

void TestCarnet::jsonIncompletRefuse()
{
    // The record is built afresh for each part, so each refusal has one cause: first a key that is
    // missing, which must not be read as 0, then a state that is none of the known words although
    // it is text.
    QJsonObject o = exemple(u"Léo"_s, u"a.txt"_s, 0).versJson();
    o.remove(u"justes"_s);
    QVERIFY(!Enregistrement::depuisJson(o));
    o = exemple(u"Léo"_s, u"a.txt"_s, 0).versJson();
    o.insert(u"etat"_s, u"fini"_s);
    QVERIFY(!Enregistrement::depuisJson(o));
}

void TestCarnet::compterMots_data()
{
    // The rows spell out one rule: a word is a run of characters without blanks that holds at
    // least one letter or digit. "Il dit - non ! 12 fois" has seven runs, of which the dash and
    // the exclamation mark do not count, which leaves five.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("mots");
    QTest::addRow("empty") << QString() << 0;
    QTest::addRow("blanks only") << u"  \r\n\t "_s << 0;
    QTest::addRow("two lines") << u"Le loup\r\nvit dans la forêt."_s << 6;
    QTest::addRow("an elision is one word") << u"l'herbe et l'eau"_s << 3;
    QTest::addRow("a lone dash is not a word") << u"Il dit - non ! 12 fois"_s << 5;
    QTest::addRow("letters beyond Latin-1") << u"œuf Œuvre ŝ"_s << 3;
    QTest::addRow("non-breaking and em spaces part words") << u"10\u00A0€ \u2003loup\u2003gris"_s << 3;
    QTest::addRow("punctuation runs beyond Latin-1") << u"« — » … “loup”"_s << 1;
    QTest::addRow("blank at the end, word at the end") << u"loup \n"_s << 1;
}

void TestCarnet::compterMots()
{
    QFETCH(QString, texte);
    QFETCH(int, mots);
    QCOMPARE(orvalis::compterMots(texte), mots);
}

// Every UTF-16 code unit counts as QChar classes it: alone, and between two
// letters.
void TestCarnet::compterMotsChaqueCaractere()
{
    // All 65536 values are tried, halves of surrogate pairs included. Alone, a character is one
    // word if it is a letter or a digit and not a blank. Between two letters, a blank gives two
    // words, and anything else stays inside a single one, even a sign that would count for nothing
    // by itself.
    for (int u = 0; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        const int seul = orvalis::compterMots(QString(c));
        const int entre = orvalis::compterMots(u"a"_s + c + u"b"_s);
        QVERIFY2(seul == (!c.isSpace() && c.isLetterOrNumber()) && entre == (c.isSpace() ? 2 : 1),
                 qPrintable(u"U+%1"_s.arg(u, 4, 16, QChar(u'0'))));
    }
}

void TestCarnet::motsParMinute_data()
{
    QTest::addColumn<int>("mots");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<int>("attendu"); // -1: none
    // The rate is words times 60 over seconds: 90 × 60 / 45 = 120.
    QTest::addRow("90 words in 45 s") << 90 << 45 << 120;
    // 6000 / 70 is 85.7, which gives 85.
    QTest::addRow("rounded down") << 100 << 70 << 85;
    // A time of 0 has no rate, where the formula would divide by zero; no word in 30 seconds, on
    // the other hand, has a rate, which is 0.
    QTest::addRow("a reading time of 0 gives none") << 100 << 0 << -1;
    QTest::addRow("no reading time gives none") << 100 << -1 << -1;
    QTest::addRow("no word") << 0 << 30 << 0;
}

void TestCarnet::motsParMinute()
{
    QFETCH(int, mots);
    QFETCH(int, secondes);
    QFETCH(int, attendu);
    // The table holds plain integers, so -1 stands for a missing time on the way in, and again for
    // a missing rate on the way out.
    const std::optional<int> lecture = secondes < 0 ? std::nullopt : std::optional<int>(secondes);
    const std::optional<int> mpm = orvalis::motsParMinute(mots, lecture);
    QCOMPARE(mpm.value_or(-1), attendu);
}

void TestCarnet::csv()
{
    // The later record is handed over first and the expected text has the earlier one first: the
    // order of the lines is the export's work, not the caller's.
    Enregistrement tard = exemple(u"Léa"_s, u"phare.txt"_s, 10 * 3600);
    Enregistrement tot = exemple(u"Tom"_s, u"loup.txt"_s, 8 * 3600 + 5 * 60 + 9);
    tot.tempsLecture.reset();
    tot.termine = false;
    tot.suivi = u"V"_s;
    // The expected bytes start with the UTF-8 mark and end each line with CR LF. Without a reading
    // time both that field and the words per minute stay empty, hence the pairs of semicolons. The
    // "a" of "Léa" is written in hexadecimal because, as a plain letter, it would be taken for one
    // more digit of the escape before it.
    const QByteArray attendu =
        "\xEF\xBB\xBF"
        "\xC3\x89l\xC3\xA8ve;Texte;Date;Heure;Questions;Justes;Erreurs;Divers;R\xC3\xA9ussite;Suivi;"
        "Temps de travail;Temps de lecture;Mots;Mots par minute;\xC3\x89tat\r\n"
        "Tom;loup.txt;2026-12-22;08:05:09;3;2;1;1;66;V;0:02:05;;90;;inachev\xC3\xA9\r\n"
        "L\xC3\xA9\x61;phare.txt;2026-12-22;10:00:00;3;2;1;1;66;V?FV;0:02:05;0:00:45;90;120;termin\xC3\xA9\r\n";
    QCOMPARE(carnetEnCsv({tard, tot}), attendu);

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"carnet.csv"_s);
    QString raison;
    // The file must hold the very bytes of carnetEnCsv(), with no line end changed on the way.
    QVERIFY(ecrireCsv({tard, tot}, chemin, raison));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), attendu);
    // A missing folder is not made: the call returns false and puts the reason, in French, in its
    // last argument.
    QVERIFY(!ecrireCsv({}, dossier.filePath(u"absent/carnet.csv"_s), raison));
    QVERIFY2(raison.contains(u"ne peut pas être créé"_s), qPrintable(raison));
}

// Durations as spreadsheets read them: hours, then minutes and seconds
// on two digits; hours beyond a day stay hours.
void TestCarnet::csvDurees_data()
{
    QTest::addColumn<int>("secondes");
    QTest::addColumn<QString>("attendue");
    QTest::addRow("none") << 0 << u"0:00:00"_s;
    QTest::addRow("95 s") << 95 << u"0:01:35"_s;
    QTest::addRow("last second of the first hour") << 3599 << u"0:59:59"_s;
    QTest::addRow("an hour") << 3600 << u"1:00:00"_s;
    QTest::addRow("a day and an hour") << 25 * 3600 << u"25:00:00"_s;
    QTest::addRow("hundred hours") << 100 * 3600 + 1 << u"100:00:01"_s;
    // 2147483647 seconds are 596523 hours and 847 seconds over, which are 14 minutes and 7
    // seconds. The hours are neither cut to two digits nor turned into days.
    QTest::addRow("largest") << std::numeric_limits<int>::max() << u"596523:14:07"_s;
    // The sign goes in front of the whole and the parts are those of 95 seconds; dividing the
    // negative number part by part would put signs inside.
    QTest::addRow("negative") << -95 << u"-0:01:35"_s;
}

void TestCarnet::csvDurees()
{
    QFETCH(int, secondes);
    QFETCH(QString, attendue);
    QCOMPARE(heuresMinutesSecondes(secondes), attendue);
}

void TestCarnet::csvGuillemets_data()
{
    // Each expected field ends with the semicolon that parts it from the next, so a character too
    // many shows. Two treatments can meet in one field: quotes around it when it holds a
    // separator, a quote or a line end, and an apostrophe before a first character that would
    // start a formula.
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("champ");
    QTest::addRow("plain") << u"Ana"_s << QByteArray("Ana;");
    QTest::addRow("semicolon") << u"A;B"_s << QByteArray("\"A;B\";");
    // A spreadsheet's import splits at commas and tabs too.
    QTest::addRow("comma") << u"Martin, Zoé"_s << QByteArray("\"Martin, Zo\xC3\xA9\";");
    QTest::addRow("tab") << u"A\tB"_s << QByteArray("\"A\tB\";");
    // Both treatments at once: the tab in front calls for the apostrophe as well as for the
    // quotes, and the apostrophe goes inside them.
    QTest::addRow("tab before a formula") << u"\t=1"_s << QByteArray("\"'\t=1\";");
    QTest::addRow("quotes doubled") << u"le \"chef\""_s << QByteArray("\"le \"\"chef\"\"\";");
    QTest::addRow("line end") << u"A\nB"_s << QByteArray("\"A\nB\";");
    QTest::addRow("carriage return") << u"A\rB"_s << QByteArray("\"A\rB\";");
    // Names that a spreadsheet would take for a formula stay text.
    QTest::addRow("formula with =") << u"=HYPERLINK(\"x\")"_s << QByteArray("\"'=HYPERLINK(\"\"x\"\")\";");
    QTest::addRow("formula with +") << u"+1+2"_s << QByteArray("'+1+2;");
    QTest::addRow("formula with -") << u"-3"_s << QByteArray("'-3;");
    QTest::addRow("formula with @") << u"@SUM(A1)"_s << QByteArray("'@SUM(A1);");
    QTest::addRow("a dash inside is plain") << u"Anne-Lise"_s << QByteArray("Anne-Lise;");
    // Characters that act instead of showing become marks (U+FFFD).
    QTest::addRow("right-to-left override") << u"Zo\u202E\u00E9"_s << QByteArray("Zo\xEF\xBF\xBD\xC3\xA9;");
    QTest::addRow("right-to-left isolate") << u"\u2067Ana"_s << QByteArray("\xEF\xBF\xBD\x41na;");
    // The length is given because a NUL would otherwise end the text. In the expected bytes, B is
    // written in hexadecimal so that it is not read as part of the escape before it.
    QTest::addRow("NUL") << QStringView(u"A\0B", 3).toString() << QByteArray("A\xEF\xBF\xBD\x42;");
    QTest::addRow("escape") << u"A\x1B[2JB"_s << QByteArray("A\xEF\xBF\xBD[2JB;");
    // The NUL becomes a mark, so the field no longer begins with the equals sign and gets no
    // apostrophe.
    QTest::addRow("NUL before a formula") << QStringView(u"\0=1+1", 5).toString() << QByteArray("\xEF\xBF\xBD=1+1;");
}

void TestCarnet::csvSuiviEtTexte_data()
{
    // The expected bytes go from just after the pupil's name to the working time, so that the
    // fields around the text and the track are shown to stay in place when one of the two is
    // quoted or changed.
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("suivi");
    QTest::addColumn<QByteArray>("attendu");
    QTest::addRow("a track that starts like a formula")
        << u"t.txt"_s << u"=1+1"_s << QByteArray(";t.txt;2026-12-22;00:00:00;3;2;1;1;66;'=1+1;0:02:05;");
    QTest::addRow("a text name with a right-to-left override")
        << u"t\u202Etxt.exe"_s << u"V?FV"_s
        << QByteArray(";t\xEF\xBF\xBDtxt.exe;2026-12-22;00:00:00;3;2;1;1;66;V?FV;0:02:05;");
    QTest::addRow("a text name with a comma")
        << u"loup, nuit.txt"_s << u"V?FV"_s
        << QByteArray(";\"loup, nuit.txt\";2026-12-22;00:00:00;3;2;1;1;66;V?FV;0:02:05;");
    QTest::addRow("a text name that starts like a formula")
        << u"@x.txt"_s << u"V?FV"_s << QByteArray(";'@x.txt;2026-12-22;00:00:00;3;2;1;1;66;V?FV;0:02:05;");
}

void TestCarnet::csvSuiviEtTexte()
{
    QFETCH(QString, texte);
    QFETCH(QString, suivi);
    QFETCH(QByteArray, attendu);
    Enregistrement e = exemple(u"Ana"_s, texte, 0);
    e.suivi = suivi;
    const QByteArray csv = carnetEnCsv({e});
    // The line end before the name ties the match to the start of a record's line.
    QVERIFY2(csv.contains("\r\nAna" + attendu), csv.constData());
}

void TestCarnet::csvGuillemets()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, champ);
    const QByteArray csv = carnetEnCsv({exemple(nom, u"t.txt"_s, 0)});
    // The first line end closes the heads, which hold none themselves, so what follows is the
    // record's line.
    const QByteArray ligne = csv.mid(csv.indexOf("\r\n") + 2);
    // The field already ends with its semicolon; the text's name right after it shows that the
    // next field begins where it should.
    QVERIFY2(ligne.startsWith(champ + "t.txt;"), ligne.constData());
}

// The printed table: the window's column heads, one line a record, every
// column as wide as its head and its longest cell.
void TestCarnet::tableauImprime()
{
    Enregistrement inacheve = exemple(u"Marc-Antoine\tLefebvre"_s, u"phare.txt"_s, 10 * 3600 + 5 * 60 + 9);
    // Four right and one wrong make the "5 questions sur 10" of the expected line. The 80 % must
    // not appear in it, since the record is unfinished.
    inacheve.justes = 4;
    inacheve.erreurs = 1;
    inacheve.questions = 10;
    inacheve.reussite = 80;
    inacheve.tempsLecture.reset();
    inacheve.termine = false;
    inacheve.suivi.clear();
    // The table needs 123 characters, the length of the line of dashes, and 125 are offered, so
    // nothing is cut and the table is not stretched to fill the width.
    const TableauTexte tableau = tableauEnTexte({exemple(u"Zoé"_s, u"loup.txt"_s, 8 * 3600), inacheve}, 125);
    const QStringList tetes = {
        u"                                                                                 Justes / Temps de Mots par"_s,
        u"Élève                  Texte      Date                                 Réussite Questions  travail   minute "
        u"Suivi  État"_s,
        QString(123, u'-'),
    };
    QCOMPARE(tableau.tetes, tetes);
    // A tab typed into a name would break the line: a blank.
    const QStringList lignes = {
        u"Zoé                    loup.txt   22/12/2026 08:00                         66 %     2 / 3    02:05      120 "
        u"V?FV   terminé"_s,
        // Unfinished: how far it went, not a score.
        u"Marc-Antoine Lefebvre  phare.txt  22/12/2026 10:05 inachevé, 5 questions sur 10    4 / 10    02:05          "
        u"       inachevé"_s,
    };
    QCOMPARE(tableau.lignes, lignes);
}

// A sheet narrower than the table: the pupil, text and track columns give
// way, the widest first; the other columns stay whole.
void TestCarnet::tableauEtroit_data()
{
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("texte");
    // 21 + 9 + 5 characters of free text, 56 of dates and numbers, 11 blanks.
    QTest::addRow("the table just fits: nothing cut") << 102 << u"Marc-Antoine Lefebvre"_s << u"phare.txt"_s;
    // Seven columns too few: the pupil's column alone gives way, from 21 to 14. Thirteen
    // characters and the ellipsis would fit, but the thirteenth is the blank before the family
    // name, which is dropped.
    QTest::addRow("the longest name is cut first") << 95 << u"Marc-Antoine…"_s << u"phare.txt"_s;
    // Twenty columns too few: the 35 characters of free text shrink to 15, which is 5 for each of
    // the three columns, the length of the heads "Élève", "Texte" and "Suivi".
    QTest::addRow("then the name and the text, down to their heads") << 82 << u"Marc…"_s << u"phar…"_s;
}

void TestCarnet::tableauEtroit()
{
    QFETCH(int, colonnes);
    QFETCH(QString, eleve);
    QFETCH(QString, texte);
    const TableauTexte tableau = tableauEnTexte({exemple(u"Zoé"_s, u"loup.txt"_s, 8 * 3600),
                                                 exemple(u"Marc-Antoine Lefebvre"_s, u"phare.txt"_s, 9 * 3600)},
                                                colonnes);
    // Heads and rows alike must stay within the width, or the sheet would wrap them.
    for (const QStringList *lignes : {&tableau.tetes, &tableau.lignes})
        for (const QString &ligne : *lignes)
            QVERIFY2(ligne.size() <= colonnes, qPrintable(ligne));
    const QString &ligne = tableau.lignes.at(1);
    QVERIFY2(ligne.startsWith(eleve + u"  "_s), qPrintable(ligne));
    // The columns of dates and numbers come out whole at each of the widths tried, as does the
    // four-letter track, which still fits in the five characters left to it.
    QVERIFY2(ligne.contains(u"  "_s + texte + u"  22/12/2026 09:00     66 %     2 / 3    02:05      120 V?FV   terminé"_s),
             qPrintable(ligne));
    QVERIFY(tableau.tetes.at(1).startsWith(u"Élève "_s));
}

// Every row once, in order, over as many pages as they need; on each page
// the title, the heads, and "Page N sur M" on its last line.
void TestCarnet::pages_data()
{
    QTest::addColumn<int>("rangees");
    QTest::addColumn<int>("lignesParPage");
    QTest::addColumn<int>("nombre");
    // 37 lines: an A4 sheet on its side in 12 pt; 2 title lines, a blank,
    // 3 lines of heads, a blank and the page number leave 29 rows.
    QTest::addRow("155 rows on 37 lines: 6 pages") << 155 << 37 << 6;
    // 37 lines less the 8 that are not rows leave 29: one row more opens a second page, and 155
    // rows take five full pages and a sixth with 10.
    QTest::addRow("29 rows fill one page") << 29 << 37 << 1;
    QTest::addRow("30 rows: a second page") << 30 << 37 << 2;
    QTest::addRow("no row: one page of heads") << 0 << 37 << 1;
    // Five lines are fewer than the 8 taken by titles, heads, blanks and page number. One row is
    // still placed on each page, so the division into pages comes to an end.
    QTest::addRow("a sheet too short still takes a row a page") << 3 << 5 << 3;
}

void TestCarnet::pages()
{
    QFETCH(int, rangees);
    QFETCH(int, lignesParPage);
    QFETCH(int, nombre);
    const QStringList haut = {u"Orvalis: carnet de la classe - 22/12/2026"_s, u"Texte : loup.txt"_s};
    const QStringList tetes = {u"     Justes /"_s, u"Élève Questions"_s, u"---------------"_s};
    QStringList lignes;
    for (int n = 1; n <= rangees; ++n)
        lignes << u"élève %1"_s.arg(n);
    const QList<QStringList> pages = paginer(haut, tetes, lignes, lignesParPage);
    QCOMPARE(pages.size(), nombre);
    QStringList relues;
    for (int n = 0; n < pages.size(); ++n) {
        const QStringList &page = pages.at(n);
        // From nine lines up, the eight fixed ones and one row, a page is filled with blanks to
        // its full height, which keeps the page number on the last line. Below that the page is
        // longer than what was asked.
        if (lignesParPage >= 9)
            QCOMPARE(page.size(), lignesParPage);
        QCOMPARE(page.mid(0, 2), haut);
        QCOMPARE(page.at(2), QString());
        QCOMPARE(page.mid(3, 3), tetes);
        // The page number is pushed to the right edge of the heads, here 15 characters wide.
        QCOMPARE(page.last(), u"Page %1 sur %2"_s.arg(n + 1).arg(nombre).rightJustified(15));
        // Leaves out the six lines at the top, which are two of title, a blank and three of heads,
        // and the page number at the end. What remains is the rows and the blanks that fill the
        // page.
        for (const QString &ligne : page.mid(6, page.size() - 7))
            if (!ligne.isEmpty())
                relues << ligne;
    }
    // Gathered from page to page, the rows must be the ones given, so a row lost, doubled or moved
    // at a page break shows here.
    QCOMPARE(relues, lignes);
}

void TestCarnet::ecrireEtRelire()
{
    QTemporaryDir racine;
    const QString dossier = racine.filePath(u"carnet"_s);
    // The machine's name has a blank on purpose: it goes into file names, where it becomes an
    // underscore.
    DossierCarnet carnet(dossier, u"poste 1"_s);
    const QList<Enregistrement> notes = {exemple(u"Ana"_s, u"a.txt"_s, 100), exemple(u"Bo"_s, u"b.txt"_s, 50)};
    for (const Enregistrement &e : notes)
        carnet.noter(e);
    QCOMPARE(carnet.enAttente(), 0);
    QVERIFY(carnet.raison().isEmpty());
    const DossierCarnet::Lecture lu = carnet.lire();
    QCOMPARE(lu.illisibles.size(), 0);
    QCOMPARE(lu.enregistrements.size(), 2);
    // Copied, so that the id can be cleared: reading gives the record the name of its file without
    // the ending, while the ones noted above have none and would not compare equal.
    for (Enregistrement e : lu.enregistrements) {
        QVERIFY2(e.id.contains(u"-poste_1-"_s), qPrintable(e.id));
        QVERIFY(QFile::exists(dossier + u'/' + e.id + u".json"_s));
        e.id.clear();
        QVERIFY(notes.contains(e));
    }
    // In file name order, which is the order of the date and time.
    QCOMPARE(lu.enregistrements.at(0).eleve, u"Bo"_s);
}

void TestCarnet::fichiersIgnores()
{
    QTemporaryDir dossier;
    DossierCarnet carnet(dossier.path());
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    // The two files hold the same broken text; their names decide. The hidden temporary one is
    // passed over in silence, as a record being written, while the one with a record's ending is
    // reported as unreadable.
    QFile partiel(dossier.filePath(u".20261222-000000-x.json.tmp"_s));
    QVERIFY(partiel.open(QIODevice::WriteOnly));
    partiel.write("{\"eleve\": \"Ju");
    partiel.close();
    QFile abime(dossier.filePath(u"20261222-000001-y.json"_s));
    QVERIFY(abime.open(QIODevice::WriteOnly));
    abime.write("{\"eleve\": \"Ju");
    abime.close();
    const DossierCarnet::Lecture lu = carnet.lire();
    QCOMPARE(lu.enregistrements.size(), 1);
    QCOMPARE(lu.illisibles.size(), 1);
}

void TestCarnet::fichiersPlantes_data()
{
    QTest::addColumn<int>("plante");
    QTest::addRow("link to a named pipe in the folder") << int(LienTubeDedans);
    QTest::addRow("link to a named pipe elsewhere") << int(LienTubeDehors);
    QTest::addRow("named pipe") << int(Tube);
    QTest::addRow("sparse file of 6 GB") << int(Creux6Go);
    QTest::addRow("link to /dev/zero") << int(LienZero);
    QTest::addRow("folder") << int(Dossier);
    QTest::addRow("broken link") << int(LienCasse);
    QTest::addRow("link to a record of the folder") << int(LienResultat);
    QTest::addRow("1,000,000 details") << int(MillionDetails);
    QTest::addRow("21 details") << int(VingtEtUnDetails);
    QTest::addRow("time of day 3000000") << int(HeureImpossible);
    QTest::addRow("a record under a name not in UTF-8") << int(NomLatin1);
}

// Pupils can write in the folder: whatever they plant under a record's name
// is left aside as unreadable, by name, and reading never waits for it.
void TestCarnet::fichiersPlantes()
{
    QFETCH(int, plante);
    QTemporaryDir racine;
    const QString dossier = racine.filePath(u"carnet"_s);
    DossierCarnet carnet(dossier);
    // One sound record stands beside whatever is planted, to show that the reading goes on past
    // it.
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    QCOMPARE(carnet.enAttente(), 0);
    // The name expected among the unreadable files; the last case changes it.
    QString nom = u"zz.json"_s;
    const QString chemin = QDir(dossier).filePath(nom);
    const QJsonObject valide = exemple(u"Léo"_s, u"b.txt"_s, 60).versJson();
    // Kept outside the switch so that the pipe outlives the case that makes it and is still there
    // during the reading.
    std::optional<TubeNomme> tube;
    switch (Plante(plante)) {
    case LienTubeDedans:
        // The pipe itself has no record's ending, so the link is the one entry to be reported.
        tube.emplace(QDir(dossier).filePath(u"tube"_s));
        QVERIFY(QFile::link(u"tube"_s, chemin));
        break;
    case LienTubeDehors:
        tube.emplace(racine.filePath(u"tube"_s));
        QVERIFY(QFile::link(tube->chemin(), chemin));
        break;
    case Tube:
        tube.emplace(chemin);
        break;
    case Creux6Go: {
        QFile creux(chemin);
        QVERIFY(creux.open(QIODevice::WriteOnly));
        // The size is computed in 64 bits, as it is beyond an int. The file is a hole: it has the
        // length without taking up the disk, but reading it whole would ask for that much memory.
        QVERIFY(creux.resize(qint64(6) << 30));
        break;
    }
    case LienZero:
        QVERIFY(QFile::link(u"/dev/zero"_s, chemin));
        break;
    case Dossier:
        QVERIFY(QDir().mkpath(chemin));
        // A sound record inside a folder that bears a record's name must not be found: the reading
        // does not go down into folders.
        ecrire(chemin + u"/dedans.json"_s, enJson(valide));
        break;
    case LienCasse:
        QVERIFY(QFile::link(u"absent.json"_s, chemin));
        break;
    case LienResultat:
        // The target is a sound record under a name that is not read by itself. It must be refused
        // all the same because it is reached through a link.
        ecrire(QDir(dossier).filePath(u".cache"_s), enJson(valide));
        QVERIFY(QFile::link(u".cache"_s, chemin));
        break;
    case MillionDetails: {
        // A valid record, but for its size.
        QJsonObject o = valide;
        // A mark is put in and then replaced in the bytes by a million copies of one detail, which
        // spares building a million JSON objects. At 29 bytes each, the file is about 29 MB.
        o.insert(u"details"_s, u"@"_s);
        QByteArray details = QByteArray("{\"reponses\":[],\"secondes\":0},").repeated(1'000'000);
        // The last copy's comma would not be valid before the closing bracket.
        details.chop(1);
        ecrire(chemin, enJson(o).replace("\"@\"", '[' + details + ']'));
        break;
    }
    case VingtEtUnDetails: {
        QJsonObject o = valide;
        o.insert(u"details"_s, questionsVides(21));
        ecrire(chemin, enJson(o));
        break;
    }
    case HeureImpossible: {
        QJsonObject o = valide;
        o.insert(u"heure"_s, 3'000'000);
        ecrire(chemin, enJson(o));
        break;
    }
    case NomLatin1: {
        // Opened with the system call to give the name as raw bytes: E9 alone is not UTF-8, and a
        // QString name would be encoded before it reached the disk.
        const int fd = ::open(QFile::encodeName(dossier) + "/z\xE9.json", O_WRONLY | O_CREAT | O_EXCL, 0644);
        QVERIFY(fd >= 0);
        const QByteArray octets = enJson(valide);
        QCOMPARE(::write(fd, octets.constData(), size_t(octets.size())), ssize_t(octets.size()));
        ::close(fd);
        // The list must show the name as Qt decodes it, so the expected one goes through the same
        // decoding.
        nom = QFile::decodeName("z\xE9.json");
        break;
    }
    }
    // A check that fails inside a function called above returns from that function alone, so the
    // failure has to be looked up here.
    if (QTest::currentTestFailed())
        return;

    DossierCarnet::Lecture lu;
    const auto lire = [&] { lu = carnet.lire(); };
    // Opening a pipe for reading normally waits until someone opens it for writing. The reading is
    // run under the pipe's guard, so that a wait shows as a failure instead of hanging the tests.
    if (tube) {
        QVERIFY(tube->ok());
        QVERIFY2(tube->revientSansAttendre(lire), "the reading waited for the pipe's writer");
    } else {
        lire();
    }
    // What is planted must not turn into an error of the whole folder: the sound record comes out,
    // and exactly one file is named with a reason.
    QVERIFY(lu.erreur.isEmpty());
    QCOMPARE(lu.enregistrements.size(), 1);
    QCOMPARE(lu.enregistrements.at(0).eleve, u"Ana"_s);
    QCOMPARE(lu.illisibles.size(), 1);
    QCOMPARE(lu.illisibles.at(0).nom, nom);
    QVERIFY(!lu.illisibles.at(0).raison.isEmpty());
}

// Every field is checked for what it can hold, not only for its type; the
// limits themselves are values a questionnaire can give.
void TestCarnet::valeurs_data()
{
    // Each row changes one key of the sound record of exemple(), whose counts are 2 right, 1 wrong
    // and 1 other over 3 questions. A value may be refused for itself or because it no longer
    // agrees with the rest.
    QTest::addColumn<QString>("cle");
    QTest::addColumn<QJsonValue>("valeur");
    QTest::addColumn<bool>("lisible");
    const int jour = 24 * 3600;
    QTest::addRow("time of day 3000000") << u"heure"_s << QJsonValue(3'000'000) << false;
    QTest::addRow("time of day -1") << u"heure"_s << QJsonValue(-1) << false;
    QTest::addRow("time of day 86400") << u"heure"_s << QJsonValue(jour) << false;
    QTest::addRow("time of day 1.5") << u"heure"_s << QJsonValue(1.5) << false;
    QTest::addRow("21 questions") << u"questions"_s << QJsonValue(21) << false;
    QTest::addRow("-1 question") << u"questions"_s << QJsonValue(-1) << false;
    // Two right and one wrong make three questions passed, more than the two announced.
    QTest::addRow("fewer questions than passed") << u"questions"_s << QJsonValue(2) << false;
    QTest::addRow("-1 right") << u"justes"_s << QJsonValue(-1) << false;
    QTest::addRow("-1 wrong") << u"erreurs"_s << QJsonValue(-1) << false;
    // 2 + 1 + 2 would be five replies, where the track has four letters.
    QTest::addRow("counts beyond the track") << u"divers"_s << QJsonValue(2) << false;
    // One V and two F against 2 right and 1 wrong: the length agrees and the letters do not.
    QTest::addRow("right replies not the V letters") << u"suivi"_s << QJsonValue(u"VF?F"_s) << false;
    QTest::addRow("a letter that is no verdict") << u"suivi"_s << QJsonValue(u"V?FX"_s) << false;
    QTest::addRow("a formula as the track") << u"suivi"_s << QJsonValue(u"=1+1"_s) << false;
    QTest::addRow("success of 101") << u"reussite"_s << QJsonValue(101) << false;
    QTest::addRow("success of -1") << u"reussite"_s << QJsonValue(-1) << false;
    QTest::addRow("working time -61") << u"tempsTravail"_s << QJsonValue(-61) << false;
    QTest::addRow("working time of a day") << u"tempsTravail"_s << QJsonValue(jour) << false;
    QTest::addRow("reading time -5") << u"tempsLecture"_s << QJsonValue(-5) << false;
    QTest::addRow("reading time as text") << u"tempsLecture"_s << QJsonValue(u"45"_s) << false;
    // The key is left out when there is no reading time; a null in its place is not taken for the
    // same thing.
    QTest::addRow("reading time null") << u"tempsLecture"_s << QJsonValue(QJsonValue::Null) << false;
    QTest::addRow("-1 word") << u"mots"_s << QJsonValue(-1) << false;
    QTest::addRow("more than ten million words") << u"mots"_s << QJsonValue(Enregistrement::motsMax + 1) << false;
    QTest::addRow("version 3") << u"version"_s << QJsonValue(3) << false;
    QTest::addRow("version 0") << u"version"_s << QJsonValue(0) << false;
    QTest::addRow("version 1.5") << u"version"_s << QJsonValue(1.5) << false;
    QTest::addRow("version as text") << u"version"_s << QJsonValue(u"2"_s) << false;
    // Undefined takes the key out of the record, see valeurs().
    QTest::addRow("no version") << u"version"_s << QJsonValue(QJsonValue::Undefined) << false;
    QTest::addRow("21 details") << u"details"_s << QJsonValue(questionsVides(21)) << false;
    QTest::addRow("a detail that is no object") << u"details"_s << QJsonValue(QJsonArray{3}) << false;
    QTest::addRow("101 replies to a question")
        << u"details"_s << QJsonValue(reponsesA(Enregistrement::reponsesMax + 1, u"?"_s, 101)) << false;
    QTest::addRow("a verdict that is no letter") << u"details"_s << QJsonValue(reponsesA(1, u"X"_s, 1)) << false;
    QTest::addRow("a verdict of two letters") << u"details"_s << QJsonValue(reponsesA(1, u"VV"_s, 1)) << false;
    QTest::addRow("a reply that is no text") << u"details"_s << QJsonValue(reponsesA(1, u"V"_s, 1, 2)) << false;
    QTest::addRow("-1 second") << u"details"_s << QJsonValue(reponsesA(1, u"V"_s, -1)) << false;
    // The bound on the seconds grows with the replies, each of which must take less than a day:
    // 86400 is refused for one, while the row with 100 replies is accepted with 100 × 86399 =
    // 8639900.
    QTest::addRow("a day for one reply") << u"details"_s << QJsonValue(reponsesA(1, u"V"_s, jour)) << false;
    QTest::addRow("seconds without a reply") << u"details"_s << QJsonValue(reponsesA(0, u"V"_s, 5)) << false;
    // A version 2 detail holds its question, whole and within bounds.
    const auto question = [](const QString &cle, const QJsonValue &valeur) {
        return QJsonValue(questionAvec(cle, valeur));
    };
    const int texteMax = Enregistrement::questionLongueurMax, choixMax = Enregistrement::choixLongueurMax;
    QTest::addRow("no question's text") << u"details"_s << question(u"question"_s, QJsonValue::Undefined) << false;
    QTest::addRow("a question that is no text") << u"details"_s << question(u"question"_s, 3) << false;
    QTest::addRow("a question of 501 characters")
        << u"details"_s << question(u"question"_s, QString(texteMax + 1, u'x')) << false;
    QTest::addRow("no answers") << u"details"_s << question(u"choix"_s, QJsonValue::Undefined) << false;
    QTest::addRow("answers that are no list") << u"details"_s << question(u"choix"_s, u"Ici"_s) << false;
    QTest::addRow("11 answers") << u"details"_s << question(u"choix"_s, choixDeLongueur(11, 1)) << false;
    QTest::addRow("an answer that is no text")
        << u"details"_s << question(u"choix"_s, QJsonArray{u"Ici"_s, 2}) << false;
    QTest::addRow("an answer of 251 characters")
        << u"details"_s << question(u"choix"_s, choixDeLongueur(1, choixMax + 1)) << false;
    QTest::addRow("no right answer's number") << u"details"_s << question(u"bonne"_s, QJsonValue::Undefined) << false;
    // The number must be among the answers present, here two, or be 0.
    QTest::addRow("right answer 3 of 2") << u"details"_s << question(u"bonne"_s, 3) << false;
    QTest::addRow("right answer -1") << u"details"_s << question(u"bonne"_s, -1) << false;
    QTest::addRow("right answer 1.5") << u"details"_s << question(u"bonne"_s, 1.5) << false;
    QTest::addRow("right answer as text") << u"details"_s << question(u"bonne"_s, u"1"_s) << false;

    // From here on the values are the last ones accepted. Together with the rows above they hold
    // both sides of a limit, so moving it by one makes a row fail.
    QTest::addRow("last second of the day") << u"heure"_s << QJsonValue(jour - 1) << true;
    QTest::addRow("reading time of 0") << u"tempsLecture"_s << QJsonValue(0) << true;
    QTest::addRow("success of 100") << u"reussite"_s << QJsonValue(100) << true;
    QTest::addRow("working time 59:59") << u"tempsTravail"_s << QJsonValue(3599) << true;
    QTest::addRow("ten million words") << u"mots"_s << QJsonValue(Enregistrement::motsMax) << true;
    QTest::addRow("no detail") << u"details"_s << QJsonValue(QJsonArray()) << true;
    QTest::addRow("a question of 500 characters")
        << u"details"_s << question(u"question"_s, QString(texteMax, u'x')) << true;
    QTest::addRow("10 answers of 250 characters")
        << u"details"_s << question(u"choix"_s, choixDeLongueur(10, choixMax)) << true;
    QTest::addRow("right answer 0, none known") << u"details"_s << question(u"bonne"_s, 0) << true;
    QTest::addRow("100 replies of nearly a day each")
        << u"details"_s << QJsonValue(reponsesA(Enregistrement::reponsesMax, u"?"_s, 100 * (jour - 1))) << true;
}

void TestCarnet::valeurs()
{
    QFETCH(QString, cle);
    QFETCH(QJsonValue, valeur);
    QFETCH(bool, lisible);
    QJsonObject o = exemple(u"Léo"_s, u"a.txt"_s, 0).versJson();
    // Replaces the key, or removes it when the value is Undefined.
    o.insert(cle, valeur);
    QCOMPARE(Enregistrement::depuisJson(o).has_value(), lisible);
}

void TestCarnet::supprimer()
{
    QTemporaryDir dossier;
    DossierCarnet carnet(dossier.path());
    // The three records have the same second and the same machine, so their ids have to differ by
    // something else or one file would take another's place.
    for (const QString &nom : {u"Ana"_s, u"Bo"_s, u"Cy"_s})
        carnet.noter(exemple(nom, u"a.txt"_s, 0));
    QList<Enregistrement> lu = carnet.lire().enregistrements;
    QString raison;
    // The first and the last go; the one between must stay.
    QVERIFY(carnet.supprimer({lu.at(0).id, lu.at(2).id}, raison));
    lu = carnet.lire().enregistrements;
    QCOMPARE(lu.size(), 1);
    // Removed meanwhile from another machine: nothing to do.
    QVERIFY(carnet.supprimer({lu.at(0).id, lu.at(0).id}, raison));
    // The same id was given twice above: at the second one the file is already gone, and that
    // counts as done.
    QVERIFY(carnet.lire().enregistrements.isEmpty());
}

void TestCarnet::ecrivainsSimultanes()
{
    QTemporaryDir racine;
    const QString dossier = racine.filePath(u"carnet"_s);
    constexpr int ecrivains = 6, parEcrivain = 150;
    QList<QProcess *> enfants;
    for (int k = 0; k < ecrivains; ++k) {
        // Owned by the test object, so that a child is still cleaned up when a check below returns
        // early; otherwise it is deleted as soon as its result is known.
        auto *p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(),
                 {u"--ecrivain"_s, dossier, u"poste%1"_s.arg(k), QString::number(parEcrivain)});
        enfants << p;
    }
    for (QProcess *p : std::as_const(enfants)) {
        // All the writers were started before the first wait, so they run at the same time; the
        // waits only collect them in turn.
        QVERIFY(p->waitForFinished(90000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        delete p;
    }
    const DossierCarnet::Lecture lu = DossierCarnet(dossier).lire();
    QCOMPARE(lu.illisibles.size(), 0);
    QCOMPARE(lu.enregistrements.size(), ecrivains * parEcrivain);
    // Each writer must have left the numbers 0 to 149. Comparing sets names the writer that lost
    // one, which the total of 900 would not.
    QSet<QString> tous;
    for (int n = 0; n < parEcrivain; ++n)
        tous.insert(QString::number(n));
    for (int k = 0; k < ecrivains; ++k)
        QCOMPARE(numeros(lu.enregistrements, u"poste%1"_s.arg(k)), tous);
    // Each record whole: its last question's reply is the one written.
    for (const Enregistrement &e : lu.enregistrements)
        QCOMPARE(e.details.constLast().reponses.constFirst().saisie.size(), e.texte.toInt() % 97 * 40);
    // Hidden files are counted too: 900 files for 900 records means that no temporary file is left
    // behind.
    QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).size(), ecrivains * parEcrivain);
}

void TestCarnet::ecrivainTue_data()
{
    // Between 1 and 119 records, as the upper bound is left out. The number drawn is in the table,
    // so a failure tells it.
    QTest::addColumn<int>("apres");
    // Killed after a random number of records, at a random point of the next.
    for (int n = 0; n < 6; ++n)
        QTest::addRow("kill %d", n) << int(QRandomGenerator::global()->bounded(1, 120));
}

void TestCarnet::ecrivainTue()
{
    QFETCH(int, apres);
    QTemporaryDir racine;
    const QString dossier = racine.filePath(u"carnet"_s);
    QProcess enfant;
    // 0 as the number makes the child write until it is killed.
    enfant.start(QCoreApplication::applicationFilePath(), {u"--ecrivain"_s, dossier, u"poste"_s, u"0"_s});
    QVERIFY(enfant.waitForStarted());
    int ecrits = 0;
    QByteArray sortie;
    // What has been read may end in the middle of a line, so line ends are counted and not texts.
    while (ecrits < apres) {
        QVERIFY(enfant.waitForReadyRead(30000));
        sortie += enfant.readAllStandardOutput();
        ecrits = int(sortie.count('\n'));
    }
    enfant.kill(); // SIGKILL
    QVERIFY(enfant.waitForFinished());
    // The child went on writing between the last reading and the signal. These last lines must be
    // counted as well, or the folder would hold more records than the one extra allowed below.
    sortie += enfant.readAllStandardOutput();
    ecrits = int(sortie.count('\n'));

    const DossierCarnet::Lecture lu = DossierCarnet(dossier).lire();
    // A file cut short would be listed here. A writer that dies in the middle must leave nothing
    // under a record's name.
    QCOMPARE(lu.illisibles.size(), 0);
    const QSet<QString> trouves = numeros(lu.enregistrements, u"poste"_s);
    // As many numbers as records: none was written twice.
    QCOMPARE(trouves.size(), lu.enregistrements.size());
    // Every record reported written is there whole; at most the one being
    // written when the writer died is there too, or missing.
    QVERIFY2(trouves.size() == ecrits || trouves.size() == ecrits + 1,
             qPrintable(u"%1 written, %2 found"_s.arg(ecrits).arg(trouves.size())));
    // The numbers run from 0 without a gap, so a missing record cannot be hidden by the extra one.
    for (int n = 0; n < trouves.size(); ++n)
        QVERIFY(trouves.contains(QString::number(n)));
}

void TestCarnet::dossierDisparu()
{
    QTemporaryDir racine;
    const QString parent = racine.filePath(u"partage/velmo.zk/orvalis"_s);
    const QString dossier = parent + u"/carnet"_s;
    // Neither the folder nor its parent exists. Building the object is no error; the records are
    // kept in memory once writing them fails.
    DossierCarnet carnet(dossier);
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    carnet.noter(exemple(u"Bo"_s, u"b.txt"_s, 1));
    QCOMPARE(carnet.enAttente(), 2);
    QVERIFY2(carnet.raison().contains(u"le dossier n'existe pas ou plus"_s), qPrintable(carnet.raison()));
    // An unmounted share is not replaced by a local folder.
    QVERIFY(!QFileInfo::exists(racine.filePath(u"partage"_s)));
    QVERIFY(!carnet.lire().erreur.isEmpty());

    // Only the parent is made again. The record folder itself is made by the writing when its
    // parent is there, which is how a share that is missing is told from one that is new.
    QVERIFY(QDir().mkpath(parent));
    QVERIFY(carnet.reessayer());
    QCOMPARE(carnet.enAttente(), 0);
    QVERIFY(carnet.raison().isEmpty());
    const QList<Enregistrement> lu = carnet.lire().enregistrements;
    QCOMPARE(lu.size(), 2);
    QCOMPARE(lu.at(0).eleve, u"Ana"_s);

    // Gone again in the middle of the run, then back.
    QVERIFY(QDir(racine.filePath(u"partage"_s)).removeRecursively());
    carnet.noter(exemple(u"Cy"_s, u"c.txt"_s, 2));
    QCOMPARE(carnet.enAttente(), 1);
    QVERIFY(QDir().mkpath(parent));
    // Noting one record also writes those that were waiting, so no call to reessayer() is needed
    // here.
    carnet.noter(exemple(u"Di"_s, u"d.txt"_s, 3));
    QCOMPARE(carnet.enAttente(), 0);
    // The first two records went with the folder that was removed; the two found are the later
    // ones.
    QCOMPARE(carnet.lire().enregistrements.size(), 2);
}

void TestCarnet::reserveEntreDeuxSeances()
{
    QTemporaryDir racine;
    const QString parent = racine.filePath(u"partage/velmo.zk/orvalis"_s);
    const QString dossier = parent + u"/carnet"_s;
    const QString reserve = racine.filePath(u"local/carnet-en-attente"_s);
    {
        DossierCarnet seance(dossier);
        seance.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
        seance.noter(exemple(u"Bo"_s, u"b.txt"_s, 1));
        QCOMPARE(seance.enAttente(), 2);
        // Moves the waiting records to a folder on the machine itself, which is made if needed.
        // Once they are there, none is waiting any more in this session, whose object ends with
        // the block.
        QVERIFY(seance.mettreDeCote(reserve));
        QCOMPARE(seance.enAttente(), 0);
    }
    const QList<Enregistrement> mises = DossierCarnet(reserve).lire().enregistrements;
    QCOMPARE(mises.size(), 2);

    // The next run, with the share back.
    QVERIFY(QDir().mkpath(parent));
    DossierCarnet suivante(dossier);
    // Takes the records back as waiting ones and leaves their files in place until they are
    // written, which is why a second call finds them again and must recognise them by their ids.
    suivante.reprendre(reserve);
    suivante.reprendre(reserve); // twice: no duplicate
    QCOMPARE(suivante.enAttente(), 2);
    QVERIFY(suivante.reessayer());
    // Comparing whole records includes the id: a record set aside keeps the file name it was given
    // at first, so writing it late cannot make a second copy under another name.
    QCOMPARE(suivante.lire().enregistrements, mises); // same names, same contents
    // The reserve is emptied once its records are in the shared folder, or the next run would take
    // them back again.
    QVERIFY(DossierCarnet(reserve).lire().enregistrements.isEmpty());
}

void TestCarnet::disquePlein()
{
    QTemporaryDir racine;
    PetitDisque disque(racine.filePath(u"disque"_s));
    if (!disque.monte())
        QSKIP("a small tmpfs needs root and mount");
    const QString dossier = racine.filePath(u"disque/carnet"_s);
    DossierCarnet carnet(dossier);
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    QCOMPARE(carnet.enAttente(), 0);

    // Fill the disk to the last byte.
    QFile plein(racine.filePath(u"disque/plein"_s));
    // Without a buffer, each write reports at once what the disk took. With one, the writes would
    // seem to succeed and the loop would go on past the full disk.
    QVERIFY(plein.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray bloc(512, 'x');
    while (plein.write(bloc) == bloc.size()) {
    }
    plein.close();

    carnet.noter(exemple(u"Bo"_s, u"b.txt"_s, 1));
    // The record is kept, not lost, and the part that did get written is cleared away, as the
    // count of files two lines below shows.
    QCOMPARE(carnet.enAttente(), 1);
    QVERIFY2(carnet.raison().contains(u"le disque est plein"_s), qPrintable(carnet.raison()));
    QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left
    QCOMPARE(carnet.lire().enregistrements.size(), 1);

    QVERIFY(plein.remove());
    // Room on the disk is all that was missing: the waiting record is written by the retry,
    // without being noted again.
    QVERIFY(carnet.reessayer());
    const QList<Enregistrement> lu = carnet.lire().enregistrements;
    QCOMPARE(lu.size(), 2);
    QCOMPARE(lu.at(1).eleve, u"Bo"_s);
}

void TestCarnet::lectureSeule()
{
    QTemporaryDir racine;
    PetitDisque disque(racine.filePath(u"disque"_s));
    if (!disque.monte())
        QSKIP("a small tmpfs needs root and mount");
    const QString dossier = racine.filePath(u"disque/carnet"_s);
    // Made while the disk can still be written, so that the refusal comes from writing the record
    // and not from making the folder.
    QVERIFY(QDir().mkpath(dossier));
    QVERIFY(disque.lectureSeule(true));
    DossierCarnet carnet(dossier);
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    QCOMPARE(carnet.enAttente(), 1);
    QVERIFY2(carnet.raison().contains(u"le dossier est en lecture seule"_s), qPrintable(carnet.raison()));
    // The same disk and folder become writable again, and the waiting record goes in at the next
    // try.
    QVERIFY(disque.lectureSeule(false));
    QVERIFY(carnet.reessayer());
    QCOMPARE(carnet.lire().enregistrements.size(), 1);
}

void TestCarnet::dossierCommeSonParent_data()
{
    // Octal values, with the sticky and set-group-ID bits in the fourth digit. With a umask of
    // 077, an ordinary mkdir would give 0700 under a folder open to all and shut out the accounts
    // that come later.
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("masque");
    // The share as a school sets it, and a pupil's narrow umask.
    QTest::addRow("open to all, umask 022") << 0777 << 022;
    QTest::addRow("open to all, umask 077") << 0777 << 077;
    QTest::addRow("sticky, umask 022") << 01777 << 022;
    QTest::addRow("set-group-ID, umask 027") << 02775 << 027;
    QTest::addRow("pupils add, not list, umask 022") << 03733 << 022;
    QTest::addRow("own folder, umask 022") << 0755 << 022;
}

// The record book's folder and the results' one, made by whichever account
// comes first, take the rights and the group of the folder they are made in.
void TestCarnet::dossierCommeSonParent()
{
    QFETCH(int, parent);
    QFETCH(int, masque);
    QTemporaryDir racine;
    const QString orvalis = racine.filePath(u"orvalis"_s);
    QVERIFY(QDir().mkdir(orvalis));
    // Set with chmod because mkdir takes the umask off the rights. This is done before the mask is
    // changed, so the mask bears on the folders under test alone.
    QVERIFY(::chmod(QFile::encodeName(orvalis).constData(), mode_t(parent)) == 0);
    const Masque m{mode_t(masque)};

    DossierCarnet carnet(orvalis + u"/carnet"_s);
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    QCOMPARE(carnet.enAttente(), 0);
    // Returns 0 or the system's error number. The second call shows that a folder already there is
    // reported and not taken over.
    QCOMPARE(creerCommeParent(orvalis + u"/resultats"_s), 0);
    QCOMPARE(creerCommeParent(orvalis + u"/resultats"_s), EEXIST);
    for (const QString &nom : {u"carnet"_s, u"resultats"_s}) {
        // Compared as octal texts, so that a failure shows the rights in their usual form.
        QCOMPARE(QString::number(droitsDe(orvalis + u'/' + nom), 8), QString::number(parent, 8));
        QCOMPARE(groupeDe(orvalis + u'/' + nom), groupeDe(orvalis));
    }
    // Not made inside a parent that is missing.
    QCOMPARE(creerCommeParent(racine.filePath(u"absent/carnet"_s)), ENOENT);
}

void TestCarnet::droitsDesResultats_data()
{
    // In a shared folder the file's rights follow the folder's: readable by others at 0777, by the
    // group alone at 3733 and 1773. In a folder of one's own they are 0666 without the umask, then
    // limited to the folder's: with 0755 and umask 002, 0664 becomes 0644.
    QTest::addColumn<int>("dossier");
    QTest::addColumn<int>("masque");
    QTest::addColumn<int>("attendus");
    // In a shared folder the folder says who reads, not the umask.
    QTest::addRow("open to all, umask 077") << 0777 << 077 << 0644;
    QTest::addRow("pupils add, not list") << 03733 << 022 << 0640;
    QTest::addRow("sticky, teachers' group reads") << 01773 << 022 << 0640;
    // A folder of one's own: the umask, within the folder's rights.
    QTest::addRow("own folder, umask 022") << 0755 << 022 << 0644;
    QTest::addRow("own folder, umask 077") << 0700 << 077 << 0600;
    QTest::addRow("own folder closed to others, umask 022") << 0700 << 022 << 0600;
    QTest::addRow("own folder, group reads, umask 022") << 0750 << 022 << 0640;
    QTest::addRow("own folder, umask 002: nobody else writes") << 0755 << 002 << 0644;
}

// Records, notices and results PDFs alike.
void TestCarnet::droitsDesResultats()
{
    QFETCH(int, dossier);
    QFETCH(int, masque);
    QFETCH(int, attendus);
    QTemporaryDir racine;
    const QString chemin = racine.filePath(u"carnet"_s);
    QVERIFY(QDir().mkdir(chemin));
    QVERIFY(::chmod(QFile::encodeName(chemin).constData(), mode_t(dossier)) == 0);
    const Masque m{mode_t(masque)};
    DossierCarnet carnet(chemin, u"poste"_s);
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    QCOMPARE(carnet.enAttente(), 0);
    // Hidden files are left out; the one entry is the record just written.
    const QStringList ecrits = QDir(chemin).entryList(QDir::Files);
    QCOMPARE(ecrits.size(), 1);
    QCOMPARE(QString::number(droitsDe(QDir(chemin).filePath(ecrits.constFirst())), 8), QString::number(attendus, 8));
}

void TestCarnet::suppressionRefuseeEnFrancais()
{
    if (::geteuid() != 0)
        QSKIP("a record of another account needs root to be made");
    QTemporaryDir racine;
    const QString chemin = racine.filePath(u"carnet"_s);
    DossierCarnet carnet(chemin);
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    // Read while the folder is still root's, before the owners are changed; the id gives the path
    // of the file.
    const QString id = carnet.lire().enregistrements.constFirst().id;
    // The folder with the sticky bit, owned by nobody here, the record by a pupil.
    QVERIFY(chemins(racine.path(), 0, 0, 0755));
    // The sticky bit is what the test is about: the teacher's group may write in the folder, but a
    // file can be removed only by its owner, by the folder's owner or by root, and she is none of
    // these.
    QVERIFY(chemins(chemin, 0, enseignants, 03773));
    const QByteArray enregistrement = QFile::encodeName(chemin + u'/' + id + u".json"_s);
    QVERIFY(::chown(enregistrement.constData(), eleveA, enseignants) == 0);
    QVERIFY(::chmod(enregistrement.constData(), 0640) == 0); // as a pupil writes it there
    // compte() adds "/carnet" itself, so it is given the folder above. The answer must show that
    // she could read the record, through the group, before its removal was refused.
    const QString sortie = commeCompte(enseignante, {u"lire"_s, racine.path()});
    QVERIFY2(sortie.startsWith(u"Ana|0 illisibles|0 avis|0 pdf|« "_s), qPrintable(sortie));
    QVERIFY2(sortie.endsWith(u".json » n'a pas pu être supprimé (dans ce dossier, seuls le compte qui a écrit "
                             u"le résultat et le propriétaire du dossier peuvent le supprimer)"_s),
             qPrintable(sortie));
}

// The notice of a machine whose records wait: written, read, removed.
void TestCarnet::avisAttente()
{
    QTemporaryDir racine;
    const QString orvalis = racine.filePath(u"orvalis"_s);
    const QString chemin = orvalis + u"/carnet"_s;
    QVERIFY(QDir().mkpath(chemin));
    // The time is in UTC and has no seconds, so what is read back can be compared for equality
    // with what was written.
    const AvisAttente avis{u"salle-2"_s, 3, EACCES, QDateTime(QDate(2026, 12, 22), QTime(8, 5), Qt::UTC)};
    QVERIFY(AvisAttente::poser(chemin, avis));
    QCOMPARE(AvisAttente::lire(chemin), QList<AvisAttente>{avis});
    QVERIFY(AvisAttente::poser(chemin, avis)); // replaced, not added
    QCOMPARE(AvisAttente::lire(chemin).size(), 1);
    // The notice lies in the same folder as the records but is not taken for one.
    QVERIFY(DossierCarnet(chemin).lire().enregistrements.isEmpty());
    // The error number becomes a French reason here. The sentence is compared up to the date,
    // which is left out of the check.
    const QString phrase = avis.phrase(chemin);
    QVERIFY2(phrase.startsWith(u"Des résultats d'élèves n'ont pas pu être écrits dans « %1 » : "
                               u"l'écriture dans le dossier est refusée ; 3 résultat(s) attendent sur le poste "
                               u"salle-2 depuis le "_s.arg(QDir::toNativeSeparators(chemin))),
             qPrintable(phrase));
    AvisAttente::retirer(chemin, u"salle-2"_s);
    QVERIFY(AvisAttente::lire(chemin).isEmpty());

    // A record book folder that refuses even the notice: it goes one folder up.
    QVERIFY(QDir(chemin).removeRecursively());
    // An ordinary file where the folder should be refuses any file under it, even to root, whom
    // missing rights would not stop.
    QFile bouchon(chemin);
    QVERIFY(bouchon.open(QIODevice::WriteOnly));
    bouchon.close();
    QVERIFY(AvisAttente::poser(chemin, avis));
    // Asked about the record folder, the reading looks one folder up as well, so the teacher need
    // not know where the notice ended up.
    QCOMPARE(AvisAttente::lire(chemin), QList<AvisAttente>{avis});
    // The name holds the machine and the account's number, so two accounts on one machine do not
    // write over each other's notice.
    QVERIFY(QFileInfo::exists(orvalis + u"/.attente-salle-2-"_s + QString::number(::geteuid())));
    AvisAttente::retirer(chemin, u"salle-2"_s);
    QVERIFY(AvisAttente::lire(chemin).isEmpty());
}

// Files under a notice's name that the program did not write say nothing.
void TestCarnet::avisPlantes()
{
    QTemporaryDir racine;
    const QString chemin = racine.filePath(u"carnet"_s);
    QVERIFY(QDir().mkpath(chemin));
    const AvisAttente vrai{u"salle-1"_s, 1, ENOSPC, QDateTime(QDate(2026, 12, 22), QTime(8, 5), Qt::UTC)};
    QVERIFY(AvisAttente::poser(chemin, vrai));
    // Each planted text is a sound notice but for one thing: markup in the machine's name, a
    // length past what a notice takes, a key that is not known, a negative number. The last one is
    // empty.
    auto planter = [&](const QString &nom, const QByteArray &octets) {
        QFile f(chemin + u"/.attente-"_s + nom);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    };
    planter(u"balise"_s, "poste=<b>x</b>\nattente=1\nerreur=13\ndepuis=2026-12-22T08:05:00Z\n");
    planter(u"long"_s, "poste=a\nattente=1\nerreur=13\ndepuis=2026-12-22T08:05:00Z\n" + QByteArray(600, '#'));
    planter(u"cle"_s, "poste=a\nattente=1\nerreur=13\ndepuis=2026-12-22T08:05:00Z\nmessage=Appelez le 01\n");
    planter(u"nombre"_s, "poste=a\nattente=-4\nerreur=13\ndepuis=2026-12-22T08:05:00Z\n");
    planter(u"vide"_s, "");
    // Links, pipes and folders under a notice's name are left aside for what they are, whatever
    // they lead to.
    QVERIFY(QFile::link(u"/etc/passwd"_s, chemin + u"/.attente-lien"_s));
    QVERIFY(::mkfifo(QFile::encodeName(chemin + u"/.attente-tube"_s).constData(), 0644) == 0); // would block a read
    QVERIFY(QDir().mkdir(chemin + u"/.attente-dossier"_s));
    // The one real notice comes out, and nothing tells of the others.
    QCOMPARE(AvisAttente::lire(chemin), QList<AvisAttente>{vrai});
}

void TestCarnet::ecoleAvecDeuxComptes_data()
{
    QTest::addColumn<int>("orvalis");  // the shared velmo.zk/orvalis
    QTest::addColumn<int>("dossiers"); // carnet and resultats as the administrator makes them, 0: none
    QTest::addColumn<bool>("ALui");    // they belong to the teacher (else to root)
    // At 0777 the first pupil's folder is as open as its parent, and her file is 0644: the other
    // can read, rename and list, but not change it, hence no "changer". At 3733 the others can
    // only add, the sticky bit protects the file, and its rights of 0640 leave them nothing.
    QTest::addColumn<QString>("deLAutre"); // what a pupil can do to the other's files
    QTest::addColumn<QString>("supprimer");
    // A folder open to every account: the first pupil's folders are everybody's.
    QTest::addRow("open share, made by the first pupil") << 0777 << 0 << false << u"lire supprimer lister"_s
                                                         << u"supprimés"_s;
    // The administrator's set-up of the README, pupils adding records and PDFs and
    // nothing more, and its variant for several teachers.
    QTest::addRow("3733 folders of the teacher") << 02775 << 03733 << true << QString() << u"supprimés"_s;
    // The teacher reads through the group, but the folder is root's and sticky, so her removal is
    // refused with a reason, of which this is the end.
    QTest::addRow("3773 folders of root and the teachers") << 02775 << 03773 << false << QString()
                                                           << u"le propriétaire du dossier peuvent le supprimer"_s;
}

// Two pupils and the teacher, three real accounts on one shared folder.
void TestCarnet::ecoleAvecDeuxComptes()
{
    QFETCH(int, orvalis);
    QFETCH(int, dossiers);
    QFETCH(bool, ALui);
    QFETCH(QString, deLAutre);
    QFETCH(QString, supprimer);
    if (::geteuid() != 0)
        QSKIP("switching to other accounts (setresuid) needs root");
    QTemporaryDir racine;
    QVERIFY(chemins(racine.path(), 0, 0, 0755)); // made 0700 for root alone
    const QString partage = racine.filePath(u"orvalis"_s);
    // The owner decides who may remove in a sticky folder, so this is what makes the last two rows
    // differ for the teacher.
    const uid_t proprietaire = ALui ? enseignante : 0;
    QVERIFY(chemins(partage, proprietaire, enseignants, mode_t(orvalis)));
    if (dossiers != 0)
        for (const QString &nom : {u"carnet"_s, u"resultats"_s})
            QVERIFY(chemins(partage + u'/' + nom, proprietaire, enseignants, mode_t(dossiers)));

    // The order counts: in the first row this pupil makes both folders, and the second pupil then
    // depends on the rights they were given.
    QCOMPARE(commeCompte(eleveA, {u"ecrire"_s, partage, u"Ana"_s}), u"ok"_s);
    QCOMPARE(commeCompte(eleveB, {u"ecrire"_s, partage, u"Bo"_s}), u"ok"_s);
    QCOMPARE(QDir(partage + u"/carnet"_s).entryList(QDir::Files).size(), 2);
    // Found by its owner's number, which also shows that the child really wrote as that account.
    // This process is root and can list the folder whatever its rights.
    const QString fichierAna = [&] {
        for (const QString &nom : QDir(partage + u"/carnet"_s).entryList(QDir::Files))
            if (QFileInfo(partage + u"/carnet/"_s + nom).ownerId() == eleveA)
                return partage + u"/carnet/"_s + nom;
        return QString();
    }();
    QVERIFY(!fichierAna.isEmpty());
    QCOMPARE(commeCompte(eleveB, {u"essayer"_s, fichierAna, partage + u"/resultats/Ana.pdf"_s}), deLAutre);
    // The other pupil may have renamed the file to test the right; it must be back under its name
    // for the teacher.
    QVERIFY(QFileInfo::exists(fichierAna));
    // Leaves the one notice that the teacher's line counts below, although no record was refused
    // here.
    QCOMPARE(commeCompte(eleveB, {u"avis"_s, partage, u"Bo"_s}), u"ok"_s);

    const QString lu = commeCompte(enseignante, {u"lire"_s, partage, partage + u"/resultats/Ana.pdf"_s,
                                                 partage + u"/resultats/Bo.pdf"_s});
    QVERIFY2(lu.startsWith(u"Ana,Bo|0 illisibles|1 avis|2 pdf|"_s), qPrintable(lu));
    QVERIFY2(lu.contains(supprimer), qPrintable(lu));
}

// A record book folder made by one pupil alone, as earlier versions left it:
// the others' records wait, and the teacher's record book learns it from the
// notice of the first whose record is refused.
void TestCarnet::refusVuParLEnseignante()
{
    if (::geteuid() != 0)
        QSKIP("switching to other accounts (setresuid) needs root");
    QTemporaryDir racine;
    QVERIFY(chemins(racine.path(), 0, 0, 0755));
    const QString partage = racine.filePath(u"orvalis"_s);
    QVERIFY(chemins(partage, 0, 0, 0777));
    // The first pupil's own folder, which the others can read but not write to, inside a share
    // open to all.
    QVERIFY(chemins(partage + u"/carnet"_s, eleveA, eleveA, 0755));
    // The record is refused, so the notice is too if placed beside it; it goes into the share
    // above, where this account may write.
    const QString refus = commeCompte(eleveB, {u"ecrire"_s, partage, u"Bo"_s});
    QCOMPARE(refus, u"attente « %1/carnet » : l'écriture dans le dossier est refusée"_s.arg(partage));
    const QString lu = commeCompte(enseignante, {u"lire"_s, partage});
    // No pupil's name before the first bar, and still one notice: the teacher learns of a record
    // that is not in the book.
    QVERIFY2(lu.startsWith(u"|0 illisibles|1 avis|"_s), qPrintable(lu));
    const QList<AvisAttente> avis = AvisAttente::lire(partage + u"/carnet"_s);
    QCOMPARE(avis.size(), 1);
    QCOMPARE(avis.constFirst().poste, u"poste-Bo"_s);
    QCOMPARE(avis.constFirst().erreur, EACCES);
    // The name and the owner of the file both give the account that left it.
    QCOMPARE(QFileInfo(partage + u"/.attente-poste-Bo-%1"_s.arg(eleveB)).ownerId(), eleveB);
}

// What each version of the format keeps of a question, as a file holds it.
void TestCarnet::versionsLues_data()
{
    QTest::addColumn<QByteArray>("details");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("choix");
    QTest::addColumn<int>("bonne");
    // Shared by the rows: a wrong reply, then the right one, in 14 seconds. What changes from row
    // to row is the question around them.
    const QByteArray reponses =
        R"("reponses":[{"saisie":"2","verdict":"F"},{"saisie":"1","verdict":"V"}],"secondes":14)";
    QTest::addRow("version 1, the replies alone") << "{" + reponses + "}" << 1 << QString() << QStringList() << 0;
    // The version decides, not the keys: question, answers and right answer are ignored in a
    // version 1 file and come out empty.
    QTest::addRow("version 1 knows no question, whatever the file holds")
        << R"({"question":"Où dort-il ?","choix":["Ici"],"bonne":1,)" + reponses + "}" << 1 << QString()
        << QStringList() << 0;
    QTest::addRow("version 2, the question as the pupil saw it")
        << R"({"question":"Où dort-il ?","choix":["Dans un arbre","Dans une grange"],"bonne":2,)" + reponses + "}"
        << 2 << u"Où dort-il ?"_s << QStringList{u"Dans un arbre"_s, u"Dans une grange"_s} << 2;
    QTest::addRow("version 2, a question with no answer")
        << R"({"question":"","choix":[],"bonne":0,)" + reponses + "}" << 2 << QString() << QStringList() << 0;
}

void TestCarnet::versionsLues()
{
    QFETCH(QByteArray, details);
    QFETCH(int, version);
    QFETCH(QString, question);
    QFETCH(QStringList, choix);
    QFETCH(int, bonne);
    QTemporaryDir dossier;
    // The file is spelled out by hand instead of coming from versJson(), which writes version 2
    // and could not show that version 1 is still read.
    ecrire(dossier.filePath(u"20261222-080000-poste.json"_s),
           R"({"version":)" + QByteArray::number(version)
               + R"(,"eleve":"Zoé","texte":"loup.txt","date":"2026-12-22","heure":28800,"questions":1,"justes":1,)"
                 R"("erreurs":0,"divers":0,"reussite":100,"suivi":"V","tempsTravail":40,"tempsLecture":20,"mots":60,)"
                 R"("etat":"terminé","details":[)"
               + details + "]}");
    const DossierCarnet::Lecture lu = DossierCarnet(dossier.path()).lire();
    QCOMPARE(lu.illisibles.size(), 0);
    QCOMPARE(lu.enregistrements.size(), 1);
    const Enregistrement &e = lu.enregistrements.first();
    QCOMPARE(e.eleve, u"Zoé"_s);
    QCOMPARE(e.details.size(), 1);
    const QuestionNotee &q = e.details.first();
    QCOMPARE(q.reponses, (QList<ReponseNotee>{{u"2"_s, u"F"_s}, {u"1"_s, u"V"_s}}));
    QCOMPARE(q.secondes, 14);
    QCOMPARE(q.texte, question);
    QCOMPARE(q.choix, choix);
    QCOMPARE(q.bonne, bonne);
    // Written again, it is a record of version 2 that reads the same.
    const QJsonObject o = e.versJson();
    QCOMPARE(o.value(u"version"_s).toInt(), 2);
    Enregistrement relu = *Enregistrement::depuisJson(o);
    // The id is the file's name and not a part of the JSON, so it has to be carried over before
    // the comparison.
    relu.id = e.id;
    QCOMPARE(relu, e);
}

// A record keeps the questions but stays small: a class's year is
// thousands of them on the school's share.
void TestCarnet::vingtQuestionsEnQuelquesKilooctets()
{
    Enregistrement e = exemple(u"Zoé"_s, u"le-loup-et-la-cigogne.txt"_s, 8 * 3600);
    // As many questions as a record can hold, with as many details below. The counts of right and
    // wrong replies stay those of exemple(): they may be fewer than the questions.
    e.questions = Enregistrement::questionsMax;
    e.details.clear();
    for (int n = 1; n <= e.questions; ++n)
        e.details.append({{{u"3"_s, u"F"_s}, {u"2"_s, u"V"_s}},
                          25,
                          u"Pourquoi le loup va-t-il voir la cigogne, à la question %1 ?"_s.arg(n),
                          {u"Pour lui demander son chemin"_s, u"Parce qu'il a un os dans la gorge"_s,
                           u"Pour l'inviter à dîner"_s, u"Pour jouer avec elle"_s},
                          2});
    const qsizetype octets = enJson(e.versJson()).size();
    // An ordinary record, with four answers and two replies to each question, must stay under 10
    // KB in its compact form.
    QVERIFY2(octets < 10 * 1024, qPrintable(QString::number(octets)));
    QCOMPARE(*Enregistrement::depuisJson(e.versJson()), e);

    // Every question and answer as long as a record keeps, in characters
    // that JSON writes six bytes each: still far within what a record can be.
    for (QuestionNotee &q : e.details) {
        // JSON has to write this control character as an escape of six bytes. With 500 characters
        // of question and ten answers of 250, a detail has 3000 of them, or 18000 bytes, and
        // twenty details about 360000.
        q.texte = QString(Enregistrement::questionLongueurMax, QChar(1));
        q.choix = QStringList(Enregistrement::choixMax, QString(Enregistrement::choixLongueurMax, QChar(1)));
    }
    const qsizetype pire = enJson(e.versJson()).size();
    // Half of the size above which a file is not read as a record. Raising one of the limits on
    // texts or answers can break this, and tailleMax must then follow, or the book could write a
    // record that it refuses to read.
    QVERIFY2(pire < DossierCarnet::tailleMax / 2, qPrintable(QString::number(pire)));
    QCOMPARE(*Enregistrement::depuisJson(e.versJson()), e);
}

int main(int argc, char *argv[])
{
    // Looked at before an application object is made, because compte() makes its own, a graphical
    // one, and a process can have only one. The number of arguments after the action varies, hence
    // the lower bound.
    if (argc >= 3 && qstrcmp(argv[1], "--compte") == 0)
        return compte(argc, argv);
    // Folder, name and number must all be there. The writer runs without an application object.
    if (argc == 5 && qstrcmp(argv[1], "--ecrivain") == 0)
        return ecrivain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    // Needed before the tests start: they ask it for the path of this program to start their
    // children.
    QCoreApplication application(argc, argv);
    TestCarnet test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_carnet.moc"
