/*
 * Lays out tables as lines of fixed-pitch text and cuts them into printed pages. Records become
 * columns of cells, the columns are fitted to the sheet's width and joined into heads and rows,
 * and the rows are then dealt out page by page under a title built separately. The layout and the
 * paging know nothing of records, so other tables can go through them too. No state is kept
 * between calls: each step works on what the one before returned.
 */
#include "ImpressionCarnet.h"

#include "ModeleCarnet.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

struct Colonne : ColonneTexte
{
    // Lets tableauDeColonnes() build its list straight from the caller's columns, each copy
    // gaining a width.
    Colonne(const ColonneTexte &c) : ColonneTexte(c) {}

    int largeur = 0;

    // Heads are never cut: a column shrinks no further than the longer of its two head lines, so
    // "Élève" stops at 5.
    int minimum() const { return int(std::max(dessus.size(), dessous.size())); }
};

// One line a record: a tab or a line break typed into a name would break it.
QString surUneLigne(QString texte)
{
    for (QChar &c : texte)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return texte;
}

QString ajuste(QString texte, int largeur, bool aDroite)
{
    if (texte.size() > largeur) {
        // One place is kept for the "…": "Marguerite" in 6 becomes "Margu…". Blanks left at the
        // cut are dropped first, and the padding below makes up for them.
        texte.truncate(std::max(0, largeur - 1));
        while (texte.endsWith(u' '))
            texte.chop(1);
        texte += u'…';
    }
    return aDroite ? texte.rightJustified(largeur) : texte.leftJustified(largeur);
}

} // namespace

TableauTexte tableauEnTexte(const QList<Enregistrement> &enregistrements, int colonnes)
{
    // The order must be that of the model's column numbers, since each cell is asked for by its
    // position here.
    QList<ColonneTexte> table = {
        {QString(), u"Élève"_s, false, true},
        {QString(), u"Texte"_s, false, true},
        {QString(), u"Date"_s},
        {QString(), u"Réussite"_s, true},
        {u"Justes /"_s, u"Questions"_s, true},
        {u"Temps de"_s, u"travail"_s, true},
        {u"Mots par"_s, u"minute"_s, true},
        {QString(), u"Suivi"_s, false, true},
        {QString(), u"État"_s},
    };
    for (const Enregistrement &e : enregistrements) {
        // The window's cells.
        for (qsizetype c = 0; c < table.size(); ++c)
            table[c].cellules << ModeleCarnet::texte(e, int(c));
    }
    return tableauDeColonnes(table, colonnes);
}

