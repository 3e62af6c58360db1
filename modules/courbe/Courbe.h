#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>

#include <memory>

class QChart;
class QWidget;

namespace orvalis {

// What the record book's chart shows of a pupil's progress, worked out from
// the records; x is the moment of each record, in ms since the epoch.
struct DonneesCourbe
{
    QString titre;
    bool eleveChoisi = false; // otherwise the title alone
    QList<QPointF> reussite;  // 0 to 100
    QList<QPointF> vitesse;   // words per minute, for the records that have one
    QDateTime debut, fin;     // the time axis; invalid when there is no record
    int maxVitesse = 10;
};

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
