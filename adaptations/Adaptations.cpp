#include "Adaptations.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

const QString groupeDefaut = u"adaptations"_s;

// A value with a comma reads back as a list: the name it was is its parts
// joined again.
QString texte(const QVariant &valeur)
{
    if (valeur.metaType().id() == QMetaType::QStringList)
        return valeur.toStringList().join(u", "_s);
    return valeur.toString();
}

std::optional<bool> ouiNon(const QString &valeur)
{
    const QString v = valeur.trimmed().toLower();
    if (v == u"oui"_s || v == u"true"_s || v == u"1"_s || v == u"yes"_s)
        return true;
    if (v == u"non"_s || v == u"false"_s || v == u"0"_s || v == u"no"_s)
        return false;
    return std::nullopt;
}

std::optional<int> entier(const QString &valeur, int min, int max)
{
    bool ok = false;
    const int n = valeur.trimmed().toInt(&ok);
    if (!ok || n < min || n > max)
        return std::nullopt;
    return n;
}

std::optional<double> interligne(const QString &valeur)
{
    QString v = valeur.trimmed();
    v.replace(u',', u'.');
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    for (double possible : interlignesPossibles)
        if (d == possible)
            return d;
    return std::nullopt;
}

// Reads the group's keys over `base`.
Adaptation lireGroupe(QSettings &ini, const Adaptation &base)
{
    Adaptation a = base;
    if (auto p = policeNommee(texte(ini.value(u"police"_s))))
        a.police = *p;
    if (auto t = entier(texte(ini.value(u"taille"_s)), Adaptation::tailleMin, Adaptation::tailleMax))
        a.taille = *t;
    if (auto i = interligne(texte(ini.value(u"interligne"_s))))
        a.interligne = *i;
    if (auto e = entier(texte(ini.value(u"espaceMots"_s)), 0, Adaptation::espaceMotsMax))
        a.espaceMots = *e;
    if (auto l = ouiNon(texte(ini.value(u"lectureVoix"_s))))
        a.lectureVoix = *l;
    return a;
}

int numeroEleve(const QString &groupe)
{
    return QStringView(groupe).mid(5).toInt();
}

// A value as the INI reader takes it back unchanged: quoted, with its
// backslashes and quotes escaped, when it holds a character the reader
// treats apart or a blank at either end.
QByteArray valeurIni(const QString &valeur)
{
    static const QRegularExpression apart(uR"([,;"\\=#\[\]]|^\s|\s$|^@)"_s);
    if (!valeur.contains(apart))
        return valeur.toUtf8();
    QString echappee = valeur;
    echappee.replace(u"\\"_s, u"\\\\"_s);
    echappee.replace(u"\""_s, u"\\\""_s);
    return '"' + echappee.toUtf8() + '"';
}

QByteArray lignes(const Adaptation &a)
{
    return "police=" + nomPolice(a.police).toUtf8() + "\n"
        + "taille=" + QByteArray::number(a.taille) + "\n"
        + "interligne=" + QByteArray::number(a.interligne) + "\n"
        + "espaceMots=" + QByteArray::number(a.espaceMots) + "\n"
        + "lectureVoix=" + (a.lectureVoix ? "oui" : "non") + "\n";
}

} // namespace

bool groupeAdaptations(const QString &groupe)
{
    static const QRegularExpression eleve(u"^eleve[0-9]+$"_s);
    return groupe == groupeDefaut || eleve.match(groupe).hasMatch();
}

const Adaptations::Eleve *Adaptations::eleve(const QString &nom) const
{
    for (const Eleve &e : eleves)
        if (e.nom == nom)
            return &e;
    return nullptr;
}

Adaptation Adaptations::pour(const QString &nom) const
{
    const Eleve *e = eleve(nom);
    return e ? e->adaptation : parDefaut;
}

void Adaptations::placer(const QString &nom, const Adaptation &adaptation)
{
    for (Eleve &e : eleves)
        if (e.nom == nom) {
            e.adaptation = adaptation;
            return;
        }
    eleves.append({nom, adaptation});
}

bool Adaptations::retirer(const QString &nom)
{
    return eleves.removeIf([&nom](const Eleve &e) { return e.nom == nom; }) > 0;
}

Adaptations Adaptations::lire(const QString &fichierIni)
{
    Adaptations adaptations;
    if (fichierIni.isEmpty() || !QFileInfo::exists(fichierIni))
        return adaptations;
    QSettings ini(fichierIni, QSettings::IniFormat);
    ini.beginGroup(groupeDefaut);
    adaptations.parDefaut = lireGroupe(ini, Adaptation{});
    ini.endGroup();

    QStringList groupes = ini.childGroups();
    groupes.removeIf([](const QString &g) { return g == groupeDefaut || !groupeAdaptations(g); });
    std::stable_sort(groupes.begin(), groupes.end(),
                     [](const QString &a, const QString &b) { return numeroEleve(a) < numeroEleve(b); });
    for (const QString &groupe : std::as_const(groupes)) {
        ini.beginGroup(groupe);
        const QString nom = texte(ini.value(u"nom"_s));
        // A pupil's missing keys are the default's; a section without a name is no pupil.
        if (!nom.isEmpty() && !adaptations.eleve(nom))
            adaptations.eleves.append({nom, lireGroupe(ini, adaptations.parDefaut)});
        ini.endGroup();
    }
    return adaptations;
}

QByteArray Adaptations::sections() const
{
    QByteArray texte = "[adaptations]\n" + lignes(parDefaut);
    for (qsizetype n = 0; n < eleves.size(); ++n)
        texte += "\n[eleve" + QByteArray::number(n + 1) + "]\n" + "nom=" + valeurIni(eleves.at(n).nom) + "\n"
            + lignes(eleves.at(n).adaptation);
    return texte;
}

bool Adaptations::enregistrer(const QString &fichierIni, QString &raison) const
{
    QByteArray ancien;
    QFile existant(fichierIni);
    if (existant.exists()) {
        if (!existant.open(QIODevice::ReadOnly)) {
            raison = u"Le fichier de réglages %1 ne peut pas être lu : %2"_s.arg(fichierIni, existant.errorString());
            return false;
        }
        ancien = existant.readAll();
        existant.close();
    }

    // Every line outside our sections stays as it is.
    QByteArray garde;
    bool nous = false;
    for (const QByteArray &ligne : ancien.split('\n')) {
        const QByteArray nette = ligne.trimmed();
        if (nette.startsWith('[') && nette.endsWith(']'))
            nous = groupeAdaptations(QString::fromUtf8(nette.mid(1, nette.size() - 2)));
        if (!nous)
            garde += ligne + '\n';
    }
    garde.chop(1); // the split gave one more line than the file has line ends
    while (garde.endsWith('\n') || garde.endsWith('\r'))
        garde.chop(1);

    const bool crlf = ancien.contains("\r\n");
    QByteArray nouveau = sections();
    if (crlf)
        nouveau.replace("\n", "\r\n");
    const QByteArray fin = crlf ? "\r\n" : "\n";
    const QByteArray contenu = garde.isEmpty() ? nouveau : garde + fin + fin + nouveau;

    QDir().mkpath(QFileInfo(fichierIni).absolutePath());
    QSaveFile fichier(fichierIni);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu) != contenu.size() || !fichier.commit()) {
        raison = u"Les adaptations n'ont pas pu être enregistrées dans %1 : %2"_s.arg(fichierIni, fichier.errorString());
        return false;
    }
    return true;
}

} // namespace orvalis
