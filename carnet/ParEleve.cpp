/*
 * Sums up attempts as one line per pupil and turns that line into table cells. parEleve puts all
 * records in date order, groups them by name, then draws each pupil's rates, speeds and trend from
 * her group. The date order carries through to the end, since both the newest rate and the trend
 * read the tail of the list. Headings and cells are two separate lists matched by position, so a
 * column must change in both.
 */
#include "ParEleve.h"

#include "VitesseLecture.h"

#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Starting from 0.0 sums in double, so the division keeps its fraction. An empty list would give
// 0/0, which is not a number, so callers check the size first.
double moyenne(const QList<int> &valeurs)
{
    return std::accumulate(valeurs.begin(), valeurs.end(), 0.0) / double(valeurs.size());
}

} // namespace

Tendance tendance(const QList<int> &reussites)
{
    constexpr qsizetype recents = 2;
    constexpr double ecart = 10;
    // Three rates are the least that leave one before the last two to average.
    if (reussites.size() < recents + 1)
        return Tendance::Inconnue;
    // For 60, 70, 75, 80 the earlier average is 65 and the recent one 77.5: 12.5 points up, hence
    // EnProgres.
    const double avant = moyenne(reussites.first(reussites.size() - recents));
    const double maintenant = moyenne(reussites.last(recents));
    if (maintenant - avant >= ecart)
        return Tendance::EnProgres;
    if (avant - maintenant >= ecart)
        return Tendance::EnBaisse;
    return Tendance::Stable;
}

QString texteTendance(Tendance t)
{
    switch (t) {
    case Tendance::EnProgres:
        return u"en progrès"_s;
    case Tendance::Stable:
        return u"stable"_s;
    case Tendance::EnBaisse:
        return u"en baisse"_s;
    case Tendance::Inconnue:
        break;
    }
    return QString();
}

QList<BilanEleve> parEleve(const QList<Enregistrement> &enregistrements)
{
    // Oldest first, as trierParDate orders them, without copying the records.
    QList<const Enregistrement *> lignes;
    lignes.reserve(enregistrements.size());
    for (const Enregistrement &e : enregistrements)
        lignes << &e;
    std::stable_sort(lignes.begin(), lignes.end(), [](const Enregistrement *a, const Enregistrement *b) {
        return std::tie(a->date, a->heure, a->id) < std::tie(b->date, b->heure, b->id);
    });
    // Records are appended in date order, so each pupil's list is already oldest first.
    QMap<QString, QList<const Enregistrement *>> parNom;
    for (const Enregistrement *e : std::as_const(lignes))
        parNom[e->eleve] << e;

    QList<BilanEleve> bilans;
    for (auto it = parNom.cbegin(); it != parNom.cend(); ++it) {
        BilanEleve b;
        b.eleve = it.key();
        QList<int> reussites, vitesses;
        QSet<QString> textes;
        for (const Enregistrement *e : it.value()) {
            if (e->termine) {
                reussites << e->reussite;
                textes.insert(e->texte);
            }
            if (const std::optional<int> v = vitesseRetenue(*e))
                vitesses << *v;
        }
        b.textes = int(textes.size());
        // A pupil with only unfinished attempts keeps her line, with 0 texts and no rates.
        if (!reussites.isEmpty()) {
            b.derniere = reussites.constLast();
            b.moyenne = moyenne(reussites);
        }
        if (!vitesses.isEmpty())
            b.vitesse = moyenne(vitesses);
        b.tendance = tendance(reussites);
        bilans << b;
    }
    // The map's keys come out by character code, which puts "Élodie" after "Zoé"; the locale's
    // comparison puts her among the E's.
    std::stable_sort(bilans.begin(), bilans.end(), [](const BilanEleve &a, const BilanEleve &b) {
        return QString::localeAwareCompare(a.eleve, b.eleve) < 0;
    });
    return bilans;
}

QStringList tetesParEleve()
{
    return {u"Élève"_s, u"Textes faits"_s, u"Dernière réussite"_s, u"Réussite moyenne"_s, u"Mots par minute"_s,
            u"Tendance"_s};
}

QStringList cellulesParEleve(const BilanEleve &b)
{
    // A missing rate gives an empty cell, distinct from a real "0 %".
    auto taux = [](std::optional<double> v) { return v ? u"%1 %"_s.arg(std::lround(*v)) : QString(); };
    return {b.eleve,
            QString::number(b.textes),
            taux(b.derniere ? std::optional<double>(*b.derniere) : std::nullopt),
            taux(b.moyenne),
            b.vitesse ? QString::number(std::lround(*b.vitesse)) : QString(),
            texteTendance(b.tendance)};
}

} // namespace orvalis
