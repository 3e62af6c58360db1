#include "Exemples.h"

#include "DossierPartage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Why a folder cannot be made: look at the nearest part of the path that exists.
QString raisonDossier(const QString &dossier)
{
    QFileInfo info(dossier);
    while (!info.exists() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info.setFile(info.absolutePath());
    if (!info.exists())
        return u"le chemin n'existe pas"_s;
    if (!info.isDir())
        return u"« %1 » n'est pas un dossier"_s.arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    if (!info.isWritable())
        return u"le dossier « %1 » est protégé en écriture"_s.arg(QDir::toNativeSeparators(info.absoluteFilePath()));
    return u"le système a refusé sa création"_s;
}

QString creerDossier(const QString &dossier)
{
    if (QDir().mkpath(dossier))
        return {};
    return u"Le dossier « %1 » n'a pas pu être créé : %2."_s.arg(QDir::toNativeSeparators(dossier),
                                                                   raisonDossier(dossier));
}

// Byte for byte. The copy is a new ordinary file, so it is writable even
// though the resources it comes from are read-only.
QString copierFichier(const QString &source, const QString &cible)
{
    QFile entree(source);
    if (!entree.open(QIODevice::ReadOnly))
        return u"Le fichier d'exemple « %1 » est illisible."_s.arg(source);
    const QByteArray octets = entree.readAll();
    QFile sortie(cible);
    if (!sortie.open(QIODevice::WriteOnly | QIODevice::Truncate) || sortie.write(octets) != octets.size()
        || !sortie.flush()) {
        const QString raison = QFileInfo(QFileInfo(cible).absolutePath()).isWritable()
            ? sortie.errorString()
            : u"le dossier est protégé en écriture"_s;
        return u"Le fichier « %1 » n'a pas pu être écrit : %2."_s.arg(QDir::toNativeSeparators(cible), raison);
    }
    sortie.setPermissions(sortie.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return {};
}

QString copierDossier(const QString &source, const QString &cible)
{
    const QDir dossier(source);
    for (const QString &nom : dossier.entryList(QDir::Files, QDir::Name))
        if (QString erreur = copierFichier(dossier.filePath(nom), cible + u'/' + nom); !erreur.isEmpty())
            return erreur;
    return {};
}

// The folder a missing one would be made in: the nearest part of its path that exists.
QString existantLePlusProche(const QString &chemin)
{
    QFileInfo info(chemin);
    while (!info.exists() && !info.isRoot() && info.absoluteFilePath() != info.absolutePath())
        info.setFile(info.absolutePath());
    return info.absoluteFilePath();
}

// Whether the files are to be made there now: at start anywhere of the
// user's own, at the teacher's sign-in what the start left in a shared
// folder. Inside driveC, a folder of another account counts as shared even
// when this account may not write there: a school's velmo.zk/orvalis that
// only teachers write to is theirs to fill, and a pupil's start says nothing
// of it. Outside driveC the start tries, and says why it could not.
bool permis(const QString &chemin, const QString &driveC, bool pourLeTuteur)
{
    const QString existant = existantLePlusProche(chemin);
    const QString lecteur = QFileInfo(driveC).absoluteFilePath();
    const bool dansLeLecteur = existant == lecteur || existant.startsWith(lecteur + u'/');
    const bool partage = dossierPartage(existant)
        || (dansLeLecteur && QFileInfo(existant).isDir() && QFileInfo(existant).ownerId() != ::geteuid());
    return partage == pourLeTuteur;
}

} // namespace

QString dossierExemples()
{
    const QString installes = QCoreApplication::applicationDirPath() + u"/../share/orvalis/exemples"_s;
    return QDir(installes).exists() ? QDir::cleanPath(installes) : dossierExemplesIntegres();
}

QString dossierExemplesIntegres()
{
    return u":/exemples"_s;
}

QString creerDossierTextes(const Reglages &reglages, bool pourLeTuteur)
{
    return creerDossierTextes(reglages, dossierExemplesIntegres(), pourLeTuteur);
}

QString creerDossierTextes(const Reglages &reglages, const QString &source, bool pourLeTuteur)
{
    // Decided before anything is made: the texts folder made now would make
    // the manual's folder look like one of the user's own.
    const QString manuel = reglages.fichierManuel();
    const bool manuelPermis = permis(manuel, reglages.driveC, pourLeTuteur);
    QString erreur;
    if (!QFileInfo::exists(reglages.dossierTextes()) && permis(reglages.dossierTextes(), reglages.driveC, pourLeTuteur)) {
        erreur = creerDossier(reglages.dossierTextes());
        if (erreur.isEmpty())
            erreur = creerDossier(reglages.dossierQuestionnaires());
        if (erreur.isEmpty())
            erreur = copierDossier(source + u"/textes"_s, reglages.dossierTextes());
        if (erreur.isEmpty())
            erreur = copierDossier(source + u"/textes/qcm"_s, reglages.dossierQuestionnaires());
        if (!erreur.isEmpty())
            return erreur;
    }
    if (!QFileInfo::exists(manuel) && manuelPermis) {
        erreur = creerDossier(QFileInfo(manuel).absolutePath());
        if (erreur.isEmpty())
            erreur = copierFichier(source + u"/manuel.txt"_s, manuel);
    }
    return erreur;
}

} // namespace orvalis
