#pragma once

#include "Enregistrement.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace orvalis {

// What one file of the record book's folder holds: one record for
// "<id>.json", the records of a gathered file, and the reason in French when
// it is not a whole record or holds some that cannot be read. A file of the
// folder never changes once written, so this is known for good by its name.
struct FichierCarnet
{
    QList<Enregistrement> enregistrements;
    QString raison;
};

// The names of the folder open as `dossier` that belong to the record book
// (records and gathered files, hidden temporary files left out), sorted,
// decoded and raw; 0 or the errno when it cannot be listed. Nothing is looked
// at but the names: QDir would follow every link to sort them out, and wait
// on a link to a share that does not answer.
struct ListeCarnet
{
    QList<std::pair<QString, QByteArray>> noms;
    int erreur = 0;
};
ListeCarnet listerCarnet(int dossier);

// Reads one of those names through lireFichierBorne() (no link followed, no
// pipe waited on, size bounded); nothing when it is no longer there.
std::optional<FichierCarnet> lireFichierCarnet(int dossier, const QString &nom, const QByteArray &octetsNom);

// The same in two steps: the bytes, which threads may read many at once,
// then what they hold, in the thread that keeps the records, so that the
// records that stay are not scattered among the reading's leftovers in
// every thread's memory pool.
struct OctetsCarnet
{
    std::optional<QByteArray> octets;
    QString raison; // without bytes: why, or empty when the file is gone
};
OctetsCarnet lireOctetsCarnet(int dossier, const QString &nom, const QByteArray &octetsNom);
std::optional<FichierCarnet> interpreterFichierCarnet(const QString &nom, const QByteArray &octetsNom,
                                                      const OctetsCarnet &lu);

} // namespace orvalis
