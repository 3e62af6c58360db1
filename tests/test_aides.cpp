/*
 * Drives the window Form1 under Qt Test and checks what a signed-in name changes in it: font and
 * line spacing of the text, reading aloud, and one menu item. A text and a settings file are
 * written once; window tests then build a window, sign a name in and usually open the text, in
 * that order, because the aids are chosen when the name is given. Answers are queued in
 * m_dialogues before a question is put, and the outcome is read back from the recorded prompts,
 * the round's state and m_dits, the list the note-taking voice fills. Two tests of the answer
 * dialog build it directly, without Form1.
 */
#include "aides/AidesLecture.h"
#include "aides/FenetreAdaptations.h"
#include "DialoguesQt.h"
#include "DossierCarnet.h"
#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "aides/MiseEnPageInterligne.h"
#include "Polices.h"
#include "VoixNotee.h"

#include <QAction>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTextBlock>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// The height comes from the document's layout, not from the text line, so it includes any spacing
// the layout adds between lines. Blocks count from 0.
qreal hauteurBloc(const QPlainTextEdit *text1, int numero)
{
    const QTextBlock bloc = text1->document()->findBlockByNumber(numero);
    return text1->document()->documentLayout()->blockBoundingRect(bloc).height();
}

qreal hauteurLigne(const QPlainTextEdit *text1)
{
    const QTextBlock bloc = text1->document()->findBlockByNumber(0);
    // The result is dropped on purpose: asking for the rectangle makes the layout lay the block
    // out. Without it, lineAt(0) could be read from a block that has no lines yet.
    text1->document()->documentLayout()->blockBoundingRect(bloc);
    return bloc.layout()->lineAt(0).height();
}

} // namespace

// The pupils' reading aids in the real window, with scripted dialogs and a
// settings file of the test's own.
class TestAides : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    // Qt Test finds these three by name: the first runs once before the tests, the other two
    // around each test and each of its data rows.
    void initTestCase();
    void init();
    void cleanup();

    void sansAdaptationRienNeChange();
    // Qt Test pairs a slot with the one of the same name ending in _data, and runs the test once
    // per row. Renaming one means renaming both.
    void policeDuTexte_data();
    void policeDuTexte();
    void interligneDesLignesLongues();
    void lElevesuivantRetrouveLaFenetre();
    void enseignantSansAides();
    void lesAidesRestentQuandLaFenetreSAffiche();
    void menuDeLEnseignant_data();
    void menuDeLEnseignant();
    void menuOuvreLaFenetreDesAdaptations();
    void dialogueDansLaPolice();
    void dialogueGranditAvecLaPolice_data();
    void dialogueGranditAvecLaPolice();
    void f5DansLeDialogue();
    void questionLueAVoixHaute();
    void verdictsEtResultatsLusAVoixHaute();
    void f5DansLeTexte_data();
    void f5DansLeTexte();
    void sansVoixLeTourContinue();
    void aidesDuFichierDeLEcole();
    void nomsDuCarnetProposes();

private:
    // The window with the test's settings file and a voice that notes what it says.
    Form1 &nouvelle();
    void ouvrirAlpha();

    QString m_ini;
    // Each VoixNotee is given this list, so what the tests compare is the speech of the whole
    // test, in order. It is emptied by init().
    QStringList m_dits;
    int m_voixFaites = 0; // voices the window asked for
};

// Sections of the settings differ on purpose: Léa has each aid, Noam no word spacing, Ana neither
// word nor line spacing, and the teacher's name has a size. Zoé has no section, which makes her
// the pupil without aids.
void TestAides::initTestCase()
{
    // Moves the standard paths to Qt's test locations, so that the account's real settings are
    // left alone.
    QStandardPaths::setTestModeEnabled(true);
    substituerPolices();
    m_ini = m_c.filePath(u"orvalis.conf"_s);
    // The accents are single bytes, é as E9 and ê as EA, so opening the file also tests its
    // decoding. The final line break gives the document a fourth, empty block.
    ecrireAlpha("Il \xe9tait une fois un loup qui vivait dans la for\xeat.\r\nIl avait faim.\r\nFin.\r\n");
    // Written by hand, as a school would.
    ecrire(m_ini, "[General]\nteacherName=Tuteur\n\n"
                  "[eleve1]\nnom=L\xC3\xA9" "a\npolice=Andika\ntaille=18\ninterligne=1.5\nespaceMots=4\nlectureVoix=oui\n\n"
                  "[eleve2]\nnom=Noam\npolice=OpenDyslexic\ntaille=28\ninterligne=2\n\n"
                  "[eleve3]\nnom=Ana\npolice=Liberation Sans\ntaille=14\n\n"
                  "[eleve4]\nnom=Tuteur\ntaille=20\n");
}

