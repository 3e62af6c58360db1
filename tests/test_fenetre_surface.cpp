/*
 * Prints on the surface, grabs it as an image and checks the result by counting or reading pixels
 * of exact colours. The first three tests drive a bare SurfaceImpression of a chosen size, so
 * their coordinates follow from resize() and the font's metrics. The other three build a Form1
 * with nouvelle(), sign in, and print through form.operations(), reading the picture back from the
 * surface in form.controles(). The fonts are substituted and the text written once, while the
 * window is closed around every test, so no printed line passes from one to the next.
 */
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "ListeFichiers.h"
#include "Pixels.h"
#include "Polices.h"
#include "SurfaceImpression.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

// The print surface, the window's client area under every control: its
// colours and fonts, its edges, what it keeps when the window is hidden, and
// the names it shows as they are.
class TestFenetreSurface : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Qt Test pairs this with the slot of the same name without _data, and runs that one once per
    // row.
    void surfaceTexteEnCouleur_data();
    void surfaceTexteEnCouleur();
    void surfaceFondEffaceTout();
    void surfaceCoupeAuxBords();
    void surfaceSousLesControles();
    void surfacePersistante();
    void surfaceSansDeguisement();
};

void TestFenetreSurface::initTestCase()
{
    substituerPolices();
    ecrireAlpha();
}

void TestFenetreSurface::init()
{
    // Called before and after each test, data rows included; cleanup() runs even when a check has
    // failed and left the test early.
    fermer();
}

void TestFenetreSurface::cleanup()
{
    fermer();
}

void TestFenetreSurface::surfaceTexteEnCouleur_data()
{
    QTest::addColumn<int>("encre");
    QTest::addColumn<QString>("face");
    // The faces vary in case on purpose: the trace is expected to hold the name faceCanonique()
    // gives, not the one typed here.
    QTest::addRow("white Times New Roman") << int(couleur::blanc) << u"times new roman"_s;
    QTest::addRow("light red Comic Sans MS") << int(couleur::rougeClair) << u"COMIC SANS MS"_s;
    QTest::addRow("light green") << int(couleur::vertClair) << u"Times New Roman"_s;
    QTest::addRow("black") << int(couleur::noir) << u"comic sans ms"_s;
}

void TestFenetreSurface::surfaceTexteEnCouleur()
{
    QFETCH(int, encre);
    QFETCH(QString, face);
    SurfaceImpression surface;
    surface.resize(400, 100);
    surface.couleurTexte(encre);
    surface.police(face);
    // The semicolon keeps the 4 on the line of "Justes:", and the number takes a blank on each
    // side, hence the width of "Justes: 4 " below. With no separator at the end, the next print
    // starts one line lower, at y = height.
    surface.imprimer({Element(u"Justes:"_s, Separateur::PointVirgule), Element(4)});
    surface.imprimer({Element(u"WWW"_s)});

    const QFont fonte = SurfaceImpression::fonte(faceCanonique(face));
    const QFontMetrics mesures(fonte);
    const QImage image = surface.grab().toImage();
    const QRect encrage = etendue(image, rgbDe(encre));
    QVERIFY(!encrage.isEmpty());
    QVERIFY2(encrage.left() >= 0 && encrage.left() < 4, "text starts at the left edge");
    QVERIFY2(encrage.right() <= mesures.horizontalAdvance(u"Justes: 4 "_s), "laid out with the font's advances");
    QVERIFY2(encrage.bottom() < 2 * mesures.height(), "two lines of the font's height");
    QVERIFY(compterCouleur(image, QRect(0, mesures.height(), 400, mesures.height()), rgbDe(encre)) > 0);
    // The mask drops the alpha byte that pixel() returns. The far corner, which no text reaches,
    // shows the default background.
    QCOMPARE(image.pixel(399, 99) & 0xFFFFFF, rgbDe(couleur::bleuClair));
    QCOMPARE(surface.contenu().traces().last().y, mesures.height());
    QCOMPARE(surface.contenu().traces().last().police, faceCanonique(face));
}

