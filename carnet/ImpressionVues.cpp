/*
 * Prints the summaries by question and by pupil, and a progress sheet for each pupil. The two
 * summaries turn their figures into columns, then share the record book's layout and paging. The
 * sheets borrow the layout alone and build their pages themselves, because a pupil gets exactly
 * one page however many results there are: the oldest rows give way to a line that counts them.
 * The class averages and the pupils' summaries are worked out once, before the loop over the
 * pupils.
 */
#include "ImpressionVues.h"

#include "ImpressionCarnet.h"
#include "ProgresEleve.h"
#include "VitesseLecture.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// The view's columns as the table's are, its heads on two lines.
QList<ColonneTexte> colonnesParQuestion(const QList<BilanQuestion> &bilans)
{
    QList<ColonneTexte> table = {
        {QString(), u"Question"_s, false, true},
        {u"Justes du"_s, u"premier coup"_s, true},
        {QString(), u"Réponses"_s, true},
        {u"Temps"_s, u"moyen"_s, true},
        {u"Erreurs les plus"_s, u"choisies"_s, false, true},
    };
    for (const BilanQuestion &b : bilans) {
        // The cells are matched to the heads by position, so there must be at least as many as
        // columns, in the same order.
        const QStringList cellules = cellulesParQuestion(b);
        for (qsizetype c = 0; c < table.size(); ++c)
            table[c].cellules << cellules.at(c);
    }
    return table;
}

QList<ColonneTexte> colonnesParEleve(const QList<BilanEleve> &bilans)
{
    QList<ColonneTexte> table = {
        {QString(), u"Élève"_s, false, true},
        {u"Textes"_s, u"faits"_s, true},
        {u"Dernière"_s, u"réussite"_s, true},
        {u"Réussite"_s, u"moyenne"_s, true},
        {u"Mots par"_s, u"minute"_s, true},
        {QString(), u"Tendance"_s},
    };
    for (const BilanEleve &b : bilans) {
        // Same pairing by position as above; fichesEleves() also picks cells 1 to 5 of this list
        // by number, so a change of order must reach it too.
        const QStringList cellules = cellulesParEleve(b);
        for (qsizetype c = 0; c < table.size(); ++c)
            table[c].cellules << cellules.at(c);
    }
    return table;
}

} // namespace

QList<QStringList> pagesParQuestion(const QStringList &haut, const QList<BilanQuestion> &bilans, int colonnes,
                                    int lignesParPage)
{
    const TableauTexte tableau = tableauDeColonnes(colonnesParQuestion(bilans), colonnes);
    return paginer(haut, tableau.tetes, tableau.lignes, lignesParPage);
}

QList<QStringList> pagesParEleve(const QStringList &haut, const QList<BilanEleve> &bilans, int colonnes,
                                 int lignesParPage)
{
    const TableauTexte tableau = tableauDeColonnes(colonnesParEleve(bilans), colonnes);
    return paginer(haut, tableau.tetes, tableau.lignes, lignesParPage);
}

// Fills the bar in proportion to the score, then puts the average's mark over one of its
// characters, so the width stays the same. A score of 70 with an average of 64 on 10 places gives
// 7 "#", and the mark at index 6 - 1 = 5: "#####|#...".
QString barreReussite(int reussite, std::optional<double> moyenne, int largeur)
{
    // At least one place, or the upper bound of the clamp on the mark, `largeur - 1`, would fall
    // below its lower bound of 0.
    largeur = std::max(1, largeur);
    QString barre(int(std::lround(std::clamp(reussite, 0, 100) * largeur / 100.0)), u'#');
    barre = barre.leftJustified(largeur, u'.');
    if (moyenne) {
        // The mark takes the last place the average would fill; an average near 0 would give -1
        // and is brought back to the first place.
        const int place = std::clamp(int(std::lround(*moyenne * largeur / 100.0)) - 1, 0, largeur - 1);
        barre[place] = u'|';
    }
    return barre;
}

