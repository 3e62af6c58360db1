/*
 * Plays the trial of a questionnaire by clicks and keys and checks its screens, its state and what
 * it leaves untouched. FenetreEssai gets its questions, text and user name directly, and sends its
 * dialogs through the main window's operations. In most tests these are a Principale, which hands
 * out queued replies and notes what was asked; the last test uses a real Form1. A reply must
 * therefore be queued before the click that asks for it. One test needs no trial window: it
 * compares the tables filled from a list with those read from a file.
 */
#include "ChargementQuestionnaire.h"
#include "EnvironnementFenetre.h"
#include "FauxFenetre.h"
#include "FenetreDeTest.h"
#include "Pixels.h"
#include "Polices.h"
#include "Resultats.h"
#include "SurfaceImpression.h"
#include "questionnaires/FenetreEssai.h"
#include "questionnaires/OperationsEssai.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// Three questions on a short text: the right answers are 2, 1 and 2.
const QString texteRenard = u"Le renard court vers le bois.\nLe soir tombe."_s;

QList<QuestionLue> troisQuestions()
{
    // The last field is the number of the right answer, counted from 1: the 2 of the first
    // question means "Il court". The questions offer 3, 2 and 2 answers, so a reply of 5 or 7 is
    // out of range for any of them.
    return {
        {u"Que fait le renard ?"_s, {u"Il dort"_s, u"Il court"_s, u"Il chante"_s}, 2},
        {u"Où va-t-il ?"_s, {u"Au bois"_s, u"À la mer"_s}, 1},
        {u"Quand ?"_s, {u"Le soir"_s, u"Le matin"_s}, 2},
    };
}

// The main window's operations as a trial reaches them: everything asked or
// shown is noted, and each reply dialog notes the trial's own screen behind it.
class Principale : public FauxFenetre
{
public:
    // Not owned, and null until essai() sets it. demanderReponse() reads through it unchecked, so
    // no question may be asked before that.
    const SurfaceImpression *surfaceEssai = nullptr;
    // One entry per reply dialog, so entry i belongs to the i-th dialog and not to question i: a
    // question asked twice takes two entries.
    QList<QStringList> ecransDesQuestions;
    QList<QList<Trace>> tracesDesQuestions;

    QString demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                            const std::function<QString()> &aDire) override
    {
        // The copies are taken before the reply is handed back, because the trial then replaces
        // the question with its verdict and the screen behind the dialog is gone.
        ecransDesQuestions << surfaceEssai->contenu().lignes();
        tracesDesQuestions << surfaceEssai->contenu().traces();
        return FauxFenetre::demanderReponse(invite, titre, defaut, aDire);
    }
};

// The colour a piece of text was printed in on the surface, -1 when it is not there.
int couleurDe(const QList<Trace> &traces, const QString &texte)
{
    // The whole printed piece must match, and the first match wins. For a track such as V?FV this
    // gives the colour of the first V only.
    for (const Trace &t : traces)
        if (t.texte == texte)
            return t.couleur;
    return -1;
}

int couleurDe(const Surface &surface, const QString &texte)
{
    return couleurDe(surface.traces(), texte);
}

// The questionnaire's column of a window, as it is painted, in pixels of
// `rgb`'s hue.
int pixelsDansLaColonne(QWidget &fenetre, uint32_t rgb)
{
    // The rectangle ends at x = 312, where the text box begins, so the colours of the text itself
    // are not counted. grab() paints the window anew, which tests the drawing and not just the
    // list of traces.
    return compterTeinte(fenetre.grab().toImage(), QRect(0, 0, 312, 559), rgb);
}

} // namespace

// The trial of a questionnaire: a pupil's questions, verdicts and track in a
// window of its own, which leaves the main window, its record book and the
// printer alone.
class TestEssaiQuestionnaire : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void questionsChargeesCommeDuFichier_data();
    void questionsChargeesCommeDuFichier();
    void essaiCommeUnEleve();
    void fermerAToutMoment_data();
    void fermerAToutMoment();
    void clavierSurLeBouton_data();
    void clavierSurLeBouton();
    void impressionRefusee();
    void fenetrePrincipaleIntacte();