void TestFenetreSurface::surfaceFondEffaceTout()
{
    SurfaceImpression surface;
    surface.resize(300, 80);
    surface.imprimer({Element(u"Bonjour"_s)});
    // White is the ink when none is chosen. Without this check, the full count below would also
    // pass if nothing had been printed.
    QVERIFY(compterCouleur(surface.grab().toImage(), surface.rect(), rgbDe(couleur::blanc)) > 0);
    surface.couleurFond(couleur::rougeClair);
    const QImage image = surface.grab().toImage();
    QCOMPARE(compterCouleur(image, image.rect(), rgbDe(couleur::rougeClair)), 300 * 80);
}

void TestFenetreSurface::surfaceCoupeAuxBords()
{
    SurfaceImpression surface;
    surface.resize(200, 60);
    surface.couleurTexte(couleur::rougeClair);
    surface.imprimer({Element(QString(40, u'W'))}); // wider than the surface
    for (int n = 0; n < 4; ++n)
        surface.imprimer({});
    surface.imprimer({Element(u"WWW"_s)}); // below the bottom edge
    const QImage image = surface.grab().toImage();
    const int ligne = QFontMetrics(SurfaceImpression::fonte(timesNewRoman)).height();
    QVERIFY2(compterCouleur(image, QRect(190, 0, 10, ligne), rgbDe(couleur::rougeClair)) > 0, "runs to the right edge");
    QCOMPARE(compterCouleur(image, QRect(0, ligne, 200, 60), rgbDe(couleur::rougeClair)), 0); // no wrap, no scroll
}

void TestFenetreSurface::surfaceSousLesControles()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    OperationsFenetre &ops = form.operations();
    ops.couleurTexte(couleur::rougeClair);
    for (int n = 0; n < 8; ++n)
        ops.imprimer({Element(u"WWWWWWWWWWWWWWWWWWWW"_s)});
    // grab() paints the child widgets too, so a control covers the ink beneath it in this image.
    const QImage image = form.controles().surface->grab().toImage();
    const QRect file1 = form.controles().File1->geometry();
    QVERIFY2(compterCouleur(image, QRect(0, 0, 300, file1.top()), rgbDe(couleur::rougeClair)) > 0, "the strip above File1");
    QCOMPARE(compterCouleur(image, file1, rgbDe(couleur::rougeClair)), 0);
    QCOMPARE(image.pixel(10, 500) & 0xFFFFFF, rgbDe(couleur::bleuClair));
}

void TestFenetreSurface::surfacePersistante()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    OperationsFenetre &ops = form.operations();
    ops.montrer(Controle::File1, false);
    ops.couleurTexte(couleur::vertClair);
    ops.imprimer({Element(u"Suivi: "_s, Separateur::PointVirgule), Element(u"VVV"_s)});
    const int avant = compterCouleur(form.controles().surface->grab().toImage(), QRect(0, 0, 300, 20), rgbDe(couleur::vertClair));
    // Otherwise two empty pictures, 0 and 0, would compare equal after the window comes back.
    QVERIFY(avant > 0);
    form.hide();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(compterCouleur(form.controles().surface->grab().toImage(), QRect(0, 0, 300, 20), rgbDe(couleur::vertClair)),
             avant);
}

// A pupil's name with a direction control prints on the surface as it
// shows in the titles: the control as U+FFFD, the letters after it in their order.
void TestFenetreSurface::surfaceSansDeguisement()
{
    Form1 &form = nouvelle();
    signer(u"Julie"_s);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    OperationsFenetre &ops = form.operations();
    ops.montrer(Controle::File1, false);
    auto image = [&](const QString &nom) {
        // Clearing first makes each name start at the same place, so that whole images can be
        // compared.
        ops.effacer();
        ops.imprimer({Element(u"     "_s + nom, Separateur::PointVirgule), Element(u" fin"_s)});
        return form.controles().surface->grab().toImage();
    };
    const QImage montre = image(u"Zoé\uFFFDabc"_s);
    // Shows that the picture does depend on the name, without which the equality below would prove
    // nothing.
    QVERIFY(montre != image(u"Zoécba"_s));
    // U+202E, the right-to-left override, would draw "abc" as "cba" if it reached the text layout.
    QVERIFY(image(u"Zoé\u202Eabc"_s) == montre);
}

QTEST_MAIN(TestFenetreSurface)
#include "test_fenetre_surface.moc"
