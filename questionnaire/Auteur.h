#pragma once

#include <QString>

namespace orvalis {

// Who wrote the program, as the banner and the About box name her.
inline const QString auteurNom = QStringLiteral("Hélène Marchal");
inline const QString auteurEcole = QStringLiteral("École Jules-Ferry, Saint-Amand-les-Eaux");
inline const QString auteurSite = QStringLiteral("Site: http://orvalis.example.org");
inline const QString auteurCourriel = QStringLiteral("Courriel: helene.marchal@example.org");
inline const QString dateVersion = QStringLiteral("Février 1999");

} // namespace orvalis