private:
    // A trial on `principale`, shown; its reply dialogs note its screen.
    std::unique_ptr<FenetreEssai> essai(Principale &principale);
    // One click on "Questions" answered `reponse`.
    static void repondre(FenetreEssai &fenetre, Principale &principale, const QString &reponse);
};

void TestEssaiQuestionnaire::initTestCase()
{
    substituerPolices();
    ecrireAlpha();
}

// Qt Test calls this after each test and each data row, even when a check failed and the test
// returned early.
void TestEssaiQuestionnaire::cleanup()
{
    fermer();
}

// The window goes on using `principale` after this returns, so a test must declare `principale`
// first: locals are destroyed in reverse order, and the window then goes before the operations it
// calls.
std::unique_ptr<FenetreEssai> TestEssaiQuestionnaire::essai(Principale &principale)
{
    auto fenetre = std::make_unique<FenetreEssai>(troisQuestions(), texteRenard, u"renard.txt"_s, u"Tuteur"_s,
                                                  principale);
    // Set before the window is shown, hence before a click can open a reply dialog that reads this
    // pointer.
    principale.surfaceEssai = fenetre->controles().surface;
    fenetre->show();
    return fenetre;
}

// The reply is queued first because the dialog is answered inside mouseClick(). A failed check
// here leaves only this helper: the failure is recorded, but the calling test runs on.
void TestEssaiQuestionnaire::repondre(FenetreEssai &fenetre, Principale &principale, const QString &reponse)
{
    principale.reponses << reponse;
    QTest::mouseClick(fenetre.controles().Question, Qt::LeftButton);
    // A reply left in the queue would go to the next question and shift the ones after it.
    QVERIFY2(principale.reponses.isEmpty(), "the click asked for the reply");
}

void TestEssaiQuestionnaire::questionsChargeesCommeDuFichier_data()
{
    QTest::addColumn<int>("questions");
    QTest::addColumn<int>("reponses");
    QTest::addColumn<int>("questionsGardees");
    QTest::addColumn<int>("reponsesGardees");
    // The columns are the questions given, the answers given to each, then how many of both the
    // tables must keep.
    QTest::addRow("as the reader gives them") << 3 << 4 << 3 << 4;
    QTest::addRow("none") << 0 << 0 << 0 << 0;
    QTest::addRow("the tables full") << maxQuestions << maxReponses << maxQuestions << maxReponses;
    // The editor's model is held to the limits too; the tables hold no more
    // whoever hands the questions over.
    QTest::addRow("beyond the tables") << maxQuestions + 3 << maxReponses + 2 << maxQuestions << maxReponses;
}

