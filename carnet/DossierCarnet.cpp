#include "DossierCarnet.h"

#include "ChainesCommunes.h"
#include "DossierPartage.h"
#include "EcritureEntiere.h"
#include "FichierCarnet.h"
#include "LectureCarnet.h"
#include "RecueilCarnet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>
#include <QSysInfo>
#include <QTime>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QString pourquoi(int erreur)
{
    switch (erreur) {
    case ENOSPC:
    case EDQUOT:
        return u"le disque est plein"_s;
    case EROFS:
        return u"le dossier est en lecture seule"_s;
    case EACCES:
    case EPERM:
        return u"l'écriture dans le dossier est refusée"_s;
    case ENOENT:
    case ENOTDIR:
    case ESTALE:
        return u"le dossier n'existe pas ou plus"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(erreur));
    }
}

// Only letters, digits and "-" from a host name, so that it is safe in a file name.
QString nomSur(const QString &nom)
{
    QString sur;
    for (const QChar c : nom)
        sur += (c.isLetterOrNumber() && c.unicode() < 128) || c == u'-' ? c : u'_';
    return sur.isEmpty() ? u"machine"_s : sur.left(40);
}

// In a folder with the sticky bit (a school's record book, where pupils may
// add records but not remove those of others), a file goes only at the hands
// of its owner or of the folder's.
QString pourquoiPasSupprime(const QString &dossier, int erreur)
{
    struct stat d;
    if ((erreur == EPERM || erreur == EACCES) && ::stat(QFile::encodeName(dossier).constData(), &d) == 0
        && (d.st_mode & S_ISVTX) && d.st_uid != ::geteuid())
        return u"dans ce dossier, seuls le compte qui a écrit le résultat et le propriétaire du dossier "
               u"peuvent le supprimer"_s;
    return pourquoi(erreur);
}


} // namespace

DossierCarnet::DossierCarnet(const QString &dossier, const QString &machine)
    : m_dossier(dossier), m_machine(nomSur(machine.isEmpty() ? QSysInfo::machineHostName() : machine))
{
}

QString DossierCarnet::nouvelId(const Enregistrement &e)
{
    // Sorted by date in a listing; the machine, process and a random part
    // keep two writers from ever choosing the same name.
    return u"%1-%2-%3-%4-%5"_s.arg(e.date.toString(u"yyyyMMdd"_s),
                                   QTime::fromMSecsSinceStartOfDay(e.heure * 1000).toString(u"HHmmss"_s),
                                   m_machine, QString::number(QCoreApplication::applicationPid()),
                                   QUuid::createUuid().toString(QUuid::Id128).left(12));
}

void DossierCarnet::noter(Enregistrement enregistrement)
{
    enregistrement.id = nouvelId(enregistrement);
    m_attente.append({std::move(enregistrement), QString()});
    reessayer();
}

bool DossierCarnet::reessayer()
{
    while (!m_attente.isEmpty()) {
        const Enregistrement &e = m_attente.constFirst().enregistrement;
        const QByteArray octets = QJsonDocument(e.versJson()).toJson(QJsonDocument::Indented);
        if (const int erreur = ecrire(m_dossier, e.id + u".json"_s, octets, true); erreur != 0) {
            m_erreur = erreur;
            m_raison = dansLeDossier(m_dossier, pourquoi(erreur));
            return false;
        }
        if (!m_attente.constFirst().reserve.isEmpty())
            QFile::remove(m_attente.constFirst().reserve);
        m_attente.removeFirst();
    }
    m_raison.clear();
    m_erreur = 0;
    return true;
}

bool DossierCarnet::ecrireFichier(const QString &dossier, const QString &nom, const QByteArray &octets,
                                  QString &raison)
{
    const int erreur = ecrire(dossier, nom, octets, true);
    if (erreur != 0)
        raison = dansLeDossier(dossier, pourquoi(erreur));
    return erreur == 0;
}

QString DossierCarnet::pourquoi(int erreur)
{
    return orvalis::pourquoi(erreur);
}

QString DossierCarnet::dansLeDossier(const QString &dossier, const QString &raison)
{
    return u"« %1 » : %2"_s.arg(QDir::toNativeSeparators(dossier), raison);
}

