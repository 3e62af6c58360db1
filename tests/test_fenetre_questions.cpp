#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "ListeLecteurs.h"
#include "Pixels.h"
#include "Polices.h"
#include "SurfaceImpression.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::StringLiterals;
using namespace orvalis;

// A questionnaire in the window: the questions over the text the pupil is
// reading, and each reply's verdict in its picture.
class TestFenetreQuestions : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void questionsGardeLaPlaceDansLeTexte();
    void verdictEnImage_data();
    void verdictEnImage();
    void clavierAuBoutonApresLaNote_data();
    void clavierAuBoutonApresLaNote();
    void nomsPourLecteurDEcran();
};

void TestFenetreQuestions::initTestCase()
{
    substituerPolices();
    ecrireTroisTextes();
}

void TestFenetreQuestions::init()
{
    fermer();
}

void TestFenetreQuestions::cleanup()
{
    fermer();
}

void TestFenetreQuestions::questionsGardeLaPlaceDansLeTexte()
{
    QTemporaryDir lecteurC;
    QVERIFY(lecteurC.isValid());
    const Reglages reglages{u"Tuteur"_s, lecteurC.path()};
    QVERIFY(QDir().mkpath(reglages.dossierQuestionnaires()));
    QByteArray texte;
    for (int n = 1; n <= 300; ++n)
        texte += "Ligne " + QByteArray::number(n) + " du texte, assez longue pour qu'on la lise.\r\n";
    ecrire(reglages.dossierTextes() + u"/long.txt"_s, texte);
    ecrire(reglages.dossierQuestionnaires() + u"/long.qst"_s, questionnaireDeuxQuestions);
    ecrire(reglages.fichierManuel(), "Le manuel.\r\n");

    Form1 &form = nouvelle(reglages);
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Form1::Controles &c = form.controles();
    ouvrirEnCliquant(u"long.txt"_s);
    QVERIFY(c.Question->isVisible());
    const QString affiche = c.Text1->toPlainText();
    QVERIFY(affiche.startsWith(u"Ligne 1 du texte"_s));

    // The pupil scrolls down and selects a few words before answering.
    QScrollBar *barre = c.Text1->verticalScrollBar();
    QVERIFY(barre->maximum() > 100);
    barre->setValue(barre->maximum() / 2);
    QTextCursor choix(c.Text1->document());
    choix.setPosition(4000);
    choix.setPosition(4025, QTextCursor::KeepAnchor);
    c.Text1->setTextCursor(choix);
    const int place = barre->value();

    m_dialogues->reponses << u"1"_s;
    QTest::mouseClick(c.Question, Qt::LeftButton);
    QCOMPARE(m_dialogues->demandes.last().titre.left(13), u"Question n° 1"_s);
    QCOMPARE(c.Text1->toPlainText(), affiche);
    QCOMPARE(barre->value(), place);
    QCOMPARE(c.Text1->textCursor().selectionStart(), 4000);
    QCOMPARE(c.Text1->textCursor().selectionEnd(), 4025);

    // After the manual, the next question shows the text again from its top.
    form.Manuel_Click();
    QCOMPARE(c.Text1->toPlainText(), u"Le manuel.\n"_s);
    m_dialogues->reponses << u"2"_s;
    QTest::mouseClick(c.Question, Qt::LeftButton);
    QCOMPARE(m_dialogues->demandes.last().titre.left(13), u"Question n° 2"_s);
    QCOMPARE(c.Text1->toPlainText(), affiche);
    QCOMPARE(barre->value(), 0);
    QVERIFY(!c.Text1->textCursor().hasSelection());
}

void TestFenetreQuestions::verdictEnImage_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<uint>("visage");
    QTest::addColumn<QString>("nomVisage"); // as a screen reader names the picture
    QTest::addColumn<QString>("annonce");   // and tells the verdict
    QTest::addRow("right: the smiling face") << u"1"_s << 0xFFFF00u << u"Juste"_s << u"C'est exact!.... BRAVO."_s;
    QTest::addRow("wrong: the frowning face") << u"2"_s << 0xFF0000u << u"Faux"_s << u"ERREUR !"_s;
}

