#include "LectureCarnet.h"

#include "CacheCarnet.h"
#include "ChainesCommunes.h"
#include "LecturesParalleles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace orvalis {

namespace {

// A listing that meets a file gone before it could be read lists again: a
// gathering may have just moved the record into a new gathered file. Each
// round needs another machine's change in between, so a few are plenty.
constexpr int listagesMax = 20;
constexpr auto intervalle = 100ms;

// Why the folder cannot be listed, naming it.
QString pasListe(const QString &dossier, int erreur)
{
    return DossierCarnet::dansLeDossier(dossier, erreur == EACCES ? u"la lecture du dossier est refusée"_s
                                                                  : DossierCarnet::pourquoi(erreur));
}

// Hands the records out as lots, each once by id, and keeps the count.
class Livraison
{
public:
    explicit Livraison(const SuiviLecture &suivi) : m_suivi(suivi) {}

    // Ids are looked up only once a name may hold a record of another
    // (a gathered file, a name in ".JSON"); those handed out before count.
    void parIds(const QHash<QString, FichierCarnet> &fichiers)
    {
        if (!m_suivi.lot || m_parIds)
            return;
        m_parIds = true;
        if (livres() == 0)
            return;
        // Every file known then has been handed out.
        for (const FichierCarnet &f : fichiers)
            for (const Enregistrement &e : f.enregistrements)
                m_ids.insert(e.id);
        for (const Enregistrement &e : std::as_const(m_lot))
            m_ids.insert(e.id);
    }
    void ajouter(const QList<Enregistrement> &enregistrements)
    {
        if (!m_suivi.lot)
            return;
        for (const Enregistrement &e : enregistrements) {
            if (m_parIds) {
                if (m_ids.contains(e.id))
                    continue;
                m_ids.insert(e.id);
            }
            m_lot.append(e);
        }
    }
    void livrer()
    {
        if (m_suivi.lot && !m_lot.isEmpty()) {
            m_livres += m_lot.size();
            m_suivi.lot(std::exchange(m_lot, {}));
        }
    }
    qsizetype livres() const { return m_livres + m_lot.size(); }

private:
    const SuiviLecture &m_suivi;
    bool m_parIds = false;
    QSet<QString> m_ids;
    QList<Enregistrement> m_lot;
    qsizetype m_livres = 0;
};

bool arret(const SuiviLecture &suivi)
{
    return suivi.arrete && suivi.arrete();
}

} // namespace

DossierCarnet::Lecture lireFichiersCarnet(const QString &dossier, QHash<QString, FichierCarnet> &fichiers,
                                          ChainesCommunes &chaines, int fils, const SuiviLecture &suivi, bool &change)
{
    DossierCarnet::Lecture lecture;
    change = false;
    if (!QFileInfo(dossier).isDir()) {
        if (!QFileInfo(QFileInfo(dossier).absolutePath()).isDir())
            lecture.erreur = DossierCarnet::dansLeDossier(dossier, DossierCarnet::pourquoi(ENOENT));
        return lecture; // no record yet
    }
    const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        lecture.erreur = pasListe(dossier, errno);
        return lecture;
    }
    Livraison livraison(suivi);
    qsizetype connus = 0; // records of the files read, before the count by id
    const auto progres = [&](qsizetype restants) {
        if (suivi.progres) {
            const qsizetype lus = suivi.lot ? livraison.livres() : connus;
            suivi.progres(int(lus), int(lus + restants));
        }
    };
    ListeCarnet liste;
    bool arrete = false;
    for (int listage = 0; listage < listagesMax && !arrete; ++listage) {
        liste = listerCarnet(fd);
        if (liste.erreur != 0) {
            lecture.erreur = pasListe(dossier, liste.erreur);
            break;
        }
        QList<std::pair<QString, QByteArray>> aLire;
        for (const auto &nom : std::as_const(liste.noms))
            if (!fichiers.contains(nom.first))
                aLire.append(nom);
        if (std::any_of(liste.noms.cbegin(), liste.noms.cend(), [](const auto &n) { return !n.second.endsWith(".json"); }))
            livraison.parIds(fichiers);
        // The names gone are forgotten: removed records, gathered ones. The
        // names listed are unique, so none is gone when all known ones are listed.
        if (fichiers.size() + aLire.size() != liste.noms.size()) {
            QSet<QString> presents;
            presents.reserve(liste.noms.size());
            for (const auto &nom : std::as_const(liste.noms))
                presents.insert(nom.first);
            for (auto it = fichiers.begin(); it != fichiers.end();) {
                if (presents.contains(it.key())) {
                    ++it;
                } else {
                    it = fichiers.erase(it);
                    change = true;
                }
            }
        }
        if (listage == 0) {
            // What the cache knows goes first, at once.
            for (const auto &nom : std::as_const(liste.noms))
                if (const auto it = fichiers.constFind(nom.first); it != fichiers.cend()) {
                    connus += it->enregistrements.size();
                    livraison.ajouter(it->enregistrements);
                }
            livraison.livrer();
            progres(aLire.size());
        }

        bool disparu = false;
        qsizetype restants = aLire.size();
        const auto garder = [&](const std::pair<QString, QByteArray> &nom, std::optional<FichierCarnet> &lu) {
            --restants;
            if (!lu) {
                disparu = true; // not remembered: it may come back under another name
                return;
            }
            for (Enregistrement &e : lu->enregistrements)
                chaines.partager(e);
            connus += lu->enregistrements.size();
            livraison.ajouter(lu->enregistrements);
            fichiers.insert(nom.first, std::move(*lu));
            change = true;
        };
        if (fils <= 1) {
            // One after the other, as the program always read them.
            auto dernier = std::chrono::steady_clock::now();
            for (const auto &nom : std::as_const(aLire)) {
                if ((arrete = arret(suivi)))
                    break;
                std::optional<FichierCarnet> lu = lireFichierCarnet(fd, nom.first, nom.second);
                garder(nom, lu);
                if (const auto maintenant = std::chrono::steady_clock::now(); maintenant - dernier >= intervalle) {
                    dernier = maintenant;
                    livraison.livrer();
                    progres(restants);
                }
            }
        } else if (!aLire.isEmpty() && !(arrete = arret(suivi))) {
            LecturesParalleles lectures(fd, aLire, fils);
            while (!lectures.fini()) {
                for (const LecturesParalleles::Lu &lu : lectures.prendre(intervalle)) {
                    const auto &nom = aLire.at(lu.indice);
                    std::optional<FichierCarnet> fichier = interpreterFichierCarnet(nom.first, nom.second, lu.octets);
                    garder(nom, fichier);
                }
                livraison.livrer();
                progres(restants);
                if (!arrete && (arrete = arret(suivi)))
                    lectures.arreter();
            }
        }
        livraison.livrer();
        progres(restants);
        if (!disparu)
            break;
    }
    ::close(fd);

    // The records, each once, in the order of their own files' names: a
    // gathered record takes the place its loose file had.
    // Loose names are unique, and so their ids, unless a gathered file is
    // there or a name ends in ".JSON": only then is each id looked up.
    const bool doublons = std::any_of(liste.noms.cbegin(), liste.noms.cend(), [](const auto &nom) {
        return !nom.second.endsWith(".json");
    });
    QSet<QString> ids;
    if (doublons)
        ids.reserve(connus);
    const bool recueils = std::any_of(liste.noms.cbegin(), liste.noms.cend(),
                                      [](const auto &nom) { return estRecueil(nom.second); });
    // Without a gathered file the records are in their files' order already.
    QList<std::pair<QString, Enregistrement>> rangees;
    rangees.reserve(suivi.lot || !recueils ? 0 : connus);
    lecture.enregistrements.reserve(suivi.lot || recueils ? 0 : connus);
    for (const auto &[nom, octets] : std::as_const(liste.noms)) {
        const auto it = fichiers.constFind(nom);
        if (it == fichiers.cend())
            continue; // gone, or not read before a stop
        if (!it->raison.isEmpty())
            lecture.illisibles.append({nom, it->raison});
        if (suivi.lot)
            continue;
        const bool recueil = estRecueil(octets);
        for (const Enregistrement &e : it->enregistrements) {
            if (doublons) {
                if (ids.contains(e.id))
                    continue;
                ids.insert(e.id);
            }
            if (recueils)
                rangees.append({recueil ? e.id + u".json"_s : nom, e});
            else
                lecture.enregistrements.append(e);
        }
    }
    if (!recueils)
        return lecture;
    std::stable_sort(rangees.begin(), rangees.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    lecture.enregistrements.reserve(rangees.size());
    for (auto &[cle, e] : rangees)
        lecture.enregistrements.append(std::move(e));
    return lecture;
}

