#pragma once

#include "OperationsFenetre.h"

class QWidget;

namespace orvalis {

struct Controles;

// The window operations done on a window's questionnaire controls alone:
// its print surface, its buttons and pictures, its title. The main window
// and a questionnaire's trial window share them; each does the rest its way.
class OperationsControles : public OperationsFenetre
{
public:
    OperationsControles(QWidget &fenetre, const Controles &controles);

    void effacer() override;
    void couleurFond(int index) override;
    void couleurTexte(int index) override;
    void police(const QString &face) override;
    void imprimer(const Instruction &instruction) override;
    // A control the window does not have (a trial has no lists) stays absent.
    void montrer(Controle controle, bool visible) override;
    void legende(Controle bouton, const QString &texte) override;
    void titre(const QString &texte) override;

protected:
    QWidget &m_fenetre;
    const Controles &m_controles;
};

} // namespace orvalis
