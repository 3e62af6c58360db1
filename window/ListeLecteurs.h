#pragma once

#include "Lecteur.h"

#include <QComboBox>
#include <QList>

namespace orvalis {

// Drive1: "c:" first, then the mounted volumes by their root path. Showing
// another drive, by the user or the program, emits changement(); a drive
// that is not ready emits refus() with a French message and the list stays.
class ListeLecteurs : public QComboBox
{
    Q_OBJECT

public:
    // Starts on "c:" without a change, as a program started from drive c:.
    explicit ListeLecteurs(const QString &driveC, QWidget *parent = nullptr);

    QString lecteur() const;
    const Lecteur &courant() const;
    const QList<Lecteur> &lecteurs() const { return m_lecteurs; }
    void placerLecteur(const QString &nom);

    // The drive a folder belongs to: the one shown when the folder lies
    // under it, otherwise the one with the longest root above it.
    const Lecteur &lecteurDe(const QString &dossier) const;
    void noterDossier(const QString &dossier);

signals:
    void changement();
    void refus(const QString &message);

private:
    void choisir(int index);
    bool pret(const Lecteur &lecteur) const;

    QList<Lecteur> m_lecteurs;
    int m_affiche = 0;
};

} // namespace orvalis
