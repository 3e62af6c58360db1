/*
 * Shows one line per pupil in a read-only table and asks for a pupil's progress when her line is
 * opened. montrer rebuilds m_bilans and fills the table from it, so row n of the table stands for
 * m_bilans.at(n), and that match is what turns a row back into a pupil. A double-click and the key
 * filter both end in ouvrir, which emits progresDemande with her name.
 */
#include "VueParEleve.h"

#include "DelegueAffichable.h"
#include "LigneDeTableau.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvalis {

VueParEleve::VueParEleve(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"parEleve"_s);
    m_message = new QLabel(u"Un double-clic ou Entrée sur un élève ouvre ses progrès. "
                           u"« Imprimer » imprime cette vue."_s,
                           this);
    m_message->setWordWrap(true);
    m_table = new QTableWidget(0, int(tetesParEleve().size()), this);
    m_table->setObjectName(u"parEleveTable"_s);
    m_table->setAccessibleName(u"Par élève"_s);
    m_table->setAccessibleDescription(u"Une ligne par élève ; Entrée ou un double-clic ouvre ses progrès"_s);
    m_table->setHorizontalHeaderLabels(tetesParEleve());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setItemDelegate(new DelegueAffichable(m_table)); // names as typed
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().lineSpacing() + 8);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->setWordWrap(false);
    m_table->setTabKeyNavigation(false);
    // Return would otherwise go on to the window's default button.
    m_table->installEventFilter(this);
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this](int ligne, int) { ouvrir(ligne); });
    auto *mise = new QVBoxLayout(this);
    mise->setContentsMargins(2, 2, 2, 2);
    mise->addWidget(m_message);
    mise->addWidget(m_table, 1);
}

void VueParEleve::montrer(const QList<Enregistrement> &lignes)
{
    // The name is read before m_bilans is replaced, as the row number refers to the old list. A
    // pupil on row 2 who comes out on row 5 is made current again there, so the selection follows
    // her and not the row.
    const QString avant = m_table->currentRow() >= 0 && m_table->currentRow() < m_bilans.size()
        ? m_bilans.at(m_table->currentRow()).eleve
        : QString();
    m_bilans = parEleve(lignes);
    m_table->setRowCount(int(m_bilans.size()));
    for (int n = 0; n < m_bilans.size(); ++n) {
        ecrireLigne(*m_table, n, cellulesParEleve(m_bilans.at(n)), 1, 4);
        if (m_bilans.at(n).eleve == avant)
            m_table->setCurrentCell(n, 0);
    }
    // Column 0 stretches, so it is left out: the others take their contents' width and it gets the
    // rest.
    for (int c = 1; c < m_table->columnCount(); ++c)
        m_table->resizeColumnToContents(c);
}

bool VueParEleve::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == m_table && evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent *>(evenement)->key();
        // With no current row, currentRow is -1 and the key goes on to the base class.
        if ((touche == Qt::Key_Return || touche == Qt::Key_Enter) && m_table->currentRow() >= 0) {
            ouvrir(m_table->currentRow());
            return true;
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void VueParEleve::ouvrir(int ligne)
{
    if (ligne >= 0 && ligne < m_bilans.size())
        emit progresDemande(m_bilans.at(ligne).eleve);
}

} // namespace orvalis
