#pragma once

#include "OperationsFenetre.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;

namespace orvalis {

class ListeDossiers;
class ListeFichiers;
class ListeLecteurs;
class SurfaceImpression;

// The main window's controls, named as the program names them.
struct Controles
{
    SurfaceImpression *surface = nullptr; // the client area, under every control
    ListeLecteurs *Drive1 = nullptr;
    QPlainTextEdit *Text1 = nullptr;
    ListeFichiers *File1 = nullptr;
    ListeDossiers *Dir1 = nullptr;
    QPushButton *fin = nullptr;
    QPushButton *Question = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Picture2 = nullptr;
    QTimer *Timer1 = nullptr;

    // The control that the questionnaire logic names; null for one that the
    // window does not have.
    QWidget *controle(Controle controle) const;

    // Names and descriptions for a screen reader, where a caption does not
    // say it or there is none; nothing shown changes. Those of the controls
    // it has.
    void nommer() const;
    // What the surface has just shown, for a screen reader: the surface and
    // both buttons of the questionnaire describe it, so that whichever the
    // keyboard reaches next says it. "" once the screen is cleared.
    void annoncer(const QString &texte) const;
    // After a graded reply the keyboard goes to the button of the next step,
    // "Question" or "Fin", so that Return or Space goes on and no key lands
    // in the text being read.
    void clavierAuBoutonSuivant() const;
};

} // namespace orvalis
