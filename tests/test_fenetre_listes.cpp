/*
 * Drives the three linked lists of Form1, Drive1 for drives, Dir1 for folders and File1 for files,
 * and checks how a change in one carries to the next. A new drive moves Dir1 and File1 to the
 * folder kept for that drive, and a new folder in Dir1 takes File1 along. Tests act through
 * form.operations(), through simulated keys and clicks, or by calling the form's handlers
 * directly. The texts folder on disk is shared by the tests, so whatever one adds or renames there
 * must be put back. Messages are read from m_dialogues, and a name queued in its reponses answers
 * the next sign-in.
 */
#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "ListeLecteurs.h"
#include "Polices.h"
#include "SurfaceImpression.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyledItemDelegate>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

// The drive, folder and file lists: where a sign-in puts them, the drives
// that come and go, the folders that cannot be read or are gone, the clicks
// in File1, and the names they show as they are.
class TestFenetreListes : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listesApresAccueil();
    void departDUnAutreLecteur();
    void cleBrancheeEnCoursDeRoute();
    void listesChoisiesParLUtilisateur();
    void memeDossierSansChangement();
    void dossierIllisible();
    void lecteurPasPret();
    void dossierCourantDisparu();
    void clicEtDoubleClicDansFile1();
    void entreeDansFile1_data();
    void entreeDansFile1();
    void nomsAffichesSansDeguisement();
    void texteSupprimeRetireDeLaListe();
    void eleveSansLeDossierDuTuteur();
    void eleveSansLeDernierDossierDuLecteur();
};

void TestFenetreListes::initTestCase()
{
    // Three texts are written once for the class, and many tests count on finding exactly
    // alpha.txt, Beta.txt and Zoé.txt in the list.
    substituerPolices();
    ecrireTroisTextes();
}

void TestFenetreListes::init()
{
    // Closing before as well as after gives every data row a window of its own, with no drive or
    // folder remembered from the row before.
    fermer();
}

void TestFenetreListes::cleanup()
{
    fermer();
}

void TestFenetreListes::listesApresAccueil()
{
    Form1 &form = nouvelle();
    QCOMPARE(form.controles().Drive1->currentText(), u"c:"_s);
    signer(u"Julie"_s);
    const Form1::Controles &c = form.controles();
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
    QCOMPARE(c.File1->dossier(), m_reglages.dossierTextes());
    QCOMPARE(form.operations().dossierFichiers(), m_reglages.dossierTextes());
    // The order ignores case: by character code Beta.txt would come before alpha.txt.
    QCOMPARE(textes(c.File1), (QStringList{u"alpha.txt"_s, u"Beta.txt"_s, u"Zoé.txt"_s}));
    QCOMPARE(c.Dir1->dossier(), m_reglages.dossierTextes());
    // Dir1 shows the path from the drive down to the current folder, then that folder's
    // subfolders: textes is the fourth line, and qcm lies inside it.
    QCOMPARE(textes(c.Dir1), (QStringList{u"c:"_s, u"velmo.zk"_s, u"orvalis"_s, u"textes"_s, u"qcm"_s}));
    // Items are indented, hence trimmed().
    QCOMPARE(c.Dir1->currentItem()->text().trimmed(), u"textes"_s);
    // A pupil's sign-in raises no message, which lets other tests count messages from zero.
    QVERIFY(m_dialogues->messages.isEmpty());
}

void TestFenetreListes::departDUnAutreLecteur()
{
    // A stick of the test's own, so that a machine whose only volume is "/" will do.
    QTemporaryDir dossierCle;
    const QString cle = dossierCle.path();
    Form1 &form = nouvelle();
    const Form1::Controles &c = form.controles();
    // The list of volumes comes from a function, so a test can replace the machine's disks with
    // its own. It takes effect at once, and c: stays in front of whatever the function returns.
    c.Drive1->prendreVolumes([cle] { return QList<Volume>{{u"/"_s, u"/"_s}, {u"TEXTES CM1"_s, cle}}; });
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s, u"TEXTES CM1"_s}));
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
    // A volume is chosen by its label, and both lists then go to the path paired with that label.
    form.operations().placerLecteur(u"TEXTES CM1"_s);
    QCOMPARE(c.Drive1->currentText(), u"TEXTES CM1"_s);
    QCOMPARE(c.Dir1->dossier(), cle);
    QCOMPARE(c.File1->dossier(), cle);
    // From the system disk, which holds drive c:'s folder too.
    form.operations().placerLecteur(u"/"_s);
    QCOMPARE(c.Dir1->dossier(), u"/"_s);
    QCOMPARE(c.File1->dossier(), u"/"_s);

    // In listesApresAccueil() the drive is already c:, so nothing changes it and the texts folder
    // stays. Here the drive really changes from "/" to c:, and that change has the last word.
    signer(u"Julie"_s);
    // The texts folder was set first, then drive c: took both lists to its own folder.
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
    QCOMPARE(c.Dir1->dossier(), m_reglages.driveC);
    QCOMPARE(c.File1->dossier(), m_reglages.driveC);
    QCOMPARE(textes(c.File1), QStringList{u"lisezmoi.txt"_s});
    QCOMPARE(textes(c.Dir1), (QStringList{u"c:"_s, u"velmo.zk"_s}));
}

