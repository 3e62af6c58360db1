/*
 * Saves the parsed record book as one binary file and loads it back. The file holds a magic word,
 * a version, the record book's path, tables of shared strings, choices and replies, then the
 * records, which point into those tables by index, and last a checksum of all that precedes.
 * Tables and ecrireEnregistrement() write this layout and Lecteur reads it by hand, so the two
 * sides must change together, with versionCache. Loading is all or nothing: on any mismatch it
 * returns false with an empty map.
 */
#include "CacheCarnet.h"

#include "ChainesCommunes.h"
#include "EcritureEntiere.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QtEndian>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Changed whenever what follows it changes: an older cache is then rebuilt.
constexpr char magie[] = "ORVALIS-CARNET-CACHE";
constexpr quint32 versionCache = 1;
constexpr auto algorithme = QCryptographicHash::Sha1;
// Fixed, so that a newer Qt keeps writing the string and integer layout that Lecteur decodes by
// hand.
constexpr int versionFlux = QDataStream::Qt_6_4;
const qsizetype tailleEmpreinte = QCryptographicHash::hashLength(algorithme);

// Stored in the cache and compared on loading, so a cache made for another folder is refused. Made
// absolute so that a relative and an absolute spelling of one folder agree.
QString cheminDuDossier(const QString &dossier)
{
    return QDir(dossier).absolutePath();
}

// Builds the tables while the records are written.
class Tables
{
public:
    // Gives each distinct string the index of its first appearance: "a", "b", "a" give 0, 1, 0.
    // The index is the position in m_listeChaines, which is the order written to the file.
    quint32 chaine(const QString &c)
    {
        if (const auto it = m_chaines.constFind(c); it != m_chaines.cend())
            return *it;
        const quint32 indice = quint32(m_listeChaines.size());
        m_chaines.insert(c, indice);
        m_listeChaines.append(c);
        return indice;
    }
    // A list of choices is stored as string indices: with empty tables, "oui", "non", "oui"
    // becomes 0, 1, 0. Its strings enter the string table on the way, so that table is complete
    // only once all the lists are in.
    quint32 choix(const QStringList &l)
    {
        if (const auto it = m_choix.constFind(l); it != m_choix.cend())
            return *it;
        QList<quint32> indices;
        for (const QString &c : l)
            indices.append(chaine(c));
        const quint32 indice = quint32(m_listeChoix.size());
        m_choix.insert(l, indice);
        m_listeChoix.append(indices);
        return indice;
    }
    // Flattens each reply into two indices, so two replies give a list of four, and four is the
    // count written to the file.
    quint32 reponses(const QList<ReponseNotee> &l)
    {
        if (const auto it = m_reponses.constFind(l); it != m_reponses.cend())
            return *it;
        QList<quint32> indices;
        for (const ReponseNotee &r : l)
            indices << chaine(r.saisie) << chaine(r.verdict);
        const quint32 indice = quint32(m_listeReponses.size());
        m_reponses.insert(l, indice);
        m_listeReponses.append(indices);
        return indice;
    }
    // Strings go first because the two other tables refer to them by index. Call it only after a
    // full pass over the records: whatever is added later is not in the file.
    void ecrire(QDataStream &flux) const
    {
        flux << quint32(m_listeChaines.size());
        for (const QString &c : m_listeChaines)
            flux << c;
        for (const auto *liste : {&m_listeChoix, &m_listeReponses}) {
            flux << quint32(liste->size());
            for (const QList<quint32> &indices : *liste) {
                flux << quint32(indices.size());
                for (const quint32 i : indices)
                    flux << i;
            }
        }
    }

private:
    // Each hash finds the index of a known value; the list beside it keeps the values in index
    // order. Both grow together.
    QHash<QString, quint32> m_chaines;
    QStringList m_listeChaines;
    QHash<QStringList, quint32> m_choix;
    QList<QList<quint32>> m_listeChoix;
    QHash<QList<ReponseNotee>, quint32> m_reponses;
    QList<QList<quint32>> m_listeReponses; // saisie, verdict, saisie, verdict...
};