QList<QStringList> fichesEleves(const QStringList &haut, const QStringList &eleves, const QList<Enregistrement> &lignes,
                                const QList<Enregistrement> &classe, int colonnes, int lignesParPage)
{
    // The averages come from `classe` and the summaries from `lignes`, so the pupil's rows can be
    // narrowed down without changing what they are compared with.
    const QHash<QString, double> moyennes = moyennesParTexte(classe);
    const QList<BilanEleve> bilans = parEleve(lignes);
    // One "#" for each tenth: with the other columns, within the 70
    // characters of an A4 sheet upright.
    constexpr int largeurBarre = 10;

    QList<QStringList> pages;
    for (qsizetype n = 0; n < eleves.size(); ++n) {
        const QString &eleve = eleves.at(n);
        // Pointers into `lignes`, which must stay untouched while they are in use. An unfinished
        // record is kept if it has a speed to show.
        QList<const Enregistrement *> siens;
        for (const Enregistrement &e : lignes)
            if (e.eleve == eleve && (e.termine || vitesseRetenue(e)))
                siens << &e;
        // Oldest first, which the cut further down depends on: it keeps the end of the list.
        std::stable_sort(siens.begin(), siens.end(), [](const Enregistrement *a, const Enregistrement *b) {
            return std::tie(a->date, a->heure, a->id) < std::tie(b->date, b->heure, b->id);
        });

        QStringList page = haut;
        page << u"Élève : %1"_s.arg(eleve);
        const auto bilan = std::find_if(bilans.cbegin(), bilans.cend(),
                                        [&eleve](const BilanEleve &b) { return b.eleve == eleve; });
        // A pupil without a summary still gets a page, with the name and the table.
        if (bilan != bilans.cend()) {
            const QStringList c = cellulesParEleve(*bilan);
            QStringList resume = {u"Textes faits : %1"_s.arg(c.at(1))};
            if (bilan->moyenne)
                resume << u"réussite moyenne : %1"_s.arg(c.at(3)) << u"dernière : %1"_s.arg(c.at(2));
            if (bilan->vitesse)
                resume << u"mots par minute : %1"_s.arg(c.at(4));
            if (bilan->tendance != Tendance::Inconnue)
                resume << u"tendance : %1"_s.arg(c.at(5));
            // On as many lines as the sheet's width asks.
            QString ligne;
            for (const QString &morceau : std::as_const(resume)) {
                // The 3 is the length of " ; ": on 70 columns, a line of 50 cannot take a piece of
                // 20, as 50 + 3 + 20 = 73. A piece longer than the sheet goes uncut on a line of
                // its own.
                if (!ligne.isEmpty() && ligne.size() + 3 + morceau.size() > colonnes) {
                    page << ligne + u" ;"_s;
                    ligne.clear();
                }
                ligne += (ligne.isEmpty() ? QString() : u" ; "_s) + morceau;
            }
            // The last line is never empty, since `resume` holds at least the number of texts.
            page << ligne;
        }
        page << QString();

        QList<ColonneTexte> table = {
            {QString(), u"Date"_s},
            {QString(), u"Texte"_s, false, true},
            {QString(), u"Réussite"_s, true},
            {u"Moyenne de"_s, u"la classe"_s, true},
            {u"Mots par"_s, u"minute"_s, true},
            {u"Réussite #"_s, u"classe |"_s},
        };
        for (const Enregistrement *e : std::as_const(siens)) {
            // Looked up with contains() first, because value() would give 0 for a text without an
            // average, and that would print as a real "0 %".
            const std::optional<double> moyenne = e->termine && moyennes.contains(e->texte)
                ? std::optional(moyennes.value(e->texte))
                : std::nullopt;
            const std::optional<int> vitesse = vitesseRetenue(*e);
            // The day alone: with the time, the bar would not fit a sheet upright.
            table[0].cellules << e->date.toString(u"dd/MM/yyyy"_s);
            table[1].cellules << e->texte;
            // An unfinished record shows how far it went instead of a score, and leaves the class
            // average and the bar blank.
            table[2].cellules << (e->termine ? u"%1 %"_s.arg(e->reussite) : e->avancement());
            table[3].cellules << (moyenne ? u"%1 %"_s.arg(std::lround(*moyenne)) : QString());
            table[4].cellules << (vitesse ? QString::number(*vitesse) : QString());
            table[5].cellules << (e->termine ? barreReussite(e->reussite, moyenne, largeurBarre) : QString());
        }
        // The widths are worked out on all the pupil's rows, including those the page may then
        // leave out.
        const TableauTexte tableau = tableauDeColonnes(table, colonnes);
        // Room left above the blank line and the page number at the foot.
        const qsizetype place = std::max<qsizetype>(1, lignesParPage - page.size() - tableau.tetes.size() - 2);
        page << tableau.tetes;
        if (tableau.lignes.size() > place) {
            // The notice takes one of the places, so one row fewer is shown. With 51 places and 60
            // rows, the last 50 are printed and the notice counts 60 - 50 = 10.
            const qsizetype laisses = tableau.lignes.size() - (place - 1);
            page << tableau.lignes.last(place - 1);
            page << u"(Les %1 résultats plus anciens ne tiennent pas sur la page.)"_s.arg(laisses);
        } else {
            page << tableau.lignes;
        }
        page << QString();
        while (page.size() < lignesParPage - 1)
            page << QString();
        int largeur = 0;
        for (const QString &tete : tableau.tetes)
            largeur = std::max(largeur, int(tete.size()));
        // The number is the pupil's rank in `eleves`, which is also the page's, each pupil having
        // one page. It is ranged right on the rule under the heads, so its position follows the
        // width of that pupil's table.
        page << u"Page %1 sur %2"_s.arg(n + 1).arg(eleves.size()).rightJustified(largeur);
        pages << page;
    }
    return pages;
}

} // namespace orvalis
