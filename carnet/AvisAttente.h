#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace orvalis {

// A machine whose records cannot be written into the record book says so
// where the teacher's record book looks: a small file of its own,
// ".attente-<machine>-<account number>", in the record book's folder, or in
// the folder above it when the record book's folder refuses it too (a folder
// made by one pupil alone refuses the others). Each account writes and
// removes only its own, which a folder with the sticky bit allows. Nothing of
// it is ever shown to the pupil.
//
// The teacher's program builds its own sentence from it: only the machine's
// name (letters, digits, "-" and "_"), two numbers and a date are taken from
// the file, so that a file planted there can say nothing else.
struct AvisAttente
{
    QString poste;        // the machine
    int enAttente = 0;    // records waiting on it
    int erreur = 0;       // why the record book refused them, as an errno
    QDateTime depuis;     // the first refusal, in UTC

    bool operator==(const AvisAttente &) const = default;

    // Writes this account's notice; false when neither folder takes it.
    static bool poser(const QString &dossierCarnet, const AvisAttente &avis);
    // Removes this account's notice for this machine from both folders.
    static void retirer(const QString &dossierCarnet, const QString &poste);
    // The notices of every account, oldest first; files that are not a
    // notice of the program are left aside.
    static QList<AvisAttente> lire(const QString &dossierCarnet);

    // The teacher's line, in French.
    QString phrase(const QString &dossierCarnet) const;
};

// The teacher's line about this run's own records that wait: how many, why
// the folder refused them, and how often they are tried again (every
// `secondesEntreEssais`) besides when the program ends.
QString phraseEnAttente(int nombre, const QString &raison, int secondesEntreEssais);

} // namespace orvalis
