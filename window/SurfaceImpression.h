#pragma once

#include "Surface.h"

#include <QFont>
#include <QWidget>

namespace orvalis {

// The print surface: a widget under every control of the window that paints
// the traces of a Surface. It repaints from the traces whenever asked, so
// what was printed survives being covered, hidden or shown again.
class SurfaceImpression : public QWidget
{
    Q_OBJECT

public:
    explicit SurfaceImpression(QWidget *parent = nullptr);

    void effacer();
    void couleurFond(int index);
    void couleurTexte(int index);
    void police(const QString &face);
    void imprimer(const Instruction &instruction);

    const Surface &contenu() const { return m_surface; }
    // What it shows as plain text, a line each: its accessible text.
    QString texteLu() const;

    // The window's font in the given face: size 12 and bold never change.
    static QFont fonte(const QString &face);
    static Metrique metrique(const QString &face);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Tells a screen reader how the text changed since it was last told.
    void signalerTexte();

    Surface m_surface;
    QString m_texteSignale;
};

} // namespace orvalis
