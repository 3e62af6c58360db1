/*
 * Reads one file of an open folder into memory under a size limit, refusing whatever is not a
 * regular file. The name is examined first, then opened, then the opened descriptor is examined
 * again, and only after that are bytes read. Each step that fails sets the reason and returns
 * nothing, so the reason has a meaning only when no bytes come back. The helpers turn a file type
 * or an errno value into French wording, and a small owner closes the descriptor on every way out.
 */
#include "LectureBornee.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QString raisonType(mode_t mode)
{
    if (S_ISLNK(mode))
        return u"c'est un lien symbolique, qui n'est pas suivi"_s;
    if (S_ISDIR(mode))
        return u"c'est un dossier"_s;
    if (S_ISFIFO(mode))
        return u"c'est un tube nommé"_s;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"c'est un périphérique"_s;
    // Reached by the remaining types, a socket for instance.
    return u"ce n'est pas un fichier ordinaire"_s;
}

QString raisonOuverture(int erreur)
{
    switch (erreur) {
    case ENOENT:
        return QString(); // removed meanwhile, from this machine or another
    // Under O_NOFOLLOW the opening reports a link this way, so a name that became a link after the
    // first check gets the same wording as one found by it.
    case ELOOP:
        return raisonType(S_IFLNK);
    case EACCES:
    case EPERM:
        return u"la lecture en est refusée"_s;
    default:
        return QString::fromLocal8Bit(std::strerror(erreur));
    }
}

QString raisonTaille()
{
    return u"il est bien trop grand pour être un résultat"_s;
}

class Descripteur
{
public:
    explicit Descripteur(int fd) : m_fd(fd) {}
    ~Descripteur()
    {
        // A failed opening leaves -1 here, and there is then nothing to close.
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same number twice, the second time perhaps a descriptor opened since
    // by another thread.
    Descripteur(const Descripteur &) = delete;
    Descripteur &operator=(const Descripteur &) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

std::optional<QByteArray> lireFichierBorne(int dossier, const QByteArray &nom, qint64 tailleMax, QString &raison)
{
    // What the name is, without following it and without opening it.
    struct stat avant {};
    if (::fstatat(dossier, nom.constData(), &avant, AT_SYMLINK_NOFOLLOW) != 0) {
        raison = raisonOuverture(errno);
        return std::nullopt;
    }
    if (!S_ISREG(avant.st_mode)) {
        raison = raisonType(avant.st_mode);
        return std::nullopt;
    }
    // A file of exactly `tailleMax` bytes is accepted; a larger one is refused before any memory
    // is set aside for it.
    if (avant.st_size > tailleMax) {
        raison = raisonTaille();
        return std::nullopt;
    }
    // It may have been swapped for something else since: the opening neither
    // follows a link nor waits for a pipe's writer, and what it opened is
    // checked again.
    const Descripteur fichier(::openat(dossier, nom.constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (fichier.fd() < 0) {
        raison = raisonOuverture(errno);
        return std::nullopt;
    }
    struct stat ouvert {};
    if (::fstat(fichier.fd(), &ouvert) != 0) {
        raison = raisonOuverture(errno);
        return std::nullopt;
    }
    if (!S_ISREG(ouvert.st_mode)) {
        raison = raisonType(ouvert.st_mode);
        return std::nullopt;
    }
    if (ouvert.st_size > tailleMax) {
        raison = raisonTaille();
        return std::nullopt;
    }
    // Read up to one byte past the bound, for a file that grows meanwhile.
    QByteArray octets(qsizetype(ouvert.st_size) + 1, Qt::Uninitialized);
    qsizetype lu = 0;
    for (;;) {
        // The buffer doubles when full but stops at one byte past the bound. With a bound of 100
        // and a file of 30 bytes that keeps growing, it goes 31, 62, 101, and a full 101 ends the
        // loop.
        if (lu == octets.size()) {
            if (lu > tailleMax)
                break;
            octets.resize(qsizetype(std::min<qint64>(qint64(octets.size()) * 2, tailleMax + 1)));
        }
        // A read may bring less than asked, hence the loop. The room left is never zero here, so a
        // result of 0 can only mean the end of the file.
        const ssize_t n = ::read(fichier.fd(), octets.data() + lu, size_t(octets.size() - lu));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            raison = u"la lecture a échoué (%1)"_s.arg(QString::fromLocal8Bit(std::strerror(errno)));
            return std::nullopt;
        }
        if (n == 0)
            break;
        lu += n;
    }
    if (lu > tailleMax) {
        raison = raisonTaille();
        return std::nullopt;
    }
    // The tail of the buffer was never initialised and must not reach the caller.
    octets.truncate(lu);
    return octets;
}

} // namespace orvalis