// Field order and widths must match Lecteur::enregistrement() exactly, as nothing in the file
// marks where a field starts.
void ecrireEnregistrement(QDataStream &flux, Tables &tables, const Enregistrement &e)
{
    // The reading time takes a presence byte and a number, 0 when absent, so that an absent time
    // and a time of 0 stay distinct while the size stays fixed.
    flux << e.id << tables.chaine(e.eleve) << tables.chaine(e.texte) << qint64(e.date.toJulianDay()) << qint32(e.heure)
         << qint32(e.questions) << qint32(e.justes) << qint32(e.erreurs) << qint32(e.divers) << qint32(e.reussite)
         << tables.chaine(e.suivi) << qint32(e.tempsTravail) << quint8(e.tempsLecture.has_value())
         << qint32(e.tempsLecture.value_or(0)) << qint32(e.mots) << quint8(e.termine) << quint32(e.details.size());
    for (const QuestionNotee &q : e.details)
        flux << tables.reponses(q.reponses) << qint32(q.secondes) << tables.chaine(q.texte) << tables.choix(q.choix)
             << qint32(q.bonne);
}

// Reads what ecrire() wrote, in QDataStream's layout (big-endian integers,
// a string as its length in bytes then UTF-16), straight from the bytes: a
// QDataStream's device costs more than the rest of the reading for 100,000
// records. Each count and index is checked: a cache is this account's own
// file, but whatever it holds must not crash the reader.
class Lecteur
{
public:
    // Keeps bare pointers into `corps`, which must outlive the reader.
    Lecteur(const QByteArray &corps, ChainesCommunes &chaines)
        : m_ici(corps.constData()), m_fin(corps.constData() + corps.size()), m_chaines(chaines)
    {
    }

    // Once false it stays false, so a caller may read several fields in a row and check once at
    // the end.
    bool ok() const { return m_ok; }
    bool aLaFin() const { return m_ici == m_fin; }

    // On too few bytes it gives zero and does not move, so a truncated file is never read past its
    // end.
    template<typename T>
    T lire()
    {
        if (m_fin - m_ici < qsizetype(sizeof(T))) {
            m_ok = false;
            return T{};
        }
        const T n = qFromBigEndian<T>(m_ici);
        m_ici += sizeof(T);
        return n;
    }
    // A string written in full: a byte count, then UTF-16. "été" is the count 6 followed by six
    // bytes.
    QString chaineBrute()
    {
        const quint32 octets = lire<quint32>();
        // QDataStream's mark for a null string, which no characters follow.
        if (octets == 0xffffffff)
            return {};
        // An odd count cannot be UTF-16, and one beyond the remaining bytes would read past the
        // end.
        if ((octets & 1) || m_fin - m_ici < qsizetype(octets)) {
            m_ok = false;
            return {};
        }
        QString c(qsizetype(octets / 2), Qt::Uninitialized);
        // The length here is in characters, not bytes; each is swapped to the machine's byte
        // order.
        qFromBigEndian<char16_t>(m_ici, octets / 2, c.data());
        m_ici += octets;
        return c;
    }
    QByteArray brut(qsizetype taille)
    {
        if (m_fin - m_ici < taille) {
            m_ok = false;
            return {};
        }
        const QByteArray octets(m_ici, taille);
        m_ici += taille;
        return octets;
    }