int DossierCarnet::ecrire(const QString &dossier, const QString &nom, const QByteArray &octets, bool creer)
{
    const QByteArray chemin = QFile::encodeName(dossier);
    if (!QFileInfo(dossier).isDir()) {
        if (!creer)
            return ENOENT;
        // Created only inside a parent that is there (see the constructor),
        // open to every account that may write in that parent.
        const QString parent = QFileInfo(dossier).absolutePath();
        if (!QFileInfo(parent).isDir())
            return ENOENT;
        if (const int erreur = creerCommeParent(dossier); erreur != 0 && erreur != EEXIST)
            return erreur;
    }

    // Nothing here lists the folder or looks at other files: in a school's
    // folder where pupils may add files but not list them, the hidden name,
    // the rename of one's own file and the rights below are all it takes.
    const QByteArray temporaire = chemin + "/." + QFile::encodeName(nom) + ".tmp";
    const QByteArray final_ = chemin + '/' + QFile::encodeName(nom);
    const int fd = ::open(temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    // In a shared folder the folder says who reads, not this account's umask;
    // in one's own, the umask within the folder's rights. The file as just
    // made tells the umask without changing it for other threads.
    struct stat cree {};
    const int droits = ::fstat(fd, &cree) == 0 ? droitsNouveauFichier(dossier, int(cree.st_mode & 0777)) : 0600;
    if (::fchmod(fd, mode_t(droits)) != 0 || !ecrireEntier(fd, octets) || ::fsync(fd) != 0) {
        const int erreur = errno;
        ::close(fd);
        ::unlink(temporaire.constData());
        return erreur;
    }
    if (::close(fd) != 0 || ::rename(temporaire.constData(), final_.constData()) != 0) {
        const int erreur = errno;
        ::unlink(temporaire.constData());
        return erreur;
    }
    // The new name itself reaches the disk with its folder (when this account
    // may open it: a folder it may not list cannot be).
    const int dossierFd = ::open(chemin.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dossierFd >= 0) {
        ::fsync(dossierFd);
        ::close(dossierFd);
    }
    return 0;
}

bool DossierCarnet::mettreDeCote(const QString &reserve)
{
    QDir().mkpath(reserve);
    while (!m_attente.isEmpty()) {
        const Attente &a = m_attente.constFirst();
        QString raison;
        // Already there when it came from the reserve.
        if (a.reserve.isEmpty()
            && !ecrireFichier(reserve, a.enregistrement.id + u".json"_s,
                              QJsonDocument(a.enregistrement.versJson()).toJson(QJsonDocument::Indented), raison))
            return false;
        m_attente.removeFirst();
    }
    return true;
}

void DossierCarnet::reprendre(const QString &reserve)
{
    const DossierCarnet::Lecture lecture = DossierCarnet(reserve).lire();
    for (const Enregistrement &e : lecture.enregistrements) {
        const bool dejaLa = std::any_of(m_attente.cbegin(), m_attente.cend(),
                                        [&](const Attente &a) { return a.enregistrement.id == e.id; });
        if (!dejaLa)
            m_attente.append({e, QDir(reserve).filePath(e.id + u".json"_s)});
    }
}

DossierCarnet::Lecture DossierCarnet::lire() const
{
    // One file after the other and nothing kept: what the cache of
    // lireCarnet() spares, and a reading that needs no thread.
    QHash<QString, FichierCarnet> fichiers;
    ChainesCommunes chaines;
    bool change = false;
    return lireFichiersCarnet(m_dossier, fichiers, chaines, 1, {}, change);
}

bool DossierCarnet::supprimer(const QStringList &ids, QString &raison)
{
    for (const QString &id : ids) {
        QFile fichier(QDir(m_dossier).filePath(id + u".json"_s));
        if (!fichier.exists())
            continue; // already removed from another machine, or gathered
        if (::unlink(QFile::encodeName(fichier.fileName()).constData()) != 0) {
            raison = u"« %1 » n'a pas pu être supprimé (%2)"_s.arg(QDir::toNativeSeparators(fichier.fileName()),
                                                                     pourquoiPasSupprime(m_dossier, errno));
            return false;
        }
    }
    // A gathered file never changes: the one that holds a removed record is
    // written again without it under a new name, and only then removed, so
    // that the other records are at every moment in a whole file.
    const int fd = ::open(QFile::encodeName(m_dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return true; // a folder this account may not list holds nothing it could remove
    const QSet<QString> aRetirer(ids.cbegin(), ids.cend());
    const ListeCarnet liste = listerCarnet(fd);
    bool ok = true;
    for (const auto &[nom, octets] : liste.noms) {
        if (!estRecueil(octets))
            continue;
        const std::optional<FichierCarnet> recueil = lireFichierCarnet(fd, nom, octets);
        if (!recueil)
            continue; // rewritten meanwhile from another machine
        QList<Enregistrement> gardes;
        for (const Enregistrement &e : recueil->enregistrements)
            if (!aRetirer.contains(e.id))
                gardes.append(e);
        if (gardes.size() == recueil->enregistrements.size())
            continue;
        const QString chemin = QDir(m_dossier).filePath(nom);
        if (!gardes.isEmpty()) {
            const QString nouveau = nomRecueil(moisDuRecueil(nom), m_machine);
            if (const int erreur = ecrire(m_dossier, nouveau, recueilEnOctets(moisDuRecueil(nom), gardes), false);
                erreur != 0) {
                raison = u"« %1 » n'a pas pu être supprimé (%2)"_s.arg(QDir::toNativeSeparators(chemin),
                                                                         pourquoi(erreur));
                ok = false;
                break;
            }
        }
        if (::unlink(QFile::encodeName(chemin).constData()) != 0 && errno != ENOENT) {
            raison = u"« %1 » n'a pas pu être supprimé (%2)"_s.arg(QDir::toNativeSeparators(chemin),
                                                                     pourquoiPasSupprime(m_dossier, errno));
            ok = false;
            break;
        }
    }
    ::close(fd);
    return ok;
}

} // namespace orvalis
