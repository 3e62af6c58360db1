#pragma once

#include "Enregistrement.h"

#include <QStringList>

#include <optional>

namespace orvalis {

// The record book's table on paper, in the fixed-pitch font of the printed
// page: one character is one column, so the table is laid out as text.

// The table as lines of text: `tetes` holds the column heads on two lines, as
// the window shows them, and a rule under them; `lignes` one line per record,
// in the order given. Each column is as wide as its head and its longest
// cell; when the table is wider than `colonnes` characters, the pupil, text
// and track columns give up width, the widest first, and their cells that no
// longer fit end with "…".
struct TableauTexte
{
    QStringList tetes;
    QStringList lignes;
};
TableauTexte tableauEnTexte(const QList<Enregistrement> &enregistrements, int colonnes);

// Any table laid out the same way: a column's head on two lines, its cells,
// whether its figures line up on the right, and whether it may give up width.
struct ColonneTexte
{
    ColonneTexte(const QString &dessus, const QString &dessous, bool aDroite = false, bool souple = false)
        : dessus(dessus), dessous(dessous), aDroite(aDroite), souple(souple)
    {
    }

    QString dessus, dessous;
    bool aDroite = false;
    bool souple = false;
    QStringList cellules; // one a row; every column has as many
};
TableauTexte tableauDeColonnes(const QList<ColonneTexte> &table, int colonnes);

// Splits the rows into pages of `lignesParPage` lines. Each page holds `haut`
// (the title), the heads, as many rows as fit and, on its last line,
// "Page N sur M"; with no row, one page of heads. A sheet too short for the
// title and the heads still takes one row a page.
QList<QStringList> paginer(const QStringList &haut, const QStringList &tetes, const QStringList &lignes,
                           int lignesParPage);

// The title of the printed record book: the day it is printed, then the
// pupil and the text chosen, when one is.
QStringList hautDuCarnet(QDate jour, const std::optional<QString> &eleve, const std::optional<QString> &texte);

// The printed record book: the records given, in their order, under `haut`,
// on pages of `lignesParPage` lines of `colonnes` characters.
QList<QStringList> pagesDuCarnet(const QStringList &haut, const QList<Enregistrement> &enregistrements, int colonnes,
                                 int lignesParPage);

} // namespace orvalis