// A stick plugged in while the program runs shows the next time the list
// opens; each drive keeps its folder; a stick taken out goes from the list
// unless it is the drive shown.
void TestFenetreListes::cleBrancheeEnCoursDeRoute()
{
    QTemporaryDir dossierCle;
    const QString cle = dossierCle.path();
    QVERIFY(QDir().mkpath(cle + u"/lectures"_s));
    // Shared with the function given to Drive1 below, so the test can add or remove a volume after
    // handing it over.
    auto volumes = std::make_shared<QList<Volume>>(QList<Volume>{{u"/"_s, u"/"_s}});
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    // Edit mode is what shows Dir1 and Drive1, which stay hidden after a plain sign-in, so the
    // keys below go to controls on the screen.
    form.edite_Click();
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Form1::Controles &c = form.controles();
    c.Drive1->prendreVolumes([volumes] { return *volumes; });
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s}));

    volumes->append({u"CLE"_s, cle});
    QCOMPARE(c.Drive1->count(), 2); // not before the list is opened
    // Opening the list is what reads the volumes again. The selection must survive that, which the
    // check on c: below confirms.
    c.Drive1->showPopup();
    c.Drive1->hidePopup();
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s, u"CLE"_s}));
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);

    c.Drive1->setFocus();
    // End picks the last entry, the stick just added, and Home picks the first, c:.
    QTest::keyClick(c.Drive1, Qt::Key_End);
    QCOMPARE(c.Drive1->currentText(), u"CLE"_s);
    QCOMPARE(c.Dir1->dossier(), cle);
    // Moves the stick to a subfolder, to have something to find again after a visit to c:.
    form.operations().placerDossierDossiers(cle + u"/lectures"_s);
    QTest::keyClick(c.Drive1, Qt::Key_Home);
    QCOMPARE(c.Dir1->dossier(), m_reglages.dossierTextes());
    // Reads the volumes again while the stick is not the drive shown: the folder kept for it must
    // not be lost on the way.
    c.Drive1->showPopup();
    c.Drive1->hidePopup();
    QTest::keyClick(c.Drive1, Qt::Key_End);
    QCOMPARE(c.Dir1->dossier(), cle + u"/lectures"_s);

    // Taken out while shown: it stays until another drive is chosen.
    volumes->removeLast();
    // The stick is gone from the volumes but is the drive shown, so rebuilding the list has to
    // keep its entry, or the current drive would have none.
    c.Drive1->showPopup();
    c.Drive1->hidePopup();
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s, u"CLE"_s}));
    QCOMPARE(c.Drive1->currentText(), u"CLE"_s);
    // Once c: is chosen nothing holds the entry any longer, and the next opening drops it.
    QTest::keyClick(c.Drive1, Qt::Key_Home);
    c.Drive1->showPopup();
    c.Drive1->hidePopup();
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s}));
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
}

