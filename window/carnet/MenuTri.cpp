/*
 * Gives a table a context menu that sorts it by column and direction, from the mouse or the
 * keyboard. The table's header holds the only sort state: the actions read it and sort through the
 * table, and the marks are set from it each time the menu is about to show.
 */
#include "MenuTri.h"

#include <QAction>
#include <QActionGroup>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace orvalis {

// A legend's position is taken as its column number, so `legendes` must follow the model's column
// order.
MenuTri::MenuTri(QTableView &table, const QStringList &legendes) : QObject(&table), m_table(table)
{
    m_menu = new QMenu(&table);
    m_menu->setObjectName(u"menuTri"_s);
    m_menu->addSection(u"Trier par"_s);
    // Action groups are exclusive by default. Columns and directions have one each, so that a mark
    // in one leaves the other alone.
    auto *colonnes = new QActionGroup(this);
    for (int c = 0; c < legendes.size(); ++c) {
        QAction *action = m_menu->addAction(legendes.at(c));
        action->setCheckable(true);
        colonnes->addAction(action);
        connect(action, &QAction::triggered, this, [this, c] { trierPar(c); });
        m_colonnes << action;
    }
    m_menu->addSeparator();
    auto *sens = new QActionGroup(this);
    m_croissant = m_menu->addAction(u"&Croissant"_s);
    m_decroissant = m_menu->addAction(u"Décroissa&nt"_s);
    for (QAction *action : {m_croissant, m_decroissant}) {
        action->setCheckable(true);
        sens->addAction(action);
        connect(action, &QAction::triggered, this, [this, action] {
            m_table.sortByColumn(m_table.horizontalHeader()->sortIndicatorSection(),
                                 action == m_croissant ? Qt::AscendingOrder : Qt::DescendingOrder);
        });
    }
    // A click on a heading changes the sort without passing through here, so the marks are
    // refreshed at each opening. setChecked does not emit triggered, so marking never sorts.
    connect(m_menu, &QMenu::aboutToShow, this, &MenuTri::marquer);

    table.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&table, &QWidget::customContextMenuRequested, this, &MenuTri::ouvrir);
    // The Menu key comes as a context menu; Shift+F10 does not, on X11.
    auto *raccourci = new QAction(this);
    raccourci->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10));
    // Fires only while the table itself has the focus.
    raccourci->setShortcutContext(Qt::WidgetShortcut);
    table.addAction(raccourci);
    connect(raccourci, &QAction::triggered, this, [this] {
        // visualRect gives viewport coordinates, which is what ouvrir maps from; with no current
        // cell the menu opens at the viewport's corner.
        const QModelIndex courant = m_table.currentIndex();
        ouvrir(courant.isValid() ? m_table.visualRect(courant).center() : QPoint(0, 0));
    });
}

void MenuTri::ouvrir(const QPoint &position)
{
    m_menu->popup(m_table.viewport()->mapToGlobal(position));
}

void MenuTri::trierPar(int colonne)
{
    // As a click on the heading.
    const QHeaderView *entete = m_table.horizontalHeader();
    // Column 2 sorted ascending turns descending; sorted descending, or with another column
    // sorted, it becomes ascending.
    const bool inverser =
        entete->sortIndicatorSection() == colonne && entete->sortIndicatorOrder() == Qt::AscendingOrder;
    m_table.sortByColumn(colonne, inverser ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void MenuTri::marquer()
{
    const QHeaderView *entete = m_table.horizontalHeader();
    const int colonne = entete->sortIndicatorSection();
    // The header's section may match no legend; the column marks are then left as they were.
    if (colonne >= 0 && colonne < m_colonnes.size())
        m_colonnes.at(colonne)->setChecked(true);
    (entete->sortIndicatorOrder() == Qt::AscendingOrder ? m_croissant : m_decroissant)->setChecked(true);
}

} // namespace orvalis
