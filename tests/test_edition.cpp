/*
 * Exercises edit mode, saving, the help boxes, the manual and the question about unsaved changes,
 * using a fake window and real files in a temporary folder. init() gives every test, and every
 * data row, a new folder, settings, state and window, so nothing carries over from one to the
 * next. A typical test writes a file, opens it through editer, choisirFichier and ouvrirTexte,
 * alters texteBoite as typing would, then calls sauver. It then compares the bytes on the disk
 * with the messages, questions, surface and title that the fake window recorded. Answers to
 * questions must be queued in the window before the call that asks them.
 */
#include "Accueil.h"
#include "Aide.h"
#include "Edition.h"
#include "FauxFenetre.h"
#include "OuvertureTexte.h"
#include "TubeNomme.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

// Qt Test runs the private slots as tests in the order declared. A slot ending in _data is not a
// test: it fills the table of rows for the slot of the same name, which then runs once per row.
// The helpers stay outside the slots section so that they are not run as tests.
class TestEdition : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void modeEdition();
    void sauverDansSonCodage_data();
    void sauverDansSonCodage();
    void chaqueCycleAjouteUneFinDeLigne();
    void sauverLeDernierFichierOuvert();
    void caractereImpossibleAEnregistrer();
    void fichierEnLectureSeule();
    void dossierDisparu();
    void sauverSansFichierOuvert();
    void sauverRefuse_data();
    void sauverRefuse();
    void questionnaireVerifieApresSauvegarde_data();
    void questionnaireVerifieApresSauvegarde();
    void boitesDAide_data();
    void boitesDAide();
    void manuel();
    void manuelIntrouvable();
    void manuelTubeNomme();
    void sauverSeulementLeFichierDeLaBoite_data();
    void sauverSeulementLeFichierDeLaBoite();
    void fichierChangeSurLeDisque_data();
    void fichierChangeSurLeDisque();
    void proprietaireEtGroupeGardes();
    void dossierEnLectureSeule();
    void separateursUnicodeGardes();
    void sauvegardeRefuseeNeDitPasSauve();
    void modificationsNonEnregistrees_data();
    void modificationsNonEnregistrees();

private:
    QString ecrire(const QString &nom, const QByteArray &contenu);
    QByteArray lire(const QString &nom) const;
    void ouvrirEnEdition(const QString &nom);

    // Owns the folder on the disk: destroying or replacing it deletes the folder and what it
    // holds. Declared first, it is destroyed last, after the window and state that refer to paths
    // inside it.
    std::unique_ptr<QTemporaryDir> m_dossier;
    Reglages m_reglages;
    Etat m_etat;
    std::unique_ptr<FauxFenetre> m_fenetre;
};

// Qt Test calls this before each test function and again before each data row.
void TestEdition::init()
{
    // The new folder is created before the assignment deletes the old one, so two successive tests
    // never share a path.
    m_dossier = std::make_unique<QTemporaryDir>();
    m_reglages = Reglages{u"Tuteur"_s, m_dossier->path()};
    m_etat = Etat();
    m_etat.nom = u"Tuteur"_s;
    m_etat.tuteur = true; // as the sign-in leaves it
    m_fenetre = std::make_unique<FauxFenetre>();
    // File names given to choisirFichier are looked up here. Tests that work in a subfolder change
    // this before they open anything.
    m_fenetre->dossierDesFichiers = m_dossier->path();
}

// Creates the missing parent folders, so a name such as "autre/loup.txt" works, and replaces the
// content of an existing file. The bytes are written as given, without line end conversion, and
// reach the disk when the QFile closes on return. Returns the full path, which the tests look for
// in messages.
QString TestEdition::ecrire(const QString &nom, const QByteArray &contenu)
{
    const QString chemin = m_dossier->filePath(nom);
    QDir().mkpath(QFileInfo(chemin).path());
    QFile fichier(chemin);
    // QVERIFY does a bare return and so cannot be used in a function that returns a value. qFatal
    // stops the whole run instead.
    if (!fichier.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(chemin));
    fichier.write(contenu);
    return chemin;
}

// A file that cannot be opened gives "<absent>" instead of an empty array, so a comparison can
// tell it from an empty file. An unreadable file gives the same result, which is why tests restore
// permissions before calling this.
QByteArray TestEdition::lire(const QString &nom) const
{
    QFile fichier(m_dossier->filePath(nom));
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray("<absent>");
}

// Follows the teacher's steps in order: enter edit mode, pick the name in the file list, load the
// file into the text box. The name is relative to dossierDesFichiers. Failures are not checked
// here, since one test counts on the opening to fail.
void TestEdition::ouvrirEnEdition(const QString &nom)
{
    editer(m_etat, *m_fenetre);
    choisirFichier(m_etat, *m_fenetre, nom);
    ouvrirTexte(m_etat, *m_fenetre);
}

