#include "ListeFichiers.h"

#include "DelegueAffichable.h"
#include "Lecteur.h"

#include <QDir>
#include <QKeyEvent>

namespace orvalis {

ListeFichiers::ListeFichiers(QWidget *parent) : QListWidget(parent)
{
    // A file's name shows with nothing that could disguise it; the item keeps it whole.
    setItemDelegate(new DelegueAffichable(this));
}

void ListeFichiers::placerDossier(const QString &dossier)
{
    const QString chemin = cheminPropre(dossier);
    // The same folder again is listed afresh: files may have come or gone.
    if (!dossierLisible(chemin))
        return;
    m_dossier = chemin;
    relire();
}

void ListeFichiers::relire()
{
    clear();
    addItems(QDir(m_dossier).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void ListeFichiers::vider()
{
    clear();
    m_dossier.clear();
}

void ListeFichiers::keyPressEvent(QKeyEvent *evenement)
{
    // The view would only report the current line, selected or not, and let
    // the key go on to the window; with no name selected the key does nothing.
    const bool entree = evenement->key() == Qt::Key_Return || evenement->key() == Qt::Key_Enter;
    if (entree && (evenement->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        evenement->accept();
        if (!nomChoisi().isEmpty())
            emit ouvertureAuClavier();
        return;
    }
    const QString avant = nomChoisi();
    QListWidget::keyPressEvent(evenement);
    if (!nomChoisi().isEmpty() && nomChoisi() != avant)
        emit choixAuClavier();
}

QString ListeFichiers::nomChoisi() const
{
    const QListWidgetItem *item = currentItem();
    return item && item->isSelected() ? item->text() : QString();
}

} // namespace orvalis
