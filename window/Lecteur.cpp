#include "Lecteur.h"

#include <QDir>

namespace orvalis {

QString cheminPropre(const QString &dossier)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(dossier));
}

bool Lecteur::contient(const QString &dossier) const
{
    if (racine == u"/")
        return dossier.startsWith(u'/');
    return dossier == racine || dossier.startsWith(racine + u'/');
}

} // namespace orvalis
