#include "Reglages.h"

#include "CopieIni.h"
#include "FichierTexte.h"
#include "MotDePasse.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QStringDecoder>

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

QString messageProbleme(const QString &fichier, const QString &raison)
{
    return u"Les réglages « %1 » ne peuvent pas être utilisés : %2.\r"
           u"Personne n'a les droits de l'enseignant tant que ce fichier n'est pas corrigé."_s
        .arg(fichier, raison);
}

// The school's folder of settings. It is read first whatever the
// environment says: a pupil who changes XDG_CONFIG_DIRS cannot drop it.
const QString dossierDeLEcole = u"/etc/xdg"_s;

// What one settings file says, checked: each key it holds, and why it cannot
// be trusted when it cannot.
struct CeQueDitUnFichier
{
    std::optional<QString> teacherName;
    std::optional<QString> teacherPassword;
    std::optional<QString> driveC;
    std::optional<bool> carnet;
    bool adaptations = false; // it holds some of the pupils' reading aids
    QString probleme;         // the French message, empty when the file can be trusted

    // Takes from `suivant`, a file of lower priority, the keys this one lacks.
    void completer(const CeQueDitUnFichier &suivant)
    {
        if (!teacherName)
            teacherName = suivant.teacherName;
        if (!teacherPassword)
            teacherPassword = suivant.teacherPassword;
        if (!driveC)
            driveC = suivant.driveC;
        if (!carnet)
            carnet = suivant.carnet;
    }
};

CeQueDitUnFichier lireUnFichier(const QString &fichierIni)
{
    CeQueDitUnFichier lu;
    auto refuser = [&](const QString &raison) {
        lu.probleme = messageProbleme(fichierIni, raison);
        return lu;
    };

    // Only a file that is not there at all says nothing; a broken link or a
    // folder that hides it is a file that cannot be read.
    struct stat etat {};
    if (::lstat(QFile::encodeName(fichierIni).constData(), &etat) != 0 && errno == ENOENT)
        return lu;
    QString raison;
    const std::optional<QByteArray> octets = lireOctets(fichierIni, raison);
    if (!octets)
        return refuser(raison);
    if (const std::optional<QString> cle = cleNonUtf8(*octets))
        return refuser(u"la valeur de la clé « %1 » n'est pas écrite en UTF-8"_s.arg(*cle));

    // The file was checked and read once: QSettings parses that copy, so
    // that a file changed meanwhile cannot block or differ.
    CopieIni copie(*octets);
    if (!copie.ecrite())
        return refuser(u"sa copie de travail n'a pas pu être écrite"_s);
    QSettings &ini = copie.ini();
    if (ini.contains(u"driveC"_s))
        lu.driveC = ini.value(u"driveC"_s).toString();
    if (ini.contains(u"carnet"_s))
        lu.carnet = ini.value(u"carnet"_s).toBool();
    if (ini.status() != QSettings::NoError)
        return refuser(u"il n'est pas au format INI"_s);

    QStringList inconnues;
    const QStringList cles = ini.allKeys();
    for (const QString &cle : cles) {
        if (cleDesAdaptations(cle))
            lu.adaptations = true;
        else if (!Reglages::clesConnues().contains(cle))
            inconnues << u"« %1 »"_s.arg(cle);
    }
    if (inconnues.size() == 1)
        return refuser(u"la clé %1 n'est pas connue du programme"_s.arg(inconnues.first()));
    if (!inconnues.isEmpty())
        return refuser(u"les clés %1 ne sont pas connues du programme"_s.arg(inconnues.join(u", "_s)));

    if (ini.contains(u"teacherPassword"_s)) {
        // The hash's costs are written "m=...,t=...,p=..." with commas, and a name may have one.
        lu.teacherPassword = texte(ini.value(u"teacherPassword"_s), u","_s);
        if (!lu.teacherPassword->isEmpty() && !estHacheArgon2id(*lu.teacherPassword))
            return refuser(u"la valeur de la clé « teacherPassword » n'est pas un mot de passe chiffré "
                           u"(« orvalis --definir-mot-de-passe » en écrit un)"_s);
    }
    if (ini.contains(u"teacherName"_s))
        lu.teacherName = texte(ini.value(u"teacherName"_s), u", "_s);
    return lu;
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

QString Reglages::fichierDesAdaptations() const
{
    return fichierAdaptations.isEmpty() ? fichierParDefaut() : fichierAdaptations;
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
    return lire(QStringList{fichierIni});
}

Reglages Reglages::lire(const QStringList &fichiers)
{
    CeQueDitUnFichier tous;
    QString probleme;
    QString fichierAdaptations = fichiers.isEmpty() ? QString() : fichiers.last();
    bool adaptationsTrouvees = false;
    for (const QString &fichier : fichiers) {
        const CeQueDitUnFichier lu = lireUnFichier(fichier);
        tous.completer(lu);
        if (probleme.isEmpty())
            probleme = lu.probleme;
        // The aids are read as a whole from one file: the first that has some.
        if (lu.adaptations && !adaptationsTrouvees) {
            fichierAdaptations = fichier;
            adaptationsTrouvees = true;
        }
    }

    Reglages reglages(tous.teacherName.value_or(teacherNameParDefaut()), tous.driveC.value_or(driveCParDefaut()));
    reglages.teacherPassword = tous.teacherPassword.value_or(QString());
    reglages.carnet = tous.carnet.value_or(true);
    reglages.fichierAdaptations = fichierAdaptations;
    while (reglages.driveC.size() > 1 && reglages.driveC.endsWith(u'/'))
        reglages.driveC.chop(1);
    if (!probleme.isEmpty()) {
        reglages.teacherName.clear();
        reglages.probleme = probleme;
    }
    return reglages;
}

QString Reglages::fichierParDefaut()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + u"/orvalis/orvalis.conf"_s;
}

QString Reglages::dossierEcole()
{
    return dossierDeLEcole;
}

QStringList Reglages::fichiersDuSysteme()
{
    return fichiersDuSysteme(dossierEcole());
}

QStringList Reglages::fichiersDuSysteme(const QString &dossierFixe)
{
    // As the XDG rules say: unset or empty means /etc/xdg, and a folder that
    // is not an absolute path is ignored.
    const QString variable = qEnvironmentVariable("XDG_CONFIG_DIRS");
    const QStringList systeme = variable.isEmpty() ? QStringList{u"/etc/xdg"_s} : variable.split(u':', Qt::SkipEmptyParts);
    QStringList dossiers{QDir::cleanPath(dossierFixe)};
    for (const QString &dossier : systeme) {
        const QString propre = QDir::cleanPath(dossier);
        if (dossier.startsWith(u'/') && !dossiers.contains(propre))
            dossiers << propre;
    }
    QStringList fichiers;
    for (const QString &dossier : std::as_const(dossiers))
        fichiers << dossier + u"/orvalis/orvalis.conf"_s;
    // Last even when it is one of those: the aids fall back on it.
    fichiers << fichierParDefaut();
    return fichiers;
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