void TestEdition::modeEdition()
{
    // As after the sign-in: the drive and folder lists hidden, a question on screen.
    m_fenetre->imprimer({Element(u"question"_s)});
    // Hidden first, so that finding them visible below proves that editer shows them.
    for (Controle c : {Controle::File1, Controle::Dir1, Controle::Drive1})
        m_fenetre->montrer(c, false);
    editer(m_etat, *m_fenetre);
    QCOMPARE(m_etat.modif, 1);
    QVERIFY(m_fenetre->surface.traces().isEmpty());
    QVERIFY(!m_fenetre->visibles[Controle::Question]);
    QVERIFY(m_fenetre->visibles[Controle::File1]);
    QVERIFY(m_fenetre->visibles[Controle::Dir1]);
    QVERIFY(m_fenetre->visibles[Controle::Drive1]);
}

// Each row gives the bytes before, the text typed at the end and the bytes expected after. In the
// first row the box holds "Le hérisson dort." and a line end. The typed sentence follows, and
// saving adds CR LF after it, with ê as EA, œ as 9C, à as E0 and € as 80.
void TestEdition::sauverDansSonCodage_data()
{
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QString>("ajout");
    QTest::addColumn<QByteArray>("apres");

    QTest::addRow("Windows-1252")
        << QByteArray("Le h\xE9risson dort.\r\n") << u"Il rêve d'œufs à 2 €."_s
        << QByteArray("Le h\xE9risson dort.\r\nIl r\xEAve d'\x9C" "ufs \xE0 2 \x80.\r\n");
    // Line ends are normalised over the whole file: the untouched first line came in with LF and
    // goes out with CR LF.
    QTest::addRow("UTF-8 written with CR LF")
        << QByteArray("Le h\xC3\xA9risson dort.\n") << u"Il rêve."_s
        << QByteArray("Le h\xC3\xA9risson dort.\r\nIl r\xC3\xAAve.\r\n");
    QTest::addRow("UTF-8 keeps its byte order mark")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\n") << u"hiver"_s
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\r\nhiver\r\n");
    // Nothing is typed here, yet one more CR LF is expected: the box already ends with a line end
    // and saving adds another.
    QTest::addRow("bytes undefined in Windows-1252 come back unchanged")
        << QByteArray("a\x81z\x8D\r\n") << QString() << QByteArray("a\x81z\x8D\r\n\r\n");
}

void TestEdition::sauverDansSonCodage()
{
    QFETCH(QByteArray, avant);
    QFETCH(QString, ajout);
    QFETCH(QByteArray, apres);

    const QString chemin = ecrire(u"herisson.txt"_s, avant);
    // An unusual set of rights, group read but nothing for others, shows whether saving keeps the
    // file's own permissions. They are read back rather than reused from the call because Qt also
    // reports flags for the current user.
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const QFileDevice::Permissions permissions = QFile::permissions(chemin);
    ouvrirEnEdition(u"herisson.txt"_s);
    m_fenetre->texteBoite += ajout; // the text box already ends with its line end
    // Hidden so that the last check proves a successful save shows the file list again.
    m_fenetre->montrer(Controle::File1, false);
    sauver(m_etat, *m_fenetre);

    // value(0) gives an empty message when the list is empty, where first() would not be allowed.
    QVERIFY2(m_fenetre->messages.isEmpty(), qPrintable(m_fenetre->messages.value(0).texte));
    QVERIFY(m_fenetre->questionsPosees.isEmpty()); // nobody changed the file meanwhile
    QCOMPARE(lire(u"herisson.txt"_s), apres);
    // After a save the state holds the same text as the box, without the line end that was added
    // in the file.
    QCOMPARE(m_etat.texte, m_fenetre->texteBoite);
    QCOMPARE(QFile::permissions(chemin), permissions);
    QCOMPARE(m_fenetre->lignes(), QStringList{u"Sauvergarde de "_s + chemin});
    QCOMPARE(m_fenetre->titreFenetre, chemin);
    QVERIFY(m_fenetre->visibles[Controle::File1]);
}

// Opening keeps the final line end in the box and saving adds one more, so the file grows by CR LF
// at each cycle. "Le loup." with one line end has two after the first cycle and three after the
// second.
void TestEdition::chaqueCycleAjouteUneFinDeLigne()
{
    ecrire(u"loup.txt"_s, "Le loup.\r\n");
    for (int cycle = 0; cycle < 2; ++cycle) {
        ouvrirEnEdition(u"loup.txt"_s);
        sauver(m_etat, *m_fenetre);
    }
    QCOMPARE(lire(u"loup.txt"_s), QByteArray("Le loup.\r\n\r\n\r\n"));
}

