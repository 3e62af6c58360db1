#include "Volume.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// File systems that hold a person's files on a disk, a stick, a card or a disc.
const QSet<QString> typesDisque = {
    u"ext2"_s, u"ext3"_s, u"ext4"_s, u"xfs"_s, u"btrfs"_s, u"f2fs"_s, u"jfs"_s, u"reiserfs"_s, u"zfs"_s,
    u"vfat"_s, u"msdos"_s, u"exfat"_s, u"ntfs"_s, u"ntfs3"_s, u"fuseblk"_s, u"hfs"_s, u"hfsplus"_s,
    u"iso9660"_s, u"udf"_s,
};

// Shares of another computer.
const QSet<QString> typesReseau = {
    u"nfs"_s, u"nfs4"_s, u"cifs"_s, u"smb3"_s, u"smbfs"_s, u"fuse.sshfs"_s, u"sshfs"_s, u"davfs"_s,
    u"fuse.davfs2"_s, u"afs"_s, u"ncpfs"_s, u"glusterfs"_s, u"fuse.glusterfs"_s, u"ceph"_s,
};

// The system's own folders: nothing a teacher keeps texts in is mounted there.
const QStringList dossiersSysteme = {
    u"/proc"_s, u"/sys"_s, u"/dev"_s, u"/run"_s, u"/var"_s, u"/tmp"_s, u"/boot"_s, u"/usr"_s, u"/etc"_s,
    u"/opt"_s, u"/snap"_s, u"/bin"_s, u"/sbin"_s, u"/lib"_s, u"/lib32"_s, u"/lib64"_s,
    u"/libx32"_s, u"/root"_s, u"/home"_s,
};

// Folder names that container and sandbox tools mount their internals under.
const QSet<QString> dossiersInternes = {
    u"docker"_s, u"containers"_s, u"containerd"_s, u"lxc"_s, u"lxd"_s, u"podman"_s, u"kubelet"_s,
    u"sandboxing"_s, u"snap"_s, u"flatpak"_s, u"overlay"_s, u".snapshots"_s,
};

bool sous(const QString &chemin, const QString &dossier)
{
    return chemin.startsWith(dossier + u'/');
}

bool dansUnDossierSysteme(const QString &chemin)
{
    return std::any_of(dossiersSysteme.begin(), dossiersSysteme.end(),
                       [&](const QString &d) { return chemin == d || sous(chemin, d); });
}

bool interne(const QString &chemin)
{
    const QStringList parties = chemin.split(u'/', Qt::SkipEmptyParts);
    return std::any_of(parties.begin(), parties.end(), [](const QString &p) { return dossiersInternes.contains(p); });
}

QString dernierePartie(const QString &chemin)
{
    return chemin.section(u'/', -1, -1, QString::SectionSkipEmpty);
}

// Where removable media and the user's own mounts appear.
bool endroitAmovible(const QString &chemin, const QString &dossierPersonnel, const QString &utilisateur)
{
    return sous(chemin, u"/media"_s) || sous(chemin, u"/mnt"_s)
        || (!utilisateur.isEmpty() && sous(chemin, u"/run/media/"_s + utilisateur))
        || (dossierPersonnel.size() > 1 && sous(chemin, dossierPersonnel));
}

bool montageVisible(const PointDeMontage &m, const QString &dossierPersonnel, const QString &utilisateur)
{
    const bool reseau = typesReseau.contains(m.type);
    if (!reseau && !typesDisque.contains(m.type))
        return false; // proc, tmpfs, cgroup, squashfs (snaps), overlay, ...
    // A bind mount shows a folder of a file system; a btrfs subvolume does the same legitimately.
    if (m.racine != u"/" && m.type != u"btrfs")
        return false;
    if (interne(m.chemin))
        return false;
    if (sous(m.chemin, u"/run/media"_s) || (dossierPersonnel.size() > 1 && sous(m.chemin, dossierPersonnel)))
        return endroitAmovible(m.chemin, dossierPersonnel, utilisateur);
    if (dansUnDossierSysteme(m.chemin))
        return false;
    return reseau || endroitAmovible(m.chemin, dossierPersonnel, utilisateur);
}

// "\040" and the like stand for a blank, a tab, a line end or a backslash in a path.
QString decoder(const QByteArray &champ)
{
    QByteArray sortie;
    sortie.reserve(champ.size());
    for (qsizetype i = 0; i < champ.size(); ++i) {
        if (champ.at(i) == '\\' && i + 3 < champ.size()) {
            const QByteArray chiffres = champ.mid(i + 1, 3);
            bool ok = false;
            const int valeur = chiffres.toInt(&ok, 8);
            if (ok && chiffres.size() == 3 && valeur < 256) {
                sortie.append(char(valeur));
                i += 3;
                continue;
            }
        }
        sortie.append(champ.at(i));
    }
    return QString::fromUtf8(sortie);
}

