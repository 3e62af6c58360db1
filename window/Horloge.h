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
class Horloge : public QObject
{
    Q_OBJECT

public:
    // Milliseconds since the epoch.
    using Source = std::function<qint64()>;

    // Without a source of its own the clock reads the system's.
    explicit Horloge(QObject *parent = nullptr, Source maintenant = {});
    ~Horloge() override;

    // The timer itself, Timer1: its timeout is the tick.
    QTimer *minuterie() const { return m_minuterie; }

    // The first tick, 100 ms from now; from then on every key and click of
    // the application is watched.
    void demarrer();
    // After a tick: the next one just after the next second begins.
    void rearmer();

    // How long after a key or a click the clock looks again, in ms: soon
    // after the handler is done, well within the 100 ms of a timer that would
    // tick all the time.
    static constexpr int apresUnGeste = 30;
    // How long after the second begins the tick comes, so that a timer
    // waking a little early still finds the new second.
    static constexpr int apresLaSeconde = 2;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    QTimer *m_minuterie;
    Source m_maintenant;
};

} // namespace orvalis