// sauver must write to the path remembered when the file was opened, not to that name in the
// folder now listed. Both folders hold a loup.txt, so a wrong choice would show in either
// comparison.
void TestEdition::sauverLeDernierFichierOuvert()
{
    ecrire(u"loup.txt"_s, "Le loup.\r\n");
    ecrire(u"autre/loup.txt"_s, "Un autre loup.\r\n");
    ouvrirEnEdition(u"loup.txt"_s);
    // The user has moved the file list to another folder since.
    m_fenetre->placerDossierFichiers(m_dossier->filePath(u"autre"_s));
    m_fenetre->texteBoite = u"Le grand loup."_s;
    sauver(m_etat, *m_fenetre);
    QCOMPARE(lire(u"loup.txt"_s), QByteArray("Le grand loup.\r\n"));
    QCOMPARE(lire(u"autre/loup.txt"_s), QByteArray("Un autre loup.\r\n"));
}

// A text that the file's encoding cannot hold is refused as a whole: the file is not cut short and
// no replacement character is written. The message must name the character and its line so that
// the teacher can find it.
void TestEdition::caractereImpossibleAEnregistrer()
{
    ecrire(u"loup.txt"_s, "Le loup.\r\n");
    ouvrirEnEdition(u"loup.txt"_s);
    // The wolf stands on the second line, hence "ligne 2". It takes two UTF-16 units in a QString,
    // and the message has to show the whole pair.
    m_fenetre->texteBoite = u"Le loup.\nIl chante \U0001F43A.\n"_s;
    sauver(m_etat, *m_fenetre);

    QCOMPARE(lire(u"loup.txt"_s), QByteArray("Le loup.\r\n"));
    QCOMPARE(m_fenetre->messages.size(), 1);
    const QString message = m_fenetre->messages.first().texte;
    QVERIFY2(message.contains(u"\U0001F43A"_s) && message.contains(u"ligne 2"_s), qPrintable(message));
    QCOMPARE(m_fenetre->texteBoite, u"Le loup.\nIl chante \U0001F43A.\n"_s);
    // The state still holds the text as it was opened, since nothing was saved, while the box
    // keeps the typed one.
    QCOMPARE(m_etat.texte, u"Le loup.\n"_s);
}

void TestEdition::fichierEnLectureSeule()
{
    const QString chemin = ecrire(u"loup.txt"_s, "Le loup.\r\n");
    ouvrirEnEdition(u"loup.txt"_s);
    // The write permission goes only after the opening, so the save is the step that meets it. The
    // file stays readable for the comparison below.
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    m_fenetre->texteBoite = u"Le grand loup."_s;
    sauver(m_etat, *m_fenetre);

    QCOMPARE(lire(u"loup.txt"_s), QByteArray("Le loup.\r\n"));
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY(m_fenetre->messages.first().texte.contains(chemin));
    QVERIFY(m_fenetre->messages.first().texte.contains(u"lecture seule"_s));
    QCOMPARE(m_fenetre->texteBoite, u"Le grand loup."_s);
}

// When the folder vanishes after the opening, the save must report it and must not create the
// folder or the file again.
void TestEdition::dossierDisparu()
{
    const QString chemin = ecrire(u"sous/loup.txt"_s, "Le loup.\r\n");
    m_fenetre->dossierDesFichiers = m_dossier->filePath(u"sous"_s);
    ouvrirEnEdition(u"loup.txt"_s);
    QVERIFY(QDir(m_dossier->filePath(u"sous"_s)).removeRecursively());
    sauver(m_etat, *m_fenetre);
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY(m_fenetre->messages.first().texte.contains(chemin));
    QVERIFY(m_fenetre->messages.first().texte.contains(u"dossier"_s));
    QVERIFY(!QFile::exists(chemin));
}

// Edit mode is on but no file was ever chosen, so there is no path to save to. The folder must
// still be empty afterwards: the text is not put under some invented name.
void TestEdition::sauverSansFichierOuvert()
{
    editer(m_etat, *m_fenetre);
    m_fenetre->texteBoite = u"Un texte tapé sans fichier."_s;
    sauver(m_etat, *m_fenetre);
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY(m_fenetre->messages.first().texte.startsWith(u"Aucun fichier n'a été ouvert"_s));
    QCOMPARE(QDir(m_dossier->path()).entryList(QDir::Files), QStringList());
}

void TestEdition::sauverRefuse_data()
{
    QTest::addColumn<bool>("reglagesEnPanne");
    QTest::addColumn<int>("modif"); // the edit mode afterwards, which neither door changes
    // The pupil row keeps the 1 set when the file was opened in edit mode. In the other row the
    // new sign-in has already brought it back to 0, and the refused editer must leave it there.
    QTest::addRow("a pupil") << false << 1;
    // Settings that cannot be trusted give nobody the right to save, not even
    // the teacher's name signing in again over her open file.
    QTest::addRow("settings in fault, the teacher's name signing in again") << true << 0;
}

