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
    void reveilDUnAutre_data();
    void reveilDUnAutre();
    void apresUnTic_data();
    void apresUnTic();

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
    QTest::addRow("on the second") << qint64(1'766'563'200'000) << 1040;
    QTest::addRow("300 ms into it") << qint64(1'766'563'200'300) << 740;
    QTest::addRow("its last millisecond") << qint64(1'766'563'200'999) << 41;
}

// The next tick comes 40 ms after the next second begins.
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
    QCOMPARE(horloge.minuterie()->interval(), avance ? Horloge::apresUnGeste : 740);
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

void TestHorloge::reveilDUnAutre_data()
{
    QTest::addColumn<bool>("premierTicPasse");
    QTest::addColumn<qint64>("apres");
    QTest::addColumn<bool>("sienne");
    QTest::addColumn<bool>("tic");
    QTest::addRow("later in the same second") << true << qint64(900) << false << false;
    QTest::addRow("once the next second began") << true << qint64(1000) << false << true;
    QTest::addRow("seconds later") << true << qint64(5300) << false << true;
    QTest::addRow("the clock's own timer") << true << qint64(1000) << true << false;
    QTest::addRow("before the first tick") << false << qint64(1000) << false << false;
}

// Once the second has begun, the wakeup of any other timer carries the tick,
// at once and once; its own timer's ticks come by its timeout alone.
void TestHorloge::reveilDUnAutre()
{
    QFETCH(bool, premierTicPasse);
    QFETCH(qint64, apres);
    QFETCH(bool, sienne);
    QFETCH(bool, tic);
    m_maintenant = 1'766'563'200'050;
    Horloge horloge(nullptr, [this] { return m_maintenant; });
    QSignalSpy tics(&horloge, &Horloge::tic);
    horloge.demarrer();
    if (premierTicPasse) {
        QVERIFY(tics.wait(5000));
        horloge.rearmer();
    }
    const qsizetype avant = tics.size();
    m_maintenant += apres;
    QObject autre;
    QObject *cible = sienne ? static_cast<QObject *>(horloge.minuterie()) : &autre;
    QTimerEvent reveil(12345);
    QCoreApplication::sendEvent(cible, &reveil);
    QCOMPARE(tics.size(), avant + (tic ? 1 : 0));
    QCoreApplication::sendEvent(cible, &reveil);
    QCOMPARE(tics.size(), avant + (tic ? 1 : 0));
}

void TestHorloge::apresUnTic_data()
{
    QTest::addColumn<int>("phase");
    QTest::addColumn<int>("apres");
    QTest::addRow("its own, 40 ms in") << 40 << 65;
    QTest::addRow("carried 50 ms in") << 50 << 75;
    QTest::addRow("carried early, 5 ms in") << 5 << Horloge::apresLaSeconde;
    QTest::addRow("65 ms in, the last that waits") << 65 << Horloge::auPlusTard;
    QTest::addRow("later than that") << 70 << Horloge::apresLaSeconde;
    QTest::addRow("a key's, mid-second") << 530 << Horloge::apresLaSeconde;
}

// After a tick some milliseconds into its second, the next one waits 25 ms
// longer into the next second, within 90 ms, and 40 at least.
void TestHorloge::apresUnTic()
{
    QFETCH(int, phase);
    QFETCH(int, apres);
    m_maintenant = 1'766'563'200'050;
    Horloge horloge(nullptr, [this] { return m_maintenant; });
    QSignalSpy tics(&horloge, &Horloge::tic);
    horloge.demarrer();
    QVERIFY(tics.wait(5000));
    m_maintenant = 1'766'563'201'000 + phase;
    QObject autre;
    QTimerEvent reveil(12345);
    QCoreApplication::sendEvent(&autre, &reveil);
    QCOMPARE(tics.size(), 2);
    horloge.rearmer();
    QCOMPARE(horloge.minuterie()->interval(), 1000 - phase + apres);
}

QTEST_MAIN(TestHorloge)
#include "test_horloge.moc"
