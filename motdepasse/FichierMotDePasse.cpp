#include "FichierMotDePasse.h"

#include "CopieIni.h"
#include "FichierTexte.h"
#include "LignesIni.h"
#include "Reglages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QSettings>
#include <QVariant>

#include <cerrno>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

const QString cleMotDePasse = u"teacherPassword"_s;

// What one line is to the INI reader.
struct LigneIni
{
    enum Sorte { Autre, Section, Cle } sorte = Autre;
    bool general = false; // a section header: whether it opens the [General] part
    QString cle;          // a key line: its key, unescaped
};

LigneIni lireLigne(const QByteArray &ligne)
{
    const QByteArray nette = ligne.trimmed();
    if (nette.isEmpty() || nette.startsWith(';'))
        return {};
    if (nette.startsWith('[')) {
        // The name runs to the first "]"; "general", in any case, is the
        // part without a header, while "%General" is a section of that name.
        const qsizetype fin = nette.indexOf(']');
        const QByteArray nom = nette.mid(1, fin < 0 ? -1 : fin - 1).trimmed();
        return {LigneIni::Section, nom.compare("general", Qt::CaseInsensitive) == 0, {}};
    }
    const qsizetype egal = nette.indexOf('=');
    if (egal <= 0)
        return {};
    return {LigneIni::Cle, false, QString::fromUtf8(QByteArray::fromPercentEncoding(nette.first(egal).trimmed()))};
}

// A settings file as the INI reader sees it: every key with its value.
struct LectureIni
{
    bool lue = false;
    bool formeIni = false;
    QMap<QString, QVariant> valeurs;
};

LectureIni lireIni(const QByteArray &octets)
{
    LectureIni lecture;
    CopieIni copie(octets);
    if (!copie.ecrite())
        return lecture;
    QSettings &ini = copie.ini();
    for (const QString &cle : ini.allKeys())
        lecture.valeurs.insert(cle, ini.value(cle));
    lecture.lue = true;
    lecture.formeIni = ini.status() == QSettings::NoError;
    return lecture;
}

// The program's own reading of these bytes.
std::optional<Reglages> reglagesDe(const QByteArray &octets)
{
    const CopieIni copie(octets);
    if (!copie.ecrite())
        return std::nullopt;
    return Reglages::lire(copie.chemin());
}

// Whether `nouveau` reads as `ancien` with the password `hache` (none when
// empty) in place of the old one, both as plain INI and as the program's
// settings.
bool seRelitCommeIlFaut(const QByteArray &ancien, const QByteArray &nouveau, const QString &hache)
{
    LectureIni avant = lireIni(ancien);
    LectureIni apres = lireIni(nouveau);
    if (!avant.lue || !apres.lue || (avant.formeIni && !apres.formeIni))
        return false;
    const QVariant ecrit = apres.valeurs.take(cleMotDePasse);
    avant.valeurs.remove(cleMotDePasse);
    if (apres.valeurs != avant.valeurs)
        return false;
    if (hache.isEmpty() ? ecrit.isValid() : (ecrit.metaType().id() != QMetaType::QString || ecrit.toString() != hache))
        return false;

    const std::optional<Reglages> programmeAvant = reglagesDe(ancien);
    const std::optional<Reglages> programmeApres = reglagesDe(nouveau);
    if (!programmeAvant || !programmeApres)
        return false;
    if (!programmeAvant->probleme.isEmpty())
        return true; // a file the program already refuses for another reason: the INI check is all there is
    return programmeApres->probleme.isEmpty() && programmeApres->teacherPassword == hache
        && programmeApres->teacherName == programmeAvant->teacherName
        && programmeApres->driveC == programmeAvant->driveC && programmeApres->carnet == programmeAvant->carnet;
}

// The file's bytes before the password goes in: none for a file not there
// yet; nothing, with a French reason, when it cannot take a password.
std::optional<QByteArray> octetsAvant(const QString &fichier, bool creerDossier, QString &raison)
{
    // Only a file that is not there at all is made; a broken link or a
    // folder that hides it is a file that cannot be read.
    struct stat etat {};
    if (::lstat(QFile::encodeName(fichier).constData(), &etat) != 0 && errno == ENOENT) {
        const QString dossier = QFileInfo(fichier).absolutePath();
        if (!creerDossier && !QFileInfo(dossier).isDir()) {
            raison = u"son dossier %1 n'existe pas"_s.arg(dossier);
            return std::nullopt;
        }
        return QByteArray();
    }
    struct stat cible {};
    if (S_ISLNK(etat.st_mode) && ::stat(QFile::encodeName(fichier).constData(), &cible) != 0 && errno == ENOENT) {
        raison = u"c'est un lien vers un fichier qui n'existe pas"_s;
        return std::nullopt;
    }
    return lireOctets(fichier, raison);
}

} // namespace

