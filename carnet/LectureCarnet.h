#pragma once

#include "DossierCarnet.h"
#include "FichierCarnet.h"
#include "RecueilCarnet.h"

#include <QDate>
#include <QHash>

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
    // The reading is whole, every record given: called before the gathering,
    // which may go on for a while on a share (the window is full by then).
    std::function<void(const DossierCarnet::Lecture &)> lu;

    // After a whole reading, the teacher's program gathers the closed months
    // (see RecueilCarnet.h) under this machine's name; empty: no gathering.
    QString machineRecueil;
    QDate aujourdhui;
    int seuilRecueil = orvalis::seuilRecueil;
    // The records gathered, or -1 and why in French.
    std::function<void(int nombre, const QString &raison)> recueil;
};

// Reads the record book's folder through a cache on this machine, which keeps
// every file already read (a record file never changes once written): only
// the names not seen before are read, many at once.
// `fichierCache` empty: no cache, every file read.
DossierCarnet::Lecture lireCarnet(const QString &dossier, const QString &fichierCache, const SuiviLecture &suivi = {});

// $XDG_CACHE_HOME/orvalis/, a file of its own for each record book folder.
QString cacheParDefaut(const QString &dossier);

// The reading itself, with `fils` threads (1: one file after the other, in
// the caller's thread). `fichiers` holds the files already known by name,
// and leaves with the folder's files as read; `change` tells whether it
// differs from what it came with. Each record is counted once by id (a
// record may be in a gathered file and still loose, or in two gathered
// files); the records come in the order of their own files' names.
DossierCarnet::Lecture lireFichiersCarnet(const QString &dossier, QHash<QString, FichierCarnet> &fichiers,
                                          class ChainesCommunes &chaines, int fils, const SuiviLecture &suivi,
                                          bool &change);

// How many files are read at once: enough for a file server's latency to
// overlap, few enough for a school's server not to mind.
inline constexpr int lecturesSimultanees = 48;

} // namespace orvalis
