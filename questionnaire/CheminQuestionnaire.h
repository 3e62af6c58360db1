#pragma once

#include <QString>

namespace orvalis {

// `nom` in `dossier`, with one slash between them.
QString cheminDans(const QString &dossier, const QString &nom);

// The questionnaire of a text: "<dossier>/qcm/<fichier>" with its last four
// characters replaced by ".qst", whatever they are.
QString cheminQuestionnaire(const QString &dossier, const QString &fichier);

// The path itself when it exists; otherwise the one file of its folder whose
// name matches it without regard to case, the folder itself looked up the
// same way when it is missing, or the path unchanged when none does.
QString retrouverSansCasse(const QString &chemin);

} // namespace orvalis
