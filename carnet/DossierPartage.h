#pragma once

#include <QString>

namespace orvalis {

// Folders that several accounts write into: a school shares velmo.zk/orvalis
// between every pupil's and teacher's account, and each of them may be the
// first to need the record book's folder or the results' folder.

// Whether this account may write into `dossier` and other accounts may too:
// it belongs to another account, or its rights let everybody, or a group
// that is not this account's own private group, create files there.
bool dossierPartage(const QString &dossier);

// Makes `dossier` inside its existing parent with the parent's rights and
// group (and so its set-group-ID bit), whatever this account's umask, so that
// every account that could have made it can write into it as well. Returns 0,
// or the errno of the failure (EEXIST when it is already there).
int creerCommeParent(const QString &dossier);

// The rights for a new file written into `dossier`, which the umask would
// make `selonUmask`. In a shared folder the folder decides, whatever the
// umask: read and write for its owner, read for the folder's group when the
// folder lets its group read or is set-group-ID (its group is then the one
// meant to read its files), read for everybody when the folder lets
// everybody read. In a folder of one's own the umask decides, within the
// folder's rights: a file is never readable by those the folder keeps out.
// Nobody but its owner ever writes to it.
int droitsNouveauFichier(const QString &dossier, int selonUmask);

} // namespace orvalis
