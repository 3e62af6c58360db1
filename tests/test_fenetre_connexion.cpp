/*
 * Signs people in on the main window with scripted dialogs, then checks the menus, the messages
 * and the title. nouvelle gives each test its form; the sign-in then goes through signer, or
 * through Form_Load and montrerAuCentre once answers have been queued in m_dialogues. Answers must
 * be queued before the call that asks for them. m_dialogues also records every request and
 * message, which the tests read back afterwards.
 */
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "HacheRapide.h"
#include "ListeDossiers.h"
#include "ListeLecteurs.h"
#include "Polices.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace orvalis;

// Who signs in, and what that gives: the name dialog before the window and
// over it, the teacher's rights and the doors a pupil finds shut, the way
// out, and the clock in the title that names the pupil.
class TestFenetreConnexion : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void droits_data();
    void droits();
    void portesFermees_data();
    void portesFermees();
    void nomDemandeAvantLaFenetre();
    void f1DemandeLeNomSurLaFenetre();
    void quitterFermeLaFenetre();
    void titreHorloge();
};

void TestFenetreConnexion::initTestCase()
{
    substituerPolices();
    ecrireAlpha();
}

void TestFenetreConnexion::init()
{
    // The same call also follows each test, so no form is carried over from one to the next.
    fermer();
}

void TestFenetreConnexion::cleanup()
{
    fermer();
}

void TestFenetreConnexion::droits_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("tuteur");
    QTest::addRow("the teacher name") << u"Tuteur"_s << true;
    // The name must match exactly: another case or a trailing blank makes a pupil.
    QTest::addRow("lower case") << u"tuteur"_s << false;
    QTest::addRow("a trailing blank") << u"Tuteur "_s << false;
    QTest::addRow("a pupil") << u"Julie"_s << false;
}

void TestFenetreConnexion::droits()
{
    QFETCH(QString, nom);
    QFETCH(bool, tuteur);
    Form1 &form = nouvelle();
    signer(nom);
    auto m = [&form](ElementMenu element) { return form.menu(element); };
    QCOMPARE(m(ElementMenu::edite)->isEnabled(), tuteur);
    QCOMPARE(m(ElementMenu::save)->isEnabled(), tuteur);
    // Signing in does not enable this entry for anyone, the teacher included.
    QVERIFY(!m(ElementMenu::imprésultats)->isEnabled());
    for (QAction *toujours : {m(ElementMenu::open), m(ElementMenu::quit), m(ElementMenu::Aide),
                              m(ElementMenu::resolution), m(ElementMenu::Manuel), m(ElementMenu::vers)})
        QVERIFY2(toujours->isEnabled(), qPrintable(toujours->objectName()));
    // The teacher is greeted with one message about editing; a pupil gets none.
    QCOMPARE(m_dialogues->messages.size(), tuteur ? 1 : 0);
    if (tuteur)
        QCOMPARE(m_dialogues->messages.first().titre, u"Orvalis: édition"_s);
}

void TestFenetreConnexion::portesFermees_data()
{
    QTest::addColumn<QStringList>("noms");
    // Answers to the password dialog, in order; nullopt is a cancelled dialog. After a wrong or
    // cancelled password the name is asked again, which is why those rows hold a second name.
    QTest::addColumn<QList<std::optional<QString>>>("motsDePasse");
    QTest::addColumn<bool>("tuteur");
    QTest::addRow("a pupil") << QStringList{u"Julie"_s} << QList<std::optional<QString>>{} << false;
    QTest::addRow("the teacher's name, a wrong password, a pupil")
        << QStringList{u"Tuteur"_s, u"Julie"_s} << QList<std::optional<QString>>{u"craie"_s} << false;
    QTest::addRow("the teacher's name, cancelled, a pupil")
        << QStringList{u"Tuteur"_s, u"Julie"_s} << QList<std::optional<QString>>{std::nullopt} << false;
    QTest::addRow("the teacher with her password")
        << QStringList{u"Tuteur"_s} << QList<std::optional<QString>>{u"craie verte"_s} << true;
}

