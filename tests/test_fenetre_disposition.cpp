/*
 * Builds the window Form1 and compares its widgets, menus, pictures and placement with fixed
 * expected values. A test gets its window from nouvelle(), enters a name with signer() where the
 * state after sign-in matters, then reads the widgets through controles() or by object name. Tests
 * that depend on fonts, the window icon or the real frame must call montrerAuCentre() and wait for
 * exposure before they measure. Table-driven tests take their rows from the slot of the same name
 * ending in _data. placeDuCadre() stands apart: it checks the centring arithmetic of
 * placeAuCentre() on plain rectangles, with no window at all.
 */
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "ListeLecteurs.h"
#include "Pixels.h"
#include "PlaceCadre.h"
#include "Polices.h"
#include "SurfaceImpression.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

// Where the window's controls stand and what they look like: their places
// and fonts, the fixed client area and the frame centred on the screen, the
// tab order, the controls and menus a sign-in shows, the pictures and icons.
class TestFenetreDisposition : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    // Qt Test calls these three by name: initTestCase() once before everything, init() and
    // cleanup() around every test and every data row.
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs a test with its _data slot by name alone, so renaming one without the other
    // leaves QFETCH with no row to read.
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
    void images_data();
    void images();
    void icone();
    void iconesStandardPartagees();
};

void TestFenetreDisposition::initTestCase()
{
    // Set up once for the whole class, so a test must not leave fonts or files changed for those
    // that follow.
    substituerPolices();
    ecrireAlpha();
}

void TestFenetreDisposition::init()
{
    // This runs before any test has opened a window, so fermer() has to accept having nothing to
    // close.
    fermer();
}

void TestFenetreDisposition::cleanup()
{
    // Runs even when a failed check has returned early from the test, so a window left half way
    // through does not reach the next row.
    fermer();
}

// The places are the twips of the row names divided by 15, the pixel size at 96 dpi: Text1 at
// 4680,720 gives 312,48 and Drive1 at 0,6120 gives 0,408. Some rectangles overlap or coincide,
// such as those of fin and Question.
void TestFenetreDisposition::geometrie_data()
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
    // The picture is 24 x 22, as images() checks, and a 2 pixel border on every side makes 28 x
    // 26. The empty family tells geometrie() to skip the font, so 0.0 and false are not compared.
    QTest::addRow("Picture1 sized to picture and border") << u"Picture1"_s << QRect(128, 240, 28, 26) << QString() << 0.0 << false;
    QTest::addRow("Picture2 sized to picture and border") << u"Picture2"_s << QRect(128, 240, 28, 26) << QString() << 0.0 << false;
    QTest::addRow("the print surface is the client area") << u"surface"_s << QRect(0, 0, 794, 559)
                                                          << u"Times New Roman"_s << 12.0 << true;
}

void TestFenetreDisposition::geometrie()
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
    // Finds the control by its object name at any depth, hidden or not, so this test needs no
    // sign-in.
    auto *controle = form.findChild<QWidget *>(nom);
    QVERIFY(controle);
    // The surface lies under the menu bar, so its y depends on the bar's height: here its size
    // alone is compared, and zoneClienteFixe() checks where it starts.
    if (nom == u"surface"_s)
        QCOMPARE(controle->size(), place.size());
    else
        QCOMPARE(controle->geometry(), place);
    if (!famille.isEmpty()) {
        QCOMPARE(controle->font().family(), famille);
        // QCOMPARE compares floating-point values with a small tolerance, so 7.8 need not come
        // back bit for bit.
        QCOMPARE(controle->font().pointSizeF(), taille);
        QCOMPARE(controle->font().bold(), gras);
    }
}

void TestFenetreDisposition::zoneClienteFixe()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    QCOMPARE(form.windowTitle(), u"Orvalis 3.0"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.centralWidget(), form.controles().surface);
    QCOMPARE(form.centralWidget()->size(), QSize(794, 559));
    // The client area starts right below the menu bar, so the bar adds to the window's height and
    // takes nothing from the 559 pixels.
    QCOMPARE(form.centralWidget()->y(), form.menuBar()->height());
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QCOMPARE(form.size(), QSize(794, 559 + form.menuBar()->height()));
    const QRect ecran = form.screen()->availableGeometry();
    // Halving odd widths and heights rounds to whole pixels, for the frame and for the screen,
    // hence the tolerance of 2. The frame's centre is measured, not the client area's, because the
    // title bar makes the two differ.
    QVERIFY2(qAbs(form.frameGeometry().center().x() - ecran.center().x()) <= 2, "centred across");
    QVERIFY2(qAbs(form.frameGeometry().center().y() - ecran.center().y()) <= 2, "centred down");
}

