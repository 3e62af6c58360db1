#pragma once

#include "DossierCarnet.h"

#include <functional>

namespace orvalis {

// How a reading of the record book reports as it goes; every member may be
// left empty. The calls come from the thread that reads.
struct SuiviLecture
{
    // Polled between files: true stops the reading, which then returns what it has.
    std::function<bool()> arrete;
    // Records known so far out of those listed.
    std::function<void(int lus, int total)> progres;
    // Records as they arrive, in no particular order. When set, the records
    // go only this way and the returned Lecture holds none.
    std::function<void(QList<Enregistrement>)> lot;
};

// Reads the record book's folder through a cache on this machine, which keeps
// every file already read (a record file never changes once written): only
// the names not seen before are read, many at once.
// `fichierCache` empty: no cache, every file read.
DossierCarnet::Lecture lireCarnet(const QString &dossier, const QString &fichierCache, const SuiviLecture &suivi = {});

// $XDG_CACHE_HOME/orvalis/, a file of its own for each record book folder.
QString cacheParDefaut(const QString &dossier);

} // namespace orvalis