    // Use it for each count that sizes a loop or a reserve(): with 12 bytes left, a count of 13
    // fails and gives 0, so a damaged number cannot ask for gigabytes.
    quint32 nombre()
    {
        const quint32 n = lire<quint32>();
        // No count can exceed what is left to read (each item takes a byte at least).
        if (qint64(n) > m_fin - m_ici)
            m_ok = false;
        return ok() ? n : 0;
    }
    // Must run before chaine() or dansTable(), and reads in the order Tables::ecrire() wrote.
    // Strings and lists pass through the caller's ChainesCommunes before they enter the tables.
    bool tables()
    {
        const quint32 nChaines = nombre();
        m_table.reserve(nChaines);
        for (quint32 i = 0; i < nChaines && ok(); ++i) {
            m_table.append(m_chaines.commune(chaineBrute()));
        }
        const quint32 nChoix = nombre();
        for (quint32 i = 0; i < nChoix && ok(); ++i) {
            QStringList l;
            const quint32 n = nombre();
            for (quint32 j = 0; j < n && ok(); ++j)
                l.append(chaine());
            m_choix.append(m_chaines.commune(l));
        }
        const quint32 nReponses = nombre();
        for (quint32 i = 0; i < nReponses && ok(); ++i) {
            QList<ReponseNotee> l;
            const quint32 n = nombre(); // indices, two for each reply
            // Written j + 1 < n rather than j < n - 1, because n is unsigned and an empty list
            // would wrap around.
            for (quint32 j = 0; j + 1 < n && ok(); j += 2) {
                const QString saisie = chaine();
                l.append({saisie, chaine()});
            }
            m_reponses.append(m_chaines.commune(l));
        }
        return ok();
    }
    // Reads an index, not text: chaineBrute() is for strings written in full. An index equal to
    // the table's size is already out of range.
    QString chaine()
    {
        const quint32 i = lire<quint32>();
        if (i >= quint32(m_table.size())) {
            m_ok = false;
            return {};
        }
        return m_table.at(i);
    }
    // The same check for the lists. The copy returned shares its data with the table's entry, so
    // many records with equal choices cost little.
    template<typename T>
    T dansTable(const QList<T> &table)
    {
        const quint32 i = lire<quint32>();
        if (i >= quint32(table.size())) {
            m_ok = false;
            return {};
        }
        return table.at(i);
    }
    int entier() { return lire<qint32>(); }
    // On damaged input the record comes back partly filled; the caller must check ok() before
    // keeping it.
    Enregistrement enregistrement()
    {
        Enregistrement e;
        e.id = chaineBrute();
        e.eleve = chaine();
        e.texte = chaine();
        e.date = QDate::fromJulianDay(lire<qint64>());
        e.heure = entier();
        e.questions = entier();
        e.justes = entier();
        e.erreurs = entier();
        e.divers = entier();
        e.reussite = entier();
        e.suivi = chaine();
        e.tempsTravail = entier();
        const bool aLecture = lire<quint8>() != 0;
        // Read even when the time is absent, since the writer puts a 0 there; skipping it would
        // shift the fields that follow.
        const int lecture = entier();
        if (aLecture)
            e.tempsLecture = lecture;
        e.mots = entier();
        e.termine = lire<quint8>() != 0;
        const quint32 nQuestions = nombre();
        e.details.reserve(nQuestions);
        for (quint32 i = 0; i < nQuestions && ok(); ++i) {
            QuestionNotee q;
            q.reponses = dansTable(m_reponses);
            q.secondes = entier();
            q.texte = chaine();
            q.choix = dansTable(m_choix);
            q.bonne = entier();
            e.details.append(std::move(q));
        }
        return e;
    }

private:
    const char *m_ici;
    const char *const m_fin;
    ChainesCommunes &m_chaines;
    bool m_ok = true;
    QStringList m_table;
    QList<QStringList> m_choix;
    QList<QList<ReponseNotee>> m_reponses;
};

