/*
 * Drives a questionnaire editor window from the outside, by keys, mouse clicks and prepared dialog
 * answers, then checks its widgets, its question list and the bytes left on disk. Most tests write
 * their files first, open the editor through editer() or editerAuClavier(), act on it, and
 * compare. Answers to dialogs are queued in m_dialogues before the action that raises them, and
 * what the program said is read back from there. Three data-driven tests call path functions
 * alone, with no window. The texts folder is emptied before each test, while m_arbre is filled
 * once and only read.
 */
#include "CheminsEdition.h"
#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "Gift.h"
#include "Importation.h"
#include "ListeFichiers.h"
#include "MoodleXml.h"
#include "Polices.h"
#include "VerificationQuestionnaire.h"
#include "questionnaires/FenetreEssai.h"
#include "questionnaires/FenetreQuestionnaire.h"
#include "questionnaires/ListeQuestions.h"
#include "questionnaires/PanneauQuestion.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// A questionnaire file's bytes in the reader's format, Windows-1252, CR LF.
QByteArray enFichier(const QList<QuestionLue> &questions)
{
    // One question "Q ?" with answers A and B, the first being right, gives 1, Q ?, 2, A, B, 1,
    // each followed by CR LF. The two counts come before what they count, so a reader knows how
    // many lines to take.
    QString t = QString::number(questions.size()) + u"\r\n"_s;
    for (const QuestionLue &q : questions) {
        t += q.texte + u"\r\n"_s + QString::number(q.reponses.size()) + u"\r\n"_s;
        for (const QString &r : q.reponses)
            t += r + u"\r\n"_s;
        // The number is a double, but QString::number() writes 1.0 as "1", without a decimal
        // point, which is the form the expected files use.
        t += QString::number(q.bonne) + u"\r\n"_s;
    }
    // Latin-1 and Windows-1252 agree on accented letters such as é, à and ù, so this conversion is
    // enough for them. Questions given to this helper must keep to characters both share: œ and €
    // have no place in Latin-1.
    return t.toLatin1();
}

// The right answer counts from 1, as in the file, while the panel's fields count from 0: a value
// of 3 goes with champReponse(2). Zero means that no answer is chosen, as in a question just
// created.
QuestionLue question(const QString &texte, const QStringList &reponses, double bonne)
{
    return {texte, reponses, bonne};
}

// Reads without text translation, so CR LF and lone LF stay distinct in comparisons. A file that
// can't be opened gives "(absent)", which makes a failed comparison say what happened instead of
// showing an empty array.
QByteArray lu(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// The list's line of a question, as shown.
QString ligne(const FenetreQuestionnaire *editeur, int question)
{
    const QListWidgetItem *item = editeur->liste()->item(question);
    return item ? item->text() : u"(aucune ligne)"_s;
}

// Hidden actions are left out as well as separators, so the result is what the user sees: an entry
// kept in the menu but made invisible doesn't count.
QStringList textesMenu(const QMenu *menu)
{
    QStringList t;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator() && a->isVisible())
            t << a->text();
    return t;
}

// Moodle's GIFT as a teacher's platform gives it: a comment, a choice
// question, a true-false one, and a short answer, which does not come in.
const QByteArray giftDuRenard = "// Le renard, trois questions\n"
                                "::R1:: O\xc3\xb9 dort le renard ? {=Dans un terrier ~Dans un nid ~Dans une grotte}\n"
                                "\n"
                                "::R2:: Le renard est un oiseau. {F}\n"
                                "\n"
                                "::R3:: Le petit du renard est le... {=renardeau}\n";

} // namespace

// The questionnaire editor through its real widgets, opened from its menu item.
class TestEditeurQuestionnaire : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    // Qt Test calls these slots by name: initTestCase() once at the start, init() before each test
    // and again before each data row, and a slot ending in _data to fill the table for the test of
    // the same name. Renaming one of a pair without the other separates the rows from their test.
    void initTestCase();
    void init();
    void chemins_data();
    void chemins();
    void dossier_data();
    void dossier();
    void exportVers_data();
    void exportVers();
    void menu();
    void ouvertureExistant();
    void ouvertureNouveau();
    void ouvertureSansTexte();
    void ouvertureRefusee();
    void editionReponses();
    void editionQuestions();
    void limites();
    void verifications_data();
    void verifications();
    void enregistrementRefuse();
    void octetsEnregistres();
    void inchange_data();
    void inchange();
    void fermeture_data();
    void fermeture();
    void changeSurDisque();
    void importer_data();
    void importer();
    void importerDansNouveau();
    void exporter_data();
    void exporter();
    void essayer();
    void dispositionEtNoms();

private:
    // The editor on the questionnaire of `texte` (chosen in the file list with a
    // click), opened from its menu item by the teacher; null when none opened.
    FenetreQuestionnaire *editer(const QString &texte);
    // The same, the window shown and the keyboard in it.
    FenetreQuestionnaire *editerAuClavier(const QString &texte);
    // Both helpers build paths from the same settings object that init() uses to clear the
    // folders, so files written through them don't outlive the next init().
    QString qcm(const QString &nom) const { return m_reglages.dossierQuestionnaires() + u'/' + nom; }
    QString texte(const QString &nom) const { return m_reglages.dossierTextes() + u'/' + nom; }
    // Typed as a user types: the line emptied first.
    static void taper(QLineEdit *champ, const QString &texte);

    // Serves only chemins() and dossier(). init() doesn't clear it, so a test that wrote here
    // would change what the following rows find.
    QTemporaryDir m_arbre;
};

void TestEditeurQuestionnaire::initTestCase()
{
    // From here QStandardPaths answers with its test locations, so what is looked up through it
    // isn't the user's own data.
    QStandardPaths::setTestModeEnabled(true);
    substituerPolices();
    // The files the path rules look for.
    for (const char *f : {"textes/loup.txt", "textes/qcm/loup.qst", "textes/Ours.txt", "textes/qcm/OURS.qst",
                          "textes/qcm/seul.qst", "ailleurs/pie.txt"})
        ecrire(m_arbre.filePath(QString::fromLatin1(f)), "1\r\n");
}

// Each test starts from an empty texts folder.
void TestEditeurQuestionnaire::init()
{
    // Removal succeeds when the folder doesn't exist, so the first test passes too. It must come
    // before mkpath(), which creates missing parent folders as well. A failure in either line
    // makes Qt Test skip the test about to run.
    QVERIFY(QDir(m_reglages.dossierTextes()).removeRecursively());
    QVERIFY(QDir().mkpath(m_reglages.dossierQuestionnaires()));
}

