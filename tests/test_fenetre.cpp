/*
 * Tests the main window on real widgets, from the name dialog to the marked answer. One drive c:
 * is built in a temporary folder before the first test and shared by the tests that follow. Each
 * test makes its own window with scripted dialogs, queues the answers those dialogs will give,
 * then presses keys, clicks or calls the window's handlers. It then compares the widgets, the
 * state, the recorded messages or the pixels of a grabbed image. Answers must be queued before the
 * action that asks for them. A test that adds to the shared drive removes what it added, because
 * others compare whole folder listings.
 */
#include "DialoguesQt.h"
#include "DialoguesScriptes.h"
#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "Form1.h"
#include "HacheRapide.h"
#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "ListeLecteurs.h"
#include "PlaceCadre.h"
#include "Polices.h"
#include "SurfaceImpression.h"

#include <QAction>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QToolButton>
#include <QLabel>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// Counts the pixels of the zone that have exactly this colour. The mask drops the alpha byte of
// each pixel, so rgb must be given as 0xRRGGBB with nothing above it, or no pixel can match.
int compter(const QImage &image, const QRect &zone, uint32_t rgb)
{
    int n = 0;
    // Clipping keeps pixel() inside the image, so a caller may pass a zone that overshoots. In
    // surfaceCoupeAuxBords the zone starts one line down and is 60 high on an image 60 high: the
    // rows from 60 on are dropped.
    const QRect dedans = zone & image.rect();
    for (int y = dedans.top(); y <= dedans.bottom(); ++y)
        for (int x = dedans.left(); x <= dedans.right(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == rgb;
    return n;
}

// The smallest rectangle holding every pixel of the colour.
QRect etendue(const QImage &image, uint32_t rgb)
{
    // Starts as a null rectangle, which a union ignores, so the first match alone sets the bounds.
    // A colour that is absent leaves it null, and callers can test isEmpty().
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == rgb)
                r |= QRect(x, y, 1, 1);
    return r;
}

// The entries of a drop-down list in the order shown, exactly as they are stored, so that one
// QCOMPARE checks the content, the order and the number of entries.
QStringList textes(const QComboBox *liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->itemText(i);
    return t;
}

// The same for a list widget, but trimmed: blanks placed around an item's text, such as an indent,
// do not count in the comparison.
QStringList textes(const QListWidget *liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text().trimmed();
    return t;
}

} // namespace

// Form1 on the offscreen platform, with a drive c: of its own in a
// temporary folder and dialogs that answer from a script.
class TestFenetre : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase once, before the first test, and init and cleanup around each data
    // row. The drive is therefore shared, while the window is not.
    void initTestCase();
    void init();
    void cleanup();

    // A slot whose name ends in _data fills a table for the slot it is named after, which then
    // runs once for each row and reads the columns with QFETCH.
    void geometrie_data();
    void geometrie();
    void zoneClienteFixe();
    void placeDuCadre_data();
    void placeDuCadre();
    void ordreTabulation();
    void visibleApresAccueil_data();
    void visibleApresAccueil();
    void menus_data();
    void menus();
    void droits_data();
    void droits();
    void portesFermees_data();
    void portesFermees();
    void nomDemandeAvantLaFenetre();
    void f1DemandeLeNomSurLaFenetre();
    void quitterFermeLaFenetre();
    void titreHorloge();
    void images_data();
    void images();
    void icone();
    void iconesStandardPartagees();

    void surfaceTexteEnCouleur_data();
    void surfaceTexteEnCouleur();
    void surfaceFondEffaceTout();
    void surfaceCoupeAuxBords();
    void surfaceSousLesControles();
    void surfacePersistante();
    void surfaceSansDeguisement();

    void text1Couleurs();
    void text1GardeLesEspacesInsecables();
    void text1GardeLesSeparateursUnicode();
    void sauverGardeLesSeparateursUnicode();
    void eleveSansLeDossierDuTuteur();
    void eleveSansLeDernierDossierDuLecteur();
    void titreDesBoites_data();
    void titreDesBoites();
    void lignesDesBoites();
    void dialoguePdfNeModifieRien();

    void listesApresAccueil();
    void departDUnAutreLecteur();
    void cleBrancheeEnCoursDeRoute();
    void listesChoisiesParLUtilisateur();
    void memeDossierSansChangement();
    void dossierIllisible();
    void lecteurPasPret();
    void dossierCourantDisparu();
    void clicEtDoubleClicDansFile1();
    void nomsAffichesSansDeguisement();
    void texteSupprimeRetireDeLaListe();
    void questionsGardeLaPlaceDansLeTexte();
    void verdictEnImage_data();
    void verdictEnImage();

private:
    // Replaces the current window and its dialogs. The reference returned is good until the next
    // call or until cleanup, whichever comes first.
    Form1 &nouvelle(const Reglages &reglages);
    Form1 &nouvelle() { return nouvelle(m_reglages); }
    // Answers the name dialog with nom and goes through the sign-in. It needs a window made by
    // nouvelle() first, since it writes through m_dialogues.
    void signer(const QString &nom);

    // Declared before m_form: members are destroyed in reverse order, so the folder outlives a
    // window that still uses it.
    QTemporaryDir m_c;
    // Teacher's name and folder of drive c:, filled by initTestCase without a password. A test
    // that needs other settings works on a copy or on settings of its own.
    Reglages m_reglages;
    std::unique_ptr<Form1> m_form;
    // Points at the dialogs whose ownership went to the window in nouvelle(). It does not own them
    // and must not be used once that window is gone.
    DialoguesScriptes *m_dialogues = nullptr;
};

// Builds the shared drive c:. The three texts are named to show the sort order: by character code,
// Beta and Zoé would come before alpha, whereas the tests expect alpha, Beta, Zoé.
void TestFenetre::initTestCase()
{
    substituerPolices();
    QVERIFY(m_c.isValid());
    m_reglages = {u"Tuteur"_s, m_c.path()};
    // The questionnaire folder lies inside the texts folder, so this single mkpath creates the
    // whole chain: velmo.zk, orvalis, textes, qcm.
    QVERIFY(QDir().mkpath(m_reglages.dossierQuestionnaires()));
    ecrire(m_c.path() + u"/lisezmoi.txt"_s, "Lecteur c:\r\n");
    ecrire(m_reglages.dossierTextes() + u"/Beta.txt"_s, "B\r\n");
    ecrire(m_reglages.dossierTextes() + u"/Zo\u00e9.txt"_s, "Z\r\n");
    // \xe9 is é as one Windows-1252 byte. The tests that open this file expect "Il était une
    // fois.", which shows that it was decoded and not taken for UTF-8.
    ecrire(m_reglages.dossierTextes() + u"/alpha.txt"_s, "Il \xe9tait une fois.\r\n");
    // The layout is the number of questions, then for each one its text, its number of answers,
    // the answers and the number of the right one, counted from 1. Here there are two questions in
    // 11 lines: the right answer to the first is 1, "Le chat", and to the second 2, "Là".
    // verdictEnImage relies on the first.
    ecrire(m_reglages.dossierQuestionnaires() + u"/alpha.qst"_s,
           "2\r\nQui parle ?\r\n2\r\nLe chat\r\nLe chien\r\n1\r\n"
           "O\xf9 ?\r\n2\r\nIci\r\nL\xe0\r\n2\r\n");
}

// Starts each row with no window and no dialogs, so a test that forgets nouvelle() cannot work on
// what the previous row left.
void TestFenetre::init()
{
    m_form.reset();
    m_dialogues = nullptr;
}

// Destroys the window as soon as the row ends, also when a check failed and left the test early.
// Its title timer can then no longer fire during the next row.
void TestFenetre::cleanup()
{
    m_form.reset();
}

Form1 &TestFenetre::nouvelle(const Reglages &reglages)
{
    // The dialogs are made here and not inside Form1, so that the test can keep a pointer to them,
    // fill in their answers and read back what they were asked.
    auto dialogues = std::make_unique<DialoguesScriptes>();
    // The address must be taken before the move on the next line, which leaves this unique_ptr
    // empty.
    m_dialogues = dialogues.get();
    m_form = std::make_unique<Form1>(reglages, std::move(dialogues));
    Form1 *form = m_form.get();
    // Lets the dialogs note, at the moment of each request, whether the window was on the screen.
    // Two tests read it: at the start the name is asked before the window shows, from F1 over it.
    // The pointer is captured by value, since the local variable ends with this method.
    m_dialogues->fenetreVisible = [form] { return form->isVisible(); };
    return *m_form;
}