// The cache's folder, private to this account: made 0700, or brought to it.
int dossierPrive(const QString &dossier)
{
    const QByteArray chemin = QFile::encodeName(dossier);
    // Only the parents are made here, with ordinary permissions; the last folder is left to mkdir
    // below, which sets 0700 from the start. EACCES stands in for an errno of 0, which the caller
    // would take for success.
    if (!QDir().mkpath(QFileInfo(dossier).absolutePath()))
        return errno != 0 ? errno : EACCES;
    if (::mkdir(chemin.constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    // lstat does not follow a link, so a symbolic link in the folder's place is refused below even
    // if it leads to a proper folder.
    struct stat d {};
    if (::lstat(chemin.constData(), &d) != 0)
        return errno;
    if (!S_ISDIR(d.st_mode) || d.st_uid != ::geteuid())
        return ENOTDIR;
    // The mask includes the setuid, setgid and sticky bits, so 0755 and 02700 are both brought to
    // 0700.
    if ((d.st_mode & 07777) != 0700 && ::chmod(chemin.constData(), 0700) != 0)
        return errno;
    return 0;
}


// Where the cache's bytes go: a file, through a buffer of its own, each byte
// added to the checksum on the way; or nowhere, for the pass that only
// fills the string tables.
class SortieCache : public QIODevice
{
public:
    // With fd -1 the bytes are dropped and `empreinte` may be null; otherwise it must be set. The
    // descriptor stays the caller's to close.
    SortieCache(int fd, QCryptographicHash *empreinte) : m_fd(fd), m_empreinte(empreinte)
    {
        open(QIODevice::WriteOnly);
    }
    // Writes what is left, so a caller that closes the descriptor first must call vider() before:
    // the buffer is then empty and nothing goes to a closed descriptor.
    ~SortieCache() override { vider(); }

    // False once a write has failed, errno then in erreur().
    bool vider()
    {
        // After a first failure nothing more is written, and errno is kept from that moment. The
        // buffer is emptied in either case, so it cannot keep growing.
        if (m_ok && m_fd >= 0 && !m_tampon.isEmpty() && !ecrireEntier(m_fd, m_tampon)) {
            m_ok = false;
            m_erreur = errno;
        }
        m_tampon.clear();
        return m_ok;
    }
    int erreur() const { return m_erreur; }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *donnees, qint64 taille) override
    {
        if (m_fd < 0)
            return taille;
        const QByteArrayView vue(donnees, taille);
        // Added in stream order before buffering, so the checksum does not depend on when the
        // buffer is flushed.
        m_empreinte->addData(vue);
        m_tampon.append(vue);
        if (m_tampon.size() >= tailleTampon && !vider())
            return -1;
        return taille;
    }

private:
    static constexpr qsizetype tailleTampon = 1 << 20;
    int m_fd;
    QCryptographicHash *m_empreinte;
    QByteArray m_tampon;
    bool m_ok = true;
    int m_erreur = 0;
};

// Runs once per pass with the same Tables. In the second pass each lookup must find an existing
// entry: a new index would lie outside the tables already written, and loading would refuse it.
// File names are written in full, as each occurs once.
void ecrireFichiers(QDataStream &flux, Tables &tables, const QHash<QString, FichierCarnet> &fichiers)
{
    flux << quint32(fichiers.size());
    for (auto it = fichiers.cbegin(); it != fichiers.cend(); ++it) {
        flux << it.key() << tables.chaine(it->raison) << quint32(it->enregistrements.size());
        for (const Enregistrement &e : it->enregistrements)
            ecrireEnregistrement(flux, tables, e);
    }
}

} // namespace


bool chargerCache(const QString &fichierCache, const QString &dossier, QHash<QString, FichierCarnet> &fichiers,
                  ChainesCommunes &chaines)
{
    fichiers.clear();
    QFile fichier(fichierCache);
    if (!fichier.open(QIODevice::ReadOnly))
        return false;
    const QByteArray octets = fichier.readAll();
    // Guards the subtraction and last() below, which need at least a checksum's worth of bytes.
    if (octets.size() < tailleEmpreinte)
        return false;
    // No copy: `corps` points into `octets`, which must stay alive and unchanged while `lecteur`
    // is in use.
    const QByteArray corps = QByteArray::fromRawData(octets.constData(), octets.size() - tailleEmpreinte);
    if (QCryptographicHash::hash(corps, algorithme) != octets.last(tailleEmpreinte))
        return false;

    Lecteur lecteur(corps, chaines);
    // sizeof counts the final zero of the literal, which is not in the file. The || also fixes the
    // order: magic word first, then version.
    if (lecteur.brut(sizeof magie - 1) != magie || lecteur.lire<quint32>() != versionCache)
        return false;
    // Compared before the tables are read, so a cache for another folder is turned away early.
    const QString chemin = lecteur.chaineBrute();
    if (!lecteur.ok() || chemin != cheminDuDossier(dossier) || !lecteur.tables())
        return false;
    const quint32 nFichiers = lecteur.nombre();
    fichiers.reserve(nFichiers);
    for (quint32 i = 0; i < nFichiers && lecteur.ok(); ++i) {
        const QString nom = lecteur.chaineBrute();
        FichierCarnet f;
        f.raison = lecteur.chaine();
        const quint32 n = lecteur.nombre();
        f.enregistrements.reserve(n);
        for (quint32 j = 0; j < n && lecteur.ok(); ++j)
            f.enregistrements.append(lecteur.enregistrement());
        fichiers.emplace(nom, std::move(f));
    }
    // Bytes left over are refused too: they mean that the counts and the contents disagree.
    if (!lecteur.ok() || !lecteur.aLaFin()) {
        fichiers.clear();
        return false;
    }
    return true;
}