QByteArray avecMotDePasse(const QByteArray &ancien, const QString &hache)
{
    const QByteArray fin = ancien.contains("\r\n") ? "\r\n" : "\n";
    const QByteArray ligneNouvelle = cleMotDePasse.toLatin1() + "=\"" + hache.toLatin1() + '"';

    QByteArrayList lignes = lignesIni(ancien);
    bool general = true; // the keys before any header are [General]'s
    qsizetype enPlace = -1;
    qsizetype derniereCle = -1;
    qsizetype enTete = -1;
    QList<qsizetype> aRetirer;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const LigneIni ligne = lireLigne(lignes.at(i));
        if (ligne.sorte == LigneIni::Section) {
            general = ligne.general;
            if (general && enTete < 0)
                enTete = i;
        } else if (ligne.sorte == LigneIni::Cle && general) {
            derniereCle = i;
            if (ligne.cle == cleMotDePasse) {
                if (enPlace < 0 && !hache.isEmpty())
                    enPlace = i;
                else
                    aRetirer << i;
            }
        }
    }

    if (hache.isEmpty() || enPlace >= 0) {
        if (enPlace >= 0)
            lignes[enPlace] = ligneNouvelle + finDeLigne(lignes.at(enPlace));
        for (auto i = aRetirer.crbegin(); i != aRetirer.crend(); ++i)
            lignes.removeAt(*i);
        return lignes.join();
    }

    // A new line: after the part's last key, or just under its header.
    const qsizetype apres = derniereCle >= 0 ? derniereCle : enTete;
    if (apres < 0)
        return "[General]" + fin + ligneNouvelle + fin + (ancien.isEmpty() ? QByteArray() : fin + ancien);
    QByteArray &avant = lignes[apres];
    const QByteArray finAvant = finDeLigne(avant);
    if (finAvant.isEmpty())
        avant += fin + ligneNouvelle; // the file had no line end at its end, and still has none
    else
        lignes.insert(apres + 1, ligneNouvelle + finAvant);
    return lignes.join();
}

QString refusDuFichier(const QString &fichier, bool creerDossier)
{
    QString raison;
    return octetsAvant(fichier, creerDossier, raison) ? QString() : raison;
}

EcritureMotDePasse ecrireMotDePasse(const QString &fichier, const QString &hache, bool creerDossier,
                                    QString &raison)
{
    auto refuser = [&](const QString &pourquoi) {
        raison = pourquoi;
        return EcritureMotDePasse::Refusee;
    };

    QString pourquoi;
    const std::optional<QByteArray> lu = octetsAvant(fichier, creerDossier, pourquoi);
    if (!lu)
        return refuser(pourquoi);
    const QByteArray &ancien = *lu;
    // Nothing to remove from a file that is empty or not there.
    if (hache.isEmpty() && ancien.isEmpty())
        return EcritureMotDePasse::DejaSans;
    const QByteArray nouveau = avecMotDePasse(ancien, hache);
    if (!seRelitCommeIlFaut(ancien, nouveau, hache))
        return refuser(hache.isEmpty()
                           ? u"le mot de passe y est écrit d'une façon que le programme ne sait pas retirer"_s
                           : u"réécrit, le fichier ne se relirait pas avec les mêmes autres réglages et ce "
                             u"mot de passe"_s);
    if (nouveau == ancien)
        return EcritureMotDePasse::DejaSans;

    const QString dossier = QFileInfo(fichier).absolutePath();
    if (!QFileInfo(dossier).isDir() && !QDir().mkpath(dossier))
        return refuser(u"son dossier %1 n'a pas pu être créé"_s.arg(dossier));

    QSaveFile sauvegarde(fichier);
    if (!sauvegarde.open(QIODevice::WriteOnly))
        return refuser(u"il ne peut pas être écrit (%1)"_s.arg(sauvegarde.errorString()));
    // The new file is made by whoever writes: it goes back to the old one's
    // owner and group, who must still be able to change it.
    struct stat avant {};
    if (::stat(QFile::encodeName(fichier).constData(), &avant) == 0
        && (avant.st_uid != ::geteuid() || avant.st_gid != ::getegid())
        && ::fchown(sauvegarde.handle(), avant.st_uid, avant.st_gid) != 0 && ::geteuid() == 0) {
        sauvegarde.cancelWriting();
        return refuser(u"il ne pourrait pas garder son propriétaire"_s);
    }
    if (sauvegarde.write(nouveau) != nouveau.size() || !sauvegarde.commit())
        return refuser(u"l'écriture a échoué (%1)"_s.arg(sauvegarde.errorString()));
    return hache.isEmpty() ? EcritureMotDePasse::Retire : EcritureMotDePasse::Ecrit;
}

} // namespace orvalis
