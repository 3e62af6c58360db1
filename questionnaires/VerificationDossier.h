#pragma once

#include "LecteurQuestionnaire.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvalis {

// One problem the checker found: the file as the user can open it (the folder
// as given, joined with the file's name), its line from 1 (0: the file as a
// whole) and what is wrong, in French.
struct ProblemeDossier
{
    QString fichier;
    int ligne = 0;
    QString message;
    bool avertissement = false; // the editor would still save it

    // "textes/qcm/loup.qst:7: ..." or "textes/renard.txt: ..."
    QString texte() const;
    bool operator==(const ProblemeDossier &) const = default;
};

// Every problem of the folder, sorted by file name, then by line.
QList<ProblemeDossier> problemesDossier(const QString &dossier);

// Checks every text (.txt) of `dossier` and every questionnaire of its qcm
// folder: each questionnaire read as the pupil's road reads it and checked
// as the editor checks it, each text with its questionnaire, each
// questionnaire with its text. One line per problem, "FICHIER:LIGNE: message"
// or "FICHIER: message"; none when everything holds.
QStringList verifierDossier(const QString &dossier);

// The reader's reason for a "FICHIER:7: ..." line: its description without
// the "ligne 7 : " that the line's place already says.
QString raisonALaLigne(const ErreurLecture &erreur);

} // namespace orvalis
