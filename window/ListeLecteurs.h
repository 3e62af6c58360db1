#pragma once

#include "DelegueAffichable.h"
#include "Lecteur.h"
#include "Volume.h"

#include <QList>

#include <functional>

namespace orvalis {

// Drive1: "c:" first, then the volumes a file manager shows, read again each
// time the list opens so that a stick plugged in meanwhile appears. Showing
// another drive, by the user or the program, emits changement(); a drive
// that is not ready emits refus() with a French message and the list stays.
// The closed list shows a volume's name with nothing that could disguise it.
class ListeLecteurs : public ListeDeroulanteAffichable
{
    Q_OBJECT

public:
    using SourceVolumes = std::function<QList<Volume>()>;

    // Starts on "c:" without a change, as a program started from drive c:.
    explicit ListeLecteurs(const QString &driveC, QWidget *parent = nullptr,
                           SourceVolumes source = volumesDuSysteme);

    // Where the volumes come from (tests give their own); the list is read again.
    void prendreVolumes(SourceVolumes source);
    // Reads the volumes again; each drive keeps its folder, the one shown stays shown.
    void relire();
    void showPopup() override;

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

    SourceVolumes m_source;
    QList<Lecteur> m_lecteurs;
    int m_affiche = 0;
};

} // namespace orvalis
