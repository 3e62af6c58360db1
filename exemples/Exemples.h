#pragma once

#include "Reglages.h"

#include <QString>

namespace orvalis {

// First start: when the texts folder does not exist under driveC, creates it
// (with its qcm sub-folder) and copies the example texts and questionnaires
// compiled into the program, so that a new user sees texts at once. The
// manual is added whenever it is missing. An existing texts folder is never
// touched. Returns "" when all went well, otherwise a French message naming
// the path and the reason, which the caller shows before going on.
//
// Into a shared folder (dossierPartage: a school's velmo.zk/orvalis) they go
// only at the teacher's sign-in, `pourLeTuteur`, which does only that: a
// pupil's start would make them hers, free for her to change the right
// answers of the whole class.
QString creerDossierTextes(const Reglages &reglages, bool pourLeTuteur = false);

// The same from another source folder laid out like the bundled one:
// textes/*.txt, textes/qcm/*.qst and manuel.txt.
QString creerDossierTextes(const Reglages &reglages, const QString &source, bool pourLeTuteur = false);

// The bundled examples, in the program's resources.
QString dossierExemplesIntegres();

// Those installed with the program (share/orvalis/exemples beside its bin
// folder), or else the bundled ones.
QString dossierExemples();

} // namespace orvalis