void TestFenetreListes::listesChoisiesParLUtilisateur()
{
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    form.edite_Click();
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Form1::Controles &c = form.controles();
    QVERIFY(c.Dir1->isVisible() && c.Drive1->isVisible());

    // Entering a folder of the folder list takes the file list with it.
    c.Dir1->setFocus();
    // Rows 0 to 3 are c:, velmo.zk, orvalis and textes, so row 4 is the subfolder qcm. Making it
    // current does not enter it: Return does.
    c.Dir1->setCurrentRow(4);
    QCOMPARE(c.Dir1->currentItem()->text().trimmed(), u"qcm"_s);
    QTest::keyClick(c.Dir1, Qt::Key_Return);
    QCOMPARE(c.Dir1->dossier(), m_reglages.dossierQuestionnaires());
    QCOMPARE(textes(c.File1), QStringList{u"alpha.qst"_s});

    // Another drive shows its own folder; back on c: the folder entered is kept.
    c.Drive1->setFocus();
    // This test keeps the machine's own volumes, so it expects "/" to be the first one after c:.
    QTest::keyClick(c.Drive1, Qt::Key_Down);
    QCOMPARE(c.Drive1->currentText(), u"/"_s);
    QCOMPARE(c.Dir1->dossier(), u"/"_s);
    QCOMPARE(c.File1->dossier(), u"/"_s);
    QTest::keyClick(c.Drive1, Qt::Key_Up);
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
    QCOMPARE(c.Dir1->dossier(), m_reglages.dossierQuestionnaires());
    QCOMPARE(c.File1->dossier(), m_reglages.dossierQuestionnaires());
    QVERIFY(m_dialogues->messages.size() == 1); // the teacher's greeting only
}

void TestFenetreListes::memeDossierSansChangement()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    const QString nouveau = m_reglages.dossierTextes() + u"/nouveau.txt"_s;
    // Written after the sign-in has filled File1, so it shows only if the folder is read again.
    ecrire(nouveau, "N\r\n");
    // Neither list changes, so the file list is not set again and does not see the new file.
    form.operations().placerDossierDossiers(m_reglages.dossierTextes());
    // Drive names match without regard to case, so C: is the drive already shown and nothing is
    // reloaded.
    form.operations().placerLecteur(u"C:"_s);
    const int avant = form.controles().File1->count();
    // Giving File1 its own folder directly does read it again, even though the path is the same:
    // the count goes from 3 to 4.
    form.operations().placerDossierFichiers(m_reglages.dossierTextes());
    const int apres = form.controles().File1->count();
    // Removed before the checks because a failing QCOMPARE returns at once and would leave the
    // file in the folder the other tests list.
    QFile::remove(nouveau);
    QCOMPARE(avant, 3);
    QCOMPARE(apres, 4);
}

void TestFenetreListes::dossierIllisible()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    const QString absent = m_c.path() + u"/absent"_s;
    form.operations().placerDossierFichiers(absent);
    form.operations().placerDossierDossiers(absent);
    // Both lists were asked for the absent folder, yet the user sees a single message.
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.first().texte, u"Le dossier %1 ne peut pas être lu."_s.arg(absent));
    QCOMPARE(m_dialogues->messages.first().titre, u"Orvalis 3"_s);
    const Form1::Controles &c = form.controles();
    // A refused folder leaves each list where it was, with its contents.
    QCOMPARE(c.Dir1->dossier(), m_reglages.dossierTextes());
    QCOMPARE(c.File1->dossier(), m_reglages.dossierTextes());
    QCOMPARE(c.File1->count(), 3);
}

void TestFenetreListes::lecteurPasPret()
{
    // Drive c: is mapped to a folder this test does not create, which is how a drive that is not
    // ready is simulated.
    const Reglages sansC{u"Tuteur"_s, m_c.path() + u"/pas-de-lecteur"_s};
    Form1 &form = nouvelle(sansC);
    const Form1::Controles &c = form.controles();
    // Goes to a drive that works first, so that the refusal of c: has a place to return to.
    form.operations().placerLecteur(u"/"_s);
    QCOMPARE(c.Dir1->dossier(), u"/"_s);
    form.operations().placerLecteur(u"c:"_s);
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.first().texte, u"Le lecteur c: n'est pas prêt."_s);
    // Drive1 must go back too, or it would name c: while the other lists still show "/".
    QCOMPARE(c.Drive1->currentText(), u"/"_s);
    QCOMPARE(c.Dir1->dossier(), u"/"_s);
}

void TestFenetreListes::dossierCourantDisparu()
{
    Form1 &form = nouvelle();
    const QString passager = m_c.path() + u"/passager"_s;
    QVERIFY(QDir().mkpath(passager));
    OperationsFenetre &ops = form.operations();
    // Makes this folder the one remembered for c:, before leaving for "/".
    ops.placerDossierDossiers(passager);
    ops.placerLecteur(u"/"_s);
    QDir(passager).removeRecursively();
    ops.placerLecteur(u"c:"_s);
    // Unlike lecteurPasPret(), the drive itself is there and only the remembered folder has gone,
    // so the lists fall back to the drive's top folder without a message.
    QVERIFY(m_dialogues->messages.isEmpty());
    QCOMPARE(form.controles().Drive1->currentText(), u"c:"_s);
    QCOMPARE(form.controles().Dir1->dossier(), m_reglages.driveC);
}

