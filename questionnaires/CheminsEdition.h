#pragma once

#include <QString>

namespace orvalis {

// What the editor opens for the file chosen in the file list.
struct CheminsEdition
{
    QString texte;         // the text beside the questions; "" when there is none
    QString questionnaire; // the questionnaire file, existing or to be written

    bool operator==(const CheminsEdition &) const = default;
};

// For a text, its questionnaire by the pupil's rule (the qcm folder beside
// it, the name with ".qst", found without regard to case); for a
// questionnaire file chosen itself, that file and its text. Empty when no
// file is chosen.
CheminsEdition cheminsPourEditer(const QString &dossier, const QString &fichier);

// The folder of the file chosen: the file list's, unless the text last
// opened (`cheminOuvert`) bears that name and the list's folder does not
// hold it: the teacher has browsed elsewhere since she opened it.
QString dossierPourEditer(const QString &dossierListe, const QString &cheminOuvert, const QString &fichier);

// Where an export goes and in which format: an extension of its own
// (".xml" Moodle XML, ".gift" or ".txt" GIFT) decides; a name without one
// takes the chosen filter's format and its extension.
struct CheminExport
{
    QString chemin;
    bool moodleXml = false;

    bool operator==(const CheminExport &) const = default;
};
CheminExport cheminExport(const QString &choisi, bool filtreMoodleXml);

} // namespace orvalis
