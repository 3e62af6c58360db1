// The voice module: the program loads it when a voice is first asked for
// (see ChargeurVoix), so that Qt TextToSpeech is not loaded at start-up.
#include "InterfaceVoix.h"
#include "VoixQt.h"

#include <QObject>

namespace orvalis {

class ModuleVoix final : public QObject, public InterfaceVoix
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVALIS_IID_VOIX)
    Q_INTERFACES(orvalis::InterfaceVoix)

public:
    std::unique_ptr<Voix> creerVoix(const QString &moteur, bool (*sortieSon)()) override
    {
        // A lambda, not the bare function pointer: std::function keeps the
        // typeinfo of what it holds, and that of bool (*)(), a type made of the
        // language's own, would be exported whatever the visibility.
        return std::make_unique<VoixQt>(
            moteur, [sortieSon] { return sortieSon ? sortieSon() : VoixQt::sortieSonPresente(); });
    }
};

} // namespace orvalis

#include "ModuleVoix.moc"
