#pragma once

#include "Etat.h"
#include "OperationsFenetre.h"
#include "Reglages.h"

namespace orvalis {

// Start-up and "&Ouvrir": resets the work, asks the name until one is given,
// grants or withholds the teacher's rights and shows the texts folder.
void accueil(Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages);

// The prompt of the name dialog, lines ended by a lone CR.
QString banniere();
// The prompt of the teacher's password dialog.
QString inviteMotDePasse();

} // namespace orvalis