void TestEditeurQuestionnaire::chemins_data()
{
    // The first two columns are the input, a folder and the file name chosen in it; the last two
    // are the expected pair. Paths are relative to m_arbre, and an empty string means that there
    // is none.
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("questionnaire");
    QTest::addRow("a text and its questionnaire")
        << u"textes"_s << u"loup.txt"_s << u"textes/loup.txt"_s << u"textes/qcm/loup.qst"_s;
    // The expected path keeps the spelling found on disk, OURS.qst. Building Ours.qst from the
    // text's name would point to another file where the file system distinguishes case.
    QTest::addRow("a questionnaire named in another case")
        << u"textes"_s << u"Ours.txt"_s << u"textes/Ours.txt"_s << u"textes/qcm/OURS.qst"_s;
    // initTestCase() makes no ailleurs/qcm folder, so this row expects the path where the
    // questionnaire would go, although neither the file nor its folder exists.
    QTest::addRow("a text without questionnaire yet")
        << u"ailleurs"_s << u"pie.txt"_s << u"ailleurs/pie.txt"_s << u"ailleurs/qcm/pie.qst"_s;
    // Here the search goes the other way, from the qcm folder up to the text beside it, and must
    // reach the same pair as the first row.
    QTest::addRow("a questionnaire chosen itself, its text above")
        << u"textes/qcm"_s << u"loup.qst"_s << u"textes/loup.txt"_s << u"textes/qcm/loup.qst"_s;
    QTest::addRow("a questionnaire chosen itself, its text in another case")
        << u"textes/qcm"_s << u"OURS.qst"_s << u"textes/Ours.txt"_s << u"textes/qcm/OURS.qst"_s;
    // The text column is empty because textes/ has no seul.txt; the questionnaire can still be
    // designated by itself.
    QTest::addRow("a questionnaire without a text") << u"textes/qcm"_s << u"seul.qst"_s << QString()
                                                    << u"textes/qcm/seul.qst"_s;
    QTest::addRow("no file chosen") << u"textes"_s << QString() << QString() << QString();
}

void TestEditeurQuestionnaire::chemins()
{
    QFETCH(QString, dossier);
    QFETCH(QString, fichier);
    QFETCH(QString, texte);
    QFETCH(QString, questionnaire);
    // An empty path must stay empty: joined to the tree it would become the tree's root folder,
    // and the rows expecting no file would fail.
    auto complet = [this](const QString &relatif) { return relatif.isEmpty() ? QString() : m_arbre.filePath(relatif); };
    const CheminsEdition attendu{complet(texte), complet(questionnaire)};
    QCOMPARE(cheminsPourEditer(m_arbre.filePath(dossier), fichier), attendu);
}

// The input is the folder the list shows, the path of the file last opened, and the name to edit;
// the expected value is the folder to take that name from.
void TestEditeurQuestionnaire::dossier_data()
{
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QString>("ouvert");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("chosen in the list") << u"textes"_s << u"ailleurs/pie.txt"_s << u"loup.txt"_s << u"textes"_s;
    // textes/ has no pie.txt, so the folder of the opened file is expected in its place.
    QTest::addRow("opened, then the list moved elsewhere")
        << u"textes"_s << u"ailleurs/pie.txt"_s << u"pie.txt"_s << u"ailleurs"_s;
    QTest::addRow("opened, the list emptied since") << QString() << u"ailleurs/pie.txt"_s << u"pie.txt"_s
                                                   << u"ailleurs"_s;
    // Both folders could go with the name loup.txt, and the list's folder is expected to win over
    // that of the opened file.
    QTest::addRow("the same name in the list's folder")
        << u"textes"_s << u"ailleurs/loup.txt"_s << u"loup.txt"_s << u"textes"_s;
}

void TestEditeurQuestionnaire::dossier()
{
    QFETCH(QString, liste);
    QFETCH(QString, ouvert);
    QFETCH(QString, fichier);
    QFETCH(QString, attendu);
    // An empty list folder is passed on as empty. Completed like the others, it would become the
    // root of m_arbre and no longer stand for an emptied list.
    QCOMPARE(dossierPourEditer(liste.isEmpty() ? QString() : m_arbre.filePath(liste), m_arbre.filePath(ouvert), fichier),
             m_arbre.filePath(attendu));
}

void TestEditeurQuestionnaire::exportVers_data()
{
    // The path picked in the dialog and the state of its filter go in; the path to write and the
    // format come out. The /d paths are only strings here, and the test writes nothing to them.
    QTest::addColumn<QString>("choisi");
    QTest::addColumn<bool>("filtreXml");
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("xml");
    // The filter says XML and the extension says GIFT: the extension wins. The third row checks
    // the reverse conflict.
    QTest::addRow("GIFT by its extension") << u"/d/q.gift"_s << true << u"/d/q.gift"_s << false;
    // The extension is recognised in capitals too, and the path keeps it as typed.
    QTest::addRow("GIFT as .TXT") << u"/d/q.TXT"_s << true << u"/d/q.TXT"_s << false;
    QTest::addRow("XML by its extension") << u"/d/q.xml"_s << false << u"/d/q.xml"_s << true;
    // With no extension to go by, the filter decides both the format and the extension added: /d/q
    // becomes /d/q.gift here, and /d/q.xml in the next row.
    QTest::addRow("no extension, GIFT's filter") << u"/d/q"_s << false << u"/d/q.gift"_s << false;
    QTest::addRow("no extension, XML's filter") << u"/d/q"_s << true << u"/d/q.xml"_s << true;
}

void TestEditeurQuestionnaire::exportVers()
{
    QFETCH(QString, choisi);
    QFETCH(bool, filtreXml);
    QFETCH(QString, chemin);
    QFETCH(bool, xml);
    // The outer parentheses are needed: the preprocessor would otherwise take the comma inside the
    // braces for one between macro arguments. The same holds for the lists compared further down.
    QCOMPARE(cheminExport(choisi, filtreXml), (CheminExport{chemin, xml}));
}

// Goes through key events and not setText(), so the field emits textEdited() as it does for a
// user. An empty text sends no key after Delete and so leaves the field empty, which several tests
// use to create a problem.
void TestEditeurQuestionnaire::taper(QLineEdit *champ, const QString &texte)
{
    champ->setFocus();
    champ->selectAll();
    QTest::keyClick(champ, Qt::Key_Delete);
    QTest::keyClicks(champ, texte);
}

// Signs in as the teacher, selects the name in the file list and triggers the menu item. An empty
// name skips the selection. The files must be on disk before the call, since the list is searched
// as soon as the form is shown.
FenetreQuestionnaire *TestEditeurQuestionnaire::editer(const QString &nom)
{
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    // Clearing here lets the tests count messages from zero: whatever is in the list afterwards
    // came from choosing the file, opening the editor or using it.
    m_dialogues->messages.clear(); // the teacher's greeting
    form.montrerAuCentre();
    if (!nom.isEmpty()) {
        ListeFichiers *file1 = form.controles().File1;
        const QList<QListWidgetItem *> trouves = file1->findItems(nom, Qt::MatchExactly);
        // A name that is missing or listed twice gives null, so the caller's check on the pointer
        // fails instead of a wrong file being opened.
        if (trouves.size() != 1)
            return nullptr;
        file1->setCurrentItem(trouves.first());
        // Selecting an item from code emits no click, so the handler is called directly.
        form.File1_Click();
    }
    form.menu(ElementMenu::questionnaire)->trigger();
    // The search works because the editor is a child of the main window and is created while
    // trigger() runs. After a refusal there is no such child, and the null result is what the
    // refusal tests check.
    return form.findChild<FenetreQuestionnaire *>();
}

