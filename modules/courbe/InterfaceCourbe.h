#pragma once

#include "Courbe.h"

#include <QtPlugin>

#include <memory>

namespace orvalis {

// What the charts module (liborvalis_courbe.so, ModuleCourbe.cpp) offers the
// program: its charts, which Courbe::creer asks for through this one
// declaration.
class InterfaceCourbe
{
public:
    virtual ~InterfaceCourbe() = default;

    // A new chart in `parent`.
    virtual std::unique_ptr<Courbe> creerCourbe(QWidget *parent) = 0;
};

} // namespace orvalis

// The version goes up with any change above or in Courbe, so that a module
// built before it is refused.
#define ORVALIS_IID_COURBE "fr.orvalis.Courbe/1.1"
Q_DECLARE_INTERFACE(orvalis::InterfaceCourbe, ORVALIS_IID_COURBE)