// Saving and browsing are the teacher's: refused, each says so in its box,
// in the application's own title, the file stays as it was, and the refused
// save leaves nothing on the surface.
void TestEdition::sauverRefuse()
{
    QFETCH(bool, reglagesEnPanne);
    QFETCH(int, modif);
    ecrire(u"loup.txt"_s, "Le loup.\r\n");
    ouvrirEnEdition(u"loup.txt"_s);
    if (reglagesEnPanne) {
        m_reglages.probleme = u"Les réglages ne peuvent pas être utilisés."_s;
        m_fenetre->reponses << u"Tuteur"_s;
        accueil(m_etat, *m_fenetre, m_reglages);
        // The sign-in replaced the box's content. Path and content kind are put back so that the
        // refusal comes from the missing right and not from a box that holds no file.
        m_etat.chemin = m_dossier->filePath(u"loup.txt"_s);
        m_etat.boite = ContenuBoite::Fichier;
    } else {
        m_etat.nom = u"Julie"_s;
        m_etat.tuteur = false;
    }
    m_fenetre->texteBoite = u"Effacé !"_s;
    // Drops what the opening and the sign-in may have shown, so that the counts below concern
    // sauver and editer alone.
    m_fenetre->messages.clear();
    sauver(m_etat, *m_fenetre);
    QCOMPARE(m_fenetre->messages.size(), 1);
    // Checked before editer is called, so that an empty surface is the refused save's own result.
    QVERIFY(m_fenetre->surface.traces().isEmpty());
    editer(m_etat, *m_fenetre);
    QCOMPARE(m_fenetre->messages.size(), 2);
    QCOMPARE(m_fenetre->messages.first().texte, u"Sauver est une procédure interdite aux élèves. Demande le Tuteur"_s);
    QCOMPARE(m_fenetre->messages.first().titre, QString()); // the application's own title
    QCOMPARE(m_fenetre->messages.last().texte,
             u"Parcourir et éditer est une procédure interdite aux élèves. Demande le Tuteur"_s);
    QCOMPARE(m_etat.modif, modif);
    QCOMPARE(lire(u"loup.txt"_s), QByteArray("Le loup.\r\n"));
}

void TestEdition::questionnaireVerifieApresSauvegarde_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("ligne");
    QTest::addRow("well formed") << u"1\nOù ?\n2\nIci\nLà\n2"_s << QString();
    QTest::addRow("answer count missing") << u"1\nOù ?\nIci\nLà\n2"_s << u"ligne 3"_s;
}

// The check of a questionnaire comes after the save and does not block it. A faulty one is written
// all the same, and the single message gives both the faulty line and the fact that the file was
// saved.
void TestEdition::questionnaireVerifieApresSauvegarde()
{
    QFETCH(QString, texte);
    QFETCH(QString, ligne);
    ecrire(u"qcm/loup.qst"_s, "0\r\n");
    m_fenetre->dossierDesFichiers = m_dossier->filePath(u"qcm"_s);
    ouvrirEnEdition(u"loup.qst"_s);
    m_fenetre->texteBoite = texte;
    sauver(m_etat, *m_fenetre);

    // Rebuilds the expected bytes: one line end added, each LF turned into CR LF, then
    // Windows-1252, where ù is F9 and à is E0.
    QString attendu = texte + u'\n';
    attendu.replace(u"\n"_s, u"\r\n"_s);
    QCOMPARE(lire(u"qcm/loup.qst"_s), QByteArray(QStringEncoder("windows-1252")(attendu))); // saved all the same
    if (ligne.isEmpty()) {
        QVERIFY(m_fenetre->messages.isEmpty());
    } else {
        QCOMPARE(m_fenetre->messages.size(), 1);
        QVERIFY(m_fenetre->messages.first().texte.contains(ligne));
        QVERIFY(m_fenetre->messages.first().texte.contains(u"enregistré"_s));
    }
}

void TestEdition::boitesDAide_data()
{
    // Index into the array of functions in boitesDAide(): the row numbers and the order of that
    // array must change together.
    QTest::addColumn<int>("boite");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("titre");
    QTest::addRow("Aide") << 0 << u"Ce programme affiche un texte à lire, suivi de questions."_s
                          << u"Orvalis: instructions"_s;
    QTest::addRow("Résolution d'écran")
        << 1 << u"Programme optimisé pour une résolution de 800x600 avec une taille de police normale."_s
        << u"Orvalis: Résolution d'écran."_s;
    QTest::addRow("A propos") << 2 << u"Orvalis     Vers 3.0     Les auteurs d'Orvalis     Février 1999"_s
                              << u"Orvalis 3.0: à propos de..."_s;
}

