#pragma once

namespace orvalis {

// The text cursor's blink, in step with the title clock. A focused text box
// blinks twice a second on Qt's own timer, whose wakeups fall where Qt's
// coarse timers put them, never where the clock ticks. Qt starts a cursor's
// blink again whenever the application's cursor flash time changes, so at
// each tick of the clock's own timer relancer() changes it between two values
// of the same half-period: the cursor comes on with the tick, goes off half a
// second later and comes on again as the next second begins, and that
// wakeup carries the next tick (Horloge).
//
// The half-period is 501 ms, not 500: Qt's coarse timers keep a timer of
// 501 ms where it started, to the nearest 25 ms, but pull one of 500 ms
// towards their own half-second grid, away from the clock's seconds.
// Only the one-second cycle of Qt's default flash time is taken over; another
// cycle, or no blink at all, is left as the desktop set it.
class Clignotement
{
public:
    Clignotement();
    // The flash time back as it was.
    ~Clignotement();
    Clignotement(const Clignotement &) = delete;
    Clignotement &operator=(const Clignotement &) = delete;

    // Whether the blink is kept in step.
    bool actif() const { return m_actif; }
    // The blink starts again now, the cursor shown.
    void relancer();

    static constexpr int demiPeriode = 501;

private:
    int m_dureeDuBureau;
    bool m_actif;
    bool m_impair = false;
};

} // namespace orvalis
