#pragma once

#include "Lecteur.h"

#include <QListWidget>

#include <functional>

namespace orvalis {

// Dir1: the path from the drive's top down to the current folder, then its
// sub-folders; activating one (double-click, Enter) enters it. A change of
// folder, by the user or the program, emits changement(); a folder that
// cannot be read emits refus() with a French message and the list stays.
class ListeDossiers : public QListWidget
{
    Q_OBJECT

public:
    using LecteurDe = std::function<Lecteur(const QString &dossier)>;

    explicit ListeDossiers(LecteurDe lecteurDe, QWidget *parent = nullptr);

    QString dossier() const { return m_dossier; }
    void placerDossier(const QString &dossier);

    static constexpr int roleChemin = Qt::UserRole;

signals:
    void changement();
    void refus(const QString &message);

private:
    void remplir();

    LecteurDe m_lecteurDe;
    QString m_dossier;
};

} // namespace orvalis