void TestAides::init()
{
    fermer();
    m_dits.clear();
    m_voixFaites = 0;
}

// Runs after a failed test too, so no window stays open into the next one.
void TestAides::cleanup()
{
    fermer();
}

// Call it before signer(): the settings path and the voice factory are used at sign-in. The
// reference returned is to *m_form and lasts no longer than that window.
Form1 &TestAides::nouvelle()
{
    // The qualified name is needed, since this class's own nouvelle() hides the inherited one.
    FenetreDeTest::nouvelle(m_reglages);
    m_form->aides().placerFichierIni(m_ini);
    // Counting inside the factory tells a voice never made from a voice made but silent.
    m_form->aides().placerFabriqueVoix([this] {
        ++m_voixFaites;
        return std::make_unique<VoixNotee>(m_dits);
    });
    return *m_form;
}

void TestAides::ouvrirAlpha()
{
    // Shown, so that the text box lays its text out at its own width.
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    ouvrir(u"alpha.txt"_s);
}

void TestAides::sansAdaptationRienNeChange()
{
    Form1 &form = nouvelle();
    QPlainTextEdit *text1 = form.controles().Text1;
    // Kept from before sign-in, to show later that the text box still has the same document and
    // not a replacement.
    QTextDocument *document = text1->document();
    signer(u"Zoé"_s);
    ouvrirAlpha();
    QCOMPARE(text1->font(), QFont(u"Comic Sans MS"_s, 12, QFont::Normal));
    // The very document and layout of the text box: nothing was put over them.
    QCOMPARE(text1->document(), document);
    QVERIFY(!qobject_cast<MiseEnPageInterligne *>(document->documentLayout()));
    QVERIFY(!text1->findChild<QShortcut *>());
    m_dialogues->reponses << u"1"_s;
    form.Question_Click();
    // The prompt itself is recorded in demandes with or without aids; an empty aidesDesReponses
    // therefore means that the question came without any, not that it was never put.
    QVERIFY(m_dialogues->aidesDesReponses.isEmpty());
    QCOMPARE(m_dialogues->demandes.size(), 2);
    // Nor any verdict, nor the end screen, said.
    m_dialogues->reponses << u"9"_s << u"2"_s;
    form.Question_Click();
    form.Question_Click();
    form.fin_Click();
    // One mark per answer: "1" is right and gives V, "9" is not on offer and gives ?, then "2"
    // answers the repeated question and gives V.
    QCOMPARE(form.etat().suivi, u"V?V"_s);
    QVERIFY(m_dits.isEmpty());
    // No voice was made: the voice module is not loaded for this pupil.
    QCOMPARE(m_voixFaites, 0);
}

// The rows repeat the values of the settings file. Where a key is absent the expected value is the
// neutral one: no extra word space, one line of spacing.
void TestAides::policeDuTexte_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("taille");
    QTest::addColumn<qreal>("espace");
    QTest::addColumn<qreal>("interligne");
    QTest::addRow("Andika 18, 1.5 lines, 4 px between words") << u"Léa"_s << u"Andika"_s << 18 << 4.0 << 1.5;
    QTest::addRow("OpenDyslexic 28, 2 lines") << u"Noam"_s << u"OpenDyslexic"_s << 28 << 0.0 << 2.0;
    QTest::addRow("Liberation Sans 14") << u"Ana"_s << u"Liberation Sans"_s << 14 << 0.0 << 1.0;
}

