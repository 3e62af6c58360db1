/*
 * Builds the questionnaire's controls on the surface it is given, at fixed places converted from
 * twips to pixels. The buttons' places overlap: "Questions" runs from x = 56 to 217 inside the 48
 * to 225 of "Fin".
 */
#include "ZoneQuestionnaire.h"

#include "BoutonQuestionnaire.h"
#include "Placement.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace orvalis::ZoneQuestionnaire {

QPlainTextEdit *creerTexte(QWidget *surface)
{
    auto *text1 = placer(new QPlainTextEdit(surface), u"Text1"_s, rectangleTwips(4680, 720, 7215, 7450));
    QPalette couleurs = text1->palette();
    couleurs.setColor(QPalette::Base, Qt::black);
    couleurs.setColor(QPalette::Text, Qt::white);
    text1->setPalette(couleurs);
    text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A box with only a vertical bar wraps long lines at its width.
    text1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Tab leaves the box instead of typing a tab character into it.
    text1->setTabChangesFocus(true);
    return text1;
}

QPushButton *creerFin(QWidget *surface)
{
    return placer(new BoutonQuestionnaire(u"Fin"_s, surface), u"fin"_s, rectangleTwips(720, 4440, 2652, 492));
}

QPushButton *creerQuestion(QWidget *surface)
{
    return placer(new BoutonQuestionnaire(u"Questions"_s, surface), u"Question"_s,
                  rectangleTwips(840, 4440, 2412, 492));
}

QLabel *creerImage(QWidget *surface, const QString &nom, const QPixmap &dessin)
{
    auto *boite = new QLabel(surface);
    boite->setObjectName(nom);
    boite->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    boite->setLineWidth(2);
    boite->setPixmap(dessin);
    // A label takes no keyboard focus by default; this lets Tab reach the picture.
    boite->setFocusPolicy(Qt::TabFocus);
    // Read after the frame style and line width are set, since it follows from them: a border of 2
    // makes a 32 x 32 picture a 36 x 36 box.
    const int bord = boite->frameWidth();
    const QSize taille = dessin.deviceIndependentSize().toSize();
    boite->setGeometry(pixels(1920), pixels(3600), taille.width() + 2 * bord, taille.height() + 2 * bord);
    boite->hide();
    return boite;
}

QFont policeComic()
{
    return QFont(u"Comic Sans MS"_s, 12, QFont::Normal);
}

} // namespace orvalis::ZoneQuestionnaire
