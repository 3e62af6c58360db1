#include "TabulationAvecCtrl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

namespace orvalis {

void tabulationAvecCtrl(QWidget &fenetre)
{
    for (const bool suivant : {true, false}) {
        const QKeySequence touches = suivant ? QKeySequence(Qt::CTRL | Qt::Key_Tab)
                                             : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab);
        auto *raccourci = new QShortcut(touches, &fenetre);
        QObject::connect(raccourci, &QShortcut::activated, &fenetre, [&fenetre, suivant] {
            // Given to the window itself, Tab moves on from the control that
            // has the keyboard, without that control seeing it.
            QKeyEvent tab(QEvent::KeyPress, suivant ? Qt::Key_Tab : Qt::Key_Backtab,
                          suivant ? Qt::NoModifier : Qt::ShiftModifier);
            QCoreApplication::sendEvent(&fenetre, &tab);
        });
    }
}

} // namespace orvalis
