#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace orvalis {

// The bytes of the file `nom` (raw, as the folder lists it) inside the folder
// open as `dossier`, read whole when there are at most `tailleMax` of them.
// Nothing ever waits or goes outside the folder: a symbolic link is not
// followed, and anything that is not a regular file (a folder, a named pipe,
// a device) is refused before any read. On failure returns nothing and a
// French reason; the reason stays empty when the file is no longer there.
// With AT_FDCWD as `dossier`, `nom` may be a whole path, whose last part
// alone is then kept from being a link.
std::optional<QByteArray> lireFichierBorne(int dossier, const QByteArray &nom, qint64 tailleMax, QString &raison);

} // namespace orvalis
