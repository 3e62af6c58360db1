#include "CarnetClasse.h"

#include "Reglages.h"

#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace orvalis {

CarnetClasse::CarnetClasse(const Reglages &reglages, const QString &reserve, QObject *parent)
    : QObject(parent), m_actif(reglages.carnet), m_reserve(reserve), m_dossier(reglages.dossierCarnet())
{
    m_essais.setInterval(intervalleEssais);
    connect(&m_essais, &QTimer::timeout, this, &CarnetClasse::reessayer);
    // Left by an earlier run that could not write them.
    m_dossier.reprendre(m_reserve);
    if (m_dossier.enAttente() > 0)
        reessayer();
}

CarnetClasse::~CarnetClasse()
{
    // The last chance for what is still waiting, then the reserve.
    if (!m_dossier.reessayer())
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
    if (m_dossier.enAttente() > 0)
        m_essais.start();
}

void CarnetClasse::reessayer()
{
    if (m_dossier.reessayer())
        m_essais.stop();
    else
        m_essais.start();
}

} // namespace orvalis
