#include "RecueilCarnet.h"

#include "DossierCarnet.h"
#include "FichierCarnet.h"
#include "LectureCarnet.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSet>
#include <QUuid>

#include <algorithm>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

constexpr int versionRecueil = 1;
const QByteArray debut = "recueil-";
const QByteArray fin = ".recueil";

// An id from a gathered file becomes a file name again when the record is
// removed: only what the program itself puts in a name.
bool idSur(const QString &id)
{
    if (id.isEmpty() || id.size() > 200 || id.startsWith(u'.'))
        return false;
    return std::all_of(id.cbegin(), id.cend(), [](QChar c) {
        return c.unicode() < 128 && (c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u'.');
    });
}

QDate premierDuMois(QDate jour)
{
    return QDate(jour.year(), jour.month(), 1);
}

// Writes the records (in the order given) into as many gathered files as it
// takes to keep each well under the readers' bound.
bool ecrireRecueils(const QString &dossier, const QString &mois, const QString &machine,
                    const QList<Enregistrement> &enregistrements, Recueillis &recueillis, QString &raison)
{
    for (qsizetype depuis = 0; depuis < enregistrements.size();) {
        qsizetype nombre = std::min<qsizetype>(enregistrementsParRecueil, enregistrements.size() - depuis);
        QByteArray octets = recueilEnOctets(mois, enregistrements.mid(depuis, nombre));
        while (octets.size() > tailleMaxRecueil / 2 && nombre > 1) {
            nombre /= 2;
            octets = recueilEnOctets(mois, enregistrements.mid(depuis, nombre));
        }
        const QString nom = nomRecueil(mois, machine);
        if (const int erreur = DossierCarnet::ecrire(dossier, nom, octets, false); erreur != 0) {
            raison = u"« %1 » n'a pas pu être écrit (%2)"_s.arg(QDir::toNativeSeparators(QDir(dossier).filePath(nom)),
                                                                 DossierCarnet::pourquoi(erreur));
            return false;
        }
        recueillis.ecrits.insert(nom, enregistrements.mid(depuis, nombre));
        depuis += nombre;
    }
    return true;
}

// Removes loose files whose records are on disk in a gathered file; one
// that stays (a pupil's file in a folder with the sticky bit) is counted
// once by readers all the same, and tried again at the next gathering.
void retirer(const QString &dossier, const QStringList &noms, Recueillis &recueillis,
             const std::function<bool()> &arrete)
{
    for (const QString &nom : noms)
        if (arrete && arrete())
            return;
        else if (::unlink(QFile::encodeName(QDir(dossier).filePath(nom)).constData()) == 0)
            recueillis.retires.append(nom);
}

} // namespace

bool estRecueil(const QByteArray &nom)
{
    return nom.size() > debut.size() + fin.size() && nom.startsWith(debut) && nom.endsWith(fin);
}

QString nomRecueil(const QString &mois, const QString &machine)
{
    return u"recueil-%1-%2-%3.recueil"_s.arg(mois, DossierCarnet({}, machine).machine(),
                                             QUuid::createUuid().toString(QUuid::Id128).left(12));
}

QString moisDuRecueil(const QString &nom)
{
    if (!estRecueil(QFile::encodeName(nom)))
        return {};
    const QString mois = nom.mid(debut.size(), 7);
    return QDate::fromString(mois + u"-01"_s, Qt::ISODate).isValid() ? mois : QString();
}

QByteArray recueilEnOctets(const QString &mois, const QList<Enregistrement> &enregistrements)
{
    // Written a record at a time: a whole month as one JSON tree would hold
    // many times the file's size in memory.
    const QByteArray tete = QJsonDocument(QJsonObject{{u"recueil"_s, versionRecueil}, {u"mois"_s, mois}})
                                .toJson(QJsonDocument::Compact);
    QByteArray octets = tete.chopped(1) + ",\"enregistrements\":[";
    for (qsizetype n = 0; n < enregistrements.size(); ++n) {
        QJsonObject o = enregistrements.at(n).versJson();
        o.insert(u"id"_s, enregistrements.at(n).id);
        if (n > 0)
            octets += ',';
        octets += QJsonDocument(o).toJson(QJsonDocument::Compact);
    }
    return octets + "]}";
}