void TestAides::policeDuTexte()
{
    QFETCH(QString, nom);
    QFETCH(QString, famille);
    QFETCH(int, taille);
    QFETCH(qreal, espace);
    QFETCH(qreal, interligne);

    nouvelle();
    signer(nom);
    ouvrirAlpha();
    const QPlainTextEdit *text1 = m_form->controles().Text1;
    QCOMPARE(text1->font().family(), famille);
    QCOMPARE(QFontInfo(text1->font()).family(), famille); // installed, not a stand-in
    QCOMPARE(text1->font().pointSize(), taille);
    QCOMPARE(text1->font().wordSpacing(), espace);
    // Proves that the text is loaded and its accents decoded before anything is measured.
    QVERIFY(text1->toPlainText().startsWith(u"Il était une fois"_s));
    // Each one-line paragraph takes `interligne` lines of the font.
    const qreal ligne = hauteurLigne(text1);
    // The laid-out line and the font metrics may round differently, hence the tolerance of under
    // one pixel.
    QVERIFY(qAbs(ligne - QFontMetricsF(text1->font()).height()) < 1);
    // Block 1 is "Il avait faim.", short enough for a single line. For Léa a line of 30 pixels
    // would have to give a block of 45.
    QCOMPARE(hauteurBloc(text1, 1), ligne * interligne);
}

void TestAides::interligneDesLignesLongues()
{
    nouvelle();
    signer(u"Noam"_s);
    ouvrirAlpha();
    // OpenDyslexic 28 wraps the first paragraph: its lines are two lines apart.
    const QPlainTextEdit *text1 = m_form->controles().Text1;
    const QTextBlock premier = text1->document()->firstBlock();
    // Measured first because this call lays the paragraph out; the line count and positions read
    // below depend on it.
    const qreal hauteur = hauteurBloc(text1, 0);
    QTextLayout *layout = premier.layout();
    QVERIFY(layout->lineCount() > 1);
    const qreal ligne = layout->lineAt(0).height();
    // With three lines of height h, the second must start at 2h and the third at 4h, and the block
    // must be 6h tall: the last line has its spacing too.
    for (int n = 1; n < layout->lineCount(); ++n)
        QCOMPARE(layout->lineAt(n).y(), n * 2 * ligne);
    QCOMPARE(hauteur, layout->lineCount() * 2 * ligne);
}

// Both pupils use the same window, with no nouvelle() between them, so Noam's font and double
// spacing have to be undone by the second sign-in.
void TestAides::lElevesuivantRetrouveLaFenetre()
{
    nouvelle();
    signer(u"Noam"_s);
    ouvrirAlpha();
    signer(u"Zoé"_s); // "&Ouvrir" for a pupil with no aids
    ouvrirAlpha();
    const QPlainTextEdit *text1 = m_form->controles().Text1;
    QCOMPARE(text1->font(), QFont(u"Comic Sans MS"_s, 12, QFont::Normal));
    // A block exactly as tall as its line means single spacing is back; under Noam's aids it would
    // be twice as tall.
    QCOMPARE(hauteurBloc(text1, 1), hauteurLigne(text1));
}

void TestAides::enseignantSansAides()
{
    // The teacher's own name in a pupil's section gives the teacher no aids.
    nouvelle();
    signer(u"Tuteur"_s);
    // Text1 gets its own font when the window first shows, after the name dialog.
    m_form->montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    // The section named Tuteur asks for 20, so 12 shows that it was passed over.
    QCOMPARE(m_form->controles().Text1->font().pointSize(), 12);
}

void TestAides::lesAidesRestentQuandLaFenetreSAffiche()
{
    // The aids come with the name, before the window first shows and gets its fonts.
    nouvelle();
    signer(u"Léa"_s);
    m_form->montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    const QPlainTextEdit *text1 = m_form->controles().Text1;
    QCOMPARE(text1->font().family(), u"Andika"_s);
    QCOMPARE(text1->font().pointSize(), 18);
    // The button has the window's ordinary font, so the fonts were set on showing and still did
    // not overwrite the aids of the text box.
    QCOMPARE(m_form->controles().fin->font().family(), u"Comic Sans MS"_s);
}

void TestAides::menuDeLEnseignant_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("present");
    QTest::addRow("teacher") << u"Tuteur"_s << true;
    QTest::addRow("pupil with aids") << u"Léa"_s << false;
    QTest::addRow("pupil without") << u"Zoé"_s << false;
    // The settings say "Tuteur": the comparison respects case, and "tuteur" is treated as a pupil.
    QTest::addRow("teacher name in another case") << u"tuteur"_s << false;
}

