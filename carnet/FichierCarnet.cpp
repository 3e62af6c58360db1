#include "FichierCarnet.h"

#include "DossierCarnet.h"
#include "LectureBornee.h"
#include "RecueilCarnet.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

bool estResultat(const QByteArray &nom)
{
    return nom.size() > 5 && nom.last(5).toLower() == ".json";
}

} // namespace

ListeCarnet listerCarnet(int dossier)
{
    ListeCarnet liste;
    // A listing of its own on a copy of the descriptor, from the start.
    const int copie = ::openat(dossier, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (copie < 0) {
        liste.erreur = errno;
        return liste;
    }
    const std::unique_ptr<DIR, int (*)(DIR *)> flux(::fdopendir(copie), ::closedir);
    if (!flux) {
        liste.erreur = errno;
        ::close(copie);
        return liste;
    }
    errno = 0;
    while (const dirent *entree = ::readdir(flux.get())) {
        const QByteArray nom(entree->d_name);
        // Hidden temporary files are left out, as "." and "..".
        if (!nom.startsWith('.') && (estResultat(nom) || estRecueil(nom)))
            liste.noms.append({QFile::decodeName(nom), nom});
        errno = 0;
    }
    if (errno != 0) {
        liste.erreur = errno;
        liste.noms.clear();
        return liste;
    }
    // By bytes, which is the order of the names' characters for UTF-8 (and
    // far quicker than comparing 100,000 decoded names).
    std::sort(liste.noms.begin(), liste.noms.end(), [](const auto &a, const auto &b) { return a.second < b.second; });
    return liste;
}

OctetsCarnet lireOctetsCarnet(int dossier, const QString &nom, const QByteArray &octetsNom)
{
    OctetsCarnet lu;
    // The program names its files in ASCII; a name that does not come back
    // to the same bytes could not be removed by its id.
    if (QFile::encodeName(nom) != octetsNom) {
        lu.raison = u"son nom n'est pas écrit en UTF-8"_s;
        return lu;
    }
    lu.octets = lireFichierBorne(dossier, octetsNom,
                                 estRecueil(octetsNom) ? tailleMaxRecueil : DossierCarnet::tailleMax, lu.raison);
    return lu;
}

std::optional<FichierCarnet> interpreterFichierCarnet(const QString &nom, const QByteArray &octetsNom,
                                                      const OctetsCarnet &lu)
{
    FichierCarnet fichier;
    if (!lu.octets) {
        if (lu.raison.isEmpty())
            return std::nullopt; // removed since the listing
        fichier.raison = lu.raison;
        return fichier;
    }
    if (estRecueil(octetsNom))
        return recueilDepuisOctets(*lu.octets);
    QJsonParseError erreur;
    const QJsonDocument doc = QJsonDocument::fromJson(*lu.octets, &erreur);
    std::optional<Enregistrement> e;
    if (erreur.error == QJsonParseError::NoError && doc.isObject())
        e = Enregistrement::depuisJson(doc.object());
    if (!e) {
        fichier.raison = u"ce n'est pas un résultat entier, ou il tient une valeur impossible"_s;
        return fichier;
    }
    e->id = nom.chopped(5);
    fichier.enregistrements.append(std::move(*e));
    return fichier;
}

std::optional<FichierCarnet> lireFichierCarnet(int dossier, const QString &nom, const QByteArray &octetsNom)
{
    return interpreterFichierCarnet(nom, octetsNom, lireOctetsCarnet(dossier, nom, octetsNom));
}

} // namespace orvalis
