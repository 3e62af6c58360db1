/*
 * Both classes let Qt produce the text first, then run only that display copy through
 * ligneAffichable.
 */
#include "DelegueAffichable.h"

#include "TexteAffichable.h"

#include <QStyleOptionComboBox>

namespace orvalis {

QString DelegueAffichable::displayText(const QVariant &valeur, const QLocale &langue) const
{
    return ligneAffichable(QStyledItemDelegate::displayText(valeur, langue));
}

ListeDeroulanteAffichable::ListeDeroulanteAffichable(QWidget *parent) : QComboBox(parent) {}

void ListeDeroulanteAffichable::initStyleOption(QStyleOptionComboBox *option) const
{
    // Must come first: it fills currentText from the combo, and would overwrite the converted text
    // if called afterwards.
    QComboBox::initStyleOption(option);
    option->currentText = ligneAffichable(option->currentText);
}

} // namespace orvalis
