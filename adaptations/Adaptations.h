#pragma once

#include "Adaptation.h"

#include <QList>

namespace orvalis {

// Every pupil's reading aids, kept in the settings file:
//
//   [adaptations]          the default, for pupils who have none of their own
//   police=Comic Sans MS
//   taille=12
//   interligne=1
//   espaceMots=0
//   lectureVoix=non
//
//   [eleve1]               one section a pupil, numbered from 1
//   nom=Léa
//   police=Andika
//   ...
//
// A missing key, or a value that is not one of the allowed ones, takes the
// value of the default adaptation (which itself falls back on no change).
struct Adaptations
{
    struct Eleve
    {
        QString nom; // compared exactly, as the teacher name is
        Adaptation adaptation;
        friend bool operator==(const Eleve &, const Eleve &) = default;
    };

    Adaptation parDefaut;
    QList<Eleve> eleves; // in the order of the file

    Adaptation pour(const QString &nom) const;
    const Eleve *eleve(const QString &nom) const;
    // Adds the pupil, or changes the pupil's aids.
    void placer(const QString &nom, const Adaptation &adaptation);
    bool retirer(const QString &nom);

    static Adaptations lire(const QString &fichierIni);
    // Our sections as the file holds them.
    QByteArray sections() const;
    // Writes our sections into the file in place of the old ones, every other
    // line kept byte for byte, atomically. False, with a French reason, when
    // the file could not be written; it is then left as it was.
    bool enregistrer(const QString &fichierIni, QString &raison) const;

    friend bool operator==(const Adaptations &, const Adaptations &) = default;
};

// Whether a settings group is one of ours ("adaptations", "eleve1", ...).
bool groupeAdaptations(const QString &groupe);

} // namespace orvalis
