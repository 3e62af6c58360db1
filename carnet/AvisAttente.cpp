/*
 * Keeps small "key=value" notices about records that could not be written. Setting one tries the
 * record book's folder, then its parent, and stops at the first that takes it; removing and
 * reading go through both, since nothing remembers which one was used. Reading turns each file
 * into an AvisAttente or drops it whole, then sorts by date. The two sentence builders turn such
 * facts into French for the teacher.
 */
#include "AvisAttente.h"

#include "DossierCarnet.h"
#include "LectureBornee.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

constexpr qsizetype tailleMax = 512;  // a notice is four short lines
constexpr int avisMax = 100;          // read in each folder, at most

const QString prefixe = u".attente-"_s;

// The effective user id ends the name, so two accounts on one machine never share a file: machine
// "salle3" and user 1000 give ".attente-salle3-1000". Setting and removing must both build the
// name here.
QString nomAvis(const QString &poste)
{
    return prefixe + poste + u'-' + QString::number(::geteuid());
}

// The order counts: poser() takes the first folder that accepts the file.
QStringList dossiersAvis(const QString &dossierCarnet)
{
    return {dossierCarnet, QFileInfo(dossierCarnet).absolutePath()};
}

// A regular file only (no link, no pipe that would block), read up to a bound.
std::optional<QByteArray> lireBorne(const QString &chemin)
{
    QString raison;
    return lireFichierBorne(AT_FDCWD, QFile::encodeName(chemin), tailleMax, raison);
}

// Strict on purpose: a line without "=", an unknown key or a bad number rejects the whole notice.
// Empty lines are skipped, and a repeated key keeps its last value.
std::optional<AvisAttente> depuisTexte(const QByteArray &octets)
{
    static const QRegularExpression posteSur(u"^[A-Za-z0-9_-]{1,40}$"_s);
    AvisAttente avis;
    for (const QByteArray &ligne : octets.split('\n')) {
        if (ligne.isEmpty())
            continue;
        const qsizetype egal = ligne.indexOf('=');
        if (egal < 0)
            return std::nullopt;
        const QByteArray cle = ligne.left(egal);
        const QString valeur = QString::fromLatin1(ligne.mid(egal + 1));
        bool ok = true;
        if (cle == "poste")
            avis.poste = valeur;
        else if (cle == "attente")
            avis.enAttente = valeur.toInt(&ok);
        else if (cle == "erreur")
            avis.erreur = valeur.toInt(&ok);
        else if (cle == "depuis")
            avis.depuis = QDateTime::fromString(valeur, Qt::ISODate);
        else
            return std::nullopt;
        if (!ok)
            return std::nullopt;
    }
    // Also catches missing keys: an absent "attente" leaves 0, an absent "poste" an empty name, an
    // absent "depuis" an invalid date.
    if (!posteSur.match(avis.poste).hasMatch() || avis.enAttente < 1 || avis.enAttente > 1000000
        || avis.erreur < 1 || avis.erreur > 4095 || !avis.depuis.isValid())
        return std::nullopt;
    return avis;
}

} // namespace

bool AvisAttente::poser(const QString &dossierCarnet, const AvisAttente &avis)
{
    // Keys must match those depuisTexte() knows. ISODate carries no milliseconds, so a date read
    // back may be slightly earlier than the one given.
    const QByteArray texte = "poste=" + avis.poste.toLatin1() + "\nattente=" + QByteArray::number(avis.enAttente)
        + "\nerreur=" + QByteArray::number(avis.erreur)
        + "\ndepuis=" + avis.depuis.toUTC().toString(Qt::ISODate).toLatin1() + '\n';
    const QStringList dossiers = dossiersAvis(dossierCarnet);
    return std::any_of(dossiers.cbegin(), dossiers.cend(), [&](const QString &dossier) {
        return DossierCarnet::ecrire(dossier, nomAvis(avis.poste), texte, false) == 0;
    });
}

void AvisAttente::retirer(const QString &dossierCarnet, const QString &poste)
{
    // The result of unlink is ignored: a folder without the notice is the usual case.
    for (const QString &dossier : dossiersAvis(dossierCarnet))
        ::unlink(QFile::encodeName(QDir(dossier).filePath(nomAvis(poste))).constData());
}

QList<AvisAttente> AvisAttente::lire(const QString &dossierCarnet)
{
    QList<AvisAttente> avis;
    for (const QString &dossier : dossiersAvis(dossierCarnet)) {
        const QDir d(dossier);
        // Hidden is needed because the names start with a dot. Sorting by name makes the cut at
        // avisMax the same at each reading.
        const QStringList noms = d.entryList({prefixe + u'*'}, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                             QDir::Name);
        for (const QString &nom : noms.mid(0, avisMax))
            if (const std::optional<QByteArray> octets = lireBorne(d.filePath(nom)))
                if (const std::optional<AvisAttente> a = depuisTexte(*octets))
                    avis << *a;
    }
    std::stable_sort(avis.begin(), avis.end(),
                     [](const AvisAttente &a, const AvisAttente &b) { return a.depuis < b.depuis; });
    return avis;
}

QString AvisAttente::phrase(const QString &dossierCarnet) const
{
    // One arg() call for the texts, so that a "%2" inside the folder's path is not taken for a
    // placeholder.
    return u"Des résultats d'élèves n'ont pas pu être écrits dans « %1 » : %2 ; %3 résultat(s) "
           u"attendent sur le poste %4 depuis le %5 et y seront réécrits."_s
        .arg(QDir::toNativeSeparators(dossierCarnet), DossierCarnet::pourquoi(erreur), QString::number(enAttente),
             poste, depuis.toLocalTime().toString(u"dd/MM/yyyy à HH:mm"_s));
}

QString phraseEnAttente(int nombre, const QString &raison, int secondesEntreEssais)
{
    // In one pass: a reason that quotes a path may hold "%1".
    return u"%1 résultat(s) de cette séance n'ont pas pu être écrits (%2) ; "
           u"nouvel essai toutes les %3 secondes et à la fermeture du programme."_s.arg(
               QString::number(nombre), raison, QString::number(secondesEntreEssais));
}

} // namespace orvalis