// The trial's tables are filled by the code that fills a pupil's from the file.
void TestEssaiQuestionnaire::questionsChargeesCommeDuFichier()
{
    QFETCH(int, questions);
    QFETCH(int, reponses);
    QFETCH(int, questionsGardees);
    QFETCH(int, reponsesGardees);
    QList<QuestionLue> lues;
    for (int k = 1; k <= questions; ++k) {
        // The right answers run 2, 3, 1, 2 and so on, so neighbouring questions differ and a table
        // shifted by one place would show.
        QuestionLue q{u"Question %1"_s.arg(k), {}, double(k % 3 + 1)};
        for (int a = 1; a <= reponses; ++a)
            q.reponses << u"Réponse %1.%2"_s.arg(k).arg(a);
        lues << q;
    }
    Etat etat;
    // A mark in the last slot, which is valid because the tables count from 1. It tells whether
    // loading a short list touches the slots beyond it.
    etat.question[maxQuestions] = u"d'avant"_s;
    Etat duFichier;
    // The same mark goes into the second state, as the two question tables are compared whole
    // further down, unused slots included.
    duFichier.question[maxQuestions] = etat.question[maxQuestions];
    chargerQuestions(etat, lues);
    QCOMPARE(etat.nbquestions, double(questionsGardees));
    for (int k = 1; k <= questionsGardees; ++k) {
        QCOMPARE(etat.question[k], u"Question %1"_s.arg(k));
        QCOMPARE(etat.nbreponses[k], double(reponsesGardees));
        // Looking at the last answer kept also shows which ones are dropped: of maxReponses + 2
        // given, the first maxReponses stay.
        QCOMPARE(etat.reponse[k][reponsesGardees], u"Réponse %1.%2"_s.arg(k).arg(reponsesGardees));
        QCOMPARE(etat.bonne[k], double(k % 3 + 1));
    }
    // With full tables the last slot holds a real question, so the mark is looked for only when
    // fewer are kept.
    if (questionsGardees < maxQuestions)
        QCOMPARE(etat.question[maxQuestions], u"d'avant"_s);

    // And the file's road gives the same tables.
    if (questions > maxQuestions)
        return;
    // The file holds one item per line: the number of questions, then for each its text, its
    // number of answers, the answers and the number of the right one. The first row starts 3,
    // Question 1, 4, Réponse 1.1 to Réponse 1.4, 2. An empty list of answers adds no blank line.
    QString fichier = QString::number(questions) + u"\r\n"_s;
    for (const QuestionLue &q : std::as_const(lues))
        fichier += q.texte + u"\r\n"_s + QString::number(q.reponses.size()) + u"\r\n"_s + q.reponses.join(u"\r\n"_s)
            + (q.reponses.isEmpty() ? u""_s : u"\r\n"_s) + QString::number(q.bonne) + u"\r\n"_s;
    const QString chemin = m_c.filePath(u"charge.qst"_s);
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The é of "Réponse" takes two bytes here, so the tables can only be equal if the reader
    // recognises UTF-8 without a mark.
    f.write(fichier.toUtf8());
    // Closed before the reading, since part of the bytes may still be in the QFile's buffer.
    f.close();
    duFichier.cheminqcm = chemin;
    FauxFenetre faux;
    QVERIFY(lireQuestionnaire(duFichier, faux));
    QCOMPARE(duFichier.nbquestions, etat.nbquestions);
    QCOMPARE(duFichier.question, etat.question);
    QCOMPARE(duFichier.reponse, etat.reponse);
    QCOMPARE(duFichier.nbreponses, etat.nbreponses);
    QCOMPARE(duFichier.bonne, etat.bonne);
}

