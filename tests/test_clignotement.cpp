#include "EnvironnementFenetre.h"

#include "Clignotement.h"

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <memory>

using namespace orvalis;
using namespace Qt::StringLiterals;

namespace {

QStyleHints &indications()
{
    return *QGuiApplication::styleHints();
}

// Whether the text box draws its cursor now: the cursor's column, in the
// middle of its line, holds the text's colour.
bool curseurDessine(QPlainTextEdit &boite)
{
    const QRect curseur = boite.cursorRect();
    const QImage image = boite.viewport()->grab().toImage();
    return image.pixelColor(curseur.left(), curseur.center().y()) == boite.palette().color(QPalette::Text);
}

} // namespace

// The text cursor's blink kept in step with the title clock, through the
// application's cursor flash time.
class TestClignotement : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void dureeDuBureau_data();
    void dureeDuBureau();
    void relancerRallumeLeCurseur();
};

void TestClignotement::cleanup()
{
    indications().setCursorFlashTime(1000);
}

void TestClignotement::dureeDuBureau_data()
{
    QTest::addColumn<int>("duree");
    QTest::addColumn<bool>("prise");
    QTest::addRow("Qt's default, a second") << 1000 << true;
    QTest::addRow("odd, the same cycle") << 1001 << true;
    QTest::addRow("another window's, in step already") << 1002 << true;
    QTest::addRow("a slower desktop's") << 1200 << false;
    QTest::addRow("a faster one's") << 600 << false;
    QTest::addRow("no blink at all") << 0 << false;
}

// A one-second cycle is taken over at a half-period of 501 ms, each restart a
// change Qt hears, and given back as it was; any other is left alone.
void TestClignotement::dureeDuBureau()
{
    QFETCH(int, duree);
    QFETCH(bool, prise);
    indications().setCursorFlashTime(duree);
    QSignalSpy changements(&indications(), &QStyleHints::cursorFlashTimeChanged);
    {
        Clignotement clignotement;
        QCOMPARE(clignotement.actif(), prise);
        const int demiPeriode = prise ? Clignotement::demiPeriode : duree / 2;
        QCOMPARE(indications().cursorFlashTime() / 2, demiPeriode);
        for (int i = 0; i < 3; ++i) {
            const qsizetype avant = changements.size();
            clignotement.relancer();
            QCOMPARE(changements.size(), avant + (prise ? 1 : 0));
            QCOMPARE(indications().cursorFlashTime() / 2, demiPeriode);
        }
    }
    QCOMPARE(indications().cursorFlashTime(), duree);
}

// Caught just as it goes out, the cursor of a focused text box comes back at
// once: its blink starts again, where it would have stayed out half a second.
void TestClignotement::relancerRallumeLeCurseur()
{
    QWidget fenetre;
    auto *boite = new QPlainTextEdit(u"Le loup et l'agneau"_s, &fenetre);
    boite->resize(300, 100);
    fenetre.show();
    QApplication::setActiveWindow(&fenetre);
    boite->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&fenetre));
    QTRY_VERIFY(boite->hasFocus());
    Clignotement clignotement;
    QVERIFY(clignotement.actif());
    clignotement.relancer();
    QTRY_VERIFY_WITH_TIMEOUT(curseurDessine(*boite), 1000);
    QTRY_VERIFY_WITH_TIMEOUT(!curseurDessine(*boite), 1000);
    clignotement.relancer();
    QTest::qWait(30);
    QVERIFY(curseurDessine(*boite));
}

QTEST_MAIN(TestClignotement)
#include "test_clignotement.moc"