// The labels udev gives, by device: /dev/disk/by-label/ holds links named
// after the label ("\x20" for a blank) that point at the device.
QHash<QString, QString> etiquettesDuSysteme()
{
    QHash<QString, QString> etiquettes;
    QDirIterator liens(u"/dev/disk/by-label"_s, QDir::Files | QDir::System | QDir::NoDotAndDotDot);
    while (liens.hasNext()) {
        const QFileInfo lien(liens.next());
        const QString nom = lien.fileName();
        QString decode;
        for (qsizetype i = 0; i < nom.size(); ++i) {
            bool ok = false;
            const int valeur = nom.mid(i + 2, 2).toInt(&ok, 16);
            if (ok && i + 3 < nom.size() && nom.mid(i, 2) == u"\\x") {
                decode += QChar(valeur);
                i += 3;
            } else {
                decode += nom.at(i);
            }
        }
        etiquettes.insert(lien.canonicalFilePath(), decode);
    }
    return etiquettes;
}

} // namespace

QList<PointDeMontage> lireInfosMontage(const QByteArray &contenu)
{
    QList<PointDeMontage> montages;
    for (const QByteArray &ligne : contenu.split('\n')) {
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        const qsizetype tiret = champs.indexOf("-");
        if (champs.size() < 7 || tiret < 6 || tiret + 2 >= champs.size())
            continue;
        montages.append({QString::fromLatin1(champs.at(2)), decoder(champs.at(3)), decoder(champs.at(4)),
                         decoder(champs.at(tiret + 1)), decoder(champs.at(tiret + 2)), QString()});
    }
    return montages;
}

QList<Volume> volumesVisibles(const QList<PointDeMontage> &montages, const QString &dossierPersonnel,
                              const QString &utilisateur)
{
    const QString personnel = QDir::cleanPath(dossierPersonnel);
    QList<Volume> volumes{{u"/"_s, u"/"_s}};
    if (!personnel.isEmpty() && personnel != u"/")
        volumes.append({dernierePartie(personnel), personnel});

    // A file system mounted twice shows once, where it was mounted first.
    QSet<QString> vus;
    for (const PointDeMontage &m : montages) {
        if (m.chemin == u"/")
            vus.insert(m.peripherique + m.racine);
    }
    QList<Volume> autres;
    for (const PointDeMontage &m : montages) {
        const QString chemin = QDir::cleanPath(m.chemin);
        if (chemin == u"/" || chemin == personnel || !montageVisible(m, personnel, utilisateur))
            continue;
        if (!m.peripherique.isEmpty() && vus.contains(m.peripherique + m.racine))
            continue;
        vus.insert(m.peripherique + m.racine);
        const QString etiquette = m.etiquette.trimmed();
        autres.append({etiquette.isEmpty() ? dernierePartie(chemin) : etiquette, chemin});
    }
    // Two volumes of the same name are told apart by their path.
    QHash<QString, int> noms{{u"c:"_s, 1}, {u"/"_s, 1}};
    for (const Volume &v : std::as_const(volumes))
        noms[v.nom.toLower()] += 1;
    for (const Volume &v : std::as_const(autres))
        noms[v.nom.toLower()] += 1;
    for (Volume &v : autres) {
        if (noms.value(v.nom.toLower()) > 1)
            v.nom = v.racine;
    }
    std::stable_sort(autres.begin(), autres.end(), [](const Volume &a, const Volume &b) {
        return a.nom.compare(b.nom, Qt::CaseInsensitive) < 0;
    });
    volumes.append(autres);
    return volumes;
}

QList<Volume> volumesDuSysteme()
{
    QFile fichier(u"/proc/self/mountinfo"_s);
    QList<PointDeMontage> montages;
    if (fichier.open(QIODevice::ReadOnly))
        montages = lireInfosMontage(fichier.readAll()); // a pseudo file: size 0 until read
    const QHash<QString, QString> etiquettes = etiquettesDuSysteme();
    for (PointDeMontage &m : montages) {
        if (m.source.startsWith(u"/dev/"_s))
            m.etiquette = etiquettes.value(QFileInfo(m.source).canonicalFilePath());
    }
    const QString personnel = QDir::homePath();
    return volumesVisibles(montages, personnel, qEnvironmentVariable("USER", QFileInfo(personnel).fileName()));
}

} // namespace orvalis
