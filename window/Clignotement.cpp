#include "Clignotement.h"

#include <QGuiApplication>
#include <QStyleHints>

namespace orvalis {

namespace {

QStyleHints &indications()
{
    return *QGuiApplication::styleHints();
}

} // namespace

Clignotement::Clignotement()
    : m_dureeDuBureau(indications().cursorFlashTime()),
      // 1000 ms, Qt's default; 1002 when another window already keeps it in step.
      m_actif(m_dureeDuBureau / 2 == 500 || m_dureeDuBureau / 2 == demiPeriode)
{
    if (m_actif)
        indications().setCursorFlashTime(2 * demiPeriode);
}

Clignotement::~Clignotement()
{
    if (m_actif)
        indications().setCursorFlashTime(m_dureeDuBureau);
}

void Clignotement::relancer()
{
    if (!m_actif)
        return;
    // 1002 and 1003 ms: the same half-period, but a change that Qt hears.
    m_impair = !m_impair;
    indications().setCursorFlashTime(2 * demiPeriode + (m_impair ? 1 : 0));
}

} // namespace orvalis
