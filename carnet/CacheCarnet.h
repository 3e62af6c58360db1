#pragma once

#include "FichierCarnet.h"

#include <QHash>

namespace orvalis {

class ChainesCommunes;

// The reading machine's copy of what the record book's files hold, by name
// (a file of the folder never changes once written). One binary file per
// record book folder: a string table, so that a name, a text, a question and
// its answers are stored once, then each file's records; the folder's
// absolute path and a checksum over the whole guard against a cache of
// another folder or a damaged one.

// The files known in `fichierCache` for `dossier`, their strings taken
// through `chaines`; false, with `fichiers` empty, when the cache is missing,
// damaged, truncated, of another version or of another folder.
bool chargerCache(const QString &fichierCache, const QString &dossier, QHash<QString, FichierCarnet> &fichiers,
                  ChainesCommunes &chaines);

// Writes the cache whole or not at all, readable by this account only (it
// holds pupils' results), in a folder made private to it; false with a
// French reason.
bool ecrireCache(const QString &fichierCache, const QString &dossier, const QHash<QString, FichierCarnet> &fichiers,
                 QString &raison);

} // namespace orvalis
