#pragma once

#include "Twips.h"

#include <QSize>

class QFont;
class QLabel;
class QPixmap;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace orvalis {

// The questionnaire's controls over a print surface, each at its place in
// the main window: the text box read beside the questions, the buttons
// "Fin" and "Questions", the two faces of the verdict. The trial of a
// questionnaire shows the very same ones in a window of its own.
namespace ZoneQuestionnaire {

// The main window's client area: 11916 x 8388 twips.
inline constexpr QSize tailleClient(pixels(11916), pixels(8388));

// The text box, "Text1": white on black, a vertical bar, long lines wrapped.
QPlainTextEdit *creerTexte(QWidget *surface);
// The button "Fin".
QPushButton *creerFin(QWidget *surface);
// The button "Questions".
QPushButton *creerQuestion(QWidget *surface);
// A verdict's picture box, hidden, sized to its picture and its sunken border.
QLabel *creerImage(QWidget *surface, const QString &nom, const QPixmap &dessin);

// The font of the text box and of the two buttons.
QFont policeComic();

} // namespace ZoneQuestionnaire

} // namespace orvalis