void TestFenetre::signer(const QString &nom)
{
    // Queued before Form_Load, which asks for the name while it runs. The answer is appended, so
    // answers already in the list are used first.
    m_dialogues->reponses << nom;
    m_form->Form_Load();
}

// The places are known in twips, 15 to a pixel, and the rows give them in pixels: for Text1, 4680
// / 15 = 312 and 720 / 15 = 48. An empty family means that the font of that control is not
// checked.
void TestFenetre::geometrie_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("famille");
    QTest::addColumn<qreal>("taille");
    QTest::addColumn<bool>("gras");

    const QString sans = u"MS Sans Serif"_s, comic = u"Comic Sans MS"_s;
    QTest::addRow("Drive1 at 0,6120 twips") << u"Drive1"_s << QRect(0, 408, 161, 19) << sans << 7.8 << false;
    QTest::addRow("Text1 at 4680,720 twips") << u"Text1"_s << QRect(312, 48, 481, 497) << comic << 12.0 << false;
    QTest::addRow("File1 at 0,720 twips") << u"File1"_s << QRect(0, 48, 313, 337) << sans << 7.8 << false;
    QTest::addRow("Dir1 at 2520,6120 twips") << u"Dir1"_s << QRect(168, 408, 137, 141) << sans << 7.8 << false;
    QTest::addRow("fin at 720,4440 twips") << u"fin"_s << QRect(48, 296, 177, 33) << comic << 12.0 << false;
    QTest::addRow("Question at 840,4440 twips") << u"Question"_s << QRect(56, 296, 161, 33) << comic << 12.0 << false;
    // The picture is 24 by 22, as images() checks, and the border adds 2 pixels on each side: 28
    // by 26. Both picture boxes have the same place, so one can stand in for the other.
    QTest::addRow("Picture1 sized to picture and border") << u"Picture1"_s << QRect(128, 240, 28, 26) << QString() << 0.0 << false;
    QTest::addRow("Picture2 sized to picture and border") << u"Picture2"_s << QRect(128, 240, 28, 26) << QString() << 0.0 << false;
    QTest::addRow("the print surface is the client area") << u"surface"_s << QRect(0, 0, 794, 559)
                                                          << u"Times New Roman"_s << 12.0 << true;
}

// Finds each control by its object name and compares its place, then its font. A control that is
// renamed fails at the findChild check, before its geometry is read.
void TestFenetre::geometrie()
{
    QFETCH(QString, nom);
    QFETCH(QRect, place);
    QFETCH(QString, famille);
    QFETCH(qreal, taille);
    QFETCH(bool, gras);

    Form1 &form = nouvelle();
    // The controls get their fonts when the window first shows, after the name dialog.
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *controle = form.findChild<QWidget *>(nom);
    QVERIFY(controle);
    // Only the size is compared for the surface: it starts under the menu bar, so its position in
    // the window is not the 0,0 of the row. zoneClienteFixe checks that position.
    if (nom == u"surface"_s)
        QCOMPARE(controle->size(), place.size());
    else
        QCOMPARE(controle->geometry(), place);
    if (!famille.isEmpty()) {
        QCOMPARE(controle->font().family(), famille);
        QCOMPARE(controle->font().pointSizeF(), taille);
        QCOMPARE(controle->font().bold(), gras);
    }
}

// The client area keeps its 794 by 559 pixels whatever the menu bar measures: the bar's height is
// added to the window and not taken from the surface.
void TestFenetre::zoneClienteFixe()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    // This title is the one set at sign-in; the window has not been shown yet and no event has
    // been processed, so the title timer has had no chance to replace it.
    QCOMPARE(form.windowTitle(), u"Orvalis 3.0"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.centralWidget(), form.controles().surface);
    QCOMPARE(form.centralWidget()->size(), QSize(794, 559));
    QCOMPARE(form.centralWidget()->y(), form.menuBar()->height());
    // Equal minimum and maximum sizes are what stops the user from resizing the window.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.size(), QSize(794, 559 + form.menuBar()->height()));
    // The available area leaves out panels and docks. The two pixels of tolerance below allow for
    // whole-number halves, both in the placing and in QRect::center().
    const QRect ecran = form.screen()->availableGeometry();
    QVERIFY2(qAbs(form.frameGeometry().center().x() - ecran.center().x()) <= 2, "centred across");
    QVERIFY2(qAbs(form.frameGeometry().center().y() - ecran.center().y()) <= 2, "centred down");
}

// The window cannot be moved: its whole frame, title bar included, is
// centred, and kept on the screen when the screen is smaller. Openbox's frame
// is a 20 pixel title bar and 1 pixel borders; the window is 794 x 578.
void TestFenetre::placeDuCadre_data()
{
    // cadre is what the window manager adds on each side, ecran the usable part of the screen, and
    // client the expected corner of the window inside its frame.
    QTest::addColumn<QMargins>("cadre");
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QPoint>("client");
    const QMargins openbox(1, 20, 1, 1);
    // With its frame the window measures 796 by 599. Across, (1024 - 796) / 2 = 114, plus the 1
    // pixel border, gives 115. Down, (768 - 599) / 2 is 84 in whole numbers, plus the 20 pixel
    // title bar, gives 104.
    QTest::addRow("1024 x 768: the frame centred") << openbox << QRect(0, 0, 1024, 768) << QPoint(115, 104);
    // The client area centred alone put the frame's top at y = -9.
    QTest::addRow("800 x 600: the title bar on the screen") << openbox << QRect(0, 0, 800, 600) << QPoint(3, 20);
    // Centring would put the frame's left edge at (640 - 796) / 2 = -78. Both coordinates are held
    // at the screen's own corner instead, and the border and the title bar are then added.
    QTest::addRow("640 x 480, smaller than the frame: its corner at the screen's")
        << openbox << QRect(0, 0, 640, 480) << QPoint(1, 20);
    // The screen's own offset has to be added: 1024 + 2 + 1 across. Down, the frame's 599 pixels
    // do not fit in 570, so the top is held at 30 and the title bar puts the client at 50.
    QTest::addRow("a screen beside another, a panel above it")
        << openbox << QRect(1024, 30, 800, 570) << QPoint(1024 + 2 + 1, 30 + 20);
    // With no margins, the window itself is centred: (1024 - 794) / 2 = 115 and (768 - 578) / 2 =
    // 95.
    QTest::addRow("no window manager: the client area centred, as ever")
        << QMargins() << QRect(0, 0, 1024, 768) << QPoint(115, 95);
}

// Checks the calculation by itself, without a window or a real screen. The result is the window
// inside its frame, and its size must come back unchanged even when the screen is too small for
// it.
void TestFenetre::placeDuCadre()
{
    QFETCH(QMargins, cadre);
    QFETCH(QRect, ecran);
    QFETCH(QPoint, client);
    QCOMPARE(placeAuCentre(QSize(794, 578), cadre, ecran), QRect(client, QSize(794, 578)));
}

// Walks the focus chain, which is a ring that also holds hidden widgets, so the window need not be
// shown or signed in.
void TestFenetre::ordreTabulation()
{
    Form1 &form = nouvelle();
    const QStringList attendu = {u"Drive1"_s, u"Text1"_s, u"File1"_s, u"Dir1"_s,
                                 u"fin"_s, u"Question"_s, u"Picture1"_s, u"Picture2"_s};
    QStringList vu;
    QWidget *w = form.controles().Drive1;
    do {
        // The chain also passes through widgets that are not in the expected list, such as inner
        // parts of the controls. They are skipped, and a name is noted the first time only.
        if (attendu.contains(w->objectName()) && !vu.contains(w->objectName()))
            vu << w->objectName();
        w = w->nextInFocusChain();
    } while (w != form.controles().Drive1);
    QCOMPARE(vu, attendu);
}

// Both rows expect the same result: signing in as the teacher does not by itself bring out the
// folder and drive lists. Tests that need them call edite_Click() first.
void TestFenetre::visibleApresAccueil_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addRow("pupil") << u"Julie"_s;
    QTest::addRow("teacher") << u"Tuteur"_s;
}

void TestFenetre::visibleApresAccueil()
{
    QFETCH(QString, nom);
    Form1 &form = nouvelle();
    signer(nom);
    QStringList montres;
    // isHidden() is the right question here, since it tells whether the control itself was hidden.
    // The window has not been shown, so isVisible() would be false for every control.
    for (const char *controle : {"Drive1", "Text1", "File1", "Dir1", "fin", "Question", "Picture1", "Picture2"}) {
        if (!form.findChild<QWidget *>(QString::fromLatin1(controle))->isHidden())
            montres << QString::fromLatin1(controle);
    }
    QCOMPARE(montres, (QStringList{u"Text1"_s, u"File1"_s}));
    QCOMPARE(form.controles().Text1->toPlainText(), u"<------------- Double cliquer sur un fichier texte."_s);
    QCOMPARE(form.controles().Question->text(), u"Questions"_s);
    QCOMPARE(form.controles().fin->text(), u"Fin"_s);
}

