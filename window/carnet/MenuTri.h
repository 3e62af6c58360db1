#pragma once

#include <QObject>
#include <QStringList>

class QAction;
class QMenu;
class QPoint;
class QTableView;

namespace orvalis {

// A table's sort from the keyboard: the Menu key or Shift+F10 in the table
// (or a right click) opens a menu of its columns. Choosing a column sorts as
// a click on its heading does: by it, the smallest first, or the other way
// when it was already the sort's; the last two items say which way the
// table is sorted and set it. The heading's arrow stays the one record of
// the sort.
class MenuTri : public QObject
{
    Q_OBJECT

public:
    // One legend per column, in the columns' order, its access key marked with "&".
    MenuTri(QTableView &table, const QStringList &legendes);

    QMenu *menu() const { return m_menu; }
    // Opens the menu at this point of the table's viewport.
    void ouvrir(const QPoint &position);

private:
    void trierPar(int colonne);
    void marquer();

    QTableView &m_table;
    QMenu *m_menu = nullptr;
    QList<QAction *> m_colonnes;
    QAction *m_croissant = nullptr;
    QAction *m_decroissant = nullptr;
};

} // namespace orvalis
