#include "FenetreEnseignant.h"

#include <QDialog>

namespace orvalis {

void ouvrirFenetreEnseignant(QDialog *fenetre)
{
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->open(); // modal to its parent, without an event loop of its own
}

} // namespace orvalis