void TestFenetreQuestions::verdictEnImage()
{
    QFETCH(QString, reponse);
    QFETCH(uint, visage);
    QFETCH(QString, nomVisage);
    QFETCH(QString, annonce);
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Form1::Controles &c = form.controles();
    ouvrirEnCliquant(u"alpha.txt"_s);
    QVERIFY(c.File1->isHidden());
    QVERIFY(c.Question->isVisible());

    m_dialogues->reponses << reponse;
    QTest::mouseClick(c.Question, Qt::LeftButton);
    const QImage image = c.surface->grab().toImage();
    const QRect tuile = c.Picture1->geometry();
    QVERIFY(compterCouleur(image, tuile, visage) > 100);
    QCOMPARE(c.Text1->toPlainText(), u"Il était une fois.\n"_s);
    QCOMPARE(c.Question->text(), u"Question  2"_s);
    QVERIFY(c.Question->isVisible());

    // What a screen reader finds: the face named by its verdict, the surface
    // telling what it shows, the verdict in the description of the surface
    // and of the button the keyboard goes to next.
    QLabel *face = visage == 0xFFFF00u ? c.Picture1 : c.Picture2;
    QVERIFY(face->isVisible());
    QAccessibleInterface *dessin = QAccessible::queryAccessibleInterface(face);
    QCOMPARE(dessin->text(QAccessible::Name), nomVisage);
    QCOMPARE(dessin->role(), QAccessible::Graphic);
    QAccessibleInterface *surface = QAccessible::queryAccessibleInterface(c.surface);
    QCOMPARE(surface->role(), QAccessible::Canvas);
    QCOMPARE(surface->text(QAccessible::Name), u"Écran des questions"_s);
    QCOMPARE(surface->text(QAccessible::Description), annonce);
    QVERIFY(surface->textInterface());
    QCOMPARE(surface->textInterface()->text(0, -1), c.surface->contenu().lignes().join(u'\n'));
    QCOMPARE(surface->textInterface()->text(0, -1).trimmed(), annonce == u"ERREUR !"_s ? u"ERREUR !"_s
                                                                                       : u"C'est exact!....  BRAVO."_s);
    QCOMPARE(QAccessible::queryAccessibleInterface(c.Question)->text(QAccessible::Description), annonce);

    // The next question clears it: the screen that said it is gone.
    m_dialogues->reponses << u"9"_s;
    QTest::mouseClick(c.Question, Qt::LeftButton);
    QCOMPARE(surface->text(QAccessible::Description), u"Numéro non proposé : la question sera posée de nouveau."_s);
    QCOMPARE(surface->textInterface()->text(0, -1), QString()); // a black, empty screen
    QCOMPARE(surface->textInterface()->characterCount(), 0);
}

// Each control a screen reader reaches on the pupil's road has a French
// name, and none shows anywhere: the captions and texts are as they were.
void TestFenetreQuestions::nomsPourLecteurDEcran()
{
    Form1 &form = nouvelle();
    const Form1::Controles &c = form.controles();
    const QList<QPair<QWidget *, QString>> noms = {
        {c.Text1, u"Texte à lire"_s},
        {c.File1, u"Textes"_s},
        {c.Dir1, u"Dossiers"_s},
        {c.Picture1, u"Juste"_s},
        {c.Picture2, u"Faux"_s},
        {c.surface, u"Écran des questions"_s},
        {c.Question, u"Questions"_s},
        {c.fin, u"Fin"_s},
    };
    for (const auto &[controle, nom] : noms)
        QCOMPARE(QAccessible::queryAccessibleInterface(controle)->text(QAccessible::Name), nom);
    // A drop-down list is named by its item, as Qt does on Linux.
    QCOMPARE(QAccessible::queryAccessibleInterface(c.Drive1)->text(QAccessible::Description),
             u"Lecteurs : le lecteur où chercher les textes"_s);
    signer(u"Julie"_s);
    QCOMPARE(c.Text1->toPlainText(), u"<------------- Double cliquer sur un fichier texte."_s);
    QVERIFY(c.Picture1->text().isEmpty());
    QVERIFY(c.Picture1->toolTip().isEmpty());
}

void TestFenetreQuestions::clavierAuBoutonApresLaNote_data()
{
    QTest::addColumn<int>("touche");
    QTest::addColumn<Qt::KeyboardModifiers>("modificateurs");
    QTest::addRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::addRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::addRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(Qt::NoModifier);
}

// Once a reply is graded the keyboard is on "Question", later on "Fin": a
// digit typed too late for the dialog changes nothing in the text, and one
// key goes on to the next step. A Return still held from the dialog, its
// key repeating, does not.
void TestFenetreQuestions::clavierAuBoutonApresLaNote()
{
    QFETCH(int, touche);
    QFETCH(Qt::KeyboardModifiers, modificateurs);
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    const Form1::Controles &c = form.controles();
    ouvrirEnCliquant(u"alpha.txt"_s);
    QVERIFY(c.Question->isVisible());

    repondre({u"1"_s});
    QCOMPARE(QApplication::focusWidget(), c.Question);
    // Taking Return changes nothing of how the button looks: with the
    // keyboard on it, it is drawn as the style draws any button that has it.
    const QImage bouton = c.Question->grab().toImage();
    c.Question->setAutoDefault(false);
    QCOMPARE(c.Question->grab().toImage(), bouton);
    c.Question->setAutoDefault(true);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_3);
    QCOMPARE(c.Text1->toPlainText(), u"Il était une fois.\n"_s);
    QVERIFY(!form.operations().texteModifie());
    QKeyEvent repetee(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
    QApplication::sendEvent(c.Question, &repetee);
    QCOMPARE(m_dialogues->demandes.size(), 2); // the name, question 1

    m_dialogues->reponses << u"2"_s;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche), modificateurs);
    QCOMPARE(m_dialogues->demandes.size(), 3);
    QCOMPARE(m_dialogues->demandes.last().titre.left(13), u"Question n° 2"_s);
    QVERIFY(c.fin->isVisible());
    QCOMPARE(QApplication::focusWidget(), c.fin);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche), modificateurs);
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.last().texte, u"Travail terminé."_s);
}

QTEST_MAIN(TestFenetreQuestions)
#include "test_fenetre_questions.moc"
