#include "BoutonQuestionnaire.h"

#include <QKeyEvent>

namespace orvalis {

BoutonQuestionnaire::BoutonQuestionnaire(const QString &legende, QWidget *parent) : QPushButton(legende, parent)
{
    // Outside a dialog a push button takes Return only when told to; this
    // changes nothing of how it looks in the window, which is no dialog.
    setAutoDefault(true);
}

void BoutonQuestionnaire::keyPressEvent(QKeyEvent *evenement)
{
    const bool entree = evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter;
    if (entree && evenement->isAutoRepeat()) {
        evenement->accept();
        return;
    }
    QPushButton::keyPressEvent(evenement);
}

} // namespace orvalis