FichierCarnet recueilDepuisOctets(const QByteArray &octets)
{
    FichierCarnet fichier;
    QJsonParseError erreur;
    const QJsonDocument doc = QJsonDocument::fromJson(octets, &erreur);
    const QJsonObject racine = doc.object();
    if (erreur.error != QJsonParseError::NoError || !doc.isObject()
        || racine.value(u"recueil"_s).toInt() != versionRecueil || !racine.value(u"enregistrements"_s).isArray()) {
        fichier.raison = u"ce n'est pas un recueil de résultats entier"_s;
        return fichier;
    }
    const QJsonArray liste = racine.value(u"enregistrements"_s).toArray();
    int illisibles = 0;
    for (const QJsonValue &v : liste) {
        const QString id = v.toObject().value(u"id"_s).toString();
        std::optional<Enregistrement> e = Enregistrement::depuisJson(v.toObject());
        if (!e || !idSur(id)) {
            ++illisibles;
            continue;
        }
        e->id = id;
        fichier.enregistrements.append(std::move(*e));
    }
    if (illisibles > 0)
        fichier.raison = u"%1 résultat(s) sur %2 n'y sont pas entiers, ou tiennent une valeur impossible"_s
                             .arg(illisibles)
                             .arg(liste.size());
    return fichier;
}

bool recueillir(const QString &dossier, const QString &machine, QDate aujourdhui,
                const QHash<QString, FichierCarnet> &fichiers, int seuil, Recueillis &recueillis, QString &raison,
                const std::function<bool()> &arrete)
{
    QSet<QString> dejaRecueillis;
    for (auto it = fichiers.cbegin(); it != fichiers.cend(); ++it)
        if (estRecueil(QFile::encodeName(it.key())))
            for (const Enregistrement &e : it->enregistrements)
                dejaRecueillis.insert(e.id);

    // Only names and pointers for every month: the records of a month are
    // copied when it is the one gathered, so that a folder of a whole school
    // costs the reading's memory little more.
    struct Mois
    {
        QList<std::pair<QString, const Enregistrement *>> aRecueillir; // file name, record
        QStringList dejaLa;                                             // loose copies of gathered records
    };
    QMap<QString, Mois> parMois;
    for (auto it = fichiers.cbegin(); it != fichiers.cend(); ++it) {
        // Only whole loose records of a closed month: a file that cannot be
        // read stays where it is, for the teacher to see.
        if (estRecueil(QFile::encodeName(it.key())) || !it->raison.isEmpty() || it->enregistrements.size() != 1)
            continue;
        const Enregistrement &e = it->enregistrements.constFirst();
        if (!e.date.isValid() || premierDuMois(e.date) >= premierDuMois(aujourdhui))
            continue;
        Mois &mois = parMois[e.date.toString(u"yyyy-MM"_s)];
        if (dejaRecueillis.contains(e.id))
            mois.dejaLa.append(it.key());
        else
            mois.aRecueillir.append({it.key(), &e});
    }
    for (auto it = parMois.begin(); it != parMois.end(); ++it) {
        if (arrete && arrete())
            break;
        retirer(dossier, it->dejaLa, recueillis, arrete);
        if (it->aRecueillir.size() < seuil)
            continue;
        // In the files' order, as a reader gives them.
        std::sort(it->aRecueillir.begin(), it->aRecueillir.end(),
                  [](const auto &a, const auto &b) { return a.first < b.first; });
        QList<Enregistrement> enregistrements;
        QStringList noms;
        enregistrements.reserve(it->aRecueillir.size());
        noms.reserve(it->aRecueillir.size());
        for (const auto &[nom, e] : std::as_const(it->aRecueillir)) {
            noms.append(nom);
            enregistrements.append(*e);
        }
        // Every gathered file of the month is on disk, synced, before any
        // loose file goes.
        if (!ecrireRecueils(dossier, it.key(), machine, enregistrements, recueillis, raison))
            return false;
        retirer(dossier, noms, recueillis, arrete);
        recueillis.nombre += int(enregistrements.size());
        // A month or so at each reading: the first reading of a folder never
        // gathered spreads its work over the next ones.
        if (recueillis.nombre >= enregistrementsParRecueil)
            break;
    }
    return true;
}

int recueillirAnciens(const QString &dossier, const QString &machine, QDate aujourdhui, QString &raison, int seuil,
                      const QString &fichierCache)
{
    int nombre = 0;
    SuiviLecture suivi;
    suivi.machineRecueil = machine;
    suivi.aujourdhui = aujourdhui;
    suivi.seuilRecueil = seuil;
    suivi.lot = [](QList<Enregistrement>) {};
    suivi.recueil = [&](int n, const QString &pourquoi) {
        nombre = n;
        raison = pourquoi;
    };
    const DossierCarnet::Lecture lecture = lireCarnet(dossier, fichierCache, suivi);
    if (!lecture.erreur.isEmpty()) {
        raison = lecture.erreur;
        return -1;
    }
    return nombre;
}

} // namespace orvalis
