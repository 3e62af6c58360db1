#pragma once

#include <QList>
#include <QString>

namespace orvalis::banc {

// One line for bench.sh, at once (it reads the programs' output as they run).
void afficher(const QString &ligne);
// "name v1 v2 ...": the script takes the median and the spread.
void afficherValeurs(const QString &nom, const QList<double> &valeurs);

} // namespace orvalis::banc
