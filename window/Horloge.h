#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace orvalis {

// The timer of the title clock. The clock shows whole seconds: between two
// of them nothing but the user can change the title, so after each tick the
// timer sleeps until just after the next second begins instead of waking ten
// times a second (which alone cost most of the idle program's CPU time), and
// a key or a click anywhere in the program brings the next tick forward.
//
// A title change that comes in a wakeup of its own costs the program three
// more (the X server tells every change of the window's two name properties
// back to it). So once the second has begun, the first timer of any other
// object that wakes the program, above all the text cursor's blink, carries
// the tick, and the timer's own tick is only for a second that no other
// wakeup began.
class Horloge : public QObject
{
    Q_OBJECT

public:
    // Milliseconds since the epoch.
    using Source = std::function<qint64()>;

    // Without a source of its own the clock reads the system's.
    explicit Horloge(QObject *parent = nullptr, Source maintenant = {});
    ~Horloge() override;

    // The timer itself, Timer1: its timeout is a tick of its own.
    QTimer *minuterie() const { return m_minuterie; }

    // The first tick, 100 ms from now; from then on every key and click of
    // the application is watched, and every timer's wakeup.
    void demarrer();
    // After a tick: the next one just after the next second begins.
    void rearmer();

    // How long after a key or a click the clock looks again, in ms: soon
    // after the handler is done, well within the 100 ms of a timer that would
    // tick all the time.
    static constexpr int apresUnGeste = 30;
    // How long after the second begins the timer ticks if no other wakeup
    // did: a cursor blink set going by the last tick may come up to 25 ms
    // early, and must still find the new second to carry the tick.
    static constexpr int apresLaSeconde = 40;
    // After a tick φ ms into its second, the next one waits until φ + 25 ms
    // into the next: the blink that tick set going comes back within 13 ms
    // of it, and then carries the tick instead of meeting it a hair late in
    // a wakeup of its own. Never past 90 ms, for a title within 100.
    static constexpr int laisserPasser = 25;
    static constexpr int auPlusTard = 90;

signals:
    // The title is due: on the timer's tick, or carried by another wakeup.
    void tic();

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void tiquer();

    QTimer *m_minuterie;
    Source m_maintenant;
    qint64 m_seconde = -1; // of the last tick; none yet
    int m_phase = -1;      // its milliseconds into that second
};

} // namespace orvalis