TableauTexte tableauDeColonnes(const QList<ColonneTexte> &colonnesDonnees, int colonnes)
{
    // A copy, since the cells are rewritten and the widths worked out in place.
    QList<Colonne> table(colonnesDonnees.cbegin(), colonnesDonnees.cend());
    // On one line each.
    for (Colonne &colonne : table)
        for (QString &cellule : colonne.cellules)
            cellule = surUneLigne(cellule);
    // The first column gives the number of rows; a column with fewer cells would be read past its
    // end below.
    const qsizetype rangees = table.isEmpty() ? 0 : table.constFirst().cellules.size();
    for (Colonne &colonne : table) {
        colonne.largeur = colonne.minimum();
        for (const QString &cellule : std::as_const(colonne.cellules))
            colonne.largeur = std::max(colonne.largeur, int(cellule.size()));
    }
    // Two blanks after a column of free text, whose words would otherwise run
    // into the next column's; one after the others, where a number ranged
    // right or a date of fixed width keeps them apart.
    auto espaceApres = [&table](qsizetype c) {
        return c + 1 == table.size() ? 0 : table.at(c).souple ? 2 : 1;
    };
    auto largeurTotale = [&]() {
        int total = 0;
        for (qsizetype c = 0; c < table.size(); ++c)
            total += table.at(c).largeur + espaceApres(c);
        return total;
    };
    // One character goes at each turn, from the widest column that can still shrink, the first on
    // a tie. Two such columns of 20 and 18, with 4 characters too many, go to 19, 18, then 17 and
    // 17. Each turn narrows a column or leaves the loop, so it ends.
    while (largeurTotale() > colonnes) {
        Colonne *plusLarge = nullptr;
        for (Colonne &colonne : table)
            if (colonne.souple && colonne.largeur > colonne.minimum()
                && (!plusLarge || colonne.largeur > plusLarge->largeur))
                plusLarge = &colonne;
        if (!plusLarge)
            break; // the heads alone are wider than the sheet
        --plusLarge->largeur;
    }

    // `texteDe` picks the text to take from a column, so heads and rows share the same widths and
    // gaps and stay lined up.
    auto ligne = [&](auto texteDe) {
        QString texte;
        for (qsizetype c = 0; c < table.size(); ++c)
            texte += ajuste(texteDe(table.at(c)), table.at(c).largeur, table.at(c).aDroite)
                + QString(espaceApres(c), u' ');
        // Blanks at the end of a line are of no use on paper.
        while (texte.endsWith(u' '))
            texte.chop(1);
        return texte;
    };
    TableauTexte tableau;
    // The rule spans the full width, while the other lines may have lost their last blanks;
    // paginer() relies on it to find the table's right edge.
    tableau.tetes << ligne([](const Colonne &c) { return c.dessus; })
                  << ligne([](const Colonne &c) { return c.dessous; })
                  << QString(largeurTotale(), u'-');
    for (qsizetype r = 0; r < rangees; ++r)
        tableau.lignes << ligne([r](const Colonne &c) { return c.cellules.at(r); });
    return tableau;
}

QList<QStringList> paginer(const QStringList &haut, const QStringList &tetes, const QStringList &lignes,
                           int lignesParPage)
{
    // The title, a blank line, the heads; a blank line and the page number at the foot.
    const int fixes = int(haut.size() + 1 + tetes.size() + 2);
    // With a title of 1 line and 3 lines of heads, 7 lines are fixed and a sheet of 60 takes 53
    // rows; 120 rows then make (120 + 52) / 53 = 3 pages.
    const int parPage = std::max(1, lignesParPage - fixes);
    const int nombre = std::max(1, int((lignes.size() + parPage - 1) / parPage));
    int largeur = 0;
    for (const QString &tete : tetes)
        largeur = std::max(largeur, int(tete.size()));
    QList<QStringList> pages;
    for (int n = 0; n < nombre; ++n) {
        QStringList page = haut;
        page << QString() << tetes << lignes.mid(qsizetype(n) * parPage, parPage);
        page << QString();
        // Pushes the page number down to the last line when rows are few; on a sheet too short for
        // the fixed lines it adds nothing and the page runs longer.
        while (page.size() < lignesParPage - 1)
            page << QString();
        page << u"Page %1 sur %2"_s.arg(n + 1).arg(nombre).rightJustified(largeur);
        pages << page;
    }
    return pages;
}

QStringList hautDuCarnet(QDate jour, const std::optional<QString> &eleve, const std::optional<QString> &texte)
{
    QStringList haut = {u"Orvalis: carnet de la classe - %1"_s.arg(jour.toString(u"dd/MM/yyyy"_s))};
    // Presence is what counts: an empty name that is given still gets its line.
    if (eleve)
        haut << u"Élève : %1"_s.arg(*eleve);
    if (texte)
        haut << u"Texte : %1"_s.arg(*texte);
    return haut;
}

QList<QStringList> pagesDuCarnet(const QStringList &haut, const QList<Enregistrement> &enregistrements, int colonnes,
                                 int lignesParPage)
{
    const TableauTexte tableau = tableauEnTexte(enregistrements, colonnes);
    return paginer(haut, tableau.tetes, tableau.lignes, lignesParPage);
}

} // namespace orvalis