void TestEdition::boitesDAide()
{
    QFETCH(int, boite);
    QFETCH(QString, texte);
    QFETCH(QString, titre);
    const std::array<void (*)(OperationsFenetre &), 3> boites = {aide, resolutionEcran, aPropos};
    boites[boite](*m_fenetre);
    QCOMPARE(m_fenetre->messages.size(), 1);
    QCOMPARE(m_fenetre->messages.first().texte, texte);
    QCOMPARE(m_fenetre->messages.first().titre, titre);
}

void TestEdition::manuel()
{
    ecrire(u"velmo.zk/orvalis/manuel.txt"_s, "Manuel d'Orvalis\r\n\r\nChoisir un texte.\r\n");
    m_etat.texte = u"Le loup."_s;
    // Something already on the surface: the check that only the heading remains proves that the
    // manual clears it.
    m_fenetre->imprimer({Element(u"question"_s)});
    // The qualification is needed: inside the class, plain manuel is this test slot and hides the
    // function.
    orvalis::manuel(m_etat, *m_fenetre, m_reglages);
    QCOMPARE(m_fenetre->lignes(), QStringList{u"Manuel de l'utilisateur:"_s});
    QCOMPARE(m_fenetre->texteBoite, u"Manuel d'Orvalis\n\nChoisir un texte.\n"_s);
    // The manual fills the box only. The text being read stays in the state, so it is not lost by
    // looking at the manual.
    QCOMPARE(m_etat.texte, u"Le loup."_s);
}

// The temporary folder has no manual. The message must give the path that was tried, and the box
// must keep its text.
void TestEdition::manuelIntrouvable()
{
    m_fenetre->texteBoite = u"Le loup."_s;
    orvalis::manuel(m_etat, *m_fenetre, m_reglages);
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY(m_fenetre->messages.first().texte.contains(m_reglages.fichierManuel()));
    QCOMPARE(m_fenetre->texteBoite, u"Le loup."_s);
}


// A named pipe stands where the manual should be. Opening a pipe for reading normally blocks until
// someone opens the other end for writing, which would freeze the program, so the manual must be
// refused at once with a message that says what the file is.
void TestEdition::manuelTubeNomme()
{
    // Only the parent folder is made, since the pipe itself takes the manual's path.
    QVERIFY(QDir().mkpath(QFileInfo(m_reglages.fichierManuel()).path()));
    const TubeNomme tube(m_reglages.fichierManuel());
    QVERIFY(tube.ok());
    m_fenetre->texteBoite = u"Le loup."_s;
    QVERIFY2(tube.revientSansAttendre([this] { orvalis::manuel(m_etat, *m_fenetre, m_reglages); }),
             "opening the manual waited for a writer at the other end of the pipe");
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY(m_fenetre->messages.first().texte.contains(m_reglages.fichierManuel()));
    QVERIFY(m_fenetre->messages.first().texte.contains(u"tube nommé"_s));
    QCOMPARE(m_fenetre->texteBoite, u"Le loup."_s);
}

void TestEdition::sauverSeulementLeFichierDeLaBoite_data()
{
    // 0, 1 and 2 select the branch taken in the test below, and raison is the part of the refusal
    // that explains what the box holds instead of the file.
    QTest::addColumn<int>("route");
    QTest::addColumn<QString>("raison");
    QTest::addRow("after a failed open") << 0 << u"n'a pas pu être ouvert"_s;
    QTest::addRow("after a new sign-in") << 1 << u"message d'accueil"_s;
    QTest::addRow("after the manual") << 2 << u"manuel"_s;
}

