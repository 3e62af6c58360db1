#pragma once

#include "FichierCarnet.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace orvalis {

// Reads many files of the folder at once. On a school's file server each
// file costs a few round trips (lookup, read, close); with dozens of files
// in flight the server's latency overlaps instead of adding up. The threads
// pull the next name from a shared counter; the caller takes the bytes they
// have read, in batches, and makes the records in its own thread.
class LecturesParalleles
{
public:
    struct Lu
    {
        qsizetype indice; // in `noms`
        OctetsCarnet octets;
    };

    // `dossier` is an open descriptor of the folder, kept open by the caller
    // until this object is gone.
    LecturesParalleles(int dossier, QList<std::pair<QString, QByteArray>> noms, int fils);
    // Stops the threads and waits for them (each ends its current file).
    ~LecturesParalleles();
    LecturesParalleles(const LecturesParalleles &) = delete;
    LecturesParalleles &operator=(const LecturesParalleles &) = delete;

    // What was read since the last call, waiting up to `attente` unless every
    // file is read before, or enough of them to take at once.
    QList<Lu> prendre(std::chrono::milliseconds attente);
    // Every file read (or the reading stopped) and taken.
    bool fini();
    // No new file is begun.
    void arreter();

private:
    void travailler();
    OctetsCarnet lire(qsizetype indice) const;

    const int m_dossier;
    const QList<std::pair<QString, QByteArray>> m_noms;
    std::atomic<qsizetype> m_suivant{0};
    std::atomic<bool> m_arret{false};
    std::mutex m_verrou;
    std::condition_variable m_finis; // every thread done, or enough read
    std::condition_variable m_place; // room again for what the threads read
    static constexpr qsizetype enAttenteMax = 1024;
    QList<Lu> m_prets;
    int m_actifs = 0;
    std::vector<std::thread> m_fils;
};

} // namespace orvalis
