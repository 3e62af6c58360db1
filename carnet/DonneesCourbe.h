#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>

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

} // namespace orvalis
