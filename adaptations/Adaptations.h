#pragma once

#include "Adaptation.h"

#include <QByteArrayList>
#include <QList>

#include <optional>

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
// The comment lines (";") of a section stay with it when it is written again.
struct Adaptations
{
    struct Eleve
    {
        QString nom; // compared exactly, as the teacher name is
        Adaptation adaptation;
        QByteArrayList commentaires; // the lines of its section, as the file has them
        friend bool operator==(const Eleve &, const Eleve &) = default;
    };

    Adaptation parDefaut;
    // Those of [adaptations], and of any section of ours that is no pupil
    // (one without a name, or a second one for the same name).
    QByteArrayList commentaires;
    QList<Eleve> eleves; // in the order of the file

    Adaptation pour(const QString &nom) const;
    const Eleve *eleve(const QString &nom) const;
    // Adds the pupil, or changes the pupil's aids.
    void placer(const QString &nom, const Adaptation &adaptation);
    bool retirer(const QString &nom);

    // What the file holds now; nothing for a file that is not there or cannot be read.
    static Adaptations lire(const QString &fichierIni);
    // The same from the bytes of a settings file.
    static Adaptations depuisOctets(const QByteArray &octets);
    // Our sections as the file holds them. A name never spreads over two
    // lines there: a control character in it is written as an escape.
    QByteArray sections() const;
    // Writes our sections into the file in place of the old ones, every other
    // line kept byte for byte, atomically. False, with a French reason, when
    // the file could not be read or written, when a pupil's name cannot be
    // one (refusDuNom), or when the file would not read back as these
    // adaptations with its other settings unchanged; it is then left as it was.
    bool enregistrer(const QString &fichierIni, QString &raison) const;
    // The same over `ancien`, the file's bytes as just read.
    bool enregistrerSur(const QString &fichierIni, const QByteArray &ancien, QString &raison) const;
    // The file's bytes before a rewrite: none for a file not there yet;
    // nothing, with a French reason, for one that cannot be read.
    static std::optional<QByteArray> avantReecriture(const QString &fichierIni, QString &raison);

    friend bool operator==(const Adaptations &, const Adaptations &) = default;
};

// Whether a settings group is one of ours ("adaptations", "eleve1", ...).
bool groupeAdaptations(const QString &groupe);

// The name typed in the teacher's field, without the line break a cell
// pasted from a spreadsheet ends with: the pupil types no such thing.
QString nomTape(const QString &champ);
// Why `nom` cannot be a pupil's name, in French, or nothing when it can. A
// name is one line, as the pupil types it at sign-in: no line break, no tab,
// no other control character.
QString refusDuNom(const QString &nom);

} // namespace orvalis
