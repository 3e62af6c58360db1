#pragma once

#include "Encodage.h"

#include <optional>

namespace orvalis {

// A text file read whole, its line ends turned into "\n".
struct FichierLu
{
    QString texte;
    Encodage encodage = Encodage::Windows1252;
};

// Reads the whole file; on failure returns nothing and a French reason
// ("le fichier n'existe pas").
std::optional<FichierLu> lireFichierTexte(const QString &chemin, QString &raison);

// Writes `texte` ("\n" line ends) with CR LF line ends in `encodage`. The old
// file is replaced only once the new one is complete, and keeps its
// permissions. On failure nothing changes on disk and `raison` says why, in
// French; a character that the encoding cannot hold is named with its line.
bool ecrireFichierTexte(const QString &chemin, const QString &texte, Encodage encodage, QString &raison);

} // namespace orvalis