void TestEdition::sauverSeulementLeFichierDeLaBoite()
{
    QFETCH(int, route);
    QFETCH(QString, raison);
    const QByteArray octets("Le loup.\r\n");
    const QString chemin = ecrire(u"loup.txt"_s, octets);
    ecrire(u"velmo.zk/orvalis/manuel.txt"_s, "Manuel.\r\n");
    // Root reads any file, whatever its permissions: a pipe it cannot open.
    const bool root = ::geteuid() == 0;
    if (route == 0) {
        if (root) {
            QVERIFY(QFile::remove(chemin));
            // The TubeNomme is a temporary and ends with this statement, while the pipe has to
            // remain on the disk for the opening and for the check at the end.
            QVERIFY(TubeNomme(chemin).ok());
        } else {
            // An empty set takes away every permission, so the opening fails for an ordinary user.
            QVERIFY(QFile::setPermissions(chemin, {}));
        }
        ouvrirEnEdition(u"loup.txt"_s);
        QCOMPARE(m_fenetre->messages.size(), 1);
    } else {
        ouvrirEnEdition(u"loup.txt"_s);
        m_fenetre->texteBoite += u"Une ligne ajoutée."_s;
        if (route == 1) {
            m_fenetre->reponses << u"Tuteur"_s; // the teacher signs in again with F1
            accueil(m_etat, *m_fenetre, m_reglages);
            QCOMPARE(m_fenetre->texteBoite, u"<------------- Double cliquer sur un fichier texte."_s);
        } else {
            orvalis::manuel(m_etat, *m_fenetre, m_reglages);
            QCOMPARE(m_fenetre->texteBoite, u"Manuel.\n"_s);
        }
    }
    // The failed opening left its own message. Cleared, the one counted below can only come from
    // sauver.
    m_fenetre->messages.clear();
    sauver(m_etat, *m_fenetre);

    QCOMPARE(m_fenetre->messages.size(), 1);
    const QString message = m_fenetre->messages.first().texte;
    QVERIFY2(message.startsWith(u"Rien n'a été enregistré"_s) && message.contains(raison) && message.contains(chemin),
             qPrintable(message));
    QVERIFY(m_fenetre->lignes().isEmpty()); // no "Sauvergarde de"
    // The pipe is checked by its type alone: reading it with lire would wait for a writer.
    if (route == 0 && root) {
        struct stat etat {};
        QVERIFY(::stat(QFile::encodeName(chemin).constData(), &etat) == 0);
        QVERIFY2(S_ISFIFO(etat.st_mode), "the pipe was replaced by a file");
    } else {
        // Readable again, otherwise lire would return "<absent>" and hide the real content.
        QVERIFY(QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(lire(u"loup.txt"_s), octets);
    }
}

void TestEdition::fichierChangeSurLeDisque_data()
{
    QTest::addColumn<bool>("remplacer");
    QTest::addColumn<QByteArray>("apres");
    QTest::addRow("Non keeps the other copy's save") << false << QByteArray("Le lynx.\r\n");
    QTest::addRow("Oui replaces it") << true << QByteArray("Le loup gris.\r\n");
}

void TestEdition::fichierChangeSurLeDisque()
{
    QFETCH(bool, remplacer);
    QFETCH(QByteArray, apres);
    const QString chemin = ecrire(u"loup.txt"_s, "Le loup.\r\n");
    // Taken before the other copy writes, to be put back afterwards.
    const QDateTime heure = QFileInfo(chemin).lastModified();
    ouvrirEnEdition(u"loup.txt"_s);
    m_fenetre->texteBoite = u"Le loup gris."_s;

    // Another copy of the program saves a text of the same size, and the
    // file even keeps its time: only the content tells.
    ecrire(u"loup.txt"_s, "Le lynx.\r\n");
    {
        QFile fichier(chemin);
        // ReadWrite keeps the content, where WriteOnly would empty the file. setFileTime needs an
        // open file, and the block closes it before sauver looks at it. "Le loup." and "Le lynx."
        // with CR LF are both 10 bytes, so neither size nor time differs.
        QVERIFY(fichier.open(QIODevice::ReadWrite));
        QVERIFY(fichier.setFileTime(heure, QFileDevice::FileModificationTime));
    }
    // Queued answer to the question that sauver will ask: true for Oui, false for Non.
    m_fenetre->confirmations << remplacer;
    sauver(m_etat, *m_fenetre);

    QCOMPARE(m_fenetre->questionsPosees.size(), 1);
    QVERIFY(m_fenetre->questionsPosees.first().contains(chemin));
    QVERIFY(m_fenetre->questionsPosees.first().contains(u"a changé sur le disque"_s));
    QCOMPARE(m_fenetre->questionsNonParDefaut, QList<bool>{true}); // Enter keeps the file
    QCOMPARE(m_fenetre->lignes().isEmpty(), !remplacer); // "Sauvergarde de" only when it is done
    QCOMPARE(lire(u"loup.txt"_s), apres);
    QVERIFY(m_fenetre->messages.isEmpty());
    QCOMPARE(m_fenetre->texteBoite, u"Le loup gris."_s); // the teacher's text stays on screen

    // Once saved, the file is the one the box holds: saving again asks nothing.
    if (remplacer) {
        // No further answer is queued. The count staying at 1 shows that the first save also
        // renewed what the program remembers of the file's content.
        sauver(m_etat, *m_fenetre);
        QCOMPARE(m_fenetre->questionsPosees.size(), 1);
        QCOMPARE(lire(u"loup.txt"_s), apres);
    }
}

// A save that puts a new file in place of the old one would leave it belonging to whoever runs the
// program. Run as root on a file given to another user, this shows that owner and group are
// carried over.
void TestEdition::proprietaireEtGroupeGardes()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    const struct passwd *personne = ::getpwnam("nobody");
    const struct group *groupe = ::getgrnam("nogroup");
    QVERIFY(personne && groupe);
    const QString chemin = ecrire(u"loup.txt"_s, "Le loup.\r\n");
    QVERIFY(::chown(QFile::encodeName(chemin).constData(), personne->pw_uid, groupe->gr_gid) == 0);
    ouvrirEnEdition(u"loup.txt"_s);
    m_fenetre->texteBoite = u"Le loup gris."_s;
    sauver(m_etat, *m_fenetre);

    QVERIFY2(m_fenetre->messages.isEmpty(), qPrintable(m_fenetre->messages.value(0).texte));
    QCOMPARE(lire(u"loup.txt"_s), QByteArray("Le loup gris.\r\n"));
    QCOMPARE(QFileInfo(chemin).ownerId(), personne->pw_uid);
    QCOMPARE(QFileInfo(chemin).groupId(), groupe->gr_gid);
}

