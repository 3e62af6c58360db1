#pragma once

#include <QDateTime>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace orvalis {

// What the record book's chart shows of a pupil's progress, worked out from
// the records; x is the moment of each record, in ms since the epoch.
struct DonneesCourbe
{
    QString titre;
    bool eleveChoisi = false; // otherwise the title alone
    QList<QPointF> reussite;  // 0 to 100, her finished attempts
    QList<QPointF> vitesse;   // words per minute, the speeds that can be believed
    // The class's average rate on the text of each of her success points, at
    // the same moment: how she did against the others on the same text.
    QList<QPointF> moyenneClasse;
    // What each point says under the pointer, its text named, one a point of
    // the series of the same name.
    QStringList etiquettesReussite, etiquettesVitesse, etiquettesMoyenne;
    QDateTime debut, fin; // the time axis; invalid when there is no record
    int maxVitesse = 10;
};

} // namespace orvalis
