#pragma once

#include "Enregistrement.h"

#include <QStringList>

namespace orvalis {

// The record book in a folder that may be shared by every machine of a
// school. Each record is a file of its own, "<id>.json", written under a
// hidden temporary name, synced, then renamed: a rename is atomic within one
// file system, so a reader sees a record whole or not at all, several writers
// never touch the same file, and no lock is needed (locks are unreliable on
// network file systems). A writer killed midway leaves only a hidden
// ".<id>.tmp", which readers ignore.
//
// A record that cannot be written (full disk, read-only or vanished folder)
// stays queued in memory and is written at the next try.
class DossierCarnet
{
public:
    // `dossier` is the record book's folder; it is created when missing, but
    // only inside a parent that exists, so that an unmounted share is not
    // replaced by a local folder.
    explicit DossierCarnet(const QString &dossier, const QString &machine = {});

    const QString &dossier() const { return m_dossier; }

    // Gives the record its id, queues it and writes every queued record.
    void noter(Enregistrement enregistrement);
    // Writes the queued records, oldest first; true when none is left.
    bool reessayer();
    int enAttente() const { return int(m_attente.size()); }
    // Why the last try failed, in French; empty after a success.
    const QString &raison() const { return m_raison; }
    // The same as an errno, 0 after a success.
    int erreur() const { return m_erreur; }
    // The machine's name as it is in the records' names.
    const QString &machine() const { return m_machine; }

    // Keeps what still waits in a local folder, for the next run; true when
    // nothing is left in memory.
    bool mettreDeCote(const QString &reserve);
    // Queues the records kept aside by an earlier run; each leaves the
    // reserve once written to the record book, under the same name.
    void reprendre(const QString &reserve);

    // A file of the folder that is not a whole record, and why, in French.
    struct Illisible
    {
        QString nom;
        QString raison;

        bool operator==(const Illisible &) const = default;
    };
    struct Lecture
    {
        QList<Enregistrement> enregistrements; // in file name order
        QList<Illisible> illisibles;           // in file name order
        QString erreur;                        // the folder cannot be listed
    };
    // Pupils can write in the folder: every "*.json" and every gathered file
    // (RecueilCarnet.h) is read without ever waiting or leaving the folder,
    // and whatever is not a record (a link, a pipe, a folder, a file far
    // larger than a record, a value that no questionnaire gives) is counted
    // as unreadable. A record both loose and gathered is counted once. The
    // files are read one after the other, nothing kept: lireCarnet() reads
    // the same through a cache, many at once.
    Lecture lire() const;
    // A record as the program writes it takes a few kilobytes.
    static constexpr qint64 tailleMax = 1024 * 1024;

    // Removes the records, loose or gathered; false with a French reason for
    // the first that stays.
    bool supprimer(const QStringList &ids, QString &raison);

    // Writes `octets` as `dossier/nom` through a synced temporary file and a rename.
    static bool ecrireFichier(const QString &dossier, const QString &nom, const QByteArray &octets,
                              QString &raison);
    // The same into a folder that is there (`creer` false) or made when
    // missing; 0 or the errno of the failure.
    static int ecrire(const QString &dossier, const QString &nom, const QByteArray &octets, bool creer);
    // An errno in French, as in raison().
    static QString pourquoi(int erreur);
    // "« folder » : reason", as raison() and Lecture::erreur say it.
    static QString dansLeDossier(const QString &dossier, const QString &raison);

private:
    QString nouvelId(const Enregistrement &enregistrement);

    QString m_dossier;
    QString m_machine;
    struct Attente
    {
        Enregistrement enregistrement;
        QString reserve; // its file in the local reserve, if it comes from there
    };
    QList<Attente> m_attente;
    QString m_raison;
    int m_erreur = 0;
};

} // namespace orvalis
