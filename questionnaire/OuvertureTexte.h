#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"

namespace orvalis {

// A single click in the file list: the name is noted and shown in the title.
void choisirFichier(Etat &etat, OperationsFenetre &fenetre, const QString &nom);

// A double-click in the file list: shows the text and, for a pupil, loads its
// questionnaire and shows the button "Questions".
void ouvrirTexte(Etat &etat, OperationsFenetre &fenetre);

// What the surface tells a pupil whose text has just opened: read it, then
// answer. A trial of the questionnaire opens on it too.
void consigneDeLecture(OperationsFenetre &fenetre);

} // namespace orvalis