void TestFenetreListes::clicEtDoubleClicDansFile1()
{
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    form.edite_Click();
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ListeFichiers *file1 = form.controles().File1;
    // visualItemRect() gives coordinates of the viewport, so the clicks must be sent to the
    // viewport, not to the list itself.
    const QPoint alpha = file1->visualItemRect(file1->item(0)).center();

    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, alpha);
    // A single click only picks the file: the title and etat().fichier change, and the text is
    // opened by the double-click further down.
    QCOMPARE(form.windowTitle(), u"alpha.txt"_s);
    QCOMPARE(form.etat().fichier, u"alpha.txt"_s);

    // A double-click comes after a click, as the system delivers them.
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, alpha);
    QTest::mouseDClick(file1->viewport(), Qt::LeftButton, {}, alpha);
    QCOMPARE(form.controles().Text1->toPlainText(), u"Il était une fois.\n"_s);
    QCOMPARE(form.etat().chemin, m_reglages.dossierTextes() + u"/alpha.txt"_s);
    QVERIFY(file1->isVisible()); // edit mode keeps the list
    // The first text drawn on the surface depends on the mode: this one in edit mode, " Lire le
    // texte" for a pupil, as entreeDansFile1() checks.
    QCOMPARE(form.controles().surface->contenu().traces().first().texte, u"Ouverture de "_s);
}

void TestFenetreListes::entreeDansFile1_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("touche");
    QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
    QTest::addColumn<bool>("choisi");
    // Declared with the flags type because a row's values must match the column's type exactly,
    // and the bare enumerators have another one. The keys are cast to int for the same reason.
    const Qt::KeyboardModifiers aucun = Qt::NoModifier, pave = Qt::KeypadModifier;
    QTest::addRow("pupil, Return") << u"Julie"_s << int(Qt::Key_Return) << aucun << true;
    // Return and the keypad's Enter are different key codes, and the keypad's comes with its own
    // modifier, so both are tried.
    QTest::addRow("pupil, keypad Enter") << u"Julie"_s << int(Qt::Key_Enter) << pave << true;
    QTest::addRow("pupil, nothing selected") << u"Julie"_s << int(Qt::Key_Return) << aucun << false;
    QTest::addRow("edit mode, Return") << u"Tuteur"_s << int(Qt::Key_Return) << aucun << true;
    QTest::addRow("edit mode, keypad Enter") << u"Tuteur"_s << int(Qt::Key_Enter) << pave << true;
    QTest::addRow("edit mode, nothing selected") << u"Tuteur"_s << int(Qt::Key_Enter) << pave << false;
}

// Without a mouse: Tab to the list, whose first line takes the focus
// unselected; the arrows select a name, as a click does; Return or Enter opens it as a double-click
// does. With no text selected, nothing.
void TestFenetreListes::entreeDansFile1()
{
    QFETCH(QString, nom);
    QFETCH(int, touche);
    QFETCH(Qt::KeyboardModifiers, modificateurs);
    QFETCH(bool, choisi);
    Form1 &form = nouvelle();
    signer(nom);
    const bool tuteur = nom == u"Tuteur"_s;
    if (tuteur)
        form.edite_Click();
    form.montrerAuCentre();
    // The window must be active, not merely exposed: without that, QApplication::focusWidget() is
    // null.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const Form1::Controles &c = form.controles();
    // How many Tabs it takes depends on the mode, since edit mode shows more controls. The limit
    // of 10 makes the test fail rather than loop for ever if File1 cannot be reached.
    for (int n = 0; n < 10 && QApplication::focusWidget() != c.File1; ++n)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &form, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), c.File1);
    QVERIFY(c.File1->selectedItems().isEmpty());
    if (choisi) {
        // Chosen with the keyboard as with a click: the title shows the name.
        QTest::keyClick(c.File1, Qt::Key_Down);
        // The focus stands on the first line, alpha.txt, without selecting it, so Down goes to
        // Beta.txt and Up comes back to select alpha.txt.
        QCOMPARE(form.windowTitle(), u"Beta.txt"_s);
        QTest::keyClick(c.File1, Qt::Key_Up);
        QCOMPARE(form.windowTitle(), u"alpha.txt"_s);
    }
    // With nothing selected the name is empty although alpha.txt is the current line: what opens
    // depends on the selection, not on the focus.
    QCOMPARE(c.File1->nomChoisi(), choisi ? u"alpha.txt"_s : QString());
    const QString avant = c.Text1->toPlainText();

    QTest::keyClick(c.File1, Qt::Key(touche), modificateurs);
    // The key must change nothing: the text, the path, the button and the list stay as they were.
    if (!choisi) {
        QCOMPARE(c.Text1->toPlainText(), avant);
        QVERIFY(form.etat().chemin.isEmpty());
        QVERIFY(c.Question->isHidden());
        QVERIFY(c.File1->isVisible());
        return;
    }
    QCOMPARE(c.Text1->toPlainText(), u"Il était une fois.\n"_s);
    QCOMPARE(form.etat().chemin, m_reglages.dossierTextes() + u"/alpha.txt"_s);
    // For a pupil, opening a text hides the list and shows the Question button. In edit mode it is
    // the reverse.
    QCOMPARE(c.File1->isVisible(), tuteur); // edit mode keeps the list
    QCOMPARE(c.Question->isVisible(), !tuteur);
    QCOMPARE(c.surface->contenu().traces().first().texte, tuteur ? u"Ouverture de "_s : u" Lire le texte"_s);
}

