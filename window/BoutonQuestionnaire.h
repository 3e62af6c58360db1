#pragma once

#include <QPushButton>

namespace orvalis {

// The questionnaire's two buttons, "Questions" and "Fin": a click, Space,
// Return or the keypad's Enter presses them. A Return held down since the
// reply dialog (its key repeating) presses nothing: only a new press does.
class BoutonQuestionnaire : public QPushButton
{
    Q_OBJECT

public:
    BoutonQuestionnaire(const QString &legende, QWidget *parent);

protected:
    void keyPressEvent(QKeyEvent *evenement) override;
};

} // namespace orvalis
