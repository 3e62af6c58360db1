/*
 * Gets a voice from the voice module or, when the module does not load, a silent one whose
 * indisponible() gives the reason, so that callers use the same Voix interface either way.
 */
#include "ChargeurVoix.h"

#include "ChargeurModules.h"
#include "InterfaceVoix.h"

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
    QString erreur;
    // A null module falls through to the silent voice, with erreur set into its French message.
    if (InterfaceVoix *module = ChargeurModules::module<InterfaceVoix>(u"voix"_s, erreur))
        return module->creerVoix(moteur, sortieSon);
    return std::make_unique<VoixAbsente>(u"La lecture à voix haute n'est pas possible sur cet ordinateur : "
                                         "le module de lecture à voix haute d'Orvalis n'a pas pu être chargé (%1)."_s
                                             .arg(erreur));
}

} // namespace orvalis