// nom is the object name under which the action is found. The caption is compared with its &,
// which marks the access letter, and an empty key sequence means that the action must have no
// shortcut.
void TestFenetre::menus_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("legende");
    QTest::addColumn<QKeySequence>("raccourci");

    QTest::addRow("open, F1") << u"open"_s << u"&Fichier"_s << u"&Ouvrir"_s << QKeySequence(Qt::Key_F1);
    QTest::addRow("edite") << u"edite"_s << u"&Fichier"_s << u"&Parcourir, éditer"_s << QKeySequence();
    QTest::addRow("save") << u"save"_s << u"&Fichier"_s << u"&Sauver"_s << QKeySequence();
    QTest::addRow("quit, F12") << u"quit"_s << u"&Fichier"_s << u"&Quitter"_s << QKeySequence(Qt::Key_F12);
    QTest::addRow("results") << u"imprésultats"_s << u"&Imprimer"_s << u"Résultats"_s << QKeySequence();
    QTest::addRow("Aide") << u"Aide"_s << u"?"_s << u"&Aide"_s << QKeySequence();
    QTest::addRow("resolution") << u"resolution"_s << u"?"_s << u"&Résolution d'écran"_s << QKeySequence();
    QTest::addRow("Manuel") << u"Manuel"_s << u"?"_s << u"&Manuel"_s << QKeySequence();
    QTest::addRow("vers") << u"vers"_s << u"?"_s << u"A &propos de..."_s << QKeySequence();
}

// Checks three things for each item: its caption, its shortcut and the menu that holds it. The
// titles of the bar are compared as a whole list, so a menu added, lost or moved fails in each
// row.
void TestFenetre::menus()
{
    QFETCH(QString, nom);
    QFETCH(QString, menu);
    QFETCH(QString, legende);
    QFETCH(QKeySequence, raccourci);

    Form1 &form = nouvelle();
    QAction *action = form.findChild<QAction *>(nom);
    QVERIFY(action);
    QCOMPARE(action->text(), legende);
    QCOMPARE(action->shortcut(), raccourci);
    QStringList titres;
    // Stays empty if no menu of the bar holds the action directly, for instance if it moved into a
    // submenu, and the last comparison then fails.
    QString contenant;
    for (QAction *haut : form.menuBar()->actions()) {
        titres << haut->text();
        if (haut->menu()->actions().contains(action))
            contenant = haut->text();
    }
    QCOMPARE(titres, (QStringList{u"&Fichier"_s, u"&Imprimer"_s, u"?"_s}));
    QCOMPARE(contenant, menu);
}

// The teacher's name must match to the letter: another case or a blank at the end makes an
// ordinary pupil.
void TestFenetre::droits_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("tuteur");
    QTest::addRow("the teacher name") << u"Tuteur"_s << true;
    QTest::addRow("lower case") << u"tuteur"_s << false;
    QTest::addRow("a trailing blank") << u"Tuteur "_s << false;
    QTest::addRow("a pupil") << u"Julie"_s << false;
}

void TestFenetre::droits()
{
    QFETCH(QString, nom);
    QFETCH(bool, tuteur);
    Form1 &form = nouvelle();
    signer(nom);
    auto m = [&form](ElementMenu element) { return form.menu(element); };
    QCOMPARE(m(ElementMenu::edite)->isEnabled(), tuteur);
    QCOMPARE(m(ElementMenu::save)->isEnabled(), tuteur);
    // Printing the results is disabled just after sign-in for the teacher as well, so this check
    // does not depend on the row.
    QVERIFY(!m(ElementMenu::imprésultats)->isEnabled());
    for (QAction *toujours : {m(ElementMenu::open), m(ElementMenu::quit), m(ElementMenu::Aide),
                              m(ElementMenu::resolution), m(ElementMenu::Manuel), m(ElementMenu::vers)})
        QVERIFY2(toujours->isEnabled(), qPrintable(toujours->objectName()));
    // The teacher is greeted with one message and a pupil with none. Other tests that sign in as
    // the teacher count this message or clear it.
    QCOMPARE(m_dialogues->messages.size(), tuteur ? 1 : 0);
    if (tuteur)
        QCOMPARE(m_dialogues->messages.first().titre, u"Orvalis: édition"_s);
}

// noms holds the answers to the name dialogs in turn, and motsDePasse one entry for each password
// dialog, where nullopt is a cancelled one. After a wrong password or a cancel the name is asked
// again, which is why those two rows give a second name.
void TestFenetre::portesFermees_data()
{
    QTest::addColumn<QStringList>("noms");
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
void TestFenetre::portesFermees()
{
    QFETCH(QStringList, noms);
    QFETCH(QList<std::optional<QString>>, motsDePasse);
    QFETCH(bool, tuteur);
    // A copy, so that the password set below does not reach the shared settings, with which the
    // other tests sign in as the teacher by name alone.
    Reglages protege = m_reglages;
    // The settings hold the hash of the password, while the script answers with the plain words.
    protege.teacherPassword = hacheRapide("craie verte");
    Form1 &form = nouvelle(protege);
    m_dialogues->reponses = noms;
    m_dialogues->motsDePasse = motsDePasse;
    form.Form_Load();
    form.montrerAuCentre();
    // Every scripted password must have been asked for and no more. In the row of the pupil alone
    // this shows that an ordinary name brings no password dialog.
    QCOMPARE(m_dialogues->demandesMotDePasse.size(), motsDePasse.size());
    QCOMPARE(form.etat().tuteur, tuteur);
    QCOMPARE(form.menu(ElementMenu::edite)->isEnabled(), tuteur);
    // The rest tests refusals, and for the teacher the same calls are allowed, so her row ends
    // here.
    if (tuteur)
        return;

    QStringList fenetresOuvertes;
    QTimer garde; // a window the door wrongly opens is noted and closed
    // A modal window would hold the handler below in an event loop of its own. The timer still
    // fires in that loop and closes the window, so the test fails with its name instead of
    // hanging.
    connect(&garde, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != &form && w->isVisible() && !w->objectName().isEmpty()) {
                fenetresOuvertes << w->objectName();
                w->close();
            }
    });
    garde.start(10);
    // The handlers are called directly, as the menu items are disabled for a pupil: this tests the
    // check inside each one. Earlier messages are cleared so that only refusals remain.
    m_dialogues->messages.clear();
    form.edite_Click();
    form.save_Click();
    form.carnet_Click();
    form.adaptations_Click();
    // Leaves time for several ticks of the 10 ms timer, in case a window was opened without
    // blocking the handler that opened it.
    QTest::qWait(50);
    QCOMPARE(fenetresOuvertes, QStringList());
    // Looks for dialogs that belong to the form, shown or not, which the timer would miss if they
    // were hidden.
    QVERIFY(!form.findChild<QDialog *>());
    // edite_Click() must have stopped before changing anything: edit mode is still off, and the
    // folder and drive lists are still hidden.
    QCOMPARE(form.etat().modif, 0);
    QVERIFY(form.controles().Dir1->isHidden());
    QVERIFY(form.controles().Drive1->isHidden());
    QStringList messages;
    for (const DialoguesScriptes::Appel &message : std::as_const(m_dialogues->messages))
        messages << message.texte;
    // Browsing and saving explain the refusal, in the order of the calls above. The other two
    // handlers refuse without a message.
    QCOMPARE(messages, (QStringList{u"Parcourir et éditer est une procédure interdite aux élèves. Demande le Tuteur"_s,
                                    u"Sauver est une procédure interdite aux élèves. Demande le Tuteur"_s}));
}

void TestFenetre::nomDemandeAvantLaFenetre()
{
    Form1 &form = nouvelle();
    // An empty answer makes the program ask again, and a single blank is accepted as a name. Two
    // empty answers and one blank therefore make three requests.
    m_dialogues->reponses = {QString(), QString(), u" "_s};
    form.Form_Load();
    form.montrerAuCentre();
    QCOMPARE(m_dialogues->demandes.size(), 3);
    for (const DialoguesScriptes::Appel &demande : std::as_const(m_dialogues->demandes)) {
        QCOMPARE(demande.titre, u"Orvalis 3.0"_s);
        QVERIFY(demande.texte.endsWith(u"\rTapez votre nom:"_s));
        QVERIFY2(!demande.fenetreVisible, "the name dialog comes before the window");
    }
    // The blank is kept as it was typed: the name is not trimmed.
    QCOMPARE(form.etat().nom, u" "_s);
    QVERIFY(form.isVisible());
}

