#pragma once

#include <QList>
#include <QString>

namespace orvalis {

// One line of /proc/self/mountinfo, with the label of its device when it has one.
struct PointDeMontage
{
    QString peripherique; // major:minor
    QString racine;       // the folder of the file system mounted here ("/" unless a bind mount)
    QString chemin;       // the mount point
    QString type;         // ext4, vfat, nfs4, tmpfs, ...
    QString source;       // /dev/sdb1, server:/share, ...
    QString etiquette;    // the volume's label, or ""
};

// A drive of the drive list beside "c:": the name a person reads, its folder.
struct Volume
{
    QString nom;
    QString racine;

    bool operator==(const Volume &) const = default;
};

// The volumes a file manager shows, in the list's order: the system disk "/",
// the home folder, then removable media (under /media, /run/media/USER,
// /mnt or the home folder) and network shares, by name. Pseudo file systems,
// bind mounts, a second mount of a file system already listed, snaps and
// container internals are left out. A volume is named by its label, else by
// the last part of its path.
QList<Volume> volumesVisibles(const QList<PointDeMontage> &montages, const QString &dossierPersonnel,
                              const QString &utilisateur);

// The lines of a mountinfo file (escapes such as \040 decoded); labels stay empty.
QList<PointDeMontage> lireInfosMontage(const QByteArray &contenu);

// This machine's volumes now: /proc/self/mountinfo, labels from /dev/disk/by-label.
QList<Volume> volumesDuSysteme();

} // namespace orvalis
