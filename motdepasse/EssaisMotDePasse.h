#pragma once

#include <QtGlobal>

namespace orvalis {

// The wrong teacher's passwords typed in a row. After each, the next try
// waits twice as long as the one before (1 s, 2 s, 4 s... at most 60 s), so
// that trying passwords one after the other takes days, while the teacher
// who mistyped hers waits a second. Times are milliseconds of a steady clock.
class EssaisMotDePasse
{
public:
    // How long the next try must still wait at `maintenant`; 0 when it may come.
    qint64 attente(qint64 maintenant) const;
    void echec(qint64 maintenant);
    void reussite();
    int echecsDeSuite() const { return m_echecs; }

    // The wait after `echecs` wrong tries in a row.
    static qint64 delai(int echecs);

private:
    int m_echecs = 0;
    qint64 m_prochainEssai = 0;
};

} // namespace orvalis
