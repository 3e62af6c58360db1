#include "CarnetClasse.h"

#include "Reglages.h"

namespace orvalis {

CarnetClasse::CarnetClasse(const Reglages &reglages, QObject *parent)
    : QObject(parent), m_actif(reglages.carnet), m_dossier(reglages.dossierCarnet())
{
    m_essais.setInterval(intervalleEssais);
    connect(&m_essais, &QTimer::timeout, this, &CarnetClasse::reessayer);
}

CarnetClasse::~CarnetClasse()
{
    // The last chance for what is still waiting.
    m_dossier.reessayer();
}

void CarnetClasse::noter(const Enregistrement &enregistrement)
{
    if (!m_actif)
        return;
    m_dossier.noter(enregistrement);
    if (m_dossier.enAttente() > 0)
        m_essais.start();
}

void CarnetClasse::reessayer()
{
    if (m_dossier.reessayer())
        m_essais.stop();
}

} // namespace orvalis