// Right, out of range, wrong, right, then "Fin": each screen as a pupil sees
// it, in the trial's own window, and nothing of the main window moved.
void TestEssaiQuestionnaire::essaiCommeUnEleve()
{
    Principale principale;
    const auto fenetre = essai(principale);
    const Controles &c = fenetre->controles();
    // A reference to the live screen: read after a click, it gives what that click left. The
    // screens behind the dialogs have to come from the copies in `principale`.
    const Surface &surface = c.surface->contenu();

    // The trial was given renard.txt; until the first reply the title names the questionnaire,
    // with the ending .qst.
    QCOMPARE(fenetre->windowTitle(), u"Essai : renard.qst"_s);
    QCOMPARE(c.Text1->toPlainText(), texteRenard);
    QVERIFY(c.Text1->isReadOnly());
    QVERIFY(c.Question->isVisible());
    QCOMPARE(c.Question->text(), u"Questions"_s);
    QVERIFY(c.fin->isHidden());
    QVERIFY(c.Picture1->isHidden());
    QVERIFY(c.Picture2->isHidden());
    QCOMPARE(surface.lignes(), QStringList({u" Lire le texte"_s, u"puis répondre aux questions."_s}));
    // The main window's client area and controls, at their places.
    QCOMPARE(c.surface->size(), QSize(794, 559));
    QCOMPARE(c.Text1->geometry(), QRect(312, 48, 481, 497));
    QCOMPARE(c.Question->geometry(), QRect(56, 296, 161, 33));
    QCOMPARE(c.Text1->font().family(), u"Comic Sans MS"_s);

    // Question 1, answered right.
    repondre(*fenetre, principale, u"2"_s);
    QCOMPARE(principale.demandes.size(), 1);
    QCOMPARE(principale.demandes[0].titre, u"Question n° 1 de 3    Utilisateur: Tuteur"_s);
    QCOMPARE(principale.demandes[0].invite, u"Que fait le renard ?\r 1- Il dort\r 2- Il court\r 3- Il chante\r"_s);
    QCOMPARE(principale.demandes[0].defaut, u"0"_s);
    const QStringList question1 = principale.ecransDesQuestions[0];
    QVERIFY2(question1.size() >= 9, qPrintable(question1.join(u" | "_s)));
    // The three lines skipped hold the time and track, a rule and the score, which are checked on
    // later questions once there is something to count.
    QCOMPARE(question1.mid(3), QStringList({u"     Tuteur"_s, u"     Question numéro: 1 "_s,
                                            u"_______________________________________________"_s,
                                            u"Que fait le renard ?"_s, u" 1 -Il dort"_s, u" 2 -Il court"_s,
                                            u" 3 -Il chante"_s, u"_______________________________________________"_s}));
    // The verdict stands alone: the question and its answers have been wiped.
    QCOMPARE(surface.lignes(), QStringList{u"    C'est exact!....  BRAVO."_s});
    QCOMPARE(couleurDe(surface, u"    C'est exact!....  BRAVO."_s), couleur::vertClair);
    QCOMPARE(surface.fond(), couleur::noir);
    // Green must be there and red absent in the painted column. The 100 is a floor and not an
    // exact count, since the number of pixels depends on the shapes of the letters.
    QVERIFY(pixelsDansLaColonne(*fenetre, 0x00FF00) > 100);
    QCOMPARE(pixelsDansLaColonne(*fenetre, 0xFF0000), 0);
    QVERIFY(c.Picture1->isVisible());
    QVERIFY(c.Picture2->isHidden());
    QCOMPARE(principale.bips, 0);
    // The button already names the question to come.
    QCOMPARE(c.Question->text(), u"Question  2"_s);
    QCOMPARE(fenetre->windowTitle(), u"Orvalis: renard.txt      Utilisateur: Tuteur       00:00 s"_s);

    // Question 2, a number it does not offer: a black screen, asked again.
    repondre(*fenetre, principale, u"7"_s);
    QCOMPARE(principale.demandes[1].titre, u"Question n° 2 de 3    Utilisateur: Tuteur"_s);
    // A number out of range gives neither verdict nor picture nor beep, and the button still names
    // question 2.
    QVERIFY(surface.lignes().isEmpty());
    QVERIFY(c.Picture1->isHidden());
    QVERIFY(c.Picture2->isHidden());
    QCOMPARE(c.Question->text(), u"Question  2"_s);
    QCOMPARE(principale.bips, 0);

    // Question 2 again, answered wrong.
    repondre(*fenetre, principale, u"2"_s);
    QCOMPARE(principale.demandes[2].titre, u"Question n° 2 de 3    Utilisateur: Tuteur"_s);
    // The track gains one letter per reply: V for right, F for wrong, ? for a number not offered.
    // After replies 2 and 7 it reads V?.
    QCOMPARE(principale.ecransDesQuestions[2].first(), u"Temps= 00:00 Suivi: V?"_s);
    QCOMPARE(couleurDe(principale.tracesDesQuestions[2], u"V"_s), couleur::vertClair);
    QCOMPARE(couleurDe(principale.tracesDesQuestions[2], u"?"_s), couleur::magentaClair);
    // The previous question must be gone from the screen, while the current one is there in white.
    QCOMPARE(couleurDe(principale.tracesDesQuestions[2], u"Que fait le renard ?"_s), -1);
    QCOMPARE(couleurDe(principale.tracesDesQuestions[2], u"Où va-t-il ?"_s), couleur::blanc);
    // The ? does not count as an answer: one right out of one, 100 %.
    QCOMPARE(principale.ecransDesQuestions[2][2], u"Réussite:  100  %  Justes:  1  /  1 "_s);
    QCOMPARE(surface.lignes(), QStringList{u"               ERREUR !"_s});
    QCOMPARE(couleurDe(surface, u"               ERREUR !"_s), couleur::rougeClair);
    QVERIFY(pixelsDansLaColonne(*fenetre, 0xFF0000) > 100);
    QVERIFY(c.Picture2->isVisible());
    QVERIFY(c.Picture1->isHidden());
    // Only the wrong answer beeps; the count was still 0 after the right one and the one out of
    // range.
    QCOMPARE(principale.bips, 1);
    QCOMPARE(c.Question->text(), u"Question  3"_s);

    // Question 3, right: "Fin" takes over.
    repondre(*fenetre, principale, u"2"_s);
    // Entry 3 belongs to question 3 because question 2 was asked twice.
    const QStringList question3 = principale.ecransDesQuestions[3];
    QCOMPARE(question3.first(), u"Temps= 00:00 Suivi: V?F"_s);
    // One right and one wrong make 50 %; the ? still counts for nothing.
    QCOMPARE(question3[2], u"Réussite:  50  %  Justes:  1  /  2 "_s);
    QVERIFY(c.fin->isVisible());
    QVERIFY(c.Question->isHidden());
    // The answer was right, yet the picture shown after question 1 is absent here, as the last
    // question hands over to "Fin".
    QVERIFY(c.Picture1->isHidden());

    // "Fin": the end screen, then its message.
    QTest::mouseClick(c.fin, Qt::LeftButton);
    QCOMPARE(principale.messages.size(), 1);
    QCOMPARE(principale.messages[0].texte, u"Travail terminé."_s);
    QCOMPARE(principale.messages[0].titre, u"Fin de questionnaire"_s);
    QCOMPARE(surface.fond(), couleur::bleu);
    // The column has 312 x 559 = 174408 pixels, so more than 87204 of them must be the blue of the
    // background; the printed text covers the rest.
    QVERIFY(compterCouleur(fenetre->grab().toImage(), QRect(0, 0, 312, 559), 0x000080) > 312 * 559 / 2);
    // Two right out of three is 66.67 %, cut down to 66 and not rounded to 67. The state holds the
    // same 66.0.
    QCOMPARE(surface.lignes(), QStringList({u"Temps= 00:00 Suivi: V?FV"_s,
                                            u"______________________________________________________________________"_s,
                                            u"Réussite:  66  %  Justes:  2  /  3 "_s, u"    Résultats de: "_s,
                                            u"             Tuteur"_s,
                                            u"___________________________________________________________________"_s}));
    for (const auto &[lettre, couleurAttendue] :
         {std::pair{u"V"_s, couleur::vertClair}, {u"?"_s, couleur::magentaClair}, {u"F"_s, couleur::rougeClair}})
        QCOMPARE(couleurDe(surface, lettre), couleurAttendue);
    QVERIFY(c.fin->isHidden());
    QVERIFY(c.Question->isHidden());
    QVERIFY(fenetre->isVisible()); // until it is closed
    QCOMPARE(fenetre->etat().suivi, u"V?FV"_s);
    QCOMPARE(fenetre->etat().reussite, 66.0);

    // Nothing reached the record book, the printer or the main window's
    // screens, menus, title, text box, lists or reading aids.
    QVERIFY(principale.resultats.isEmpty());
    QVERIFY(principale.documentsImprimes.isEmpty());
    QVERIFY(principale.documentsPdf.isEmpty());
    // An unused FauxFenetre supplies the starting values, so the test does not have to spell them
    // out and follows them if they change.
    const FauxFenetre commeAuDebut;
    QCOMPARE(principale.menus, commeAuDebut.menus);
    QCOMPARE(principale.menusVisibles, commeAuDebut.menusVisibles);
    QCOMPARE(principale.visibles, commeAuDebut.visibles);
    QCOMPARE(principale.legendes, commeAuDebut.legendes);
    QVERIFY(principale.titreFenetre.isEmpty());
    QVERIFY(principale.texteRempli.isEmpty());
    QVERIFY(principale.listes.isEmpty());
    QVERIFY(principale.aides.isEmpty());
    QVERIFY(principale.surface.traces().isEmpty());
    QVERIFY(principale.annonces.isEmpty());
    // Three questions, plus the second one asked again.
    QCOMPARE(principale.reponsesDemandees, 4);
}