void TestFenetre::f1DemandeLeNomSurLaFenetre()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    // A shortcut reaches its action only while the window is active, so the test waits for that
    // before it presses F1.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Queued before the key, because the dialog opens and takes its answer while keyClick is still
    // running.
    m_dialogues->reponses << u"Paul"_s;
    QTest::keyClick(&form, Qt::Key_F1);
    // One request from signer() and one from F1.
    QCOMPARE(m_dialogues->demandes.size(), 2);
    QVERIFY2(m_dialogues->demandes.last().fenetreVisible, "from F1 the dialog is over the window");
    QCOMPARE(form.etat().nom, u"Paul"_s);
}

void TestFenetre::quitterFermeLaFenetre()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTest::keyClick(&form, Qt::Key_F12);
    QVERIFY(!form.isVisible());
    // Leaving with F12 asks for no confirmation and says nothing when a pupil has just signed in.
    QVERIFY(m_dialogues->questions.isEmpty());
    QVERIFY(m_dialogues->messages.isEmpty());
}

void TestFenetre::titreHorloge()
{
    Form1 &form = nouvelle();
    QTimer *timer1 = form.controles().Timer1;
    // The timer runs from the moment the window is built, at 100 ms, before anyone signs in.
    QCOMPARE(timer1->interval(), 100);
    QVERIFY(timer1->isActive());
    signer(u"Julie"_s);
    // One tick made by hand, so that the title is written at once and the test does not have to
    // wait for the clock.
    form.Timer1_Timer();
    QVERIFY2(form.windowTitle().startsWith(u"Orvalis:        "_s), qPrintable(form.windowTitle()));
    QVERIFY(form.windowTitle().endsWith(u" s          Utilisateur: Julie"_s));
    // It sleeps until the next second begins, when the shown time changes.
    QVERIFY(timer1->isActive());
    // The milliseconds already gone in this second plus the time left on the timer give the moment
    // of the next tick. At 340 ms with 665 ms left it is 1005, just after the new second. Below
    // 1000 the tick would come too early and show the old time.
    const int fin = int(QDateTime::currentMSecsSinceEpoch() % 1000) + timer1->remainingTime();
    QVERIFY2(fin >= 1000 && fin <= 1050, qPrintable(QString::number(fin)));
    // A key brings the next look forward, and the timer rewrites a title set by someone else.
    form.setWindowTitle(u"alpha.txt"_s);
    QTest::keyClick(form.controles().Text1, Qt::Key_A);
    // Checked right after the key, before the event loop runs again. The remaining time must have
    // dropped from up to a second to 30 ms at most.
    QVERIFY(timer1->remainingTime() <= 30);
    QTRY_VERIFY_WITH_TIMEOUT(form.windowTitle().endsWith(u"Utilisateur: Julie"_s), 1000);
    form.setWindowTitle(u"alpha.txt"_s);
    // Sent to the viewport, since that inner widget is the one that receives the mouse in a
    // scrolling text box.
    QTest::mouseClick(form.controles().Text1->viewport(), Qt::LeftButton);
    QVERIFY(timer1->remainingTime() <= 30);
}

void TestFenetre::images_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<uint>("visage");
    QTest::addRow("Picture1, a yellow face") << u"Picture1"_s << 0xFFFF00u;
    QTest::addRow("Picture2, a red face") << u"Picture2"_s << 0xFF0000u;
}

// Recognises each picture by a few chosen pixels and by the amount of face colour, so that small
// changes to the drawing do not fail the test.
void TestFenetre::images()
{
    QFETCH(QString, nom);
    QFETCH(uint, visage);
    Form1 &form = nouvelle();
    auto *boite = form.findChild<QLabel *>(nom);
    QVERIFY(boite);
    const QImage image = boite->pixmap().toImage();
    // The size of the picture alone; the box around it is larger by its border, as in
    // geometrie_data.
    QCOMPARE(image.size(), QSize(24, 22));
    QVERIFY(compter(image, image.rect(), visage) > 100);
    QCOMPARE(image.pixel(3, 19) & 0xFFFFFF, 0xC0C0C0u); // the grey tile
    QCOMPARE(image.pixel(0, 5) & 0xFFFFFF, 0xFFFFFFu);  // raised: light at the left
    QCOMPARE(image.pixel(23, 5) & 0xFFFFFF, 0x000000u); // and dark at the right
    // The face sits in the middle of the tile.
    QVERIFY(etendue(image, visage).contains(QPoint(12, 11)));
    // Shown in its box, inside the sunken border.
    boite->show();
    // grab() draws the box although its window has not been shown. It checks that the border does
    // not cover the face and that the picture is not scaled away.
    const QImage vue = boite->grab().toImage();
    QVERIFY(compter(vue, vue.rect(), visage) > 100);
}

// Takes the icon apart by colour: the blue ground at the corner, the extent of the white page and
// that of the yellow question mark.
void TestFenetre::icone()
{
    Form1 &form = nouvelle();
    // The window gets its icon when it first shows, after the name dialog.
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = form.windowIcon().pixmap(32, 32).toImage();
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    const QRect page = etendue(image, 0xFFFFFF);
    const QRect point = etendue(image, 0xFFFF00);
    // The sizes are lower limits. They prove that both shapes are really there, as an empty extent
    // would fail here and not in the comparison of positions that follows.
    QVERIFY(page.width() > 8 && page.height() > 16);
    QVERIFY(point.height() > 12);
    QVERIFY2(page.right() < point.left(), "the question mark stands beside the page");
}

void TestFenetre::iconesStandardPartagees()
{
    nouvelle();
    // Every dialog asks the style for its buttons' icons: the same icon each
    // time, or the pixmap cache would keep a copy for every dialog shown.
    for (QStyle::StandardPixmap icone : {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
                                         QStyle::SP_DirOpenIcon}) {
        // Copies of one icon share its cache key, while an icon built again gets a new one. Equal
        // keys therefore show that the style hands out the icon it already has.
        const QIcon une = QApplication::style()->standardIcon(icone);
        const QIcon autre = QApplication::style()->standardIcon(icone);
        QVERIFY(!une.isNull());
        QCOMPARE(une.cacheKey(), autre.cacheKey());
    }
}

// The faces are written in different letter cases on purpose: a name must be recognised in any
// case and stored in its canonical form.
void TestFenetre::surfaceTexteEnCouleur_data()
{
    QTest::addColumn<int>("encre");
    QTest::addColumn<QString>("face");
    QTest::addRow("white Times New Roman") << int(couleur::blanc) << u"times new roman"_s;
    QTest::addRow("light red Comic Sans MS") << int(couleur::rougeClair) << u"COMIC SANS MS"_s;
    QTest::addRow("light green") << int(couleur::vertClair) << u"Times New Roman"_s;
    QTest::addRow("black") << int(couleur::noir) << u"comic sans ms"_s;
}

void TestFenetre::surfaceTexteEnCouleur()
{
    QFETCH(int, encre);
    QFETCH(QString, face);
    SurfaceImpression surface;
    surface.resize(400, 100);
    surface.couleurTexte(encre);
    surface.police(face);
    // The semicolon keeps the number on the same line. A number is printed with a blank before it
    // and one after, so the line reads "Justes: 4 ", the text measured below.
    surface.imprimer({Element(u"Justes:"_s, Separateur::PointVirgule), Element(4)});
    surface.imprimer({Element(u"WWW"_s)});

    const QFont fonte = SurfaceImpression::fonte(faceCanonique(face));
    const QFontMetrics mesures(fonte);
    const QImage image = surface.grab().toImage();
    // The extent covers both printed lines, so the limits below hold for "WWW" as well as for the
    // first line.
    const QRect encrage = etendue(image, rgbDe(encre));
    QVERIFY(!encrage.isEmpty());
    QVERIFY2(encrage.left() >= 0 && encrage.left() < 4, "text starts at the left edge");
    QVERIFY2(encrage.right() <= mesures.horizontalAdvance(u"Justes: 4 "_s), "laid out with the font's advances");
    QVERIFY2(encrage.bottom() < 2 * mesures.height(), "two lines of the font's height");
    // Looks at the second line alone: the first call ended without a separator, so the next one
    // must start one line lower.
    QVERIFY(compter(image, QRect(0, mesures.height(), 400, mesures.height()), rgbDe(encre)) > 0);
    QCOMPARE(image.pixel(399, 99) & 0xFFFFFF, rgbDe(couleur::bleuClair));
    // The recorded trace must agree with the pixels: the last piece lies exactly one line height
    // down, under the canonical name of its font.
    QCOMPARE(surface.contenu().traces().last().y, mesures.height());
    QCOMPARE(surface.contenu().traces().last().police, faceCanonique(face));
}