// Each of the teacher's doors checks the sign-in's rights itself, whatever
// the menus show: browsing, saving, the record book, the reading aids.
void TestFenetreConnexion::portesFermees()
{
    QFETCH(QStringList, noms);
    QFETCH(QList<std::optional<QString>>, motsDePasse);
    QFETCH(bool, tuteur);
    // A copy, so the password stays out of the settings the other tests use.
    Reglages protege = m_reglages;
    protege.teacherPassword = hacheRapide("craie verte");
    Form1 &form = nouvelle(protege);
    m_dialogues->reponses = noms;
    m_dialogues->motsDePasse = motsDePasse;
    form.Form_Load();
    form.montrerAuCentre();
    // The password is asked once for each teacher's name entered, and not at all for a pupil.
    QCOMPARE(m_dialogues->demandesMotDePasse.size(), motsDePasse.size());
    QCOMPARE(form.etat().tuteur, tuteur);
    QCOMPARE(form.menu(ElementMenu::edite)->isEnabled(), tuteur);
    // For the teacher the doors would really open, so the rest concerns pupils only.
    if (tuteur)
        return;

    QStringList fenetresOuvertes;
    QTimer garde; // a window the door wrongly opens is noted and closed
    connect(&garde, &QTimer::timeout, [&] {
        // A modal window would hold the test inside the handler that opened it. The timer still
        // fires in that window's own event loop, notes the name and closes it.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &form && w->isVisible() && !w->objectName().isEmpty()) {
                fenetresOuvertes << w->objectName();
                w->close();
            }
    });
    garde.start(10);
    // Leaves only the messages of the four doors for the comparison at the end.
    m_dialogues->messages.clear();
    form.edite_Click();
    form.save_Click();
    form.carnet_Click();
    form.adaptations_Click();
    // Five timer periods, enough for a window that opened without blocking to be noticed.
    QTest::qWait(50);
    QCOMPARE(fenetresOuvertes, QStringList());
    // Catches dialogs the timer passes over, such as one that is hidden or has no object name.
    QVERIFY(!form.findChild<QDialog *>());
    QCOMPARE(form.etat().modif, 0);
    QVERIFY(form.controles().Dir1->isHidden());
    QVERIFY(form.controles().Drive1->isHidden());
    QStringList messages;
    for (const DialoguesScriptes::Appel &message : std::as_const(m_dialogues->messages))
        messages << message.texte;
    // Only the first two doors answer with a message; the record book and the reading aids refuse
    // silently.
    QCOMPARE(messages, (QStringList{u"Parcourir et éditer est une procédure interdite aux élèves. Demande le Tuteur"_s,
                                    u"Sauver est une procédure interdite aux élèves. Demande le Tuteur"_s}));
}

void TestFenetreConnexion::nomDemandeAvantLaFenetre()
{
    Form1 &form = nouvelle();
    // An empty answer brings the dialog back, but a single blank counts as a name: three answers,
    // three requests, and the form opens under the name " ".
    m_dialogues->reponses = {QString(), QString(), u" "_s};
    form.Form_Load();
    form.montrerAuCentre();
    QCOMPARE(m_dialogues->demandes.size(), 3);
    for (const DialoguesScriptes::Appel &demande : std::as_const(m_dialogues->demandes)) {
        QCOMPARE(demande.titre, u"Orvalis 3.0"_s);
        QVERIFY(demande.texte.endsWith(u"\rTapez votre nom:"_s));
        QVERIFY2(!demande.fenetreVisible, "the name dialog comes before the window");
    }
    QCOMPARE(form.etat().nom, u" "_s);
    QVERIFY(form.isVisible());
}

void TestFenetreConnexion::f1DemandeLeNomSurLaFenetre()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    form.activateWindow();
    // Keys go to the active window, so wait until it is active before pressing F1.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    m_dialogues->reponses << u"Paul"_s;
    QTest::keyClick(&form, Qt::Key_F1);
    // The first request came from signer, the second from F1.
    QCOMPARE(m_dialogues->demandes.size(), 2);
    QVERIFY2(m_dialogues->demandes.last().fenetreVisible, "from F1 the dialog is over the window");
    QCOMPARE(form.etat().nom, u"Paul"_s);
}

void TestFenetreConnexion::quitterFermeLaFenetre()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F12);
    QVERIFY(!form.isVisible());
    // Leaving by F12 asks for no confirmation and shows no message.
    QVERIFY(m_dialogues->questions.isEmpty());
    QVERIFY(m_dialogues->messages.isEmpty());
}

void TestFenetreConnexion::titreHorloge()
{
    Form1 &form = nouvelle();
    QTimer *timer1 = form.controles().Timer1;
    QCOMPARE(timer1->interval(), 100);
    QVERIFY(timer1->isActive());
    signer(u"Julie"_s);
    // Called directly, so the title is set without waiting for the timer.
    form.Timer1_Timer();
    QVERIFY2(form.windowTitle().startsWith(u"Orvalis:        "_s), qPrintable(form.windowTitle()));
    QVERIFY(form.windowTitle().endsWith(u" s          Utilisateur: Julie"_s));
    // It sleeps until the next second begins, when the shown time changes.
    QVERIFY(timer1->isActive());
    // Milliseconds already gone in this second plus those left on the timer: at 300 ms with 700
    // left the sum is 1000. Less would wake it before the shown time changes; up to 50 ms late is
    // accepted.
    const int fin = int(QDateTime::currentMSecsSinceEpoch() % 1000) + timer1->remainingTime();
    QVERIFY2(fin >= 1000 && fin <= 1050, qPrintable(QString::number(fin)));
    // A key brings the next look forward, and the timer rewrites a title set by someone else.
    form.setWindowTitle(u"alpha.txt"_s);
    QTest::keyClick(form.controles().Text1, Qt::Key_A);
    // The wait until the next second, possibly hundreds of milliseconds, is cut to 30 at most.
    QVERIFY(timer1->remainingTime() <= 30);
    QTRY_VERIFY_WITH_TIMEOUT(form.windowTitle().endsWith(u"Utilisateur: Julie"_s), 1000);
    form.setWindowTitle(u"alpha.txt"_s);
    // A click has the same effect as a key. It goes to the viewport, the part of a scrolling text
    // box that receives mouse events.
    QTest::mouseClick(form.controles().Text1->viewport(), Qt::LeftButton);
    QVERIFY(timer1->remainingTime() <= 30);
}

QTEST_MAIN(TestFenetreConnexion)
#include "test_fenetre_connexion.moc"
