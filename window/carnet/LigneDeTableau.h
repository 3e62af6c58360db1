#pragma once

#include <QStringList>
#include <QTableWidget>

namespace orvalis {

// Row `ligne` of a view's table, one cell a text; the columns from
// `premiereChiffree` to `derniereChiffree` hold figures, set on the right.
inline void ecrireLigne(QTableWidget &table, int ligne, const QStringList &cellules, int premiereChiffree,
                        int derniereChiffree)
{
    for (int c = 0; c < cellules.size(); ++c) {
        auto *item = new QTableWidgetItem(cellules.at(c));
        if (c >= premiereChiffree && c <= derniereChiffree)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table.setItem(ligne, c, item);
    }
}

} // namespace orvalis
