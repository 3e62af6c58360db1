/*
 * Makes each wrong password push back the time of the next try, by a wait that grows with the run
 * of failures; a success clears both.
 */
#include "EssaisMotDePasse.h"

#include <algorithm>

namespace orvalis {

namespace {

constexpr qint64 premierDelai = 1000;
constexpr qint64 delaiMax = 60 * 1000;

} // namespace

// For example, 3 failures give 1000 << 2 = 4000 ms; 7 give 64000, cut to 60000.
qint64 EssaisMotDePasse::delai(int echecs)
{
    if (echecs <= 0)
        return 0;
    // 2^6 s already passes the ceiling: no shift ever overflows.
    return std::min(premierDelai << std::min(echecs - 1, 6), delaiMax);
}

qint64 EssaisMotDePasse::attente(qint64 maintenant) const
{
    return std::max<qint64>(0, m_prochainEssai - maintenant);
}

void EssaisMotDePasse::echec(qint64 maintenant)
{
    ++m_echecs;
    m_prochainEssai = maintenant + delai(m_echecs);
}

void EssaisMotDePasse::reussite()
{
    m_echecs = 0;
    m_prochainEssai = 0;
}

} // namespace orvalis
