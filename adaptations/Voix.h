#pragma once

#include <QString>

namespace orvalis {

// The voice that reads aloud. Nothing here waits for the speech to end.
class Voix
{
public:
    virtual ~Voix() = default;

    // "" when the voice can speak French; otherwise why it cannot, in French.
    virtual QString indisponible() = 0;
    // Stops whatever is being said, then starts saying the text, a long one
    // piece by piece (MorceauxADire).
    virtual void dire(const QString &texte) = 0;
    virtual void taire() = 0;
};

} // namespace orvalis