FenetreQuestionnaire *TestEditeurQuestionnaire::editerAuClavier(const QString &nom)
{
    FenetreQuestionnaire *editeur = editer(nom);
    // A null editor is tested first, so a refused opening isn't waited for.
    if (!editeur || !QTest::qWaitForWindowExposed(editeur))
        return nullptr;
    // Access keys such as Alt+R, and QApplication::focusWidget(), depend on the window being
    // active. Without this wait the tests that use them would depend on the speed of the window
    // system.
    editeur->activateWindow();
    if (!QTest::qWaitForWindowActive(editeur))
        return nullptr;
    return editeur;
}

// "É&diter le questionnaire..." after "&Sauver", for the teacher only: a
// pupil's menu does not change, and the door stays shut to her.
void TestEditeurQuestionnaire::menu()
{
    ecrireAlpha();
    // Nobody has signed in yet, and the menu must already be the pupil's one: the teacher's
    // entries are hidden until needed, not removed at sign-in.
    Form1 &form = nouvelle();
    auto *file = form.menuBar()->findChild<QMenu *>(u"file"_s);
    QVERIFY(file);
    QAction *action = form.menu(ElementMenu::questionnaire);
    QCOMPARE(action->objectName(), u"questionnaire"_s);
    QCOMPARE(action->shortcut(), QKeySequence());
    const QStringList eleve = {u"&Ouvrir"_s, u"&Parcourir, éditer"_s, u"&Sauver"_s, u"&Quitter"_s};
    QCOMPARE(textesMenu(file), eleve);
    signer(u"Julie"_s);
    QCOMPARE(textesMenu(file), eleve);
    form.controles().File1->setCurrentRow(0);
    form.File1_Click();
    // Called directly because the menu entry is hidden: the handler itself must refuse a pupil,
    // even with a text chosen, and do so without a message.
    form.questionnaire_Click();
    QVERIFY(!form.findChild<FenetreQuestionnaire *>());
    QVERIFY(m_dialogues->messages.isEmpty());

    // Signing in again on the same form must show the teacher's two entries at once, and the
    // pupil's next sign-in must hide them again.
    signer(u"Tuteur"_s);
    QCOMPARE(textesMenu(file), (QStringList{u"&Ouvrir"_s, u"&Parcourir, éditer"_s, u"&Sauver"_s,
                                            u"É&diter le questionnaire..."_s, u"Carnet de la &classe..."_s,
                                            u"&Quitter"_s}));
    signer(u"Julie"_s);
    QCOMPARE(textesMenu(file), eleve);
}

// The questionnaire of the text chosen, over the main window, which it leaves as it was.
void TestEditeurQuestionnaire::ouvertureExistant()
{
    // Supplies alpha.txt and an alpha.qst of two questions, "Qui parle ?" with the first answer
    // right and "Où ?" with the second. Many tests below start from these.
    ecrireAlpha();
    FenetreQuestionnaire *editeur = editer(u"alpha.txt"_s);
    QVERIFY(editeur);
    QVERIFY(m_dialogues->messages.isEmpty());
    QCOMPARE(editeur->windowTitle(), u"Questionnaire: alpha.qst"_s);
    // The parent matters beyond placement: editer() finds the editor as a child of the form.
    // Window modality keeps the main window from being used while the editor is open.
    QCOMPARE(editeur->parentWidget(), m_form.get());
    QCOMPARE(editeur->windowModality(), Qt::WindowModal);
    QVERIFY(editeur->isVisible());
    QCOMPARE(editeur->texte()->toPlainText(), u"Il était une fois.\n"_s);
    QVERIFY(editeur->texte()->isReadOnly());
    QCOMPARE(textes(editeur->liste()), (QStringList{u"1. Qui parle ?"_s, u"2. Où ?"_s}));
    // One panel serves the whole list and is refilled when the row changes, so this pointer stays
    // good after the second question is chosen below.
    PanneauQuestion *p = editeur->panneau();
    QCOMPARE(p->numero()->text(), u"Question 1 sur 2"_s);
    QCOMPARE(p->champTexte()->text(), u"Qui parle ?"_s);
    QCOMPARE(p->champReponse(0)->text(), u"Le chat"_s);
    QCOMPARE(p->champReponse(1)->text(), u"Le chien"_s);
    QVERIFY(p->champReponse(1)->isVisibleTo(editeur));
    // The fields of unused answers exist but are hidden, so champReponse(2) is a real widget even
    // for a question with two answers. isVisibleTo() tells whether the field itself is hidden
    // inside the editor.
    QVERIFY(!p->champReponse(2)->isVisibleTo(editeur));
    QVERIFY(p->choixBonne(0)->isChecked());
    QVERIFY(!p->choixBonne(1)->isChecked());
    // The second question, chosen in the list.
    editeur->liste()->setCurrentRow(1);
    QCOMPARE(p->champTexte()->text(), u"Où ?"_s);
    QVERIFY(p->choixBonne(1)->isChecked());
    // The main window's text box and edit mode are untouched.
    QCOMPARE(m_form->controles().Text1->toPlainText(), u"<------------- Double cliquer sur un fichier texte."_s);
    QCOMPARE(m_form->etat().modif, 0);
}

// No questionnaire yet: an empty one with its first question ready, the
// keyboard in its text; closed untouched, nothing is asked or written.
void TestEditeurQuestionnaire::ouvertureNouveau()
{
    ecrire(texte(u"renard.txt"_s), "Le renard court.\r\n");
    // QPointer becomes null when the window is destroyed, which is how the test knows that closing
    // also deletes the editor.
    QPointer<FenetreQuestionnaire> editeur = editerAuClavier(u"renard.txt"_s);
    QVERIFY(editeur);
    QCOMPARE(editeur->windowTitle(), u"Questionnaire: renard.qst"_s);
    // The question made ready has an empty text, two empty answers and 0 for the right one. It
    // must not count as a change, or closing at once would ask whether to save.
    QCOMPARE(editeur->questions(), (QList<QuestionLue>{question(QString(), {QString(), QString()}, 0)}));
    QCOMPARE(QApplication::focusWidget(), editeur->panneau()->champTexte());
    QVERIFY(!editeur->modifie());
    // The key goes to the field with the focus, as from a real keyboard, and must reach the window
    // from there. Deletion may come later than the key, hence the retry on the next line.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(editeur.isNull());
    QVERIFY(m_dialogues->questions.isEmpty());
    QVERIFY(!QFile::exists(qcm(u"renard.qst"_s)));
}

