#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>

namespace orvalis {

// Lists and tables show names, file names and replies that come from people
// and files: each text shows as ligneAffichable shows it, while the items
// keep the text itself for filters, sorting and files.
class DelegueAffichable : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant &valeur, const QLocale &langue) const override;
};

// A drop-down list whose closed box shows its text so. Its open list keeps
// the style's own look; a DelegueAffichable given to it shows it so too.
class ListeDeroulanteAffichable : public QComboBox
{
public:
    explicit ListeDeroulanteAffichable(QWidget *parent = nullptr);

protected:
    void initStyleOption(QStyleOptionComboBox *option) const override;
};

} // namespace orvalis