void TestFenetre::surfaceFondEffaceTout()
{
    SurfaceImpression surface;
    surface.resize(300, 80);
    surface.imprimer({Element(u"Bonjour"_s)});
    QVERIFY(compter(surface.grab().toImage(), surface.rect(), rgbDe(couleur::blanc)) > 0);
    // Changing the background also wipes what was printed. Every one of the 300 x 80 = 24000
    // pixels must be red, so no trace of the white text may remain.
    surface.couleurFond(couleur::rougeClair);
    const QImage image = surface.grab().toImage();
    QCOMPARE(compter(image, image.rect(), rgbDe(couleur::rougeClair)), 300 * 80);
}

void TestFenetre::surfaceCoupeAuxBords()
{
    SurfaceImpression surface;
    surface.resize(200, 60);
    surface.couleurTexte(couleur::rougeClair);
    surface.imprimer({Element(QString(40, u'W'))}); // wider than the surface
    // An empty print ends a line. After the long line and these four, the next text begins five
    // line heights down, below the 60 pixels of the surface.
    for (int n = 0; n < 4; ++n)
        surface.imprimer({});
    surface.imprimer({Element(u"WWW"_s)}); // below the bottom edge
    const QImage image = surface.grab().toImage();
    const int ligne = QFontMetrics(SurfaceImpression::fonte(timesNewRoman)).height();
    // The last ten columns hold ink, so the long line was cut by the edge and not shortened before
    // it.
    QVERIFY2(compter(image, QRect(190, 0, 10, ligne), rgbDe(couleur::rougeClair)) > 0, "runs to the right edge");
    // Nothing may appear under the first line: the end of the long line did not wrap, and the text
    // printed too low did not push the rest up.
    QCOMPARE(compter(image, QRect(0, ligne, 200, 60), rgbDe(couleur::rougeClair)), 0); // no wrap, no scroll
}

void TestFenetre::surfaceSousLesControles()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    OperationsFenetre &ops = form.operations();
    ops.couleurTexte(couleur::rougeClair);
    // Eight long lines, enough to pass the top of File1 at 48 pixels and run on behind it.
    for (int n = 0; n < 8; ++n)
        ops.imprimer({Element(u"WWWWWWWWWWWWWWWWWWWW"_s)});
    // A grab includes the child widgets, so the image shows what the user would see, with the
    // controls over the printed text.
    const QImage image = form.controles().surface->grab().toImage();
    const QRect file1 = form.controles().File1->geometry();
    QVERIFY2(compter(image, QRect(0, 0, 300, file1.top()), rgbDe(couleur::rougeClair)) > 0, "the strip above File1");
    QCOMPARE(compter(image, file1, rgbDe(couleur::rougeClair)), 0);
    // Row 500 is below File1, which ends at 385, and the lists that lie there are hidden for a
    // pupil: the bare background must show.
    QCOMPARE(image.pixel(10, 500) & 0xFFFFFF, rgbDe(couleur::bleuClair));
}

void TestFenetre::surfacePersistante()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    OperationsFenetre &ops = form.operations();
    // File1 is hidden for good measure of the surface alone; the printing itself happens in the
    // strip at the top.
    ops.montrer(Controle::File1, false);
    ops.couleurTexte(couleur::vertClair);
    ops.imprimer({Element(u"Suivi: "_s, Separateur::PointVirgule), Element(u"VVV"_s)});
    // The number of coloured pixels serves as a fingerprint of the text. Hiding and showing the
    // window forces a new drawing, which must give the same number.
    const int avant = compter(form.controles().surface->grab().toImage(), QRect(0, 0, 300, 20), rgbDe(couleur::vertClair));
    QVERIFY(avant > 0);
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(compter(form.controles().surface->grab().toImage(), QRect(0, 0, 300, 20), rgbDe(couleur::vertClair)),
             avant);
}

// A pupil's name with a direction control prints on the surface as it
// shows in the titles: the control as U+FFFD, the letters after it in their order.
void TestFenetre::surfaceSansDeguisement()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    OperationsFenetre &ops = form.operations();
    ops.montrer(Controle::File1, false);
    // Prints the name between blanks and " fin" on an erased surface and returns the picture, so
    // that two pictures differ only if the name is drawn differently.
    auto image = [&](const QString &nom) {
        ops.effacer();
        ops.imprimer({Element(u"     "_s + nom, Separateur::PointVirgule), Element(u" fin"_s)});
        return form.controles().surface->grab().toImage();
    };
    const QImage montre = image(u"Zoé\uFFFDabc"_s);
    // This name has its last letters in reverse, as an obeyed control would show them. It must
    // give another picture, or the comparison that follows could not tell the two cases apart.
    QVERIFY(montre != image(u"Zoécba"_s));
    QVERIFY(image(u"Zoé\u202Eabc"_s) == montre);
}

void TestFenetre::text1Couleurs()
{
    Form1 &form = nouvelle();
    QPlainTextEdit *text1 = form.controles().Text1;
    QCOMPARE(text1->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(text1->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!text1->isReadOnly());
    form.operations().afficherTexte(u"WWWW\nWWWW"_s);
    const QImage image = text1->viewport()->grab().toImage();
    // A point near the bottom right corner, far from the two short lines, so it shows the
    // background; the white of the letters is looked for at the top left.
    QCOMPARE(image.pixel(image.width() - 5, image.height() - 5) & 0xFFFFFF, 0x000000u);
    QVERIFY(compter(image, QRect(0, 0, 120, 60), 0xFFFFFF) > 0);
}

void TestFenetre::text1GardeLesEspacesInsecables()
{
    Form1 &form = nouvelle();
    // Qt's toPlainText() turns U+00A0 into an ordinary blank. The text is therefore read back with
    // texteAffiche(), which has to return it unchanged, as saving would otherwise alter the file.
    const QString texte = u"a\u00A0b\nc"_s;
    form.operations().afficherTexte(texte);
    QCOMPARE(form.controles().Text1->blockCount(), 2);
    QCOMPARE(form.operations().texteAffiche(), texte);
}

void TestFenetre::text1GardeLesSeparateursUnicode()
{
    // U+2028 stays a character of its line; U+2029 ends a paragraph in the
    // box, as a line end does, but reads back as itself.
    Form1 &form = nouvelle();
    const QString texte = u"Un\u2028deux\u2029trois\nquatre\u2029\u2029cinq\n"_s;
    form.operations().afficherTexte(texte);
    // Two line ends and three U+2029 make five breaks, so six blocks, two of them empty. U+2028
    // adds none.
    QCOMPARE(form.controles().Text1->blockCount(), 6);
    QCOMPARE(form.operations().texteAffiche(), texte);
    form.operations().afficherTexte(u"a\nb"_s); // a new text keeps no mark of the old
    QCOMPARE(form.operations().texteAffiche(), u"a\nb"_s);
}

// Opens a file and saves it untouched through the window's own handlers, then compares the bytes
// on disk: the separators must survive the way through the text box.
void TestFenetre::sauverGardeLesSeparateursUnicode()
{
    QTemporaryDir dossier;
    // E2 80 A8 and E2 80 A9 are U+2028 and U+2029 in UTF-8. The literal is cut after \xA8 because
    // the d of "deux" is a hexadecimal digit and would be read as part of the escape.
    const QByteArray avant("Un\xE2\x80\xA8" "deux\xE2\x80\xA9" "trois\r\nquatre\r\n");
    ecrire(dossier.filePath(u"lignes.txt"_s), avant);
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    // Edit mode is needed before the folder can be chosen and the file saved, and it is open to
    // the teacher alone.
    form.edite_Click();
    form.operations().placerDossierDossiers(dossier.path());
    const Form1::Controles &c = form.controles();
    QCOMPARE(textes(c.File1), QStringList{u"lignes.txt"_s});
    c.File1->setCurrentRow(0);
    form.File1_DblClick();
    form.save_Click();
    QCOMPARE(m_dialogues->messages.size(), 1); // the greeting only
    QFile fichier(dossier.filePath(u"lignes.txt"_s));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    // Saving adds one line end after the text; everything before it, separators and encoding
    // included, must be the same bytes.
    QCOMPARE(fichier.readAll(), avant + "\r\n");
}

void TestFenetre::eleveSansLeDossierDuTuteur()
{
    // The teacher browsed to a folder of her own; then the texts folder
    // cannot be read when a pupil signs in.
    const QString prive = m_c.path() + u"/prive"_s;
    QVERIFY(QDir().mkpath(prive));
    // A failed check returns from the test at once. The guard still removes the folder, which
    // would otherwise appear in the listings of drive c: that other tests compare.
    const auto enlever = qScopeGuard([&] { QDir(prive).removeRecursively(); });
    ecrire(prive + u"/notes.txt"_s, "Notes.\r\n");
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    form.edite_Click();
    form.operations().placerDossierDossiers(prive);
    const Form1::Controles &c = form.controles();
    QCOMPARE(textes(c.File1), QStringList{u"notes.txt"_s});

    // From here on this local name hides the function textes(), so the lists have to be compared
    // by other means below.
    const QString textes = m_reglages.dossierTextes();
    // Renaming makes the folder unreadable for any account, whereas removing permissions would not
    // stop root. The guard after it puts the folder back for the tests that follow.
    QVERIFY(QDir().rename(textes, textes + u".ailleurs"_s));
    const auto remettre = qScopeGuard([&] { QDir().rename(textes + u".ailleurs"_s, textes); });
    m_dialogues->messages.clear();
    m_dialogues->reponses << u"Julie"_s;
    form.open_Click();

    // The list must be emptied and not left on the teacher's folder, or the pupil would see
    // notes.txt there. Its folder is empty too, so no file can be opened from the old one.
    QCOMPARE(c.File1->count(), 0);
    QCOMPARE(c.File1->dossier(), QString());
    // Asks whether the list would show if its window did, since the window has not been shown
    // here.
    QVERIFY(c.File1->isVisibleTo(&form));
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.first().texte, u"Le dossier %1 ne peut pas être lu."_s.arg(textes));
}