void TestEssaiQuestionnaire::fermerAToutMoment_data()
{
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<bool>("fin");
    QTest::addRow("before the first question") << QStringList() << false;
    QTest::addRow("half-way") << QStringList{u"2"_s, u"2"_s} << false;
    // The last reply is wrong, as the right one is 2, but a wrong answer still passes the question
    // and brings up "Fin".
    QTest::addRow("all passed, before Fin") << QStringList{u"2"_s, u"1"_s, u"1"_s} << false;
    QTest::addRow("after Fin") << QStringList{u"2"_s, u"1"_s, u"1"_s} << true;
}

// Closed wherever it stands, the trial ends and hands nothing to anyone.
void TestEssaiQuestionnaire::fermerAToutMoment()
{
    QFETCH(QStringList, reponses);
    QFETCH(bool, fin);
    Principale principale;
    const auto fenetre = essai(principale);
    for (const QString &r : std::as_const(reponses))
        repondre(*fenetre, principale, r);
    if (fin)
        QTest::mouseClick(fenetre->controles().fin, Qt::LeftButton);
    // The trial holds its record from the start until "Fin", which clears it. The two sides differ
    // in both cases: record and no "Fin", or "Fin" and no record.
    QVERIFY(fenetre->etat().releve.has_value() != fin);

    QVERIFY(fenetre->close());
    QVERIFY(!fenetre->isVisible());
    QCOMPARE(fenetre->result(), int(QDialog::Rejected));
    // Closing clears a record that was still open; after "Fin" there was none left to clear.
    QVERIFY(!fenetre->etat().releve);
    QVERIFY(principale.resultats.isEmpty());
    // Closing asks nothing more, and the one message allowed is that of "Fin".
    QCOMPARE(principale.demandes.size(), reponses.size());
    QCOMPARE(principale.messages.size(), fin ? 1 : 0);
    QCOMPARE(principale.menus, FauxFenetre().menus);
}