// The window cannot be moved: its whole frame, title bar included, is
// centred, and kept on the screen when the screen is smaller. Openbox's frame
// is a 20 pixel title bar and 1 pixel borders; the window is 794 x 578.
void TestFenetreDisposition::placeDuCadre_data()
{
    QTest::addColumn<QMargins>("cadre");
    QTest::addColumn<QRect>("ecran");
    QTest::addColumn<QPoint>("client");
    // Left, top, right, bottom: with these margins a 794 x 578 window has a 796 x 599 frame.
    const QMargins openbox(1, 20, 1, 1);
    // Across, (1024 - 796) / 2 = 114, plus the 1 pixel border gives 115. Down, (768 - 599) / 2 =
    // 84 in whole pixels, plus the 20 pixel title bar gives 104.
    QTest::addRow("1024 x 768: the frame centred") << openbox << QRect(0, 0, 1024, 768) << QPoint(115, 104);
    // The client area centred alone put the frame's top at y = -9.
    QTest::addRow("800 x 600: the title bar on the screen") << openbox << QRect(0, 0, 800, 600) << QPoint(3, 20);
    // Centring would give a negative offset in both directions, so the frame starts at the
    // screen's corner and the client area lies one border and one title bar further in.
    QTest::addRow("640 x 480, smaller than the frame: its corner at the screen's")
        << openbox << QRect(0, 0, 640, 480) << QPoint(1, 20);
    // The screen's own origin counts. Across, (800 - 796) / 2 = 2 is added to 1024, then the
    // border. Down, 599 does not fit in 570, so the frame starts at 30, under the panel.
    QTest::addRow("a screen beside another, a panel above it")
        << openbox << QRect(1024, 30, 800, 570) << QPoint(1024 + 2 + 1, 30 + 20);
    // With empty margins the frame is the window itself: (1024 - 794) / 2 = 115 and (768 - 578) /
    // 2 = 95.
    QTest::addRow("no window manager: the client area centred, as ever")
        << QMargins() << QRect(0, 0, 1024, 768) << QPoint(115, 95);
}

void TestFenetreDisposition::placeDuCadre()
{
    QFETCH(QMargins, cadre);
    QFETCH(QRect, ecran);
    QFETCH(QPoint, client);
    // The size passed in must come back unchanged: a screen too small moves the window but does
    // not shrink it.
    QCOMPARE(placeAuCentre(QSize(794, 578), cadre, ecran), QRect(client, QSize(794, 578)));
}

void TestFenetreDisposition::ordreTabulation()
{
    Form1 &form = nouvelle();
    const QStringList attendu = {u"Drive1"_s, u"Text1"_s, u"File1"_s, u"Dir1"_s,
                                 u"fin"_s, u"Question"_s, u"Picture1"_s, u"Picture2"_s};
    QStringList vu;
    // The focus chain is a ring that holds every widget of the window, inner ones and hidden ones
    // included. The walk therefore keeps only the expected names, each once, and stops when it is
    // back at Drive1.
    QWidget *w = form.controles().Drive1;
    do {
        if (attendu.contains(w->objectName()) && !vu.contains(w->objectName()))
            vu << w->objectName();
        w = w->nextInFocusChain();
    } while (w != form.controles().Drive1);
    QCOMPARE(vu, attendu);
}

void TestFenetreDisposition::visibleApresAccueil_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addRow("pupil") << u"Julie"_s;
    QTest::addRow("teacher") << u"Tuteur"_s;
}

void TestFenetreDisposition::visibleApresAccueil()
{
    QFETCH(QString, nom);
    Form1 &form = nouvelle();
    signer(nom);
    QStringList montres;
    for (const char *controle : {"Drive1", "Text1", "File1", "Dir1", "fin", "Question", "Picture1", "Picture2"}) {
        // isHidden() tells whether the control itself was hidden, whereas isVisible() would also
        // be false as long as the window is not on the screen.
        if (!form.findChild<QWidget *>(QString::fromLatin1(controle))->isHidden())
            montres << QString::fromLatin1(controle);
    }
    // The list is filled in the order of the loop, so this also proves that the six other controls
    // stay hidden, for the teacher as for a pupil.
    QCOMPARE(montres, (QStringList{u"Text1"_s, u"File1"_s}));
    QCOMPARE(form.controles().Text1->toPlainText(), u"<------------- Double cliquer sur un fichier texte."_s);
    QCOMPARE(form.controles().Question->text(), u"Questions"_s);
    QCOMPARE(form.controles().fin->text(), u"Fin"_s);
}

void TestFenetreDisposition::menus_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("legende");
    QTest::addColumn<QKeySequence>("raccourci");

    // An empty QKeySequence() in the rows below is an expectation too: that entry must have no
    // shortcut.
    QTest::addRow("open, F1") << u"open"_s << u"&Fichier"_s << u"&Ouvrir"_s << QKeySequence(Qt::Key_F1);
    QTest::addRow("edite") << u"edite"_s << u"&Fichier"_s << u"&Parcourir, éditer"_s << QKeySequence();
    QTest::addRow("save") << u"save"_s << u"&Fichier"_s << u"&Sauver"_s << QKeySequence();
    QTest::addRow("questionnaire") << u"questionnaire"_s << u"&Fichier"_s << u"É&diter le questionnaire..."_s
                                   << QKeySequence();
    QTest::addRow("quit, F12") << u"quit"_s << u"&Fichier"_s << u"&Quitter"_s << QKeySequence(Qt::Key_F12);
    QTest::addRow("results") << u"imprésultats"_s << u"&Imprimer"_s << u"Résultats"_s << QKeySequence();
    QTest::addRow("Aide") << u"Aide"_s << u"?"_s << u"&Aide"_s << QKeySequence();
    QTest::addRow("resolution") << u"resolution"_s << u"?"_s << u"&Résolution d'écran"_s << QKeySequence();
    QTest::addRow("Manuel") << u"Manuel"_s << u"?"_s << u"&Manuel"_s << QKeySequence();
    QTest::addRow("vers") << u"vers"_s << u"?"_s << u"A &propos de..."_s << QKeySequence();
}