void TestEditeurQuestionnaire::ouvertureSansTexte()
{
    ecrireAlpha();
    // With an empty name editer() selects nothing in the list, yet still triggers the menu item.
    QVERIFY(!editer(QString()));
    QCOMPARE(m_dialogues->messages.size(), 1);
    QVERIFY2(m_dialogues->messages.at(0).texte.contains(u"Choisissez d'abord un texte"_s),
             qPrintable(m_dialogues->messages.at(0).texte));
}

// A file the reader refuses is not opened: the editor would lose what it
// cannot read. The message says where, and how to mend it.
void TestEditeurQuestionnaire::ouvertureRefusee()
{
    ecrireAlpha();
    // Replaces the questionnaire ecrireAlpha() wrote. The third line should give the number of
    // answers but holds the word "deux", and lines count from 1 in the message, hence "ligne 3"
    // below.
    ecrire(qcm(u"alpha.qst"_s), "2\r\nQui ?\r\ndeux\r\nA\r\nB\r\n1\r\n");
    QVERIFY(!editer(u"alpha.txt"_s));
    QCOMPARE(m_dialogues->messages.size(), 1);
    const QString message = m_dialogues->messages.at(0).texte;
    QVERIFY2(message.contains(u"ne peut pas être ouvert"_s) && message.contains(u"ligne 3"_s)
                 && message.contains(u"« Parcourir, éditer »"_s),
             qPrintable(message));
    // Refusing must also leave the file as it was, byte for byte, so that it can still be mended
    // by hand.
    QCOMPARE(lu(qcm(u"alpha.qst"_s)), QByteArray("2\r\nQui ?\r\ndeux\r\nA\r\nB\r\n1\r\n"));
}

// Answers typed, added, moved and removed with the keyboard and the mouse;
// the right answer follows its answer.
void TestEditeurQuestionnaire::editionReponses()
{
    ecrireAlpha();
    FenetreQuestionnaire *editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    PanneauQuestion *p = editeur->panneau();
    // The list's line is compared right after the typing, with no save or change of field between:
    // it follows the text as it is typed.
    taper(p->champTexte(), u"Qui miaule ?"_s);
    QCOMPARE(ligne(editeur, 0), u"1. Qui miaule ?"_s);
    // This also leaves the focus in the second answer, which decides where the next command
    // inserts: the new answer becomes the third.
    taper(p->champReponse(1), u"Le tigre"_s);
    // Alt+R: a new answer after the one being typed, the keyboard in it.
    // (A button's access key clicks it as the mouse would, a moment later.)
    QTest::keyClick(editeur, Qt::Key_R, Qt::AltModifier);
    // value(0) returns a default question if the list is empty, so a failure shows as a failed
    // comparison and not as a crash.
    QTRY_COMPARE(editeur->questions().value(0).reponses.size(), 3);
    QCOMPARE(QApplication::focusWidget(), p->champReponse(2));
    QTest::keyClicks(p->champReponse(2), u"Le lion"_s);
    // Alt+3: the third is the right one.
    QTest::keyClick(editeur, Qt::Key_3, Qt::AltModifier);
    QTRY_VERIFY(p->choixBonne(2)->isChecked());
    QCOMPARE(editeur->questions().value(0), question(u"Qui miaule ?"_s, {u"Le chat"_s, u"Le tigre"_s, u"Le lion"_s}, 3));
    // Up with the mouse: the right answer goes with it.
    p->champReponse(2)->setFocus();
    // The commands on answers act on the one holding the focus, set just above. Le lion goes from
    // third to second, and the number of the right answer from 3 to 2.
    QTest::mouseClick(p->findChild<QPushButton *>(u"monterReponse"_s), Qt::LeftButton);
    QCOMPARE(editeur->questions().value(0), question(u"Qui miaule ?"_s, {u"Le chat"_s, u"Le lion"_s, u"Le tigre"_s}, 2));
    QVERIFY(p->choixBonne(1)->isChecked());
    QCOMPARE(p->champReponse(1)->text(), u"Le lion"_s);
    // The focus follows the answer moved, so that the next command acts on it again: Alt+B below
    // takes Le lion back to third place without another click.
    QCOMPARE(QApplication::focusWidget(), p->champReponse(1));
    // Alt+B: down again, from the keyboard.
    QTest::keyClick(editeur, Qt::Key_B, Qt::AltModifier);
    // Written 3.0 because the right answer is held as a double, and QCOMPARE wants the same type
    // on both sides.
    QTRY_COMPARE(editeur->questions().value(0).bonne, 3.0);
    QVERIFY(p->choixBonne(2)->isChecked());
    // The first removed (Alt+P): the right one is the second now.
    p->champReponse(0)->setFocus();
    QTest::keyClick(editeur, Qt::Key_P, Qt::AltModifier);
    // Le chat was first, so the answers after it move up one place and the right one goes from 3
    // to 2. Left at 3, it would name an answer that no longer exists.
    QTRY_COMPARE(editeur->questions().value(0), question(u"Qui miaule ?"_s, {u"Le tigre"_s, u"Le lion"_s}, 2));
    QVERIFY(!p->champReponse(2)->isVisibleTo(editeur));
    QCOMPARE(p->champReponse(0)->text(), u"Le tigre"_s);
    QVERIFY(p->choixBonne(1)->isChecked());
    QVERIFY(editeur->modifie());
}

