#include "Adaptations.h"

#include "CopieIni.h"
#include "FichierTexte.h"
#include "LignesIni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSettings>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

const QString groupeDefaut = u"adaptations"_s;

// A value with a comma reads back as a list: the text it was is its parts
// joined again ("Martin, Zoé" for a name, "1,5" for a spacing).
QString texte(const QVariant &valeur, const QString &separateur = u", "_s)
{
    if (valeur.metaType().id() == QMetaType::QStringList)
        return valeur.toStringList().join(separateur);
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
    if (auto i = interligne(texte(ini.value(u"interligne"_s), u","_s)))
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

// The section a line opens, as the INI reader names it: the line begins
// with "[" (after blanks), the name runs to the first "]", without its
// blanks and with its %-escapes decoded. Nothing for any other line.
std::optional<QString> sectionDe(QByteArrayView ligne)
{
    const QByteArray nette = ligne.trimmed().toByteArray();
    if (!nette.startsWith('['))
        return std::nullopt;
    const qsizetype fin = nette.indexOf(']');
    const QByteArray nom = nette.mid(1, fin < 0 ? -1 : fin - 1).trimmed();
    return QString::fromUtf8(QByteArray::fromPercentEncoding(nom));
}

bool estCommentaire(QByteArrayView ligne)
{
    return ligne.trimmed().startsWith(';');
}

// A settings file as the INI reader sees it: our sections, and every other
// key with its value.
struct LectureIni
{
    bool lue = false;
    bool formeIni = false;
    Adaptations adaptations;
    QMap<QString, QVariant> autres;
};

LectureIni lireIni(const QByteArray &octets)
{
    LectureIni lecture;
    CopieIni copie(octets);
    if (!copie.ecrite())
        return lecture;
    QSettings &ini = copie.ini();
    lecture.lue = true;
    Adaptations &adaptations = lecture.adaptations;

    QHash<QString, QByteArrayList> commentaires;
    QString section = u"General"_s;
    for (const QByteArray &ligne : lignesIni(octets)) {
        if (const std::optional<QString> nom = sectionDe(ligne))
            section = *nom;
        else if (estCommentaire(ligne) && groupeAdaptations(section))
            commentaires[section] << sansFinDeLigne(ligne);
    }

    ini.beginGroup(groupeDefaut);
    adaptations.parDefaut = lireGroupe(ini, Adaptation{});
    ini.endGroup();
    adaptations.commentaires = commentaires.value(groupeDefaut);

    QStringList groupes = ini.childGroups();
    groupes.removeIf([](const QString &g) { return g == groupeDefaut || !groupeAdaptations(g); });
    std::stable_sort(groupes.begin(), groupes.end(),
                     [](const QString &a, const QString &b) { return numeroEleve(a) < numeroEleve(b); });
    for (const QString &groupe : std::as_const(groupes)) {
        ini.beginGroup(groupe);
        const QString nom = texte(ini.value(u"nom"_s));
        // A pupil's missing keys are the default's. A section without a name
        // is no pupil, nor is one whose name no pupil can type (a line break
        // in it, which an older version wrote as it was).
        if (!nom.isEmpty() && refusDuNom(nom).isEmpty() && !adaptations.eleve(nom))
            adaptations.eleves.append({nom, lireGroupe(ini, adaptations.parDefaut), commentaires.value(groupe)});
        else
            adaptations.commentaires << commentaires.value(groupe);
        ini.endGroup();
    }

    for (const QString &cle : ini.allKeys())
        if (!cle.contains(u'/') || !groupeAdaptations(cle.section(u'/', 0, 0)))
            lecture.autres.insert(cle, ini.value(cle));
    lecture.formeIni = ini.status() == QSettings::NoError;
    return lecture;
}

bool controle(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

bool finDeLigne(char16_t c)
{
    return c == u'\n' || c == u'\r' || c == 0x85 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

bool hexa(char16_t c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// A value as the INI reader takes it back unchanged: quoted, with its
// backslashes and quotes escaped, when it holds a character the reader
// treats apart or a blank at either end. A control character or a line
// separator is written as a "\x" escape, and so is a hex digit just after
// one, which the escape would take in: the value stays on its line. A
// leading "@" is doubled: the reader takes "@@" for "@", and would take
// "@ByteArray(...)" or "@Variant(...)" for something else than text.
QByteArray valeurIni(const QString &valeur)
{
    static const QRegularExpression apart(uR"([,;"\\=#\[\]\x{0}-\x{1f}\x{7f}-\x{9f}\x{2028}\x{2029}]|^\s|\s$)"_s);
    const QString v = valeur.startsWith(u'@') ? u'@' + valeur : valeur;
    if (!v.contains(apart))
        return v.toUtf8();
    QString echappee;
    bool apresHexa = false;
    for (const QChar c : v) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'"') {
            echappee += u'\\';
            echappee += c;
            apresHexa = false;
        } else if (controle(u) || finDeLigne(u) || (apresHexa && hexa(u))) {
            echappee += u"\\x"_s + QString::number(u, 16);
            apresHexa = true;
        } else {
            echappee += c;
            apresHexa = false;
        }
    }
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

QByteArray lignes(const QByteArrayList &commentaires)
{
    QByteArray texte;
    for (const QByteArray &ligne : commentaires)
        texte += ligne + '\n';
    return texte;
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
    eleves.append({nom, adaptation, {}});
}

bool Adaptations::retirer(const QString &nom)
{
    return eleves.removeIf([&nom](const Eleve &e) { return e.nom == nom; }) > 0;
}

Adaptations Adaptations::lire(const QString &fichierIni)
{
    if (fichierIni.isEmpty() || !QFileInfo::exists(fichierIni))
        return {};
    QString raison;
    const std::optional<QByteArray> octets = lireOctets(fichierIni, raison);
    return octets ? depuisOctets(*octets) : Adaptations{};
}

Adaptations Adaptations::depuisOctets(const QByteArray &octets)
{
    return lireIni(octets).adaptations;
}

QByteArray Adaptations::sections() const
{
    QByteArray texte = "[adaptations]\n" + lignes(commentaires) + lignes(parDefaut);
    for (qsizetype n = 0; n < eleves.size(); ++n) {
        const Eleve &e = eleves.at(n);
        texte += "\n[eleve" + QByteArray::number(n + 1) + "]\n" + lignes(e.commentaires) + "nom=" + valeurIni(e.nom)
            + "\n" + lignes(e.adaptation);
    }
    return texte;
}

std::optional<QByteArray> Adaptations::avantReecriture(const QString &fichierIni, QString &raison)
{
    if (!QFileInfo::exists(fichierIni))
        return QByteArray();
    QString pourquoi;
    const std::optional<QByteArray> octets = lireOctets(fichierIni, pourquoi);
    if (!octets)
        raison = u"Le fichier de réglages %1 ne peut pas être lu : %2"_s.arg(fichierIni, pourquoi);
    return octets;
}

bool Adaptations::enregistrer(const QString &fichierIni, QString &raison) const
{
    const std::optional<QByteArray> ancien = avantReecriture(fichierIni, raison);
    return ancien && enregistrerSur(fichierIni, *ancien, raison);
}

bool Adaptations::enregistrerSur(const QString &fichierIni, const QByteArray &ancien, QString &raison) const
{
    for (const Eleve &e : eleves)
        if (const QString refus = refusDuNom(e.nom); !refus.isEmpty()) {
            raison = u"Les adaptations n'ont pas été enregistrées dans %1. %2"_s.arg(fichierIni, refus);
            return false;
        }

    // Every line outside our sections stays as it is.
    QByteArray garde;
    bool nous = false;
    for (const QByteArray &ligne : lignesIni(ancien)) {
        if (const std::optional<QString> section = sectionDe(ligne))
            nous = groupeAdaptations(*section);
        if (!nous)
            garde += ligne;
    }
    while (garde.endsWith('\n') || garde.endsWith('\r'))
        garde.chop(1);

    const bool crlf = ancien.contains("\r\n");
    QByteArray nouveau = sections();
    if (crlf)
        nouveau.replace("\n", "\r\n");
    const QByteArray fin = crlf ? "\r\n" : "\n";
    const QByteArray contenu = garde.isEmpty() ? nouveau : garde + fin + fin + nouveau;

    // What is written must read back as these adaptations, and leave every
    // other setting (the teacher's name first) as the file had it.
    const LectureIni avant = lireIni(ancien);
    const LectureIni apres = lireIni(contenu);
    if (!avant.lue || !apres.lue || apres.adaptations != *this || apres.autres != avant.autres
        || (avant.formeIni && !apres.formeIni)) {
        raison = u"Les adaptations n'ont pas été enregistrées : réécrit, le fichier de réglages %1 ne se relirait "
                 u"pas tel qu'il doit (ses autres réglages ou ces adaptations seraient changés). Il est resté "
                 u"tel quel."_s.arg(fichierIni);
        return false;
    }

    QDir().mkpath(QFileInfo(fichierIni).absolutePath());
    QSaveFile fichier(fichierIni);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(contenu) != contenu.size() || !fichier.commit()) {
        raison = u"Les adaptations n'ont pas pu être enregistrées dans %1 : %2"_s.arg(fichierIni, fichier.errorString());
        return false;
    }
    return true;
}

QString nomTape(const QString &champ)
{
    QString nom = champ;
    while (!nom.isEmpty() && finDeLigne(nom.back().unicode()))
        nom.chop(1);
    return nom;
}

QString refusDuNom(const QString &nom)
{
    if (!nom.isValidUtf16())
        return u"Le nom de l'élève contient un caractère incomplet."_s;
    for (const QChar c : nom)
        if (controle(c.unicode()) || finDeLigne(c.unicode()))
            return u"Le nom de l'élève doit tenir sur une ligne, sans retour à la ligne, tabulation ni autre "
                   u"caractère de contrôle."_s;
    return {};
}

} // namespace orvalis