void TestEssaiQuestionnaire::clavierSurLeBouton_data()
{
    QTest::addColumn<int>("touche");
    // The two keys take different roads in Qt: Space presses any focused push button, Return only
    // one that is default or auto-default.
    QTest::addRow("Return") << int(Qt::Key_Return);
    QTest::addRow("Space") << int(Qt::Key_Space);
}

// The keyboard starts on "Questions" and, after each verdict, is on the
// button of the next step: one key goes on, as in the main window.
void TestEssaiQuestionnaire::clavierSurLeBouton()
{
    QFETCH(int, touche);
    Principale principale;
    const auto fenetre = essai(principale);
    fenetre->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the keys
    // have to wait for the activation.
    QVERIFY(QTest::qWaitForWindowActive(fenetre.get()));
    const Controles &c = fenetre->controles();
    QCOMPARE(QApplication::focusWidget(), c.Question);
    for (const QString &reponse : {u"2"_s, u"1"_s, u"2"_s}) {
        principale.reponses << reponse;
        // The key goes to whatever has the focus and not to a named button. Focus lost after a
        // verdict would leave the reply in the queue and fail the next check.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
        QVERIFY(principale.reponses.isEmpty());
    }
    QCOMPARE(principale.demandes.size(), 3);
    QCOMPARE(QApplication::focusWidget(), c.fin);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
    QCOMPARE(principale.messages.size(), 1);
    QCOMPARE(principale.messages[0].texte, u"Travail terminé."_s);
    // The key pressed on "Fin" must not close the dialog as well.
    QVERIFY(fenetre->isVisible());
}

// Should anything ask a trial to print its results, it refuses and says why;
// the printer and the disk never see the page.
void TestEssaiQuestionnaire::impressionRefusee()
{
    Principale principale;
    const auto fenetre = essai(principale);
    for (const QString &r : {u"2"_s, u"1"_s, u"2"_s})
        repondre(*fenetre, principale, r);
    QTest::mouseClick(fenetre->controles().fin, Qt::LeftButton);

    // A copy, so that printing works on the results without touching the state of the trial.
    Etat etat = fenetre->etat();
    // Queued before the call, as the question comes up inside it. Yes is the reply that goes
    // furthest: it accepts the PDF offered in place of the printer, and the PDF must be refused in
    // turn.
    principale.confirmations << true; // yes, as a PDF then
    // The operations are the trial's own. They refuse the printing themselves but pass questions
    // and messages on to `principale`, where the checks below find them.
    imprimerResultats(etat, fenetre->operations(), m_reglages);
    QVERIFY(principale.documentsImprimes.isEmpty());
    QVERIFY(principale.documentsPdf.isEmpty());
    QVERIFY(principale.dossiersCrees.isEmpty());
    QCOMPARE(principale.questionsPosees.size(), 1);
    // The reason is given twice: in the question offering the PDF, then in the last message once
    // that is refused too.
    QVERIFY2(principale.questionsPosees[0].contains(OperationsEssai::raisonSansImpression()),
             qPrintable(principale.questionsPosees[0]));
    QVERIFY(principale.messages.last().texte.contains(OperationsEssai::raisonSansImpression()));
    // QDir::isEmpty() is also true of a folder that does not exist, so the folder need not have
    // been created.
    QVERIFY(QDir(m_reglages.dossierResultats()).isEmpty());
}