void TestAides::menuDeLEnseignant()
{
    QFETCH(QString, nom);
    QFETCH(bool, present);
    Form1 &form = nouvelle();
    signer(nom);
    QMenu *aide = form.menuBar()->findChild<QMenu *>(u"help"_s);
    QVERIFY(aide);
    // Only visible items are gathered, because an item may be in the menu yet hidden from this
    // user. Their order counts in the comparison below.
    QStringList visibles;
    for (QAction *a : aide->actions())
        if (a->isVisible())
            visibles << a->text();
    QStringList attendus{u"&Aide"_s, u"&Résolution d'écran"_s, u"&Manuel"_s, u"A &propos de..."_s};
    if (present)
        attendus << u"A&daptations des élèves..."_s;
    QCOMPARE(visibles, attendus);
    // Each item of the menu has a key of its own.
    QList<QKeySequence> touches;
    for (const QString &texte : std::as_const(visibles)) {
        // The key is read from the ampersand: "A &propos de..." gives Alt+P and "A&daptations"
        // gives Alt+D. A text without one gives an empty sequence, which fails as a shared key
        // does.
        const QKeySequence touche = QKeySequence::mnemonic(texte);
        QVERIFY2(!touche.isEmpty() && !touches.contains(touche), qPrintable(texte));
        touches << touche;
    }
    if (present)
        QVERIFY(form.menu(ElementMenu::adaptations)->isEnabled());
}

void TestAides::menuOuvreLaFenetreDesAdaptations()
{
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    QString titre;
    QStringList eleves;
    // Queued before the menu is triggered, so it runs as soon as events are processed, whether in
    // a loop of the window's own or in the wait below. It fills titre and eleves by reference, so
    // both must outlive it.
    QTimer::singleShot(0, this, [&] {
        QWidget *fenetre = QApplication::activeModalWidget();
        // With no modal window the title stays empty, and the comparison below reports the failure
        // instead of a null pointer being used.
        if (!fenetre)
            return;
        titre = fenetre->windowTitle();
        if (auto *liste = fenetre->findChild<QListWidget *>(u"eleves"_s))
            for (int k = 0; k < liste->count(); ++k)
                eleves << liste->item(k)->text();
        // Closed here so that the modal window does not block what follows.
        fenetre->close();
    });
    form.menu(ElementMenu::adaptations)->trigger();
    QTRY_COMPARE(titre, u"Orvalis: adaptations des élèves"_s);
    // The pupils written by hand in the settings are listed.
    QVERIFY2(eleves.contains(u"Léa"_s), qPrintable(eleves.join(u", "_s)));
    QVERIFY2(eleves.contains(u"Noam"_s), qPrintable(eleves.join(u", "_s)));
}

void TestAides::dialogueDansLaPolice()
{
    Form1 &form = nouvelle();
    signer(u"Léa"_s);
    ouvrirAlpha();
    m_dialogues->reponses << u"1"_s;
    form.Question_Click();
    // Checked before first(), which must not be called on an empty list.
    QCOMPARE(m_dialogues->aidesDesReponses.size(), 1);
    const AidesDialogue &aides = m_dialogues->aidesDesReponses.first();
    QCOMPARE(aides.police.family(), u"Andika"_s);
    QCOMPARE(aides.police.pointSize(), 18);
    QCOMPARE(aides.police.wordSpacing(), 4.0);
    QCOMPARE(aides.interligne, 1.5);
    // Prompt and title as for every pupil.
    QCOMPARE(m_dialogues->demandes.last().texte, u"Qui parle ?\r 1- Le chat\r 2- Le chien\r"_s);
}

void TestAides::dialogueGranditAvecLaPolice_data()
{
    QTest::addColumn<QString>("famille");
    QTest::addColumn<int>("taille");
    QTest::addColumn<double>("interligne");
    QTest::addRow("Andika 18") << u"Andika"_s << 18 << 1.0;
    QTest::addRow("OpenDyslexic 28") << u"OpenDyslexic"_s << 28 << 1.0;
    QTest::addRow("Liberation Sans 20, 2 lines") << u"Liberation Sans"_s << 20 << 2.0;
}

