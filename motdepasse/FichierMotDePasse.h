#pragma once

#include <QByteArray>
#include <QString>

namespace orvalis {

// What writing the teacher's password did to a settings file.
enum class EcritureMotDePasse {
    Ecrit,     // the file now holds the new hash
    Retire,    // its teacherPassword lines are gone
    DejaSans,  // no password to remove: the file was left as it was (or is still missing)
    Refusee,   // nothing written; the reason says why
};

// The bytes of an INI settings file with `teacherPassword="<hache>"` in its
// [General] part (the keys before any section header, and those under every
// "[General]" header, which the INI reader takes as one part): the first
// such line replaced, the others dropped; or, when `hache` is empty, every
// such line dropped. Every other byte stays as it was. With no such line the
// new one comes after the last key of that part, or under a new "[General]"
// header at the top of the file when the part holds no key.
QByteArray avecMotDePasse(const QByteArray &ancien, const QString &hache);

// Why `fichier` cannot take a password, checked before one is typed: it
// exists but cannot be read or is not a regular file, or its folder is
// missing and is not to be made. Empty when writing may be tried.
QString refusDuFichier(const QString &fichier, bool creerDossier);

// Puts `hache` (or, empty, no password at all) into the settings file
// `fichier`, all at once: a reader sees the old file or the new one, never
// a half. A missing file is made, and its folder too when `creerDossier`.
// A file that cannot be read, or is not a regular file, is refused; so is
// new content that would not read back as the same settings with only the
// password changed. On refusal nothing changes on disk and `raison` says
// why, in French.
EcritureMotDePasse ecrireMotDePasse(const QString &fichier, const QString &hache, bool creerDossier,
                                    QString &raison);

} // namespace orvalis