// A file's, a folder's and a pupil's name holding a direction control show
// it, in the lists and the title; the file still opens by its own name.
void TestFenetreListes::nomsAffichesSansDeguisement()
{
    // A drive c: of its own, removed with the object, keeps these odd names out of the lists the
    // other tests count.
    QTemporaryDir lecteurC;
    QVERIFY(lecteurC.isValid());
    const Reglages reglages{u"Tuteur"_s, lecteurC.path()};
    // U+202E makes what follows read from right to left, so this name would appear as
    // "loupexe.txt", a text file by its looks.
    const QString fichier = u"loup\u202Etxt.exe"_s;
    ecrire(reglages.dossierTextes() + u'/' + fichier, "Le loup.\r\n");
    QVERIFY(QDir().mkpath(reglages.dossierTextes() + u"/classe\u202Eabc"_s));
    Form1 &form = nouvelle(reglages);
    signer(u"Zoé\u202Eabc"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ListeFichiers *file1 = form.controles().File1;
    QCOMPARE(file1->count(), 1);
    // The item keeps the real name, which is needed to open the file. The delegate replaces the
    // control with U+FFFD when painting, so the two must not be mixed up.
    QCOMPARE(file1->item(0)->text(), fichier);
    const auto *delegue = qobject_cast<const QStyledItemDelegate *>(file1->itemDelegate());
    QVERIFY(delegue);
    QCOMPARE(delegue->displayText(file1->item(0)->text(), QLocale()), u"loup\uFFFDtxt.exe"_s);
    const ListeDossiers *dir1 = form.controles().Dir1;
    // Searches by the end of the name, because the item's text starts with an indent and also
    // holds the control character.
    const QList<QListWidgetItem *> dossiers = dir1->findItems(u"abc"_s, Qt::MatchEndsWith);
    QCOMPARE(dossiers.size(), 1);
    const auto *delegueDossiers = qobject_cast<const QStyledItemDelegate *>(dir1->itemDelegate());
    QVERIFY(delegueDossiers);
    QCOMPARE(delegueDossiers->displayText(dossiers.first()->text(), QLocale()).trimmed(), u"classe\uFFFDabc"_s);

    const QPoint point = file1->visualItemRect(file1->item(0)).center();
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(form.etat().fichier, fichier);
    QCOMPARE(form.windowTitle(), u"loup\uFFFDtxt.exe"_s);
    // Called directly rather than waiting for the timer: it rebuilds the title with the file and
    // the user, two names that both need the replacement.
    form.Timer1_Timer();
    QVERIFY2(form.windowTitle().startsWith(u"Orvalis: loup\uFFFDtxt.exe "_s), qPrintable(form.windowTitle()));
    QVERIFY2(form.windowTitle().endsWith(u"Utilisateur: Zoé\uFFFDabc"_s), qPrintable(form.windowTitle()));

    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(file1->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(form.controles().Text1->toPlainText(), u"Le loup.\n"_s);
}

void TestFenetreListes::texteSupprimeRetireDeLaListe()
{
    const QString passager = m_reglages.dossierTextes() + u"/passager.txt"_s;
    ecrire(passager, "Pour un moment.\r\n");
    // Covers the checks that may return before the file is removed below. A second removal merely
    // returns false.
    const auto enlever = qScopeGuard([&] { QFile::remove(passager); });
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    ListeFichiers *file1 = form.controles().File1;
    QVERIFY(textes(file1).contains(u"passager.txt"_s));

    QVERIFY(QFile::remove(passager)); // deleted after it was listed
    // value(0) gives a null item when nothing matches, where an index would go out of range.
    file1->setCurrentItem(file1->findItems(u"passager.txt"_s, Qt::MatchExactly).value(0));
    m_dialogues->messages.clear();
    form.File1_DblClick();
    QCOMPARE(m_dialogues->messages.size(), 1);
    QVERIFY(m_dialogues->messages.first().texte.contains(passager));
    // The failed opening also refreshes the list, so the name that no longer leads anywhere is
    // gone.
    QCOMPARE(textes(file1), (QStringList{u"alpha.txt"_s, u"Beta.txt"_s, u"Zoé.txt"_s}));
    // The window is not shown in this test, so isVisible() would be false. isVisibleTo() tells
    // whether the list would show along with the form.
    QVERIFY(file1->isVisibleTo(&form));
}

void TestFenetreListes::eleveSansLeDossierDuTuteur()
{
    // The teacher browsed to a folder of her own; then the texts folder
    // cannot be read when a pupil signs in.
    const QString prive = m_c.path() + u"/prive"_s;
    QVERIFY(QDir().mkpath(prive));
    const auto enlever = qScopeGuard([&] { QDir(prive).removeRecursively(); });
    ecrire(prive + u"/notes.txt"_s, "Notes.\r\n");
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    form.edite_Click();
    form.operations().placerDossierDossiers(prive);
    const Form1::Controles &c = form.controles();
    // Moving Dir1 took File1 along, so the teacher's own file is in the list before the pupil
    // arrives.
    QCOMPARE(textes(c.File1), QStringList{u"notes.txt"_s});

    // From here this variable hides the helper textes(), so the list is checked with count()
    // below.
    const QString textes = m_reglages.dossierTextes();
    QVERIFY(QDir().rename(textes, textes + u".ailleurs"_s));
    // Puts the folder back even if a check fails, since every later test needs it.
    const auto remettre = qScopeGuard([&] { QDir().rename(textes + u".ailleurs"_s, textes); });
    m_dialogues->messages.clear();
    // Queued before open_Click(), which asks for a name again and takes this one.
    m_dialogues->reponses << u"Julie"_s;
    form.open_Click();

    // Keeping the previous contents, as dossierIllisible() expects of an ordinary refusal, would
    // leave notes.txt in front of the pupil. The list is emptied instead, and its folder with it.
    QCOMPARE(c.File1->count(), 0);
    QCOMPARE(c.File1->dossier(), QString());
    QVERIFY(c.File1->isVisibleTo(&form));
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.first().texte, u"Le dossier %1 ne peut pas être lu."_s.arg(textes));
}

void TestFenetreListes::eleveSansLeDernierDossierDuLecteur()
{
    // The teacher browsed a folder of drive c:, then went to another drive.
    const QString prive = m_c.path() + u"/prive"_s;
    QVERIFY(QDir().mkpath(prive));
    const auto enlever = qScopeGuard([&] { QDir(prive).removeRecursively(); });
    ecrire(prive + u"/notes.txt"_s, "Notes.\r\n");
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    form.edite_Click();
    form.operations().placerDossierDossiers(prive);
    // Leaves c: with prive as its remembered folder, and the sign-in below has to bring the drive
    // back to c:.
    form.operations().placerLecteur(u"/"_s);
    const Form1::Controles &c = form.controles();
    QCOMPARE(c.File1->dossier(), u"/"_s);

    m_dialogues->messages.clear();
    m_dialogues->reponses << u"Julie"_s;
    form.open_Click();
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
    // Had the return to c: used its remembered folder, File1 would list notes.txt. The texts
    // folder has to win, and without a message, since nothing was unreadable.
    QCOMPARE(c.File1->dossier(), m_reglages.dossierTextes());
    QCOMPARE(textes(c.File1), (QStringList{u"alpha.txt"_s, u"Beta.txt"_s, u"Zoé.txt"_s}));
    QVERIFY(m_dialogues->messages.isEmpty());
}

QTEST_MAIN(TestFenetreListes)
#include "test_fenetre_listes.moc"
