#pragma once

#include <QString>

namespace orvalis {

// Who wrote the program and where help is found, as the banner and the About
// box say it. The project has no web page or mail address of its own: the
// two lines point at the help that comes with it.
inline const QString auteurNom = QStringLiteral("Les auteurs d'Orvalis");
inline const QString auteurEcole = QStringLiteral("Programme de lecture pour la classe");
inline const QString auteurSite = QStringLiteral("Aide: menu « ? », commande « Manuel »");
inline const QString auteurCourriel = QStringLiteral("Documentation: le fichier README.md d'Orvalis");
inline const QString dateVersion = QStringLiteral("Février 1999");

} // namespace orvalis
