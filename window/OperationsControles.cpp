/*
 * Passes each window operation on to the print surface, the controls or the title of one window.
 * It holds references to the window and its controls, not copies, so both must outlive it.
 */
#include "OperationsControles.h"

#include "Controles.h"
#include "SurfaceImpression.h"
#include "TexteAffichable.h"

#include <QPushButton>
#include <QWidget>

namespace orvalis {

OperationsControles::OperationsControles(QWidget &fenetre, const Controles &controles)
    : m_fenetre(fenetre), m_controles(controles)
{
}

void OperationsControles::effacer()
{
    m_controles.surface->effacer();
    // The empty text replaces the last announcement along with the page it went with.
    m_controles.annoncer(QString());
}
void OperationsControles::couleurFond(int index) { m_controles.surface->couleurFond(index); }
void OperationsControles::couleurTexte(int index) { m_controles.surface->couleurTexte(index); }
void OperationsControles::police(const QString &face) { m_controles.surface->police(face); }
void OperationsControles::imprimer(const Instruction &instruction) { m_controles.surface->imprimer(instruction); }

void OperationsControles::montrer(Controle controle, bool visible)
{
    if (QWidget *c = m_controles.controle(controle))
        c->setVisible(visible);
}

void OperationsControles::legende(Controle bouton, const QString &texte)
{
    // The cast gives null for an absent control and for one that is no push button, and nothing
    // happens.
    if (auto *poussoir = qobject_cast<QPushButton *>(m_controles.controle(bouton)))
        poussoir->setText(texte);
}

void OperationsControles::titre(const QString &texte) { m_fenetre.setWindowTitle(ligneAffichable(texte)); }

} // namespace orvalis
