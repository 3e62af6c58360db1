#pragma once

#include <QString>

#include <cstdio>

namespace orvalis {

// "orvalis --definir-mot-de-passe [FICHIER]": asks for the teacher's new
// password twice on `entree` (hidden when it is a terminal; one line each
// from a script's pipe), and writes its hash into the settings file
// `fichier`; an empty password removes it. `fichierUtilisateur`: the user's
// own file, whose folder is made when missing. Prompts and messages, in
// French, go to `sortie`; neither the password nor its hash is ever shown.
// Returns the program's exit status: 0 once written, 1 when nothing changed
// because of a fault.
int definirMotDePasse(const QString &fichier, bool fichierUtilisateur, int entree, std::FILE *sortie);

} // namespace orvalis
