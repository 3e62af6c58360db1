/*
 * Runs a reader in its own thread and passes its results to the object's thread through queued
 * calls. The reader's side leaves batches in a list under a mutex and progress in an atomic,
 * posting a call only when none is pending; the object's side takes what has gathered and emits
 * it. Batches are spaced out by a timer, but the end flushes them first. The stop flag is checked
 * again before each signal.
 */
#include "ChargementCarnet.h"

#include "Fil.h"

#include <QMutexLocker>
#include <QThread>

using namespace Qt::StringLiterals;

namespace orvalis {

ChargementCarnet::ChargementCarnet(Lecteur lecteur, QObject *parent) : QObject(parent), m_lecteur(std::move(lecteur))
{
    m_prochainLot.setSingleShot(true);
    connect(&m_prochainLot, &QTimer::timeout, this, &ChargementCarnet::rendreLots);
}

ChargementCarnet::~ChargementCarnet()
{
    // The thread's lambdas use this object's members, so it must have ended before they are
    // destroyed.
    arreter();
    if (m_fil)
        m_fil->wait();
    // What the thread posted and this object did not deliver goes with it.
}

ChargementCarnet::Lecteur ChargementCarnet::lecteurParDefaut(const QString &dossier)
{
    return [dossier](const SuiviLecture &suivi) { return lireCarnet(dossier, cacheParDefaut(dossier), suivi); };
}

void ChargementCarnet::recueillirPour(const QString &machine, QDate aujourdhui)
{
    // The thread reads both fields without a lock, so they must be set before demarrer().
    m_machineRecueil = machine;
    m_jourRecueil = aujourdhui;
}

void ChargementCarnet::demarrer()
{
    // m_fil is never reset, so a second call does nothing, even after the end.
    if (m_fil)
        return;
    m_fil = std::make_unique<Fil>([this] {
        SuiviLecture suivi;
        suivi.arrete = [this] { return m_arret.load(std::memory_order_relaxed); };
        suivi.progres = [this](int lus, int total) { noterProgres(lus, total); };
        suivi.lot = [this](QList<Enregistrement> enregistrements) { noterLot(std::move(enregistrements)); };
        suivi.machineRecueil = m_machineRecueil;
        suivi.aujourdhui = m_jourRecueil;
        // The window is told as soon as every record is in, before the
        // gathering that follows in this thread.
        bool annoncee = false;
        const auto annoncer = [this, &annoncee](const DossierCarnet::Lecture &lecture) {
            annoncee = true;
            // The result is copied into the queued call, so the reader may carry on with its own.
            QMetaObject::invokeMethod(this, [this, lecture] { terminer(lecture); }, Qt::QueuedConnection);
        };
        suivi.lu = annoncer;
        DossierCarnet::Lecture lecture = m_lecteur(suivi);
        // Records a reader returns rather than hands over go the same way.
        if (!lecture.enregistrements.isEmpty())
            noterLot(std::exchange(lecture.enregistrements, {}));
        if (!m_arret && !annoncee)
            annoncer(lecture);
    });
    m_fil->setObjectName(u"lectureCarnet"_s);
    m_fil->start();
}

void ChargementCarnet::arreter()
{
    m_arret = true;
}

bool ChargementCarnet::enCours() const
{
    return m_fil && !m_finie && !m_arret;
}

void ChargementCarnet::noterProgres(int lus, int total)
{
    // Both counts travel in one value, so a reader never sees a mixed pair: 3 of 10 is stored as
    // (3 << 32) | 10. The unsigned cast keeps a negative total from overwriting the high half.
    m_dernierProgres = (qint64(lus) << 32) | quint32(total);
    if (!m_progresAnnonce.exchange(true))
        QMetaObject::invokeMethod(this, &ChargementCarnet::rendreProgres, Qt::QueuedConnection);
}

void ChargementCarnet::noterLot(QList<Enregistrement> enregistrements)
{
    if (enregistrements.isEmpty())
        return;
    QMutexLocker verrou(&m_garde);
    if (m_recus.isEmpty())
        m_recus = std::move(enregistrements);
    else
        m_recus.append(std::move(enregistrements));
    if (!std::exchange(m_lotsAnnonces, true))
        QMetaObject::invokeMethod(this, &ChargementCarnet::rendreLots, Qt::QueuedConnection);
}

void ChargementCarnet::rendreProgres()
{
    // Cleared before the value is read: progress noted after the read then posts a new call
    // instead of being lost.
    m_progresAnnonce = false;
    const qint64 dernier = m_dernierProgres;
    if (!m_arret)
        emit progres(int(dernier >> 32), int(quint32(dernier)));
}

void ChargementCarnet::rendreLots()
{
    // Too soon after the last one: what arrives meanwhile joins this batch.
    if (m_depuisLot.isValid() && m_depuisLot.elapsed() < intervalleLots) {
        // With 30 ms elapsed, the timer waits 70. m_lotsAnnonces stays true meanwhile, so new
        // batches are added without another post.
        if (!m_prochainLot.isActive())
            m_prochainLot.start(int(intervalleLots - m_depuisLot.elapsed()));
        return;
    }
    donnerLots();
}

void ChargementCarnet::donnerLots()
{
    m_prochainLot.stop();
    QList<Enregistrement> recus;
    {
        QMutexLocker verrou(&m_garde);
        // List and flag change under the same lock, so a batch arriving just after posts its own
        // call.
        recus = std::exchange(m_recus, {});
        m_lotsAnnonces = false;
    }
    if (recus.isEmpty() || m_arret)
        return;
    m_depuisLot.start();
    // Emitted with the mutex released, so slots never hold up the reading thread.
    emit lot(recus);
}

void ChargementCarnet::terminer(const DossierCarnet::Lecture &lecture)
{
    // The last batches before the end, whatever order the posts took.
    donnerLots();
    if (m_arret)
        return;
    m_finie = true;
    emit finie(lecture);
}

} // namespace orvalis