void TestFenetreDisposition::menus()
{
    QFETCH(QString, nom);
    QFETCH(QString, menu);
    QFETCH(QString, legende);
    QFETCH(QKeySequence, raccourci);

    Form1 &form = nouvelle();
    // Entries are looked up by object name, not by caption, so a changed caption fails on its own
    // check below.
    QAction *action = form.findChild<QAction *>(nom);
    QVERIFY(action);
    QCOMPARE(action->text(), legende);
    QCOMPARE(action->shortcut(), raccourci);
    QStringList titres;
    // Stays empty if no top-level menu holds the action, and the last comparison then fails.
    QString contenant;
    for (QAction *haut : form.menuBar()->actions()) {
        titres << haut->text();
        if (haut->menu()->actions().contains(action))
            contenant = haut->text();
    }
    // Compares the whole bar, so an added, missing or reordered menu fails in every row.
    QCOMPARE(titres, (QStringList{u"&Fichier"_s, u"&Imprimer"_s, u"?"_s}));
    QCOMPARE(contenant, menu);
}

void TestFenetreDisposition::images_data()
{
    QTest::addColumn<QString>("nom");
    // The colours are written with a u suffix because a row's values must have exactly the
    // column's type, here uint.
    QTest::addColumn<uint>("visage");
    QTest::addRow("Picture1, a yellow face") << u"Picture1"_s << 0xFFFF00u;
    QTest::addRow("Picture2, a red face") << u"Picture2"_s << 0xFF0000u;
}

void TestFenetreDisposition::images()
{
    QFETCH(QString, nom);
    QFETCH(uint, visage);
    Form1 &form = nouvelle();
    auto *boite = form.findChild<QLabel *>(nom);
    QVERIFY(boite);
    const QImage image = boite->pixmap().toImage();
    QCOMPARE(image.size(), QSize(24, 22));
    QVERIFY(compterCouleur(image, image.rect(), visage) > 100);
    // pixel() returns alpha in the top byte, and the mask leaves red, green and blue to compare.
    QCOMPARE(image.pixel(3, 19) & 0xFFFFFF, 0xC0C0C0u); // the grey tile
    QCOMPARE(image.pixel(0, 5) & 0xFFFFFF, 0xFFFFFFu);  // raised: light at the left
    QCOMPARE(image.pixel(23, 5) & 0xFFFFFF, 0x000000u); // and dark at the right
    // The face sits in the middle of the tile.
    QVERIFY(etendue(image, visage).contains(QPoint(12, 11)));
    // Shown in its box, inside the sunken border.
    boite->show();
    // grab() renders the label without the window being on the screen, which shows that the border
    // does not cover the face.
    const QImage vue = boite->grab().toImage();
    QVERIFY(compterCouleur(vue, vue.rect(), visage) > 100);
}

void TestFenetreDisposition::icone()
{
    Form1 &form = nouvelle();
    // The window gets its icon when it first shows, after the name dialog.
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = form.windowIcon().pixmap(32, 32).toImage();
    // QIcon::pixmap() may return a smaller picture than asked for but does not enlarge one, so
    // this proves the icon has a picture of at least 32 x 32.
    QCOMPARE(image.size(), QSize(32, 32));
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    const QRect page = etendue(image, 0xFFFFFF);
    const QRect point = etendue(image, 0xFFFF00);
    QVERIFY(page.width() > 8 && page.height() > 16);
    QVERIFY(point.height() > 12);
    // No column is shared: the last white column comes before the first yellow one.
    QVERIFY2(page.right() < point.left(), "the question mark stands beside the page");
}

void TestFenetreDisposition::iconesStandardPartagees()
{
    nouvelle();
    // Every dialog asks the style for its buttons' icons: the same icon each
    // time, or the pixmap cache would keep a copy for every dialog shown.
    for (QStyle::StandardPixmap icone : {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton,
                                         QStyle::SP_DirOpenIcon}) {
        const QIcon une = QApplication::style()->standardIcon(icone);
        const QIcon autre = QApplication::style()->standardIcon(icone);
        QVERIFY(!une.isNull());
        // Two icons have the same cacheKey() when they share the same data, so an icon built again
        // at each call would fail here even if it looked identical.
        QCOMPARE(une.cacheKey(), autre.cacheKey());
    }
}

QTEST_MAIN(TestFenetreDisposition)
#include "test_fenetre_disposition.moc"
