/*
 * Path and folder checks shared by the lists of drives and folders.
 */
#include "Lecteur.h"

#include <QDir>
#include <QFileInfo>

namespace orvalis {

QString cheminPropre(const QString &dossier)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(dossier));
}

bool dossierLisible(const QString &dossier)
{
    const QFileInfo info(dossier);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

bool Lecteur::contient(const QString &dossier) const
{
    if (racine == u"/")
        return dossier.startsWith(u'/');
    // The added "/" keeps "/home2" out of a drive whose root is "/home".
    return dossier == racine || dossier.startsWith(racine + u'/');
}

} // namespace orvalis
