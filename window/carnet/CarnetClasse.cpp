/*
 * Keeps trying to write the class's records until the folder takes them, and keeps the notice
 * there in step with what waits. Noting, retrying and closing each go through m_dossier first,
 * then signalerAttente(), which reads the count left waiting to write or remove the notice.
 */
#include "CarnetClasse.h"

#include "Reglages.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace orvalis {

CarnetClasse::CarnetClasse(const Reglages &reglages, const QString &reserve, QObject *parent)
    : QObject(parent), m_actif(reglages.carnet), m_protege(reglages.motDePasseExige()), m_reserve(reserve), m_dossier(reglages.dossierCarnet())
{
    m_essais.setInterval(intervalleEssais);
    connect(&m_essais, &QTimer::timeout, this, &CarnetClasse::reessayer);
    // Left by an earlier run that could not write them.
    m_dossier.reprendre(m_reserve);
    if (m_dossier.enAttente() > 0) {
        m_avisPossible = true; // perhaps left by that run
        reessayer();
    }
}

CarnetClasse::~CarnetClasse()
{
    // The last chance for what is still waiting, then the reserve.
    const bool ecrits = m_dossier.reessayer();
    signalerAttente();
    if (!ecrits)
        m_dossier.mettreDeCote(m_reserve);
}

QString CarnetClasse::reserveParDefaut()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/orvalis/carnet-en-attente"_s;
}

void CarnetClasse::noter(const Enregistrement &enregistrement)
{
    if (!m_actif)
        return;
    m_dossier.noter(enregistrement);
    // Starting a running timer begins its 30 seconds again, counted from the latest record.
    if (m_dossier.enAttente() > 0)
        m_essais.start();
    signalerAttente();
}

void CarnetClasse::reessayer()
{
    if (m_dossier.reessayer())
        m_essais.stop();
    else
        m_essais.start();
    signalerAttente();
}

void CarnetClasse::signalerAttente()
{
    if (m_dossier.enAttente() == 0) {
        if (m_avisPossible)
            AvisAttente::retirer(m_dossier.dossier(), m_dossier.machine());
        m_avis.reset();
        m_avisPossible = false;
        m_depuis = QDateTime();
        return;
    }
    // Later refusals keep the first one's time; only an emptied queue clears it.
    if (!m_depuis.isValid())
        m_depuis = QDateTime::currentDateTimeUtc();
    const AvisAttente avis{m_dossier.machine(), m_dossier.enAttente(), m_dossier.erreur(), m_depuis};
    if (avis == m_avis)
        return; // nothing new to say
    // Set before writing, so that even a failed attempt is followed by a removal once nothing
    // waits.
    m_avisPossible = true;
    // After a failure m_avis stays as it was, so the next call tries the notice again.
    if (AvisAttente::poser(m_dossier.dossier(), avis))
        m_avis = avis;
}

} // namespace orvalis