void TestFenetre::eleveSansLeDernierDossierDuLecteur()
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
    // Leaving c: while it stands in the private folder makes that folder the one the drive comes
    // back to.
    form.operations().placerLecteur(u"/"_s);
    const Form1::Controles &c = form.controles();
    QCOMPARE(c.File1->dossier(), u"/"_s);

    m_dialogues->messages.clear();
    m_dialogues->reponses << u"Julie"_s;
    form.open_Click();
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
    // The pupil gets the texts folder although drive c: was last left in the private one, and no
    // message is shown on the way.
    QCOMPARE(c.File1->dossier(), m_reglages.dossierTextes());
    QCOMPARE(textes(c.File1), (QStringList{u"alpha.txt"_s, u"Beta.txt"_s, u"Zoé.txt"_s}));
    QVERIFY(m_dialogues->messages.isEmpty());
}

void TestFenetre::titreDesBoites_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("montre");
    QTest::addRow("no title of its own") << QString() << u"Orvalis 3"_s;
    QTest::addRow("its own title") << u"Orvalis: instructions"_s << u"Orvalis: instructions"_s;
}

// A message without a title of its own gets the program's name. The replacement is made before the
// dialogs are called, since the script records the title it receives.
void TestFenetre::titreDesBoites()
{
    QFETCH(QString, titre);
    QFETCH(QString, montre);
    nouvelle().operations().message(u"Texte"_s, titre);
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.first().titre, montre);
    QCOMPARE(m_dialogues->messages.first().texte, u"Texte"_s);
}

void TestFenetre::lignesDesBoites()
{
    // A lone \r and the pair \r\n each count as one line break, so the pair must not give two,
    // while \r\r keeps its empty line.
    QCOMPARE(lignesAffichees(u"un\rdeux\r\rtrois\r\nquatre"_s), u"un\ndeux\n\ntrois\nquatre"_s);
}

void TestFenetre::listesApresAccueil()
{
    Form1 &form = nouvelle();
    QCOMPARE(form.controles().Drive1->currentText(), u"c:"_s);
    signer(u"Julie"_s);
    const Form1::Controles &c = form.controles();
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
    QCOMPARE(c.File1->dossier(), m_reglages.dossierTextes());
    QCOMPARE(form.operations().dossierFichiers(), m_reglages.dossierTextes());
    QCOMPARE(textes(c.File1), (QStringList{u"alpha.txt"_s, u"Beta.txt"_s, u"Zoé.txt"_s}));
    QCOMPARE(c.Dir1->dossier(), m_reglages.dossierTextes());
    // The folder list shows the path from the drive down to the open folder, then the folders
    // inside it. The current row is the open one, textes, and qcm is the folder below.
    QCOMPARE(textes(c.Dir1), (QStringList{u"c:"_s, u"velmo.zk"_s, u"orvalis"_s, u"textes"_s, u"qcm"_s}));
    QCOMPARE(c.Dir1->currentItem()->text().trimmed(), u"textes"_s);
    QVERIFY(m_dialogues->messages.isEmpty());
}

void TestFenetre::departDUnAutreLecteur()
{
    // A stick of the test's own, so that a machine whose only volume is "/" will do.
    QTemporaryDir dossierCle;
    const QString cle = dossierCle.path();
    Form1 &form = nouvelle();
    const Form1::Controles &c = form.controles();
    // Replaces the machine's volumes with a fixed list. Drive c: is not among them, yet it comes
    // first in the box: it is added from the settings.
    c.Drive1->prendreVolumes([cle] { return QList<Volume>{{u"/"_s, u"/"_s}, {u"TEXTES CM1"_s, cle}}; });
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s, u"TEXTES CM1"_s}));
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
    form.operations().placerLecteur(u"TEXTES CM1"_s);
    QCOMPARE(c.Drive1->currentText(), u"TEXTES CM1"_s);
    QCOMPARE(c.Dir1->dossier(), cle);
    QCOMPARE(c.File1->dossier(), cle);
    // From the system disk, which holds drive c:'s folder too.
    form.operations().placerLecteur(u"/"_s);
    QCOMPARE(c.Dir1->dossier(), u"/"_s);
    QCOMPARE(c.File1->dossier(), u"/"_s);

    // The drive shown is "/" at this point, so the sign-in really changes drive and the lists end
    // on c:'s own folder. In listesApresAccueil c: was already shown and they stay on the texts
    // folder.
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
void TestFenetre::cleBrancheeEnCoursDeRoute()
{
    QTemporaryDir dossierCle;
    const QString cle = dossierCle.path();
    QVERIFY(QDir().mkpath(cle + u"/lectures"_s));
    // Shared with the callback below, so that a volume added or removed here is seen at the next
    // reading, and the list lives as long as the callback does.
    auto volumes = std::make_shared<QList<Volume>>(QList<Volume>{{u"/"_s, u"/"_s}});
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    form.edite_Click();
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Form1::Controles &c = form.controles();
    c.Drive1->prendreVolumes([volumes] { return *volumes; });
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s}));

    volumes->append({u"CLE"_s, cle});
    QCOMPARE(c.Drive1->count(), 2); // not before the list is opened
    // Opening the list is what reads the volumes again; closing it at once leaves the chosen drive
    // as it was.
    c.Drive1->showPopup();
    c.Drive1->hidePopup();
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s, u"CLE"_s}));
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);

    c.Drive1->setFocus();
    // End picks the last entry, the stick, and Home the first, drive c:, as a user would from the
    // keyboard.
    QTest::keyClick(c.Drive1, Qt::Key_End);
    QCOMPARE(c.Drive1->currentText(), u"CLE"_s);
    QCOMPARE(c.Dir1->dossier(), cle);
    // Moves away from the stick's top folder, so that coming back can show whether the drive kept
    // its place.
    form.operations().placerDossierDossiers(cle + u"/lectures"_s);
    QTest::keyClick(c.Drive1, Qt::Key_Home);
    QCOMPARE(c.Dir1->dossier(), m_reglages.dossierTextes());
    // Reads the volumes again between leaving the stick and returning to it: the refresh must not
    // lose the folder kept for each drive.
    c.Drive1->showPopup();
    c.Drive1->hidePopup();
    QTest::keyClick(c.Drive1, Qt::Key_End);
    QCOMPARE(c.Dir1->dossier(), cle + u"/lectures"_s);

    // Taken out while shown: it stays until another drive is chosen.
    volumes->removeLast();
    c.Drive1->showPopup();
    c.Drive1->hidePopup();
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s, u"CLE"_s}));
    QCOMPARE(c.Drive1->currentText(), u"CLE"_s);
    // Choosing c: frees the entry of the missing stick, and the next opening drops it from the
    // list.
    QTest::keyClick(c.Drive1, Qt::Key_Home);
    c.Drive1->showPopup();
    c.Drive1->hidePopup();
    QCOMPARE(textes(c.Drive1), (QStringList{u"c:"_s, u"/"_s}));
    QCOMPARE(c.Drive1->currentText(), u"c:"_s);
}

