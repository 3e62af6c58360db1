#pragma once

#include <QString>

namespace orvalis {

// A drive of the drive list. Linux has no drive letters: "c:" stands for the
// folder of the setting driveC, the others are the mounted volumes. Each
// drive keeps its own current folder, as Windows keeps one per drive.
struct Lecteur
{
    QString nom;    // as shown: "c:", "/", "/home", ...
    QString racine; // its top folder
    QString courant;

    bool contient(const QString &dossier) const;
};

// Whether a folder can be listed.
bool dossierLisible(const QString &dossier);

// A folder path without "." or ".." and without a trailing "/".
QString cheminPropre(const QString &dossier);

} // namespace orvalis
