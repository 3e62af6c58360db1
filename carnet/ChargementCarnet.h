#pragma once

#include "LectureCarnet.h"

#include <QDate>
#include <QElapsedTimer>
#include <QMutex>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

namespace orvalis {

// A reading of the record book's folder in a thread of its own, so that the
// window that shows it stays alive while a school's network folder answers.
// What the reading finds comes back as signals in this object's thread (the
// window's): the progress, the records in batches, then the end. Destroying
// it stops the reading and waits for its thread; nothing it read arrives
// after that.
class ChargementCarnet : public QObject
{
    Q_OBJECT

public:
    // The reading itself: it reports through the SuiviLecture it is given.
    using Lecteur = std::function<DossierCarnet::Lecture(const SuiviLecture &suivi)>;

    explicit ChargementCarnet(Lecteur lecteur, QObject *parent = nullptr);
    ~ChargementCarnet() override;

    // lireCarnet on the folder, through this machine's cache of it.
    static Lecteur lecteurParDefaut(const QString &dossier);

    // The machine and the day under which the teacher's program gathers old
    // records into larger files as it reads; none given, nothing is gathered.
    void recueillirPour(const QString &machine, QDate aujourdhui);
    QString machineRecueil() const { return m_machineRecueil; }
    QDate jourRecueil() const { return m_jourRecueil; }

    // Batches come at most this often (ms), each holding what arrived
    // meanwhile: each costs the window a sort of its rows.
    static constexpr int intervalleLots = 100;

    // Starts the reading; once only.
    void demarrer();
    // Asks the reading to stop; it ends soon after, without `finie`.
    void arreter();
    // Started and not yet ended.
    bool enCours() const;

signals:
    void progres(int lus, int total);
    void lot(const QList<Enregistrement> &enregistrements);
    // The folder's unreadable files and its error; its records came by `lot`.
    void finie(const DossierCarnet::Lecture &lecture);

private:
    // Called in the reading's thread.
    void noterProgres(int lus, int total);
    void noterLot(QList<Enregistrement> enregistrements);
    // Called in this object's thread.
    void rendreProgres();
    void rendreLots();
    void donnerLots();
    void terminer(const DossierCarnet::Lecture &lecture);

    Lecteur m_lecteur;
    QString m_machineRecueil;
    QDate m_jourRecueil;
    std::unique_ptr<QThread> m_fil;
    std::atomic<bool> m_arret = false;
    bool m_finie = false;

    // What the reading has handed over and the window has not taken yet: a
    // reading of many small batches costs the window one append per turn of
    // its event loop, not one per batch.
    QMutex m_garde;
    QList<Enregistrement> m_recus;
    bool m_lotsAnnonces = false;
    QElapsedTimer m_depuisLot; // since the last batch given
    QTimer m_prochainLot;
    std::atomic<qint64> m_dernierProgres = 0; // lus in the high half, total in the low
    std::atomic<bool> m_progresAnnonce = false;
};

} // namespace orvalis
