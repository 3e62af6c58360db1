#pragma once

#include "DonneesCourbe.h"

#include <memory>

class QChart;
class QWidget;

namespace orvalis {

// The chart itself, drawn with Qt Charts by the charts module
// (liborvalis_courbe.so, ModuleCourbe.cpp), so that the program does not
// load Qt Charts and Qt OpenGL before the name dialog.
class Courbe
{
public:
    virtual ~Courbe() = default;

    // The view, a child of the parent it was made with.
    virtual QWidget *vue() = 0;
    virtual QChart *graphique() = 0;
    virtual void tracer(const DonneesCourbe &donnees) = 0;

    // A new chart in `parent`, or null with the French reason why there can be none.
    static std::unique_ptr<Courbe> creer(QWidget *parent, QString &raison);
};

} // namespace orvalis
