#include "ChargeurVoix.h"

#include "ChargeurModules.h"

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

class VoixAbsente final : public Voix
{
public:
    explicit VoixAbsente(QString raison) : m_raison(std::move(raison)) {}

    QString indisponible() override { return m_raison; }
    void dire(const QString &) override {}
    void taire() override {}

private:
    QString m_raison;
};

} // namespace

std::unique_ptr<Voix> ChargeurVoix::creer(const QString &moteur, bool (*sortieSon)())
{
    using Creer = Voix *(*)(const QString &, bool (*)());
    QString erreur;
    if (const auto f = reinterpret_cast<Creer>(ChargeurModules::fonction(u"voix"_s, "orvalis_creerVoix", erreur)))
        return std::unique_ptr<Voix>(f(moteur, sortieSon));
    return std::make_unique<VoixAbsente>(u"La lecture à voix haute n'est pas possible sur cet ordinateur : "
                                         "le module de lecture à voix haute d'Orvalis n'a pas pu être chargé (%1)."_s
                                             .arg(erreur));
}

} // namespace orvalis