bool ecrireCache(const QString &fichierCache, const QString &dossier, const QHash<QString, FichierCarnet> &fichiers,
                 QString &raison)
{
    // Two passes over the records: the first only fills the string tables,
    // which come first in the file; the second streams the records to it.
    // The cache of 100,000 records, some 40 MB, is never whole in memory.
    Tables tables;
    {
        // Without a descriptor nothing is stored or summed; this pass runs the same writing code
        // just to fill `tables`.
        SortieCache nulle(-1, nullptr);
        QDataStream flux(&nulle);
        flux.setVersion(versionFlux);
        ecrireFichiers(flux, tables, fichiers);
    }

    const QFileInfo info(fichierCache);
    if (const int erreur = dossierPrive(info.absolutePath()); erreur != 0) {
        raison = u"le dossier « %1 » ne peut pas être créé (%2)"_s.arg(info.absolutePath(),
                                                                         QString::fromLocal8Bit(std::strerror(erreur)));
        return false;
    }
    // A name of its own for each writer: two windows may write at once, and
    // a writer killed midway leaves a file that stands in nobody's way.
    const QByteArray final_ = QFile::encodeName(info.absoluteFilePath());
    // In the same folder as the final file, so that the rename stays within one file system and
    // replaces the old cache in one step.
    const QByteArray temporaire = QFile::encodeName(info.absolutePath()) + "/." + QFile::encodeName(info.fileName())
                                  + '.' + QUuid::createUuid().toByteArray(QUuid::Id128).left(12) + ".tmp";
    // O_EXCL makes the call fail rather than reuse a file already there; 0600 keeps the cache
    // readable by this account alone.
    const int fd = ::open(temporaire.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    // Taken at once, before another call can change errno; it matters only if open failed.
    int erreur = errno;
    if (ok) {
        QCryptographicHash empreinte(algorithme);
        SortieCache sortie(fd, &empreinte);
        QDataStream flux(&sortie);
        flux.setVersion(versionFlux);
        // Raw bytes with no length before them, as Lecteur::brut() expects.
        flux.writeRawData(magie, int(sizeof magie - 1));
        flux << versionCache << cheminDuDossier(dossier);
        tables.ecrire(flux);
        ecrireFichiers(flux, tables, fichiers);
        // The order matters: flush first, so the checksum lands after the body. It goes straight
        // to the descriptor, because through `sortie` it would be added to the sum itself.
        ok = sortie.vider() && ecrireEntier(fd, empreinte.result());
        // The errno kept by `sortie` comes first, since later calls may have changed the global
        // one.
        erreur = sortie.erreur() != 0 ? sortie.erreur() : errno;
        // Some file systems report a failed write only on close. An earlier error is kept, as it
        // is the cause.
        if (::close(fd) != 0 && ok) {
            ok = false;
            erreur = errno;
        }
    }
    // Until this succeeds the previous cache stays in place, so a reader sees the old file or the
    // whole new one.
    if (ok && ::rename(temporaire.constData(), final_.constData()) != 0) {
        ok = false;
        erreur = errno;
    }
    // `erreur` was saved before this point, so the unlink cannot change the reason reported.
    // `raison` is set only on failure.
    if (!ok) {
        ::unlink(temporaire.constData());
        raison = u"le fichier « %1 » n'a pas pu être écrit (%2)"_s.arg(info.absoluteFilePath(),
                                                                        QString::fromLocal8Bit(std::strerror(erreur)));
    }
    return ok;
}

} // namespace orvalis