void TestEdition::dossierEnLectureSeule()
{
    // Refused for everybody, root included, as a read-only file is.
    const QString chemin = ecrire(u"sous/loup.txt"_s, "Le loup.\r\n");
    const QString dossier = m_dossier->filePath(u"sous"_s);
    m_fenetre->dossierDesFichiers = dossier;
    ouvrirEnEdition(u"loup.txt"_s);
    // Read and enter rights for everybody, write for nobody. Without the execute bits the file
    // inside could not be reached at all, and the refusal would have another cause.
    const QFileDevice::Permissions lecture = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(dossier, lecture));
    m_fenetre->texteBoite = u"Effacé !"_s;
    sauver(m_etat, *m_fenetre);
    // Write permission comes back before the checks, because a failing check returns at once and
    // the temporary folder could then not be emptied.
    QVERIFY(QFile::setPermissions(dossier, lecture | QFileDevice::WriteOwner));

    QCOMPARE(lire(u"sous/loup.txt"_s), QByteArray("Le loup.\r\n"));
    // Hidden files are listed too, so that a temporary file left behind by the refused save would
    // show.
    QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden), QStringList{u"loup.txt"_s});
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY(m_fenetre->messages.first().texte.contains(chemin));
    QVERIFY(m_fenetre->messages.first().texte.contains(u"dossier est en lecture seule"_s));
}

// The box turns only CR LF into a line end and keeps both separators as they are, so saving gives
// back the same bytes plus the usual extra CR LF. In the bytes below, the literal is cut before
// "deux" because d and e are hexadecimal digits and would be read as part of the escape.
void TestEdition::separateursUnicodeGardes()
{
    // U+2028 and U+2029 are characters of the text, not line ends.
    const QByteArray avant("Un\xE2\x80\xA8" "deux\xE2\x80\xA9" "trois\r\nquatre\r\n");
    ecrire(u"lignes.txt"_s, avant);
    ouvrirEnEdition(u"lignes.txt"_s);
    QCOMPARE(m_fenetre->texteBoite, u"Un\u2028deux\u2029trois\nquatre\n"_s);
    sauver(m_etat, *m_fenetre);
    QVERIFY2(m_fenetre->messages.isEmpty(), qPrintable(m_fenetre->messages.value(0).texte));
    QCOMPARE(lire(u"lignes.txt"_s), avant + "\r\n");
}

void TestEdition::sauvegardeRefuseeNeDitPasSauve()
{
    const QString chemin = ecrire(u"loup.txt"_s, "Le loup.\r\n");
    ouvrirEnEdition(u"loup.txt"_s);
    const QString titre = m_fenetre->titreFenetre;
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    m_fenetre->texteBoite = u"Le grand loup."_s;
    // In seconds: 65 appears as 01:05 in the expected title. It is set after the opening, so
    // finding it there shows that the refused save wrote the usual title again.
    m_fenetre->heure = 65;
    const bool sauve = sauver(m_etat, *m_fenetre);
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QVERIFY(!sauve);
    QCOMPARE(lire(u"loup.txt"_s), QByteArray("Le loup.\r\n"));
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY(m_fenetre->messages.first().texte.contains(u"n'a pas été enregistré"_s));
    // Neither behind the message nor after it anything says "Sauvergarde de".
    QCOMPARE(FauxFenetre::lignes(m_fenetre->messages.first().surface), QStringList());
    QCOMPARE(m_fenetre->lignes(), QStringList());
    // A successful save puts the path in the title, as sauverDansSonCodage() checks, so the title
    // before the save must not already be that path.
    QVERIFY(titre != chemin);
    QCOMPARE(m_fenetre->titreFenetre, u"Orvalis: loup.txt       01:05 s          Utilisateur: Tuteur"_s);
    QVERIFY(m_fenetre->texteModifie()); // the edits are still unsaved
}

