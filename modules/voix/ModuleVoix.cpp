// The voice module: the program loads it when a voice is first asked for
// (see ChargeurVoix), so that Qt TextToSpeech is not loaded at start-up.
#include "VoixQt.h"

extern "C" Q_DECL_EXPORT orvalis::Voix *orvalis_creerVoix(const QString &moteur, bool (*sortieSon)())
{
    if (!sortieSon)
        return new orvalis::VoixQt(moteur);
    return new orvalis::VoixQt(moteur, sortieSon);
}
