#pragma once

#include "Enregistrement.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

namespace orvalis {

struct FichierCarnet;

// A folder of tens of thousands of files is slow to list on a school's
// share, so the teacher's program gathers the records of a closed month into
// larger files, "recueil-2026-09-<machine>-<random>.recueil" (never
// "*.json", which older programs would take for a record). A gathered file
// is written as a record is, under a hidden name, synced, then renamed, and
// is never changed afterwards: it is replaced by a new one under a new name.
// The loose records it holds are removed only once it is on disk, so at
// every moment each record is whole in at least one file. Two machines may
// gather the same records at once; readers count each record once, by id.

// Whether the folder's name `nom` is a gathered file.
bool estRecueil(const QByteArray &nom);
// A new name for a gathered file of `mois` ("yyyy-MM"), which no other
// machine or run can choose.
QString nomRecueil(const QString &mois, const QString &machine);
// "yyyy-MM" from a gathered file's name, empty when it is not one.
QString moisDuRecueil(const QString &nom);

// A month of a whole school is a few thousand records; the program writes
// no gathered file past half of this.
inline constexpr qint64 tailleMaxRecueil = 64 * 1024 * 1024;
inline constexpr int enregistrementsParRecueil = 4000;

QByteArray recueilEnOctets(const QString &mois, const QList<Enregistrement> &enregistrements);
// The records of a gathered file, each with its id, and the file's fault in
// French when it is not whole or holds records that cannot be read (those
// are left out, the others kept).
FichierCarnet recueilDepuisOctets(const QByteArray &octets);

// From how many loose records a closed month is gathered.
inline constexpr int seuilRecueil = 200;

// What a gathering wrote and removed, for the reader's cache.
struct Recueillis
{
    QHash<QString, QList<Enregistrement>> ecrits; // by the new files' names
    QStringList retires;                          // loose files removed
    int nombre = 0;                               // records gathered
};

// Gathers the loose records of the months before `aujourdhui`'s that have
// at least `seuil` of them not gathered yet, oldest first, stopping after
// the month that brings the records gathered to enregistrementsParRecueil; `fichiers` is the folder as
// just read (name -> what it holds). A loose record whose id is already in a
// gathered file is only removed again (an earlier removal may have failed).
// False with a French reason when a gathered file could not be written
// (nothing is removed then); a loose file that cannot be removed stays.
// `arrete`, polled between files, stops it where it is: what is gathered
// and what is still loose are then both whole.
bool recueillir(const QString &dossier, const QString &machine, QDate aujourdhui,
                const QHash<QString, FichierCarnet> &fichiers, int seuil, Recueillis &recueillis, QString &raison,
                const std::function<bool()> &arrete = {});

// The same after reading the folder through `fichierCache` (none when empty).
// Returns the number of records gathered, or -1 with a French reason.
int recueillirAnciens(const QString &dossier, const QString &machine, QDate aujourdhui, QString &raison,
                      int seuil = seuilRecueil, const QString &fichierCache = {});

} // namespace orvalis
