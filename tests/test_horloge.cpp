#include "EnvironnementFenetre.h"

#include "Horloge.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace orvalis;

namespace {

// A key or a mouse event of that type, as the application would deliver it.
std::unique_ptr<QEvent> evenement(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return std::make_unique<QKeyEvent>(type, Qt::Key_A, Qt::NoModifier);
    default:
        return std::make_unique<QMouseEvent>(type, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                             type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                                             Qt::NoModifier);
    }
}

} // namespace

// The title clock's timer, on a clock that the test sets: the ticks' times
// are read from the timer's interval, never measured.
class TestHorloge : public QObject
{
    Q_OBJECT

private slots:
    void premierTic();
    void rearmer_data();
    void rearmer();
    void geste_data();
    void geste();
    void gesteNeRetardePas();

private:
    qint64 m_maintenant = 0;
};

void TestHorloge::premierTic()
{
    Horloge horloge;
    QTimer *minuterie = horloge.minuterie();
    QCOMPARE(minuterie->objectName(), u"Timer1");
    QVERIFY(!minuterie->isActive());
    horloge.demarrer();
    QVERIFY(minuterie->isActive());
    QCOMPARE(minuterie->interval(), 100);
    QCOMPARE(minuterie->timerType(), Qt::PreciseTimer);
    QSignalSpy tic(minuterie, &QTimer::timeout);
    QVERIFY(tic.wait(5000));
}

void TestHorloge::rearmer_data()
{
    QTest::addColumn<qint64>("maintenant");
    QTest::addColumn<int>("attente");
    QTest::addRow("on the second") << qint64(1'766'563'200'000) << 1002;
    QTest::addRow("300 ms into it") << qint64(1'766'563'200'300) << 702;
    QTest::addRow("its last millisecond") << qint64(1'766'563'200'999) << 3;
}

// The next tick comes 2 ms after the next second begins.
void TestHorloge::rearmer()
{
    QFETCH(qint64, maintenant);
    QFETCH(int, attente);
    m_maintenant = maintenant;
    Horloge horloge(nullptr, [this] { return m_maintenant; });
    horloge.demarrer();
    horloge.rearmer();
    QVERIFY(horloge.minuterie()->isActive());
    QCOMPARE(horloge.minuterie()->interval(), attente);
}

void TestHorloge::geste_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("avance");
    QTest::addRow("key pressed") << int(QEvent::KeyPress) << true;
    QTest::addRow("key released") << int(QEvent::KeyRelease) << true;
    QTest::addRow("button pressed") << int(QEvent::MouseButtonPress) << true;
    QTest::addRow("button released") << int(QEvent::MouseButtonRelease) << true;
    QTest::addRow("double-click") << int(QEvent::MouseButtonDblClick) << true;
    QTest::addRow("the mouse moving") << int(QEvent::MouseMove) << false;
    QTest::addRow("a shortcut looked up") << int(QEvent::ShortcutOverride) << false;
}

// A key or a click anywhere in the program brings the next tick forward to
// 30 ms from now; other events leave it at the next second.
void TestHorloge::geste()
{
    QFETCH(int, type);
    QFETCH(bool, avance);
    m_maintenant = 1'766'563'200'300;
    Horloge horloge(nullptr, [this] { return m_maintenant; });
    horloge.demarrer();
    horloge.rearmer();
    QObject cible;
    const std::unique_ptr<QEvent> e = evenement(QEvent::Type(type));
    QCoreApplication::sendEvent(&cible, e.get());
    QVERIFY(horloge.minuterie()->isActive());
    QCOMPARE(horloge.minuterie()->interval(), avance ? Horloge::apresUnGeste : 702);
}

// A tick already nearer than that stays where it is; a stopped timer starts.
void TestHorloge::gesteNeRetardePas()
{
    Horloge horloge;
    horloge.demarrer();
    QTimer *minuterie = horloge.minuterie();
    QObject cible;
    QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);

    minuterie->start(5);
    QCoreApplication::sendEvent(&cible, &touche);
    QCOMPARE(minuterie->interval(), 5);

    minuterie->stop();
    QCoreApplication::sendEvent(&cible, &touche);
    QVERIFY(minuterie->isActive());
    QCOMPARE(minuterie->interval(), Horloge::apresUnGeste);
}

QTEST_MAIN(TestHorloge)
#include "test_horloge.moc"
