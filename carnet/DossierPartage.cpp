#include "DossierPartage.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvalis {

namespace {

// A group named after this account: the private group Debian gives each
// user, which holds nobody else.
bool groupePrive(gid_t groupe)
{
    const struct passwd *compte = ::getpwuid(::geteuid());
    if (!compte)
        return false;
    const QByteArray nom = compte->pw_name;
    const struct group *g = ::getgrgid(groupe);
    return g && nom == g->gr_name;
}

// The same as dossierPartage, for a folder already looked at.
bool partage(const QByteArray &chemin, const struct stat &s)
{
    if (!S_ISDIR(s.st_mode) || ::access(chemin.constData(), W_OK | X_OK) != 0)
        return false;
    return s.st_uid != ::geteuid() || (s.st_mode & S_IWOTH) || ((s.st_mode & S_IWGRP) && !groupePrive(s.st_gid));
}

} // namespace

bool dossierPartage(const QString &dossier)
{
    const QByteArray chemin = QFile::encodeName(dossier);
    struct stat s;
    return ::stat(chemin.constData(), &s) == 0 && partage(chemin, s);
}

int creerCommeParent(const QString &dossier)
{
    const QByteArray chemin = QFile::encodeName(dossier);
    const QByteArray parent = QFile::encodeName(QFileInfo(dossier).absolutePath());
    struct stat p;
    if (::stat(parent.constData(), &p) != 0)
        return errno;
    if (!S_ISDIR(p.st_mode))
        return ENOTDIR;
    // Born with its rights: a chmod afterwards would lose the set-group-ID
    // bit that the folder takes from its parent whenever this account is not
    // in the folder's group. The umask is the process's; it is set aside for
    // this one call only.
    const mode_t masque = ::umask(0);
    const int fait = ::mkdir(chemin.constData(), p.st_mode & 01777);
    const int erreur = errno;
    ::umask(masque);
    if (fait != 0)
        return erreur;
    // Without set-group-ID the folder has this account's group; the parent's
    // when this account is in it (otherwise chown refuses, and the rights
    // alone say who may write, as in the parent).
    struct stat n;
    if (::stat(chemin.constData(), &n) == 0 && n.st_gid != p.st_gid && ::chown(chemin.constData(), uid_t(-1), p.st_gid) == 0)
        ::chmod(chemin.constData(), p.st_mode & 01777);
    return 0;
}

int droitsNouveauFichier(const QString &dossier, int selonUmask)
{
    const QByteArray chemin = QFile::encodeName(dossier);
    struct stat d;
    if (::stat(chemin.constData(), &d) != 0)
        return selonUmask & (S_IRUSR | S_IWUSR);
    int droits = S_IRUSR | S_IWUSR;
    if (!partage(chemin, d)) {
        if (d.st_mode & S_IRGRP)
            droits |= S_IRGRP;
        if (d.st_mode & S_IROTH)
            droits |= S_IROTH;
        return selonUmask & droits;
    }
    if (d.st_mode & (S_IRGRP | S_ISGID))
        droits |= S_IRGRP;
    if (d.st_mode & S_IROTH)
        droits |= S_IROTH;
    return droits;
}

} // namespace orvalis