// Questions added, moved and removed; the list numbers them as the pupil meets them.
void TestEditeurQuestionnaire::editionQuestions()
{
    ecrireAlpha();
    FenetreQuestionnaire *editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    QCOMPARE(editeur->questions().size(), 2);
    // Copies taken before any change, so that the orders below can be compared as whole questions
    // and not only by their texts.
    const QuestionLue qui = editeur->questions().value(0), ou = editeur->questions().value(1);
    // Alt+A: a new question after the one shown, the keyboard in its text.
    QTest::keyClick(editeur, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(editeur->questions().size(), 3);
    QCOMPARE(editeur->liste()->currentRow(), 1);
    QCOMPARE(QApplication::focusWidget(), editeur->panneau()->champTexte());
    QCOMPARE(editeur->panneau()->numero()->text(), u"Question 2 sur 3"_s);
    QTest::keyClicks(editeur->panneau()->champTexte(), u"Quand ?"_s);
    // Only the end is compared, because the answers are still empty and the line may begin with
    // the mark of a question to correct.
    QVERIFY(ligne(editeur, 1).endsWith(u"2. Quand ?"_s));
    // Kept with its empty answers, so the later comparisons also check that moving a question
    // alters nothing in it.
    const QuestionLue quand = editeur->questions().value(1);
    QCOMPARE(quand.texte, u"Quand ?"_s);
    // Up with the mouse, down twice from the keyboard.
    QTest::mouseClick(editeur->findChild<QPushButton *>(u"monterQuestion"_s), Qt::LeftButton);
    // The order goes from qui, quand, ou to quand, qui, ou, and the selection stays on the
    // question moved. At the top it can go no higher, so the button is greyed.
    QCOMPARE(editeur->questions(), (QList<QuestionLue>{quand, qui, ou}));
    QCOMPARE(editeur->liste()->currentRow(), 0);
    QVERIFY(!editeur->findChild<QPushButton *>(u"monterQuestion"_s)->isEnabled());
    QTest::keyClick(editeur, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(editeur->questions(), (QList<QuestionLue>{qui, quand, ou}));
    // The retry above must succeed before this second key, since the first move may take effect a
    // moment after its key.
    QTest::keyClick(editeur, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(editeur->questions(), (QList<QuestionLue>{qui, ou, quand}));
    QCOMPARE(editeur->liste()->currentRow(), 2);
    QVERIFY(!editeur->findChild<QPushButton *>(u"descendreQuestion"_s)->isEnabled());
    // The third line is left out because it belongs to the unfinished question, which may carry a
    // mark.
    QCOMPARE(textes(editeur->liste()).mid(0, 2), (QStringList{u"1. Qui parle ?"_s, u"2. Où ?"_s}));
    // Alt+U removes the question shown.
    editeur->liste()->setCurrentRow(0);
    QTest::keyClick(editeur, Qt::Key_U, Qt::AltModifier);
    QTRY_COMPARE(editeur->questions(), (QList<QuestionLue>{ou, quand}));
    // Once qui is removed, the question that took its place is shown, so the panel isn't left on a
    // deleted one.
    QCOMPARE(editeur->panneau()->champTexte()->text(), u"Où ?"_s);
}

// At 10 answers and at 20 questions, the commands that add are greyed and the limit says so.
void TestEditeurQuestionnaire::limites()
{
    ecrireAlpha();
    QStringList neuf;
    for (int n = 1; n <= 9; ++n)
        neuf << u"R%1"_s.arg(n);
    // Starts with 18 identical questions; the one added in front, with its nine answers, makes 19.
    // Both limits are then one click away.
    QList<QuestionLue> dixNeuf(18, question(u"Q ?"_s, {u"A"_s, u"B"_s}, 1));
    dixNeuf.prepend(question(u"Combien ?"_s, neuf, 1));
    ecrire(qcm(u"alpha.qst"_s), enFichier(dixNeuf));
    FenetreQuestionnaire *editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    auto *ajouterReponse = editeur->findChild<QPushButton *>(u"ajouterReponse"_s);
    auto *ajouterQuestion = editeur->findChild<QPushButton *>(u"ajouterQuestion"_s);
    QVERIFY(ajouterReponse->isEnabled());
    QCOMPARE(editeur->panneau()->limiteReponses()->text(), u"9 réponses, 10 au plus."_s);
    QCOMPARE(editeur->limiteQuestions()->text(), u"19 questions, 20 au plus."_s);
    QTest::mouseClick(ajouterReponse, Qt::LeftButton);
    QCOMPARE(editeur->questions().value(0).reponses.size(), 10);
    QVERIFY(!ajouterReponse->isEnabled());
    QCOMPARE(editeur->panneau()->limiteReponses()->text(), u"10 réponses : une question n'en a pas davantage."_s);
    // Index 9 is the tenth answer, the last the limit allows, and its field must be there to show.
    QVERIFY(editeur->panneau()->champReponse(9)->isVisibleTo(editeur));
    QTest::mouseClick(ajouterQuestion, Qt::LeftButton);
    QCOMPARE(editeur->questions().size(), 20);
    QVERIFY(!ajouterQuestion->isEnabled());
    QCOMPARE(editeur->limiteQuestions()->text(), u"20 questions : un questionnaire n'en a pas davantage."_s);
    // One removed: adding is possible again.
    QTest::keyClick(editeur, Qt::Key_U, Qt::AltModifier);
    // Alt+U removes the question just added, since it is the one shown: 20 becomes 19 and the
    // button must come back.
    QTRY_COMPARE(editeur->questions().size(), 19);
    QVERIFY(ajouterQuestion->isEnabled());
}

void TestEditeurQuestionnaire::verifications_data()
{
    QTest::addColumn<int>("champ"); // -1 the question's text, else an answer
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("bloquant");
    QTest::addRow("no text") << -1 << QString() << true;
    // The value 1 means the second answer, since fields count from 0.
    QTest::addRow("an empty answer") << 1 << QString() << true;
    // The second answer becomes the same as the first, "Le chat". The questionnaire stays
    // readable, so this gives a warning and doesn't block.
    QTest::addRow("two identical answers, a warning") << 1 << u"Le chat"_s << false;
}

// Beside the question as the teacher types: what stops a save in red, a
// warning as such; the list marks the question.
void TestEditeurQuestionnaire::verifications()
{
    QFETCH(int, champ);
    QFETCH(QString, tape);
    QFETCH(bool, bloquant);
    ecrireAlpha();
    FenetreQuestionnaire *editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    PanneauQuestion *p = editeur->panneau();
    // The keyboard in the first question's text, as the window opens.
    QCOMPARE(QApplication::focusWidget(), p->champTexte());
    QVERIFY(!p->aCorriger()->isVisibleTo(editeur));
    QVERIFY(!p->aVerifier()->isVisibleTo(editeur));
    QCOMPARE(ligne(editeur, 0), u"1. Qui parle ?"_s);

    taper(champ < 0 ? p->champTexte() : p->champReponse(champ), tape);
    // The expected messages come from the checking function itself, so the test verifies how they
    // are shown and doesn't repeat their wording.
    const QList<Probleme> problemes = verifierQuestion(editeur->questions().value(0), 1);
    QVERIFY(!problemes.isEmpty());
    QStringList attendus;
    for (const Probleme &pb : problemes) {
        // A row must produce problems of one kind only; a mixture would put text in both labels
        // and make the check on the hidden one meaningless.
        QCOMPARE(pb.bloquant, bloquant);
        attendus << (bloquant ? u"À corriger : %1."_s : u"À vérifier : %1."_s).arg(pb.message);
    }
    QLabel *montre = bloquant ? p->aCorriger() : p->aVerifier();
    QLabel *cache = bloquant ? p->aVerifier() : p->aCorriger();
    QVERIFY(montre->isVisibleTo(editeur));
    QVERIFY(!cache->isVisibleTo(editeur));
    QCOMPARE(montre->text(), attendus.join(u'\n'));
    // The same messages, joined by spaces instead of line breaks, are given to the text field as
    // its description, so that a screen reader announces them too.
    QCOMPARE(p->champTexte()->accessibleDescription(), attendus.join(u' '));
    QCOMPARE(montre->palette().color(QPalette::WindowText), bloquant ? QColor(0xB0, 0, 0) : QColor(0x8A, 0x55, 0));
    QVERIFY(ligne(editeur, 0).startsWith(bloquant ? u"✗ 1. "_s : u"! 1. "_s));
    // The mark belongs to the question concerned; the other line must stay bare.
    QCOMPARE(ligne(editeur, 1), u"2. Où ?"_s);
    // Mended, the problem goes.
    taper(champ < 0 ? p->champTexte() : p->champReponse(champ), champ < 0 ? u"Qui parle ?"_s : u"Le chien"_s);
    // The field is typed back to its original value, and the label and the mark must both go
    // without any save.
    QVERIFY(!montre->isVisibleTo(editeur));
    QCOMPARE(ligne(editeur, 0), u"1. Qui parle ?"_s);
}

// A questionnaire the reader would refuse is not written: the message names the question and what is wrong.
void TestEditeurQuestionnaire::enregistrementRefuse()
{
    ecrireAlpha();
    FenetreQuestionnaire *editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    // The fault is put in the second question and the first is then shown again, so the refusal
    // has to change the selection itself for the check on row 1 to pass.
    editeur->liste()->setCurrentRow(1);
    taper(editeur->panneau()->champReponse(0), QString());
    editeur->liste()->setCurrentRow(0);
    QTest::keyClick(editeur, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(m_dialogues->messages.size(), 1);
    const QString refus = refusEnregistrement(editeur->questions());
    // Also guards the next check: an empty reason would be contained in whatever message was
    // shown.
    QVERIFY(refus.contains(u'2'));
    // The last character is dropped from the reason, so the message may carry on after it with
    // other punctuation.
    QVERIFY2(m_dialogues->messages.at(0).texte.contains(refus.chopped(1)), qPrintable(m_dialogues->messages.at(0).texte));
    QVERIFY(m_dialogues->messages.at(0).texte.contains(u"n'est pas enregistré"_s));
    // The question concerned is shown.
    QCOMPARE(editeur->liste()->currentRow(), 1);
    QCOMPARE(lu(qcm(u"alpha.qst"_s)), questionnaireDeuxQuestions);
    // A refused save keeps the changes pending, so closing would still ask about them.
    QVERIFY(editeur->modifie());
}

// Written in the reader's format: Windows-1252, CR LF; afterwards nothing is left to save.
void TestEditeurQuestionnaire::octetsEnregistres()
{
    ecrire(texte(u"renard.txt"_s), "Le renard court.\r\n");
    QPointer<FenetreQuestionnaire> editeur = editerAuClavier(u"renard.txt"_s);
    QVERIFY(editeur);
    PanneauQuestion *p = editeur->panneau();
    QTest::keyClicks(p->champTexte(), u"Qui court ?"_s);
    QTest::keyClicks(p->champReponse(0), u"Le renard"_s);
    taper(p->champReponse(1), u"La poule"_s);
    // A new question starts with no right answer, value 0, so one must be chosen here for the last
    // line of the file to be 1.
    QTest::keyClick(editeur, Qt::Key_1, Qt::AltModifier);
    QTRY_VERIFY(p->choixBonne(0)->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(m_dialogues->messages.isEmpty());
    // One question, its text, two answers, the first right: the blank answers of the new question
    // have been filled and no line is added after the record.
    QCOMPARE(lu(qcm(u"renard.qst"_s)), QByteArray("1\r\nQui court ?\r\n2\r\nLe renard\r\nLa poule\r\n1\r\n"));
    QVERIFY(!editeur->modifie());
    QVERIFY(editeur->ligneEtat()->text().contains(u"renard.qst"_s));
    // A change, then the button.
    taper(p->champReponse(1), u"La poule rousse"_s);
    QTest::mouseClick(editeur->findChild<QPushButton *>(u"enregistrer"_s), Qt::LeftButton);
    QCOMPARE(lu(qcm(u"renard.qst"_s)), QByteArray("1\r\nQui court ?\r\n2\r\nLe renard\r\nLa poule rousse\r\n1\r\n"));
    QTest::keyClick(editeur, Qt::Key_Escape);
    // Both saves have cleared the pending changes, so Escape closes the window without a question.
    QTRY_VERIFY(editeur.isNull());
    QVERIFY(m_dialogues->questions.isEmpty());
}

void TestEditeurQuestionnaire::inchange_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addRow("a count followed by a comma and text")
        << QByteArray("1\r\nQui ?\r\n2,Moi\r\nToi\r\n1\r\n");
    // The count on the first line announces one question, which ends with the right answer 2;
    // "fin" belongs to no question and would be lost if the file were rebuilt from the questions.
    QTest::addRow("lines after the last record") << QByteArray("1\r\nQui ?\r\n2\r\nMoi\r\nToi\r\n2\r\nfin\r\n");
    // There are two answers and the number given is 3. The file opens all the same, and saving it
    // unchanged must not complain.
    QTest::addRow("a right answer that names none") << QByteArray("1\r\nQui ?\r\n2\r\nMoi\r\nToi\r\n3\r\n");
    // The letter ù takes two bytes here and one in Windows-1252, and the lines end without CR:
    // rewriting in the usual format would change both.
    QTest::addRow("UTF-8 and lone LF") << QByteArray("1\nO\xc3\xb9 ?\n2\nL\xc3\xa0\nIci\n1\n");
}

// Opened and saved without a change: the same bytes, whatever the checks say of them.
void TestEditeurQuestionnaire::inchange()
{
    QFETCH(QByteArray, octets);
    ecrireAlpha();
    ecrire(qcm(u"alpha.qst"_s), octets);
    FenetreQuestionnaire *editeur = editer(u"alpha.txt"_s);
    QVERIFY2(editeur, qPrintable(m_dialogues->messages.value(0).texte));
    QVERIFY(!editeur->modifie());
    // Saving reports success even with nothing to change. The byte comparison below is what shows
    // that the file wasn't put into another form.
    QVERIFY(editeur->enregistrer());
    QVERIFY(m_dialogues->messages.isEmpty());
    QCOMPARE(lu(qcm(u"alpha.qst"_s)), octets);
}

void TestEditeurQuestionnaire::fermeture_data()
{
    QTest::addColumn<bool>("modifier");
    // The answers queued for the dialog. The list is empty in the first row because no question
    // may be asked there.
    QTest::addColumn<QList<Choix>>("choix");
    QTest::addColumn<bool>("ouverte");
    QTest::addColumn<bool>("ecrit");
    QTest::addRow("unchanged: closed at once") << false << QList<Choix>() << false << false;
    QTest::addRow("changed, Annuler: stays") << true << QList<Choix>{Choix::Annuler} << true << false;
    QTest::addRow("changed, Non: closed, nothing written") << true << QList<Choix>{Choix::Non} << false << false;
    QTest::addRow("changed, Oui: saved and closed") << true << QList<Choix>{Choix::Oui} << false << true;
}

// Escape asks "Enregistrer les modifications ?" only when something changed.
void TestEditeurQuestionnaire::fermeture()
{
    QFETCH(bool, modifier);
    QFETCH(QList<Choix>, choix);
    QFETCH(bool, ouverte);
    QFETCH(bool, ecrit);
    ecrireAlpha();
    QPointer<FenetreQuestionnaire> editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    if (modifier)
        taper(editeur->panneau()->champReponse(1), u"Le loup"_s);
    // Must be set before the key: the answer is needed while Escape is being handled.
    m_dialogues->choix = choix;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCOMPARE(m_dialogues->questions.size(), modifier ? 1 : 0);
    if (modifier)
        QCOMPARE(m_dialogues->questions.at(0).texte, u"Enregistrer les modifications ?"_s);
    if (ouverte)
        QVERIFY(editeur && editeur->isVisible());
    else
        QTRY_VERIFY(editeur.isNull());
    // The file is compared with what ecrireAlpha() wrote: a difference means that the save took
    // place, and only the "Oui" row expects one.
    QCOMPARE(lu(qcm(u"alpha.qst"_s)) != questionnaireDeuxQuestions, ecrit);
}

// Changed on disk since it was opened: asked as "&Sauver" asks; Non keeps the disk's file.
void TestEditeurQuestionnaire::changeSurDisque()
{
    ecrireAlpha();
    // The window needn't be active here: taper() sends its keys straight to the field and
    // enregistrer() is called directly, without an access key.
    FenetreQuestionnaire *editeur = editer(u"alpha.txt"_s);
    QVERIFY(editeur);
    taper(editeur->panneau()->champReponse(1), u"Le loup"_s);
    const QByteArray autre = "1\r\nQui ?\r\n2\r\nA\r\nB\r\n1\r\n";
    // Written after the editor has read the file and while it holds a change of its own, so the
    // two versions are in conflict.
    ecrire(qcm(u"alpha.qst"_s), autre);
    m_dialogues->confirmations = {false};
    // Answering Non makes the save report failure, so a caller can tell that the changes are still
    // not on disk.
    QVERIFY(!editeur->enregistrer());
    QCOMPARE(m_dialogues->questions.size(), 1);
    QVERIFY(m_dialogues->questions.at(0).texte.contains(u"a changé sur le disque"_s));
    QCOMPARE(lu(qcm(u"alpha.qst"_s)), autre);
    m_dialogues->confirmations = {true};
    QVERIFY(editeur->enregistrer());
    // Once confirmed, the editor's whole content replaces the other file: two questions again,
    // with "Le loup" as the second answer of the first.
    QCOMPARE(lu(qcm(u"alpha.qst"_s)),
             enFichier({question(u"Qui parle ?"_s, {u"Le chat"_s, u"Le loup"_s}, 1),
                        question(u"O\u00f9 ?"_s, {u"Ici"_s, u"L\u00e0"_s}, 2)}));
}

void TestEditeurQuestionnaire::importer_data()
{
    // The index of the button pressed, in the order the test checks below: Ajouter, Remplacer,
    // Annuler.
    QTest::addColumn<int>("bouton");
    QTest::addColumn<int>("avant"); // the open questions kept before those imported; -1 none imported
    QTest::addRow("added") << 0 << 2;
    QTest::addRow("replacing") << 1 << 0;
    QTest::addRow("cancelled") << 2 << -1;
}

// GIFT in: the teacher adds or replaces, then reads the report; nothing is saved.
void TestEditeurQuestionnaire::importer()
{
    QFETCH(int, bouton);
    QFETCH(int, avant);
    ecrireAlpha();
    const QString source = m_c.filePath(u"renard.gift"_s);
    ecrire(source, giftDuRenard);
    FenetreQuestionnaire *editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    const QList<QuestionLue> ouvertes = editeur->questions();
    // The expectation comes from the import function given the same bytes, so this test covers
    // what the editor does with the result and not the reading of GIFT.
    const Importation attendue = importerQuestions(giftDuRenard);
    // Three questions are in the source, but the short answer R3 doesn't come in and appears in
    // the report instead.
    QCOMPARE(attendue.questions.size(), 2);
    // The filter index is 1 here and 0 in importerDansNouveau(), yet the same GIFT source must be
    // read in both cases.
    m_dialogues->fichiersChoisis = {{source, 1}};
    m_dialogues->boutons = {bouton};
    QTest::keyClick(editeur, Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(m_dialogues->choixDeFichiers.size(), 1);
    QVERIFY(m_dialogues->choixDeFichiers.at(0).texte.contains(u"*.gift"_s));
    QVERIFY(m_dialogues->choixDeFichiers.at(0).texte.contains(u"*.xml"_s));
    QCOMPARE(m_dialogues->boutonsProposes, (QList<QStringList>{{u"Ajouter"_s, u"Remplacer"_s, u"Annuler"_s}}));
    QVERIFY(m_dialogues->questions.at(0).texte.contains(u"2 questions"_s));
    // Cancelling comes after the file has been read and its questions counted; even so the list
    // must be intact and no report shown.
    if (avant < 0) {
        QCOMPARE(editeur->questions(), ouvertes);
        QVERIFY(m_dialogues->messages.isEmpty());
        return;
    }
    // Adding keeps the two open questions and gives four; replacing keeps none and gives two.
    QCOMPARE(editeur->questions(), ouvertes.mid(0, avant) + attendue.questions);
    // The first imported question is selected: row 2 after the two kept, or row 0 when replacing.
    QCOMPARE(editeur->liste()->currentRow(), avant);
    QCOMPARE(m_dialogues->messages.size(), 1);
    const QString rapport = m_dialogues->messages.at(0).texte;
    QVERIFY2(rapport.startsWith(u"2 questions importées de « renard.gift »."_s), qPrintable(rapport));
    // Each line of the report: the short answer, where it stood, and why.
    QVERIFY(!attendue.rapport.isEmpty());
    for (const LigneRapport &ligne : attendue.rapport)
        QVERIFY2(rapport.contains(ligne.texte()), qPrintable(rapport));
    // The import changes only the editor's list. It counts as a change to save, and the file on
    // disk still holds the old questions.
    QVERIFY(editeur->modifie());
    QCOMPARE(lu(qcm(u"alpha.qst"_s)), questionnaireDeuxQuestions);
}

// Into a questionnaire with nothing written yet: no question, the import takes its place.
void TestEditeurQuestionnaire::importerDansNouveau()
{
    ecrire(texte(u"renard.txt"_s), "Le renard court.\r\n");
    const QString source = m_c.filePath(u"renard.gift"_s);
    ecrire(source, giftDuRenard);
    FenetreQuestionnaire *editeur = editer(u"renard.txt"_s);
    QVERIFY(editeur);
    m_dialogues->fichiersChoisis = {{source, 0}};
    editeur->importer();
    // The only question present is the blank one made at opening, so there is nothing to keep and
    // no choice between adding and replacing is offered.
    QVERIFY(m_dialogues->boutonsProposes.isEmpty());
    QCOMPARE(editeur->questions(), importerQuestions(giftDuRenard).questions);
    QVERIFY(!QFile::exists(qcm(u"renard.qst"_s)));
}

void TestEditeurQuestionnaire::exporter_data()
{
    QTest::addColumn<QString>("choisi");
    QTest::addColumn<int>("filtre");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<bool>("xml");
    QTest::addRow("GIFT") << u"alpha.gift"_s << 0 << u"alpha.gift"_s << false;
    // The name has no extension, so filter 1 decides: alpha is written as alpha.xml, in XML.
    QTest::addRow("Moodle XML by its filter") << u"alpha"_s << 1 << u"alpha.xml"_s << true;
}

// Out in Moodle's formats, as their writers write them; an existing file
// replaced only once the teacher says so.
void TestEditeurQuestionnaire::exporter()
{
    QFETCH(QString, choisi);
    QFETCH(int, filtre);
    QFETCH(QString, ecrit);
    QFETCH(bool, xml);
    ecrireAlpha();
    FenetreQuestionnaire *editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    QString raison;
    // Built by the same writers from the same questions, before the export, so the file can be
    // compared byte for byte. A writer that can't do it returns no value and gives the reason.
    const std::optional<QByteArray> attendu = xml ? ecrireMoodleXml(editeur->questions(), raison)
                                                  : ecrireGift(editeur->questions(), raison);
    QVERIFY2(attendu, qPrintable(raison));
    const QString cible = m_c.filePath(ecrit);
    m_dialogues->fichiersChoisis = {{m_c.filePath(choisi), filtre}};
    QTest::keyClick(editeur, Qt::Key_X, Qt::AltModifier);
    QTRY_COMPARE(m_dialogues->choixDeFichiers.size(), 1);
    // The name proposed comes from the questionnaire, alpha.qst giving alpha.gift, whichever
    // filter is chosen afterwards.
    QVERIFY(m_dialogues->choixDeFichiers.at(0).defaut.endsWith(u"/alpha.gift"_s));
    QVERIFY(m_dialogues->messages.isEmpty());
    QVERIFY(m_dialogues->questions.isEmpty());
    QCOMPARE(lu(cible), *attendu);

    // Again: the file is there, and Non keeps it.
    ecrire(cible, "avant");
    // The chosen file is queued again before each export, since each one opens the file dialog
    // anew.
    m_dialogues->fichiersChoisis = {{m_c.filePath(choisi), filtre}};
    m_dialogues->confirmations = {false};
    editeur->exporter();
    QCOMPARE(m_dialogues->questions.size(), 1);
    // The question is about the final path: in the second row alpha was chosen, but it is
    // alpha.xml that exists.
    QVERIFY(m_dialogues->questions.at(0).texte.contains(u"existe déjà"_s));
    QCOMPARE(lu(cible), QByteArray("avant"));
    m_dialogues->fichiersChoisis = {{m_c.filePath(choisi), filtre}};
    m_dialogues->confirmations = {true};
    editeur->exporter();
    QCOMPARE(lu(cible), *attendu);
}

// A trial of a questionnaire a pupil could not answer is refused first; else its window opens.
void TestEditeurQuestionnaire::essayer()
{
    ecrireAlpha();
    FenetreQuestionnaire *editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    taper(editeur->panneau()->champTexte(), QString());
    QTest::keyClick(editeur, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(m_dialogues->messages.size(), 1);
    QVERIFY(m_dialogues->messages.at(0).texte.contains(u"ne peut pas être essayé"_s));
    // The refusal must come before any window is created, not close one already open.
    QVERIFY(!editeur->findChild<FenetreEssai *>());
    taper(editeur->panneau()->champTexte(), u"Qui parle ?"_s);
    QTest::keyClick(editeur, Qt::Key_E, Qt::AltModifier);
    QTRY_VERIFY(editeur->findChild<FenetreEssai *>());
    // Still the single message of the refusal: a trial that opens says nothing.
    QCOMPARE(m_dialogues->messages.size(), 1);
    auto *essai = editeur->findChild<FenetreEssai *>();
    QVERIFY(essai->isVisible());
    // Closed so that the trial window doesn't stay open over the editor when the test ends.
    essai->close();
}

// Within 800 x 600; every control the keyboard reaches is named for a screen
// reader, each answer's line by its number; no access key twice.
void TestEditeurQuestionnaire::dispositionEtNoms()
{
    ecrireAlpha();
    FenetreQuestionnaire *editeur = editerAuClavier(u"alpha.txt"_s);
    QVERIFY(editeur);
    QVERIFY(editeur->width() <= 800 && editeur->height() <= 600);
    // The layout's minimum is checked as well as the size at opening: a larger minimum would make
    // it impossible to shrink the window to that screen.
    QVERIFY(editeur->minimumSizeHint().width() <= 800 && editeur->minimumSizeHint().height() <= 600);
    // The three columns side by side: the text, the list, the question.
    const auto gauche = [editeur](QWidget *w) { return w->mapTo(editeur, QPoint(0, 0)).x(); };
    QVERIFY(gauche(editeur->texte()) < gauche(editeur->liste()));
    QVERIFY(gauche(editeur->liste()) < gauche(editeur->panneau()->champTexte()));
    QCOMPARE(editeur->panneau()->champReponse(1)->accessibleName(), u"Réponse 2"_s);
    QCOMPARE(editeur->panneau()->champTexte()->accessibleName(), u"Texte de la question"_s);
    QList<QKeySequence> touches;
    for (QWidget *controle : editeur->findChildren<QWidget *>()) {
        // Hidden controls, such as the fields of unused answers, are neither reached nor
        // announced, so their names and keys don't count.
        if (!controle->isVisibleTo(editeur))
            continue;
        // A control with a focus proxy passes the focus to another widget, and the direct children
        // of a scroll area are its inner parts; neither needs a name of its own.
        if (controle->focusPolicy() != Qt::NoFocus && !controle->focusProxy()
            && !qobject_cast<QAbstractScrollArea *>(controle->parentWidget())) {
            QAccessibleInterface *vu = QAccessible::queryAccessibleInterface(controle);
            QVERIFY2(!vu->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(controle->objectName()));
        }
        QString texte;
        // Two kinds of widget carry an access key here: buttons, radio buttons included, and
        // labels with a buddy, to which the key sends the focus. Plain labels are skipped.
        if (auto *bouton = qobject_cast<QAbstractButton *>(controle))
            texte = bouton->text();
        else if (auto *etiquette = qobject_cast<QLabel *>(controle); etiquette && etiquette->buddy())
            texte = etiquette->text();
        else
            continue;
        // For "&Ajouter" this gives Alt+A. A text without an ampersand gives an empty sequence, so
        // a visible button added without an access key fails on the next line.
        const QKeySequence touche = QKeySequence::mnemonic(texte);
        QVERIFY2(!touche.isEmpty(), qPrintable(texte));
        // Two controls sharing a key would make it ambiguous, and pressing it would no longer act
        // on one of them for certain. The text in the failure names the second one met.
        QVERIFY2(!touches.contains(touche), qPrintable(texte));
        touches << touche;
    }
}

// Provides main() with the application object the widgets need, then runs the class. The .moc file
// must be included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TestEditeurQuestionnaire)
#include "test_editeur_questionnaire.moc"
