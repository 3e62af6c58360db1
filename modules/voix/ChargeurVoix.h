#pragma once

#include "Voix.h"

#include <memory>

namespace orvalis {

// The voice of the voice module (liborvalis_voix.so: VoixQt, Qt
// TextToSpeech), loaded when a voice is first asked for, so that Qt
// TextToSpeech is not loaded at start-up nor for a pupil who is not read to.
// Without the module the voice is unavailable, and says why in French.
class ChargeurVoix
{
public:
    // `moteur` and `sortieSon` as for VoixQt; null `sortieSon`: the machine's own.
    static std::unique_ptr<Voix> creer(const QString &moteur = QString(), bool (*sortieSon)() = nullptr);
};

} // namespace orvalis
