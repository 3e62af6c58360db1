/*
 * Reads and writes whole files as bytes, with a layer above for text. Reading goes from lireOctets
 * through decoding to line ends of "\n" alone; writing goes the other way, turning them into CR
 * LF, encoding, then replacing the file through ecrireOctets. Both directions can hand back an
 * Empreinte made of size, modification time and hash, which a caller can compare later to see
 * whether the file has changed. Each failure leaves its reason in raison, in French, and returns
 * nothing or false.
 */
#include "FichierTexte.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QString nomEncodage(Encodage encodage)
{
    return encodage == Encodage::Windows1252 ? u"Windows-1252"_s : u"UTF-8"_s;
}

// Why something that is not a regular file cannot be read as one.
QString raisonType(mode_t mode)
{
    if (S_ISDIR(mode))
        return u"c'est un dossier, pas un fichier"_s;
    if (S_ISFIFO(mode))
        return u"c'est un tube nommé, pas un fichier ordinaire"_s;
    if (S_ISSOCK(mode))
        return u"c'est une prise de communication (socket), pas un fichier ordinaire"_s;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return u"c'est un périphérique, pas un fichier ordinaire"_s;
    return u"ce n'est pas un fichier ordinaire"_s;
}

qint64 nanosecondes(const struct timespec &t)
{
    // Widened to 64 bits before multiplying: 2 s and 5 ns give 2000000005.
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Size and hash come from the bytes in hand, only the time from the file system, so the print
// describes what was really read or written.
Empreinte empreinteDe(const QByteArray &octets, const struct stat &etat)
{
    return {octets.size(), nanosecondes(etat.st_mtim),
            QCryptographicHash::hash(octets, QCryptographicHash::Blake2b_256)};
}

} // namespace

std::optional<QByteArray> lireOctets(const QString &chemin, QString &raison, Empreinte *empreinte)
{
    const QByteArray nom = QFile::encodeName(chemin);
    struct stat avant {};
    if (::stat(nom.constData(), &avant) != 0) {
        raison = errno == EACCES ? u"la lecture de ce fichier n'est pas autorisée"_s
                                 : u"le fichier n'existe pas"_s;
        return std::nullopt;
    }
    // Checked before opening, because merely opening a device can act on it.
    if (!S_ISREG(avant.st_mode)) {
        raison = raisonType(avant.st_mode);
        return std::nullopt;
    }
    // The file may have been swapped for a pipe since: opening does not wait
    // for a writer, and the opened file is checked again.
    const int descripteur = ::open(nom.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descripteur < 0) {
        raison = errno == EACCES ? u"la lecture de ce fichier n'est pas autorisée"_s
               : errno == ENOENT ? u"le fichier n'existe pas"_s
                                 : u"le fichier ne peut pas être ouvert"_s;
        return std::nullopt;
    }
    QFile fichier;
    // From a successful open on, QFile owns the descriptor and closes it on every return; when
    // open fails it does not, hence the explicit close.
    if (!fichier.open(descripteur, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descripteur);
        raison = u"le fichier ne peut pas être ouvert"_s;
        return std::nullopt;
    }
    struct stat ouvert {};
    if (::fstat(descripteur, &ouvert) != 0 || !S_ISREG(ouvert.st_mode)) {
        // If fstat itself failed, the mode is still 0 and raisonType falls through to its general
        // sentence.
        raison = raisonType(ouvert.st_mode);
        return std::nullopt;
    }
    QByteArray octets = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) {
        raison = u"la lecture du fichier a échoué"_s;
        return std::nullopt;
    }
    // The time was taken before the bytes were read, so a write that comes later shows as a newer
    // time on disk.
    if (empreinte)
        *empreinte = empreinteDe(octets, ouvert);
    return octets;
}