void TestFenetre::listesChoisiesParLUtilisateur()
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
    // The rows are c:, velmo.zk, orvalis, textes and qcm, numbered from 0, so row 4 is qcm.
    // Selecting it does not enter it yet; Return does.
    c.Dir1->setCurrentRow(4);
    QCOMPARE(c.Dir1->currentItem()->text().trimmed(), u"qcm"_s);
    QTest::keyClick(c.Dir1, Qt::Key_Return);
    QCOMPARE(c.Dir1->dossier(), m_reglages.dossierQuestionnaires());
    QCOMPARE(textes(c.File1), QStringList{u"alpha.qst"_s});

    // Another drive shows its own folder; back on c: the folder entered is kept.
    c.Drive1->setFocus();
    // Down moves to the entry after c:, which has to be the system disk "/" on the machine that
    // runs the test.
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

void TestFenetre::memeDossierSansChangement()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    const QString nouveau = m_reglages.dossierTextes() + u"/nouveau.txt"_s;
    ecrire(nouveau, "N\r\n");
    // Neither list changes, so the file list is not set again and does not see the new file.
    form.operations().placerDossierDossiers(m_reglages.dossierTextes());
    // Written in capitals on purpose: C: is the drive already shown, so this must count as no
    // change.
    form.operations().placerLecteur(u"C:"_s);
    // Both counts are taken and the file removed before anything is compared. A failed check would
    // otherwise leave the new file behind in the shared folder.
    const int avant = form.controles().File1->count();
    form.operations().placerDossierFichiers(m_reglages.dossierTextes());
    const int apres = form.controles().File1->count();
    QFile::remove(nouveau);
    QCOMPARE(avant, 3);
    QCOMPARE(apres, 4);
}

void TestFenetre::dossierIllisible()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    const QString absent = m_c.path() + u"/absent"_s;
    form.operations().placerDossierFichiers(absent);
    form.operations().placerDossierDossiers(absent);
    // Two lists were sent to the missing folder but a single message came. Both lists must still
    // show the folder they had.
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.first().texte, u"Le dossier %1 ne peut pas être lu."_s.arg(absent));
    QCOMPARE(m_dialogues->messages.first().titre, u"Orvalis 3"_s);
    const Form1::Controles &c = form.controles();
    QCOMPARE(c.Dir1->dossier(), m_reglages.dossierTextes());
    QCOMPARE(c.File1->dossier(), m_reglages.dossierTextes());
    QCOMPARE(c.File1->count(), 3);
}

void TestFenetre::lecteurPasPret()
{
    // This folder does not exist, so drive c: of this window cannot be read. The shared settings
    // stay as they are.
    const Reglages sansC{u"Tuteur"_s, m_c.path() + u"/pas-de-lecteur"_s};
    Form1 &form = nouvelle(sansC);
    const Form1::Controles &c = form.controles();
    // The window starts on c:, so it has to go to another drive first, or asking for c: would
    // change nothing.
    form.operations().placerLecteur(u"/"_s);
    QCOMPARE(c.Dir1->dossier(), u"/"_s);
    form.operations().placerLecteur(u"c:"_s);
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.first().texte, u"Le lecteur c: n'est pas prêt."_s);
    // The box goes back to the drive that still works, so that it agrees with the folder list.
    QCOMPARE(c.Drive1->currentText(), u"/"_s);
    QCOMPARE(c.Dir1->dossier(), u"/"_s);
}

void TestFenetre::dossierCourantDisparu()
{
    Form1 &form = nouvelle();
    const QString passager = m_c.path() + u"/passager"_s;
    QVERIFY(QDir().mkpath(passager));
    OperationsFenetre &ops = form.operations();
    ops.placerDossierDossiers(passager);
    // Leaves c: while it stands in the temporary folder, which is then deleted behind the
    // program's back.
    ops.placerLecteur(u"/"_s);
    QDir(passager).removeRecursively();
    ops.placerLecteur(u"c:"_s);
    QVERIFY(m_dialogues->messages.isEmpty());
    QCOMPARE(form.controles().Drive1->currentText(), u"c:"_s);
    // With its remembered folder gone, the drive opens at its own top folder, and no message is
    // shown because the drive itself can be read.
    QCOMPARE(form.controles().Dir1->dossier(), m_reglages.driveC);
}

void TestFenetre::clicEtDoubleClicDansFile1()
{
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    form.edite_Click();
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ListeFichiers *file1 = form.controles().File1;
    const QPoint alpha = file1->visualItemRect(file1->item(0)).center();

    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, alpha);
    // A single click only chooses the file: its name goes to the title and the state, and the text
    // is not opened yet.
    QCOMPARE(form.windowTitle(), u"alpha.txt"_s);
    QCOMPARE(form.etat().fichier, u"alpha.txt"_s);

    // A double-click comes after a click, as the system delivers them.
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, alpha);
    QTest::mouseDClick(file1->viewport(), Qt::LeftButton, {}, alpha);
    // The Windows-1252 byte has become é, and the CR LF of the file a single line end in the box.
    QCOMPARE(form.controles().Text1->toPlainText(), u"Il était une fois.\n"_s);
    QCOMPARE(form.etat().chemin, m_reglages.dossierTextes() + u"/alpha.txt"_s);
    QVERIFY(file1->isVisible()); // edit mode keeps the list
    QCOMPARE(form.controles().surface->contenu().traces().first().texte, u"Ouverture de "_s);
}

