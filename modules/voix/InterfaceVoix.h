#pragma once

#include "Voix.h"

#include <QString>
#include <QtPlugin>

#include <memory>

namespace orvalis {

// What the voice module (liborvalis_voix.so, ModuleVoix.cpp) offers the
// program: its voices, which ChargeurVoix asks for through this one
// declaration.
class InterfaceVoix
{
public:
    virtual ~InterfaceVoix() = default;

    // `moteur` and `sortieSon` as for VoixQt; null `sortieSon`: the machine's own.
    virtual std::unique_ptr<Voix> creerVoix(const QString &moteur, bool (*sortieSon)()) = 0;
};

} // namespace orvalis

// The version goes up with any change above or in Voix, so that a module
// built before it is refused.
#define ORVALIS_IID_VOIX "fr.orvalis.Voix/1.0"
Q_DECLARE_INTERFACE(orvalis::InterfaceVoix, ORVALIS_IID_VOIX)