void TestEdition::modificationsNonEnregistrees_data()
{
    // Words that the test looks for one by one with contains(). Their order in the string does not
    // matter, as the test applies them in its own fixed order.
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QList<Choix>>("choix");
    QTest::addColumn<bool>("question");     // asked at all
    QTest::addColumn<bool>("continuer");    // what the teacher was doing goes on
    QTest::addColumn<QByteArray>("fichier"); // then on the disk

    const QByteArray avant("Le loup.\r\n"), apres("Le grand loup.\r\n");
    QTest::addRow("Oui saves, then goes on") << u"modifié"_s << QList<Choix>{Choix::Oui} << true << true << apres;
    QTest::addRow("Non drops the edits and goes on") << u"modifié"_s << QList<Choix>{Choix::Non} << true << true << avant;
    QTest::addRow("Annuler stays") << u"modifié"_s << QList<Choix>{Choix::Annuler} << true << false << avant;
    QTest::addRow("Oui with a save that fails stays")
        << u"modifié, lecture seule"_s << QList<Choix>{Choix::Oui} << true << false << avant;
    QTest::addRow("nothing changed: nothing asked") << u""_s << QList<Choix>() << false << true << avant;
    QTest::addRow("saved since: nothing asked") << u"modifié, sauvé"_s << QList<Choix>() << false << true << apres;
    QTest::addRow("a pupil who typed in the box is never asked")
        << u"modifié, élève"_s << QList<Choix>() << false << true << avant;
    QTest::addRow("the box shows the manual: nothing to save")
        << u"modifié, manuel"_s << QList<Choix>() << false << true << avant;
}

// laisserLeTexte is the step to pass before the text in the box is given up. It returns true when
// the teacher's action may go on: nothing to save, Non, or Oui with a save that succeeds. It
// returns false for Annuler and for a save that fails, and the box must then keep the edits.
void TestEdition::modificationsNonEnregistrees()
{
    QFETCH(QString, cas);
    QFETCH(QList<Choix>, choix);
    QFETCH(bool, question);
    QFETCH(bool, continuer);
    QFETCH(QByteArray, fichier);

    const QString chemin = ecrire(u"loup.txt"_s, "Le loup.\r\n");
    ecrire(u"velmo.zk/orvalis/manuel.txt"_s, "Manuel.\r\n");
    // The pupil's file is opened without going through editer.
    if (cas.contains(u"élève"_s)) {
        m_etat.nom = u"Julie"_s;
        choisirFichier(m_etat, *m_fenetre, u"loup.txt"_s);
        ouvrirTexte(m_etat, *m_fenetre);
    } else {
        ouvrirEnEdition(u"loup.txt"_s);
    }
    // A text just opened counts as unmodified, though its line ends were converted on the way in.
    QVERIFY(!m_fenetre->texteModifie());
    if (cas.contains(u"modifié"_s))
        m_fenetre->texteBoite = u"Le grand loup."_s;
    if (cas.contains(u"sauvé"_s))
        QVERIFY(sauver(m_etat, *m_fenetre));
    // The edit to loup.txt is replaced by the manual, and the manual is then altered too. The box
    // differs from what was loaded, but it holds no file to save.
    if (cas.contains(u"manuel"_s)) {
        orvalis::manuel(m_etat, *m_fenetre, m_reglages);
        m_fenetre->texteBoite += u"Une ligne ajoutée."_s;
    }
    // Done last, so that the opening succeeds and only the save started by Oui meets the read-only
    // file.
    if (cas.contains(u"lecture seule"_s))
        QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    m_fenetre->messages.clear();
    m_fenetre->choix = choix;

    const bool suite = laisserLeTexte(m_etat, *m_fenetre);
    QFile::setPermissions(chemin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    QCOMPARE(suite, continuer);
    QCOMPARE(lire(u"loup.txt"_s), fichier);
    QCOMPARE(m_fenetre->questionsTroisBoutons.size(), question ? 1 : 0);
    if (question) {
        QCOMPARE(m_fenetre->questionsTroisBoutons.first().texte,
                 u"Le texte a été modifié. Enregistrer les modifications ?"_s);
        QCOMPARE(m_fenetre->questionsTroisBoutons.first().titre, QString()); // the application's own
    }
    // An answer still queued would mean that a question expected by the row was not asked.
    QVERIFY(m_fenetre->choix.isEmpty());
    // A save that failed says so; the text box keeps the teacher's edits when staying.
    QCOMPARE(m_fenetre->messages.size(), cas.contains(u"lecture seule"_s) ? 1 : 0);
    if (!continuer)
        QCOMPARE(m_fenetre->texteBoite, u"Le grand loup."_s);
}

// Makes a main() with QCoreApplication only: the window is a fake one, so the tests run without a
// display.
QTEST_GUILESS_MAIN(TestEdition)
#include "test_edition.moc"
