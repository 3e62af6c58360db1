#include "SurfaceImpression.h"

#include "SurfaceAccessible.h"
#include "TexteAffichable.h"

#include <QAccessible>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

namespace orvalis {

QFont SurfaceImpression::fonte(const QString &face)
{
    return QFont(face, 12, QFont::Bold);
}

Metrique SurfaceImpression::metrique(const QString &face)
{
    const QFontMetrics mesures(fonte(face));
    Metrique m;
    m.largeurMoyenne = mesures.averageCharWidth();
    m.hauteurLigne = mesures.height();
    // Names, questions and answers show with nothing that could disguise
    // them, measured as they show.
    m.largeur = [mesures](const QString &texte) { return mesures.horizontalAdvance(ligneAffichable(texte)); };
    return m;
}

SurfaceImpression::SurfaceImpression(QWidget *parent)
    : QWidget(parent), m_surface(&SurfaceImpression::metrique)
{
    // Everything is painted here, the background included.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SurfaceAccessible::installer();
}

QString SurfaceImpression::texteLu() const
{
    // As the lines are painted: nothing in a name or a question can pass
    // for something else.
    QStringList lignes = m_surface.lignes();
    for (QString &ligne : lignes)
        ligne = ligneAffichable(ligne);
    return lignes.join(u'\n');
}

void SurfaceImpression::signalerTexte()
{
    if (!QAccessible::isActive())
        return;
    const QString texte = texteLu();
    if (texte == m_texteSignale)
        return;
    // Printing adds at the end; clearing takes all away.
    if (texte.startsWith(m_texteSignale)) {
        QAccessibleTextInsertEvent ajout(this, int(m_texteSignale.size()), texte.mid(m_texteSignale.size()));
        QAccessible::updateAccessibility(&ajout);
    } else if (texte.isEmpty()) {
        QAccessibleTextRemoveEvent retrait(this, 0, m_texteSignale);
        QAccessible::updateAccessibility(&retrait);
    } else {
        QAccessibleTextUpdateEvent remplacement(this, 0, m_texteSignale, texte);
        QAccessible::updateAccessibility(&remplacement);
    }
    m_texteSignale = texte;
}

void SurfaceImpression::effacer()
{
    m_surface.effacer();
    update();
    signalerTexte();
}

void SurfaceImpression::couleurFond(int index)
{
    m_surface.couleurFond(index);
    update();
    signalerTexte();
}

void SurfaceImpression::couleurTexte(int index)
{
    m_surface.couleurTexte(index);
}

void SurfaceImpression::police(const QString &face)
{
    m_surface.police(face);
}

void SurfaceImpression::imprimer(const Instruction &instruction)
{
    m_surface.imprimer(instruction);
    update();
    signalerTexte();
}

void SurfaceImpression::paintEvent(QPaintEvent *event)
{
    QPainter peintre(this);
    peintre.fillRect(event->rect(), QColor::fromRgb(rgbDe(m_surface.fond())));
    QString faceCourante;
    int ascendante = 0;
    for (const Trace &trace : m_surface.traces()) {
        if (trace.police != faceCourante || faceCourante.isEmpty()) {
            faceCourante = trace.police;
            const QFont f = fonte(faceCourante);
            peintre.setFont(f);
            ascendante = QFontMetrics(f).ascent();
        }
        peintre.setPen(QColor::fromRgb(rgbDe(trace.couleur)));
        // Traces give the top-left corner; Qt draws from the baseline.
        peintre.drawText(trace.x, trace.y + ascendante, ligneAffichable(trace.texte));
    }
}

} // namespace orvalis