void TestAides::dialogueGranditAvecLaPolice()
{
    QFETCH(QString, famille);
    QFETCH(int, taille);
    QFETCH(double, interligne);
    const QString invite = u"Que fait le loup quand il a faim ?\r 1- Il dort\r 2- Il chasse dans la forêt\r 3- Il chante\r"_s;
    // Measures the lines as the dialog displays them, not the raw prompt with its carriage
    // returns.
    const QStringList lignes = lignesAffichees(invite).split(u'\n');

    QFont police(famille, taille, QFont::Normal);
    // The braces fill the aids in order: font, line spacing, and the function F5 calls, empty
    // here.
    auto dialogue = DialoguesQt::dialogueReponse(nullptr, invite, u"Question n° 1 de 2"_s, u"0"_s,
                                                 {police, interligne, {}});
    dialogue->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialogue.get()));
    QLabel *etiquette = dialogue->findChild<QLabel *>();
    QVERIFY(etiquette);
    QCOMPARE(etiquette->font().family(), famille);
    QCOMPARE(etiquette->font().pointSize(), taille);
    QCOMPARE(dialogue->findChild<QLineEdit *>()->font().pointSize(), taille);
    QCOMPARE(dialogue->findChild<QLineEdit *>()->text(), u"0"_s);

    // The whole question fits: as wide as its widest line, as tall as its lines.
    const QFontMetrics mesure(etiquette->font());
    int large = 0;
    for (const QString &ligne : lignes)
        large = std::max(large, mesure.horizontalAdvance(ligne));
    // A lower bound, counting one line fewer than the split gives. Five pieces at double spacing
    // in a font 30 pixels high would ask for 4 × 30 × 2 = 240 pixels.
    const int haut = int(mesure.height() * interligne * (lignes.size() - 1));
    QVERIFY2(etiquette->width() >= large, qPrintable(u"%1 < %2"_s.arg(etiquette->width()).arg(large)));
    QVERIFY2(etiquette->height() >= haut, qPrintable(u"%1 < %2"_s.arg(etiquette->height()).arg(haut)));
    QVERIFY(dialogue->width() > large);
    QVERIFY(dialogue->height() > haut);
    // The answer field must begin below the question, however much the font makes the label grow.
    QVERIFY(etiquette->geometry().bottom() < dialogue->findChild<QLineEdit *>()->geometry().top());
}

void TestAides::f5DansLeDialogue()
{
    // Declared before the dialog, whose F5 function holds a reference to it, so it is destroyed
    // after the dialog.
    int lectures = 0;
    auto dialogue = DialoguesQt::dialogueReponse(nullptr, u"Qui parle ?\r 1- Le chat\r"_s, u"Question n° 1 de 2"_s,
                                                 u"0"_s, {QFont(u"Andika"_s, 18), 1.0, [&lectures] { ++lectures; }});
    dialogue->show();
    // Shortcuts answer only in an active window, so being exposed would not be enough here.
    QVERIFY(QTest::qWaitForWindowActive(dialogue.get()));
    QLineEdit *champ = dialogue->findChild<QLineEdit *>();
    QTest::keyClick(champ, Qt::Key_F5);
    QTest::keyClick(champ, Qt::Key_F5);
    QCOMPARE(lectures, 2);
    QCOMPARE(champ->text(), u"0"_s); // F5 types nothing
    // Without the voice, F5 does nothing.
    auto muet = DialoguesQt::dialogueReponse(nullptr, u"Qui parle ?\r"_s, u"Q"_s, u"0"_s, {QFont(u"Andika"_s, 18), 1.0, {}});
    QVERIFY(!muet->findChild<QShortcut *>());
}

// The prompt's numbered lines become "Réponse 1 : ..." when spoken, and each verdict is said
// before the next question.
void TestAides::questionLueAVoixHaute()
{
    Form1 &form = nouvelle();
    signer(u"Léa"_s);
    ouvrirAlpha();
    m_dialogues->reponses << u"1"_s << u"2"_s;
    form.Question_Click();
    form.Question_Click();
    QCOMPARE(m_dits, (QStringList{u"Qui parle ? Réponse 1 : Le chat. Réponse 2 : Le chien."_s,
                                  u"C'est exact!.... BRAVO."_s, u"Où ? Réponse 1 : Ici. Réponse 2 : Là."_s,
                                  u"C'est exact!.... BRAVO."_s}));
    QCOMPARE(m_voixFaites, 1); // made at sign-in, then kept
}

