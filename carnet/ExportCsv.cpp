#include "ExportCsv.h"

#include "DossierCarnet.h"
#include "LectureCarnet.h"
#include "TexteAffichable.h"

#include <QSaveFile>
#include <QTime>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// A spreadsheet that opens the file by double-click may split fields at a
// comma or a tab as well as at ";" (LibreOffice's import ticks all three):
// a field holding any of them, a quote or a line end goes between quotes.
QString champ(const QString &valeur)
{
    static const QString aGuillemeter = u",;\t\"\r\n"_s;
    if (std::none_of(valeur.cbegin(), valeur.cend(), [](QChar c) { return aGuillemeter.contains(c); }))
        return valeur;
    QString double_ = valeur;
    double_.replace(u'"', u"\"\""_s);
    return u'"' + double_ + u'"';
}

// A name typed by a pupil must stay text in a spreadsheet: one that starts
// like a formula (=, +, -, @, or a tab or CR before them) would be evaluated
// when the teacher opens the file. A leading apostrophe keeps it as text.
// Nor does a NUL or a direction control reach the file, where it would cut
// the cell short or show it in another order than it is written: each is
// U+FFFD there, as on screen. Tabs and line ends stay, quoted.
QString texteLibre(QString valeur)
{
    static const QString debutsDeFormule = u"=+-@\t\r"_s;
    for (QChar &c : valeur)
        if (caractereTrompeur(c.unicode()) && c != u'\t' && c != u'\r' && c != u'\n')
            c = QChar::ReplacementCharacter;
    if (!valeur.isEmpty() && debutsDeFormule.contains(valeur.front()))
        return u'\'' + valeur;
    return valeur;
}

QString nombre(std::optional<int> n)
{
    return n ? QString::number(*n) : QString();
}

} // namespace

QString heuresMinutesSecondes(int secondes)
{
    const qint64 duree = qAbs(qint64(secondes));
    return u"%1%2:%3:%4"_s.arg(secondes < 0 ? u"-"_s : QString())
        .arg(duree / 3600)
        .arg(duree / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(duree % 60, 2, 10, QLatin1Char('0'));
}

void trierParDate(QList<Enregistrement> &enregistrements)
{
    std::stable_sort(enregistrements.begin(), enregistrements.end(),
                     [](const Enregistrement &a, const Enregistrement &b) {
                         return std::tie(a.date, a.heure, a.id) < std::tie(b.date, b.heure, b.id);
                     });
}

QByteArray carnetEnCsv(QList<Enregistrement> enregistrements)
{
    trierParDate(enregistrements);
    QString csv = u"Élève;Texte;Date;Heure;Questions;Justes;Erreurs;Divers;Réussite;Suivi;"
                  u"Temps de travail;Temps de lecture;Mots;Mots par minute;État\r\n"_s;
    for (const Enregistrement &e : std::as_const(enregistrements)) {
        const QStringList champs = {
            texteLibre(e.eleve),
            texteLibre(e.texte),
            e.date.toString(u"yyyy-MM-dd"_s),
            QTime::fromMSecsSinceStartOfDay(e.heure * 1000).toString(u"HH:mm:ss"_s),
            QString::number(e.questions),
            QString::number(e.justes),
            QString::number(e.erreurs),
            QString::number(e.divers),
            QString::number(e.reussite),
            texteLibre(e.suivi),
            heuresMinutesSecondes(e.tempsTravail),
            e.tempsLecture ? heuresMinutesSecondes(*e.tempsLecture) : QString(),
            QString::number(e.mots),
            nombre(e.motsParMinute()),
            e.avancement(),
        };
        QStringList quotes;
        for (const QString &c : champs)
            quotes << champ(c);
        csv += quotes.join(u';') + u"\r\n"_s;
    }
    return "\xEF\xBB\xBF" + csv.toUtf8();
}

bool ecrireCsv(const QList<Enregistrement> &enregistrements, const QString &chemin, QString &raison)
{
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        raison = u"le fichier « %1 » ne peut pas être créé (%2)"_s.arg(chemin, fichier.errorString());
        return false;
    }
    const QByteArray octets = carnetEnCsv(enregistrements);
    if (fichier.write(octets) != octets.size() || !fichier.commit()) {
        raison = u"le fichier « %1 » n'a pas pu être écrit (%2)"_s.arg(chemin, fichier.errorString());
        return false;
    }
    return true;
}

int exporterCarnet(const QString &dossier, const QString &fichier, QString &erreurs)
{
    if (fichier.isEmpty()) {
        erreurs = u"orvalis : il manque le fichier CSV à écrire.\nUsage : orvalis --exporter-carnet FICHIER.csv\n"_s;
        return 2;
    }
    // Through the same cache as the teacher's window: on the school's share,
    // only the results not seen before are read.
    const DossierCarnet::Lecture lecture = lireCarnet(dossier, cacheParDefaut(dossier));
    if (!lecture.erreur.isEmpty()) {
        erreurs = u"orvalis : le carnet ne peut pas être lu : %1.\n"_s.arg(lecture.erreur);
        return 1;
    }
    QString raison;
    if (!ecrireCsv(lecture.enregistrements, fichier, raison)) {
        erreurs = u"orvalis : le carnet n'a pas pu être exporté : %1.\n"_s.arg(raison);
        return 1;
    }
    if (!lecture.illisibles.isEmpty()) {
        erreurs = u"orvalis : %1 fichier(s) illisible(s) du carnet laissé(s) de côté.\n"_s.arg(lecture.illisibles.size());
        for (const DossierCarnet::Illisible &i : lecture.illisibles)
            erreurs += u"  %1 : %2\n"_s.arg(ligneAffichable(i.nom), i.raison);
    }
    return 0;
}

} // namespace orvalis
