#include "Reglages.h"

#include "FichierTexte.h"
#include "MotDePasse.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryFile>

#include <cerrno>
#include <optional>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// The key of the first line that is not valid UTF-8, or nothing when every line is.
std::optional<QString> cleNonUtf8(const QByteArray &octets)
{
    for (const QByteArray &ligne : octets.split('\n')) {
        QStringDecoder decodeur(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        [[maybe_unused]] const QString texte = decodeur(ligne);
        if (decodeur.hasError()) {
            const qsizetype egal = ligne.indexOf('=');
            return QString::fromUtf8(egal < 0 ? ligne : ligne.first(egal)).trimmed();
        }
    }
    return std::nullopt;
}

// The pupils' reading aids, which the adaptations library reads: the default
// in [adaptations], each pupil in [eleve1], [eleve2]...
bool cleDesAdaptations(const QString &cle)
{
    static const QRegularExpression forme(
        u"^(adaptations|eleve[0-9]+)/(police|taille|interligne|espaceMots|lectureVoix)$|^eleve[0-9]+/nom$"_s);
    return forme.match(cle).hasMatch();
}

// A value with a comma and no quotes reads back as a list: the text it was
// is its parts joined again.
QString texte(const QVariant &valeur, const QString &separateur)
{
    if (valeur.metaType().id() == QMetaType::QStringList)
        return valeur.toStringList().join(separateur);
    return valeur.toString();
}

bool cleAdmise(const QString &cle)
{
    return Reglages::clesConnues().contains(cle) || cleDesAdaptations(cle);
}

QString messageProbleme(const QString &fichier, const QString &raison)
{
    return u"Les réglages « %1 » ne peuvent pas être utilisés : %2.\r"
           u"Personne n'a les droits de l'enseignant tant que ce fichier n'est pas corrigé."_s
        .arg(fichier, raison);
}

} // namespace

const QStringList &Reglages::clesConnues()
{
    static const QStringList cles = {u"teacherName"_s, u"teacherPassword"_s, u"driveC"_s, u"carnet"_s};
    return cles;
}

bool Reglages::estTuteur(const QString &nom) const
{
    return probleme.isEmpty() && !teacherName.isEmpty() && nom == teacherName;
}

QString Reglages::dossierTextes() const
{
    return driveC + u"/velmo.zk/orvalis/textes"_s;
}

QString Reglages::dossierQuestionnaires() const
{
    return dossierTextes() + u"/qcm"_s;
}

QString Reglages::fichierManuel() const
{
    return driveC + u"/velmo.zk/orvalis/manuel.txt"_s;
}

QString Reglages::dossierCarnet() const
{
    return driveC + u"/velmo.zk/orvalis/carnet"_s;
}

QString Reglages::dossierResultats() const
{
    return driveC + u"/velmo.zk/orvalis/resultats"_s;
}

Reglages Reglages::lire(const QString &fichierIni)
{
    Reglages reglages(teacherNameParDefaut(), driveCParDefaut());
    auto refuser = [&](const QString &raison) {
        reglages.teacherName.clear();
        reglages.probleme = messageProbleme(fichierIni, raison);
        return reglages;
    };

    // Only a file that is not there at all gives the defaults; a broken link
    // or a folder that hides it is a file that cannot be read.
    struct stat etat {};
    if (::lstat(QFile::encodeName(fichierIni).constData(), &etat) != 0 && errno == ENOENT)
        return reglages;
    QString raison;
    const std::optional<QByteArray> octets = lireOctets(fichierIni, raison);
    if (!octets)
        return refuser(raison);
    if (const std::optional<QString> cle = cleNonUtf8(*octets))
        return refuser(u"la valeur de la clé « %1 » n'est pas écrite en UTF-8"_s.arg(*cle));

    // The file was checked and read once: QSettings parses that copy, so
    // that a file changed meanwhile cannot block or differ.
    QTemporaryFile copie;
    if (!copie.open() || copie.write(*octets) != octets->size() || !copie.flush())
        return refuser(u"sa copie de travail n'a pas pu être écrite"_s);
    copie.close();
    QSettings ini(copie.fileName(), QSettings::IniFormat);
    reglages.driveC = ini.value(u"driveC"_s, driveCParDefaut()).toString();
    reglages.carnet = ini.value(u"carnet"_s, true).toBool();
    while (reglages.driveC.size() > 1 && reglages.driveC.endsWith(u'/'))
        reglages.driveC.chop(1);
    if (ini.status() != QSettings::NoError)
        return refuser(u"il n'est pas au format INI"_s);

    QStringList inconnues;
    for (const QString &cle : ini.allKeys())
        if (!cleAdmise(cle))
            inconnues << u"« %1 »"_s.arg(cle);
    if (inconnues.size() == 1)
        return refuser(u"la clé %1 n'est pas connue du programme"_s.arg(inconnues.first()));
    if (!inconnues.isEmpty())
        return refuser(u"les clés %1 ne sont pas connues du programme"_s.arg(inconnues.join(u", "_s)));

    // The hash's costs are written "m=...,t=...,p=..." with commas, and a name may have one.
    reglages.teacherPassword = texte(ini.value(u"teacherPassword"_s), u","_s);
    if (!reglages.teacherPassword.isEmpty() && !estHacheArgon2id(reglages.teacherPassword))
        return refuser(u"la valeur de la clé « teacherPassword » n'est pas un mot de passe chiffré "
                       u"(« orvalis --definir-mot-de-passe » en écrit un)"_s);
    reglages.teacherName = texte(ini.value(u"teacherName"_s, teacherNameParDefaut()), u", "_s);
    return reglages;
}

QString Reglages::fichierParDefaut()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + u"/orvalis/orvalis.conf"_s;
}

QString Reglages::teacherNameParDefaut()
{
    return u"Tuteur"_s;
}

QString Reglages::driveCParDefaut()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/orvalis/c"_s;
}

} // namespace orvalis