// Each verdict, whatever it is, and the end screen's summary.
void TestAides::verdictsEtResultatsLusAVoixHaute()
{
    Form1 &form = nouvelle();
    signer(u"Léa"_s);
    ouvrirAlpha();
    // A wrong answer to the first question, a number not offered to the second, then the right one
    // when the second is put again.
    m_dialogues->reponses << u"2"_s << u"9"_s << u"2"_s;
    form.Question_Click();
    form.Question_Click();
    form.Question_Click();
    form.fin_Click();
    const QString seconde = u"Où ? Réponse 1 : Ici. Réponse 2 : Là."_s;
    // Three questions, three verdicts and one summary. The size is checked first because at(6)
    // needs a seventh entry.
    QCOMPARE(m_dits.size(), 7);
    QCOMPARE(m_dits.mid(0, 6),
             (QStringList{u"Qui parle ? Réponse 1 : Le chat. Réponse 2 : Le chien."_s, u"ERREUR !"_s, seconde,
                          u"Numéro non proposé : la question sera posée de nouveau."_s, seconde,
                          u"C'est exact!.... BRAVO."_s}));
    // One right answer out of two questions makes 50 %. The "9" is counted under Divers and not as
    // an error, and the time is matched by its shape alone since it varies from run to run.
    QVERIFY2(QRegularExpression(u"^Résultats de Léa\\. Réussite : 50 %\\. Réponses justes : 1 sur 2\\. Erreurs : 1\\. "
                                u"Divers : 1\\. Temps : \\d\\d:\\d\\d\\.$"_s)
                 .match(m_dits.at(6))
                 .hasMatch(),
             qPrintable(m_dits.at(6)));
    QCOMPARE(m_dialogues->messages.size(), 1);
}

void TestAides::f5DansLeTexte_data()
{
    QTest::addColumn<int>("debut");
    QTest::addColumn<int>("fin");
    QTest::addColumn<QString>("dit");
    // Positions count from 0 and the end is excluded: é is at 3, and the n of "un" at 19.
    QTest::addRow("a selection") << 3 << 20 << u"était une fois un"_s;
    // The paragraphs as they are: the voice says them one after the other.
    QTest::addRow("across two lines") << 45 << 60 << u"forêt.\u2029Il avait"_s;
    // Equal ends select nothing. The last separator comes from the line break that ends the file.
    QTest::addRow("nothing selected: the whole text")
        << 5 << 5 << u"Il était une fois un loup qui vivait dans la forêt.\u2029Il avait faim.\u2029Fin.\u2029"_s;
}

void TestAides::f5DansLeTexte()
{
    QFETCH(int, debut);
    QFETCH(int, fin);
    QFETCH(QString, dit);
    nouvelle();
    signer(u"Léa"_s);
    ouvrirAlpha();
    QPlainTextEdit *text1 = m_form->controles().Text1;
    QTextCursor curseur(text1->document());
    curseur.setPosition(debut);
    // Keeping the anchor at debut turns the move into a selection; text1 takes it over only
    // through setTextCursor().
    curseur.setPosition(fin, QTextCursor::KeepAnchor);
    text1->setTextCursor(curseur);
    text1->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(text1, Qt::Key_F5);
    // A list of exactly one entry also shows that signing in and opening the text said nothing.
    QCOMPARE(m_dits, QStringList{dit});
}

void TestAides::sansVoixLeTourContinue()
{
    Form1 &form = nouvelle();
    // Replaces the factory set by nouvelle(), and must do so before signer(), when the voice is
    // made. The second argument gives the reason this voice cannot speak.
    form.aides().placerFabriqueVoix(
        [this] { return std::make_unique<VoixNotee>(m_dits, u"aucune voix française n'est installée"_s); });
    signer(u"Léa"_s);
    ouvrirAlpha();
    m_dialogues->reponses << u"1"_s << u"2"_s;
    form.Question_Click();
    form.Question_Click();
    QVERIFY(m_dits.isEmpty());
    QVERIFY(m_dialogues->messages.isEmpty()); // no box for the pupil
    // The two fields are joined because the last verdict need not have reached suivi before the
    // end screen is asked for.
    QCOMPARE(form.etat().suivi + form.etat().verdict, u"VV"_s);
    QVERIFY(form.controles().fin->isVisibleTo(&form));
}

