/*
 * Spreads the reading of a list of files over several threads that share one atomic counter of the
 * next name, and hands the results over in batches. Finished reads gather in a list under the
 * mutex; the caller empties it with prendre() until fini() is true, which also lets threads
 * waiting for room go on. If no thread can be started, prendre() reads in the caller's thread
 * instead.
 */
#include "LecturesParalleles.h"

#include <system_error>

namespace orvalis {

LecturesParalleles::LecturesParalleles(int dossier, QList<std::pair<QString, QByteArray>> noms, int fils)
    : m_dossier(dossier), m_noms(std::move(noms))
{
    // Never more threads than names: 48 asked for 5 names gives 5, and an empty list gives none.
    const qsizetype nombre = std::min<qsizetype>(std::max(fils, 1), m_noms.size());
    for (qsizetype n = 0; n < nombre; ++n) {
        try {
            // Held until the new thread is counted, so one that ends at once cannot lower m_actifs
            // before it was raised.
            const std::lock_guard verrou(m_verrou);
            m_fils.emplace_back([this] { travailler(); });
            ++m_actifs;
        } catch (const std::system_error &) {
            break; // fewer threads, or none: prendre() then reads by itself
        }
    }
}

LecturesParalleles::~LecturesParalleles()
{
    // Must come before the joins: a thread waiting for room would otherwise never wake.
    arreter();
    for (std::thread &fil : m_fils)
        fil.join();
}

OctetsCarnet LecturesParalleles::lire(qsizetype indice) const
{
    const auto &[nom, octets] = m_noms.at(indice);
    return lireOctetsCarnet(m_dossier, nom, octets);
}

void LecturesParalleles::travailler()
{
    while (!m_arret.load(std::memory_order_relaxed)) {
        {
            // On a local disk the threads read faster than the caller makes
            // records: what waits is bounded, not the whole folder's bytes.
            std::unique_lock verrou(m_verrou);
            // The test comes before the read, so the limit can be passed by the reads in flight:
            // with 48 threads, up to 1023 + 48 = 1071 results.
            m_place.wait(verrou, [this] { return m_prets.size() < enAttenteMax || m_arret; });
        }
        // Each index goes to one thread only, so no file is read twice.
        const qsizetype indice = m_suivant.fetch_add(1);
        if (indice >= m_noms.size() || m_arret)
            break;
        // Read without the lock, or the reads would follow one another.
        OctetsCarnet octets = lire(indice);
        const std::lock_guard verrou(m_verrou);
        m_prets.append({indice, std::move(octets)});
        if (m_prets.size() >= enAttenteMax)
            m_finis.notify_all();
    }
    const std::lock_guard verrou(m_verrou);
    --m_actifs;
    m_finis.notify_all();
}

QList<LecturesParalleles::Lu> LecturesParalleles::prendre(std::chrono::milliseconds attente)
{
    if (m_fils.empty()) {
        // No thread could be started: the caller's own reads, until the time is up.
        QList<Lu> lus;
        const auto fin = std::chrono::steady_clock::now() + attente;
        while (!m_arret && std::chrono::steady_clock::now() < fin) {
            const qsizetype indice = m_suivant.fetch_add(1);
            if (indice >= m_noms.size())
                break;
            lus.append({indice, lire(indice)});
        }
        return lus;
    }
    std::unique_lock verrou(m_verrou);
    // May time out with nothing ready; the empty list is then no sign of the end, which fini()
    // alone tells.
    m_finis.wait_for(verrou, attente, [this] { return m_actifs == 0 || m_prets.size() >= enAttenteMax; });
    QList<Lu> lus = std::exchange(m_prets, {});
    m_place.notify_all();
    return lus;
}

bool LecturesParalleles::fini()
{
    if (m_fils.empty())
        return m_arret || m_suivant.load() >= m_noms.size();
    // The last thread may leave results behind, and so may a stop: both conditions are needed.
    const std::lock_guard verrou(m_verrou);
    return m_actifs == 0 && m_prets.isEmpty();
}

void LecturesParalleles::arreter()
{
    // Although m_arret is atomic, the lock keeps the stop from falling between a thread's test and
    // its sleep, where the wake-up would be lost.
    const std::lock_guard verrou(m_verrou);
    m_arret = true;
    m_place.notify_all();
}

} // namespace orvalis