// A file's, a folder's and a pupil's name holding a direction control show
// it, in the lists and the title; the file still opens by its own name.
void TestFenetre::nomsAffichesSansDeguisement()
{
    // A drive of its own, as the odd names below would otherwise appear in listings that other
    // tests compare.
    QTemporaryDir lecteurC;
    QVERIFY(lecteurC.isValid());
    const Reglages reglages{u"Tuteur"_s, lecteurC.path()};
    // U+202E makes what follows run from right to left, so an obedient display would show this
    // program name as "loupexe.txt", like a harmless text.
    const QString fichier = u"loup\u202Etxt.exe"_s;
    ecrire(reglages.dossierTextes() + u'/' + fichier, "Le loup.\r\n");
    QVERIFY(QDir().mkpath(reglages.dossierTextes() + u"/classe\u202Eabc"_s));
    Form1 &form = nouvelle(reglages);
    signer(u"Zoé\u202Eabc"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ListeFichiers *file1 = form.controles().File1;
    QCOMPARE(file1->count(), 1);
    // The item keeps the true name, which is needed to open the file. The replacement is made by
    // the delegate when the item is drawn, hence the separate check of displayText().
    QCOMPARE(file1->item(0)->text(), fichier);
    const auto *delegue = qobject_cast<const QStyledItemDelegate *>(file1->itemDelegate());
    QVERIFY(delegue);
    QCOMPARE(delegue->displayText(file1->item(0)->text(), QLocale()), u"loup\uFFFDtxt.exe"_s);
    const ListeDossiers *dir1 = form.controles().Dir1;
    // Searched by its ending, because the item's text can begin with an indent.
    const QList<QListWidgetItem *> dossiers = dir1->findItems(u"abc"_s, Qt::MatchEndsWith);
    QCOMPARE(dossiers.size(), 1);
    const auto *delegueDossiers = qobject_cast<const QStyledItemDelegate *>(dir1->itemDelegate());
    QVERIFY(delegueDossiers);
    QCOMPARE(delegueDossiers->displayText(dossiers.first()->text(), QLocale()).trimmed(), u"classe\uFFFDabc"_s);

    const QPoint point = file1->visualItemRect(file1->item(0)).center();
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, point);
    // The state holds the true name and the title the displayed one. If they were mixed up, either
    // the file could not be opened or the title would be misleading.
    QCOMPARE(form.etat().fichier, fichier);
    QCOMPARE(form.windowTitle(), u"loup\uFFFDtxt.exe"_s);
    form.Timer1_Timer();
    QVERIFY2(form.windowTitle().startsWith(u"Orvalis: loup\uFFFDtxt.exe "_s), qPrintable(form.windowTitle()));
    QVERIFY2(form.windowTitle().endsWith(u"Utilisateur: Zoé\uFFFDabc"_s), qPrintable(form.windowTitle()));

    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(file1->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(form.controles().Text1->toPlainText(), u"Le loup.\n"_s);
}

void TestFenetre::texteSupprimeRetireDeLaListe()
{
    const QString passager = m_reglages.dossierTextes() + u"/passager.txt"_s;
    ecrire(passager, "Pour un moment.\r\n");
    // Removes the file if the test stops before it does so itself; removing it a second time does
    // no harm.
    const auto enlever = qScopeGuard([&] { QFile::remove(passager); });
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    ListeFichiers *file1 = form.controles().File1;
    QVERIFY(textes(file1).contains(u"passager.txt"_s));

    QVERIFY(QFile::remove(passager)); // deleted after it was listed
    // Chosen by name in the code, as a click would need a window on the screen. File1_DblClick()
    // then works on the current item.
    file1->setCurrentItem(file1->findItems(u"passager.txt"_s, Qt::MatchExactly).value(0));
    m_dialogues->messages.clear();
    form.File1_DblClick();
    QCOMPARE(m_dialogues->messages.size(), 1);
    // The message gives the full path, and the entry leaves the list, which stays on view because
    // no text was opened.
    QVERIFY(m_dialogues->messages.first().texte.contains(passager));
    QCOMPARE(textes(file1), (QStringList{u"alpha.txt"_s, u"Beta.txt"_s, u"Zoé.txt"_s}));
    QVERIFY(file1->isVisibleTo(&form));
}

void TestFenetre::questionsGardeLaPlaceDansLeTexte()
{
    QTemporaryDir lecteurC;
    QVERIFY(lecteurC.isValid());
    const Reglages reglages{u"Tuteur"_s, lecteurC.path()};
    QVERIFY(QDir().mkpath(reglages.dossierQuestionnaires()));
    QByteArray texte;
    // Three hundred lines of at least 50 characters: enough for the box to scroll, and for the
    // positions from 4000 to 4025 used below to fall well inside the text.
    for (int n = 1; n <= 300; ++n)
        texte += "Ligne " + QByteArray::number(n) + " du texte, assez longue pour qu'on la lise.\r\n";
    ecrire(reglages.dossierTextes() + u"/long.txt"_s, texte);
    ecrire(reglages.dossierQuestionnaires() + u"/long.qst"_s,
           "2\r\nQui parle ?\r\n2\r\nLe chat\r\nLe chien\r\n1\r\nO\xf9 ?\r\n2\r\nIci\r\nL\xe0\r\n2\r\n");
    ecrire(reglages.fichierManuel(), "Le manuel.\r\n");

    Form1 &form = nouvelle(reglages);
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Form1::Controles &c = form.controles();
    const QPoint premier = c.File1->visualItemRect(c.File1->item(0)).center();
    QTest::mouseClick(c.File1->viewport(), Qt::LeftButton, {}, premier);
    QTest::mouseDClick(c.File1->viewport(), Qt::LeftButton, {}, premier);
    QVERIFY(c.Question->isVisible());
    const QString affiche = c.Text1->toPlainText();
    QVERIFY(affiche.startsWith(u"Ligne 1 du texte"_s));

    // The pupil scrolls down and selects a few words before answering.
    QScrollBar *barre = c.Text1->verticalScrollBar();
    // Makes sure that the middle is really away from the top. With a short range the check that
    // the place is kept would prove nothing.
    QVERIFY(barre->maximum() > 100);
    barre->setValue(barre->maximum() / 2);
    QTextCursor choix(c.Text1->document());
    choix.setPosition(4000);
    choix.setPosition(4025, QTextCursor::KeepAnchor);
    c.Text1->setTextCursor(choix);
    // Read after the selection is set, because setting the cursor may itself scroll the box to
    // show it.
    const int place = barre->value();

    m_dialogues->reponses << u"1"_s;
    QTest::mouseClick(c.Question, Qt::LeftButton);
    // The first 13 characters are exactly "Question n° 1"; the rest of the title is left out of
    // the check.
    QCOMPARE(m_dialogues->demandes.last().titre.left(13), u"Question n° 1"_s);
    // The text is the same, so the box must not be filled again: that would lose both the scroll
    // position and the selection checked here.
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
    // This time the box held the manual, so the text was put in anew, and neither the old position
    // nor the old selection may come back.
    QCOMPARE(barre->value(), 0);
    QVERIFY(!c.Text1->textCursor().hasSelection());
}

// In alpha.qst the right answer to the first question is 1, so "1" must bring the yellow face and
// "2" the red one.
void TestFenetre::verdictEnImage_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<uint>("visage");
    QTest::addRow("right: the smiling face") << u"1"_s << 0xFFFF00u;
    QTest::addRow("wrong: the frowning face") << u"2"_s << 0xFF0000u;
}

void TestFenetre::verdictEnImage()
{
    QFETCH(QString, reponse);
    QFETCH(uint, visage);
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const Form1::Controles &c = form.controles();
    const QPoint alpha = c.File1->visualItemRect(c.File1->item(0)).center();
    QTest::mouseClick(c.File1->viewport(), Qt::LeftButton, {}, alpha);
    QTest::mouseDClick(c.File1->viewport(), Qt::LeftButton, {}, alpha);
    // For a pupil the opened text takes the place of the file list, and the question button
    // appears there. In edit mode the list stays.
    QVERIFY(c.File1->isHidden());
    QVERIFY(c.Question->isVisible());

    m_dialogues->reponses << reponse;
    QTest::mouseClick(c.Question, Qt::LeftButton);
    const QImage image = c.surface->grab().toImage();
    // Both picture boxes have the same place, so the geometry of Picture1 serves for either face
    // and the colour tells which one is shown.
    const QRect tuile = c.Picture1->geometry();
    QVERIFY(compter(image, tuile, visage) > 100);
    QCOMPARE(c.Text1->toPlainText(), u"Il était une fois.\n"_s);
    // The button already announces the next question, whether the answer was right or wrong.
    QCOMPARE(c.Question->text(), u"Question  2"_s);
    QVERIFY(c.Question->isVisible());
}

// The teacher's PDF dialog: Qt's own, so that its options hold; nothing in it
// renames, moves, deletes or creates, and it asks before replacing a file.
void TestFenetre::dialoguePdfNeModifieRien()
{
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkdir(u"classe"_s));
    // An existing file and a folder, so that the dialog has an entry of each kind to protect.
    QFile ancien(temp.filePath(u"hier.pdf"_s));
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    ancien.close();

    QFileDialog dialogue;
    preparerDialoguePdf(dialogue, temp.filePath(u"resultats-Tuteur.pdf"_s));
    dialogue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
    // These options act on Qt's own dialog; a native one could ignore them, so this check comes
    // before the others.
    QVERIFY(dialogue.testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(dialogue.testOption(QFileDialog::ReadOnly));
    QVERIFY(!dialogue.testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialogue.acceptMode(), QFileDialog::AcceptSave);
    // Compared as canonical paths, since the temporary folder may be reached through a symbolic
    // link.
    QCOMPARE(QDir(dialogue.directory()).canonicalPath(), QDir(temp.path()).canonicalPath());

    // Found by the object name that Qt gives its button for a new folder. The dialog must have
    // been shown for its state to be settled.
    auto *nouveauDossier = dialogue.findChild<QToolButton *>(u"newFolderButton"_s);
    QVERIFY(nouveauDossier);
    QVERIFY(!nouveauDossier->isEnabled());
    auto *modele = dialogue.findChild<QFileSystemModel *>();
    QVERIFY(modele);
    QVERIFY(modele->isReadOnly());
    // Neither the file nor the folder can be renamed or take a drop.
    QTRY_VERIFY(modele->index(temp.filePath(u"hier.pdf"_s)).isValid());
    for (const QString &nom : {u"hier.pdf"_s, u"classe"_s}) {
        // The flags are what the view asks before it lets an entry be renamed or accept a drop, so
        // they are checked for both entries.
        const Qt::ItemFlags drapeaux = modele->flags(modele->index(temp.filePath(nom)));
        QVERIFY2(!(drapeaux & Qt::ItemIsEditable), qPrintable(nom));
        QVERIFY2(!(drapeaux & Qt::ItemIsDropEnabled), qPrintable(nom));
    }
    dialogue.reject();
}

// Form1 is made of widgets and needs a full QApplication, which this macro creates before it runs
// the tests.
QTEST_MAIN(TestFenetre)
#include "test_fenetre.moc"