// The window keeps the aids where the settings found them: the school's file
// when it holds some. Built by hand, settings keep them in the user's file.
void TestAides::aidesDuFichierDeLEcole()
{
    QTemporaryDir dossier;
    const QString ecole = dossier.filePath(u"etc-xdg/orvalis/orvalis.conf"_s);
    // Size 22 stands in the general section and not in a pupil's, so it reaches Zoé, who has none.
    ecrire(ecole, "[General]\ndriveC=" + QFile::encodeName(m_c.path()) + "\n\n[adaptations]\ntaille=22\n");
    // Points the system-wide search at a folder that is not created, so that settings installed on
    // the machine cannot mix with the test's. It has to be set before the files are read.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dossier.filePath(u"vide"_s)));
    const Reglages reglages = Reglages::lire(Reglages::fichiersDuSysteme(dossier.filePath(u"etc-xdg"_s)));
    qunsetenv("XDG_CONFIG_DIRS");
    QCOMPARE(reglages.fichierAdaptations, ecole);

    // Calls the inherited version on purpose: the one of this class would replace the settings
    // path that is being tested.
    FenetreDeTest::nouvelle(reglages);
    QCOMPARE(m_form->aides().fichierIni(), ecole);
    signer(u"Zoé"_s);
    QCOMPARE(m_form->controles().Text1->font().pointSize(), 22);

    FenetreDeTest::nouvelle(m_reglages);
    QCOMPARE(m_form->aides().fichierIni(), Reglages::fichierParDefaut());
}

// The window opened from the menu offers, as the name is typed, the pupils
// already in the record book, whatever the case typed: "zo" offers "Zoé".
void TestAides::nomsDuCarnetProposes()
{
    QVERIFY(QDir(m_reglages.dossierCarnet()).removeRecursively()); // the other tests' rounds
    DossierCarnet carnet(m_reglages.dossierCarnet());
    // Zoé is noted twice to show that a name already in the book is listed once.
    for (const QString &nom : {u"Zoé"_s, u"Zoran"_s, u"Ali"_s, u"Zoé"_s}) {
        Enregistrement e;
        e.eleve = nom;
        e.texte = u"alpha.txt"_s;
        e.date = QDate(2026, 12, 1);
        carnet.noter(e);
    }
    QCOMPARE(carnet.enAttente(), 0);
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    form.menu(ElementMenu::adaptations)->trigger();
    // trigger() returns while the modal window is still open, so the test can go on using it
    // without a timer.
    auto *fenetre = qobject_cast<FenetreAdaptations *>(QApplication::activeModalWidget());
    QVERIFY(fenetre);
    QCompleter *completion = fenetre->completion();
    // Waits with events running, since the names may arrive after the window opens.
    QTRY_VERIFY(completion->model()->rowCount() > 0);
    QStringList noms;
    for (int k = 0; k < completion->model()->rowCount(); ++k)
        noms << completion->model()->index(k, 0).data().toString();
    // Sorted as a reader expects, with é next to e: by character codes alone, "Zoran" would come
    // before "Zoé".
    QCOMPARE(noms, (QStringList{u"Ali"_s, u"Zoé"_s, u"Zoran"_s}));

    auto *nom = fenetre->findChild<QLineEdit *>(u"nom"_s);
    QVERIFY(QTest::qWaitForWindowActive(fenetre));
    nom->setFocus();
    QTest::keyClicks(nom, u"zo"_s);
    QTRY_VERIFY(completion->popup()->isVisible());
    QStringList offerts;
    // completionModel() holds only the matches for what was typed, while model() above holds the
    // full list; "zo" leaves Ali out.
    for (int k = 0; k < completion->completionModel()->rowCount(); ++k)
        offerts << completion->completionModel()->index(k, 0).data().toString();
    QCOMPARE(offerts, (QStringList{u"Zoé"_s, u"Zoran"_s}));
    fenetre->close();
}

// Supplies main() with a QApplication and runs the slots. The .moc include after it is needed
// because a class with Q_OBJECT is defined in this source file itself.
QTEST_MAIN(TestAides)
#include "test_aides.moc"