std::optional<FichierLu> lireFichierTexte(const QString &chemin, QString &raison)
{
    Empreinte empreinte;
    const std::optional<QByteArray> octets = lireOctets(chemin, raison, &empreinte);
    if (!octets)
        return std::nullopt;
    TexteDecode decode = decoderTexte(*octets);
    return FichierLu{normaliserFinsDeLigne(std::move(decode.texte)), decode.encodage, empreinte};
}

bool ecrireFichierTexte(const QString &chemin, const QString &texte, Encodage encodage, QString &raison,
                        Empreinte *ecrite)
{
    // The text must hold "\n" alone, as lireFichierTexte gives it: "a\nb" becomes "a\r\nb", but an
    // existing CR LF would get a second CR. The line number in the error is unaffected, since it
    // counts "\n".
    QString avecCrLf = texte;
    avecCrLf.replace(u'\n', u"\r\n"_s);
    const TexteEncode encode = encoderTexte(avecCrLf, encodage);
    if (!encode.ok) {
        raison = u"le caractère « %1 » de la ligne %2 ne peut pas être enregistré dans ce fichier, "
                 u"qui est au codage %3"_s.arg(encode.caractere).arg(encode.ligne).arg(nomEncodage(encodage));
        return false;
    }
    return ecrireOctets(chemin, encode.octets, raison, ecrite);
}

bool ecrireOctets(const QString &chemin, const QByteArray &octets, QString &raison, Empreinte *ecrite)
{
    const QFileInfo info(chemin);
    const QFileInfo dossier(info.absolutePath());
    if (!dossier.isDir()) {
        raison = u"son dossier n'existe plus"_s;
        return false;
    }
    // A replacing write would get past a read-only file or folder: respect
    // them, even for an administrator whom the system would let write.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))) {
        raison = u"le fichier est en lecture seule"_s;
        return false;
    }
    // One write bit is enough: a folder of mode 0755 passes, 0555 is refused whatever isWritable()
    // says.
    constexpr QFileDevice::Permissions ecriture =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!dossier.isWritable() || !(dossier.permissions() & ecriture)) {
        raison = u"le dossier est en lecture seule"_s;
        return false;
    }
    // Taken before the replacement, while the path still leads to the old file and its owner.
    struct stat ancien {};
    const bool existait = ::stat(QFile::encodeName(chemin).constData(), &ancien) == 0;

    // QSaveFile writes to a temporary file and renames it over the target in commit(); any return
    // before that leaves the old file as it was.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        raison = u"l'écriture dans ce dossier n'est pas autorisée"_s;
        return false;
    }
    // The new file is made by whoever saves: give it back to the old one's
    // owner and group, or its owner could no longer read it.
    if (existait && (ancien.st_uid != ::geteuid() || ancien.st_gid != ::getegid())
        && ::fchown(fichier.handle(), ancien.st_uid, ancien.st_gid) != 0) {
        // Root can normally give a file away, so a failure here stops the save; an ordinary user
        // usually cannot, and the save goes on under the new owner.
        if (::geteuid() == 0) {
            fichier.cancelWriting();
            raison = u"le fichier ne peut pas garder son propriétaire"_s;
            return false;
        }
        // Another user's file: at least its group, when we belong to it.
        [[maybe_unused]] const int ignore = ::fchown(fichier.handle(), uid_t(-1), ancien.st_gid);
    }
    // A short write returns before commit(), so a truncated file never takes the old one's place.
    if (fichier.write(octets) != octets.size() || !fichier.commit()) {
        raison = u"l'écriture a échoué (le disque est peut-être plein)"_s;
        return false;
    }
    // The path is examined only after commit(), when it leads to the new file. Should that fail,
    // the save still counts and the caller gets a default print.
    if (ecrite) {
        struct stat apres {};
        if (::stat(QFile::encodeName(chemin).constData(), &apres) == 0)
            *ecrite = empreinteDe(octets, apres);
        else
            *ecrite = Empreinte();
    }
    return true;
}

} // namespace orvalis