// Tried from the real main window, signed in with a text open: the reply
// dialog is the main window's, and its state, screen and record book are
// as they were.
void TestEssaiQuestionnaire::fenetrePrincipaleIntacte()
{
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    ouvrir(u"alpha.txt"_s);
    // A copy taken before the trial exists. `apres` below is a reference to the same state once
    // the trial is over.
    const Etat avant = form.etat();
    const QList<Trace> ecranAvant = form.controles().surface->contenu().traces();
    const QString texteAvant = form.controles().Text1->toPlainText();
    const bool resultatsAvant = form.menu(ElementMenu::imprésultats)->isEnabled();
    // Signing in and opening the text may have used dialogs already, so the trial's own are
    // counted from here.
    const qsizetype demandesAvant = m_dialogues->demandes.size();

    // The window has the form as its parent but lives on the stack. It is destroyed when the test
    // returns, before cleanup() closes the form.
    FenetreEssai fenetre(troisQuestions(), texteRenard, u"renard.txt"_s, u"Tuteur"_s, form.operations(), &form);
    fenetre.show();
    // Question 1 right, 5 out of range for question 2, then question 2 right and question 3 wrong,
    // hence the track V?VF and four clicks for three questions.
    m_dialogues->reponses << u"2"_s << u"5"_s << u"1"_s << u"1"_s;
    for (int n = 0; n < 4; ++n)
        QTest::mouseClick(fenetre.controles().Question, Qt::LeftButton);
    QVERIFY(m_dialogues->reponses.isEmpty());
    QTest::mouseClick(fenetre.controles().fin, Qt::LeftButton);
    QCOMPARE(fenetre.etat().suivi, u"V?VF"_s);
    QCOMPARE(m_dialogues->demandes.size(), demandesAvant + 4);
    QCOMPARE(m_dialogues->demandes.last().titre, u"Question n° 3 de 3    Utilisateur: Tuteur"_s);
    QCOMPARE(m_dialogues->messages.last().texte, u"Travail terminé."_s);
    fenetre.close();

    const Etat &apres = form.etat();
    QCOMPARE(apres.suivi, avant.suivi);
    QCOMPARE(apres.verdict, avant.verdict);
    QCOMPARE(apres.saisie, avant.saisie);
    QCOMPARE(apres.invite, avant.invite);
    QCOMPARE(apres.numquestion, avant.numquestion);
    QCOMPARE(apres.nbquestions, avant.nbquestions);
    QCOMPARE(apres.question, avant.question);
    QCOMPARE(apres.reponse, avant.reponse);
    QCOMPARE(apres.bonne, avant.bonne);
    QCOMPARE(apres.texte, avant.texte);
    QCOMPARE(apres.fichier, avant.fichier);
    QCOMPARE(apres.heuredebut, avant.heuredebut);
    QCOMPARE(apres.reussite, avant.reussite);
    QCOMPARE(apres.releve.has_value(), avant.releve.has_value());
    // This and the next line read through `releve`, so they rely on the text opened above having
    // started a record.
    QCOMPARE(apres.releve->details.size(), avant.releve->details.size());
    // An answer given in the trial would appear here if it had been written to the main window's
    // record.
    QVERIFY(apres.releve->details[0].reponses.isEmpty());
    QCOMPARE(form.controles().surface->contenu().traces(), ecranAvant);
    QCOMPARE(form.controles().Text1->toPlainText(), texteAvant);
    QCOMPARE(form.menu(ElementMenu::imprésultats)->isEnabled(), resultatsAvant);
    QCOMPARE(form.controles().Question->text(), u"Questions"_s);
    QVERIFY(!form.controles().Question->isHidden());
    QVERIFY(form.controles().fin->isHidden());
    QVERIFY(form.controles().Picture1->isHidden());
    QVERIFY(form.controles().Picture2->isHidden());
    // The class record book's folder holds nothing.
    QVERIFY(QDir(m_reglages.dossierCarnet()).isEmpty());
}

// Real widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestEssaiQuestionnaire)
#include "test_essai_questionnaire.moc"