DossierCarnet::Lecture lireCarnet(const QString &dossier, const QString &fichierCache, const SuiviLecture &suivi)
{
    QHash<QString, FichierCarnet> fichiers;
    ChainesCommunes chaines;
    // A cache missing, damaged or of another folder is rebuilt from the folder.
    const bool cacheLu = !fichierCache.isEmpty() && chargerCache(fichierCache, dossier, fichiers, chaines);
    bool change = false;
    DossierCarnet::Lecture lecture = lireFichiersCarnet(dossier, fichiers, chaines, lecturesSimultanees, suivi, change);
    if (!lecture.erreur.isEmpty())
        return lecture; // the cache stays as it was: the folder may be only unmounted
    const auto arrete = [&suivi] { return suivi.arrete && suivi.arrete(); };
    if (suivi.lu && !arrete())
        suivi.lu(lecture);
    // What was read is kept before the gathering, which a closing window may cut short.
    const bool recueil = !suivi.machineRecueil.isEmpty() && !arrete();
    bool aEcrire = !fichierCache.isEmpty() && (change || !cacheLu);
    if (recueil && aEcrire) {
        QString raison;
        aEcrire = !ecrireCache(fichierCache, dossier, fichiers, raison);
    }
    if (recueil) {
        Recueillis recueillis;
        QString raison;
        const bool ok = recueillir(dossier, suivi.machineRecueil, suivi.aujourdhui, fichiers, suivi.seuilRecueil,
                                   recueillis, raison, suivi.arrete);
        // What the gathering wrote and removed is known without reading it again.
        for (auto it = recueillis.ecrits.cbegin(); it != recueillis.ecrits.cend(); ++it)
            fichiers.insert(it.key(), {it.value(), {}});
        for (const QString &nom : std::as_const(recueillis.retires))
            fichiers.remove(nom);
        aEcrire = aEcrire || (!fichierCache.isEmpty() && (!recueillis.ecrits.isEmpty() || !recueillis.retires.isEmpty()));
        if (suivi.recueil)
            suivi.recueil(ok ? recueillis.nombre : -1, raison);
    }
    if (aEcrire) {
        QString raison;
        ecrireCache(fichierCache, dossier, fichiers, raison); // without it, the next opening reads the folder again
    }
    return lecture;
}

QString cacheParDefaut(const QString &dossier)
{
    const QByteArray cle = QCryptographicHash::hash(QFile::encodeName(QDir(dossier).absolutePath()),
                                                    QCryptographicHash::Sha256).toHex().left(24);
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/orvalis/carnet-"_s
        + QString::fromLatin1(cle) + u".cache"_s;
}

} // namespace orvalis
