#pragma once

#include "Enregistrement.h"
#include "OperationsFenetre.h"

#include <QDialog>

#include <memory>

class QChart;
class QLabel;
class QPushButton;

namespace orvalis {

class Courbe;

// One pupil's progress, opened from "Par élève": the chart of her finished
// rates and reading speeds with the class's average on the same texts, her
// figures, and her page to print ("Imprimer la fiche de l'élève").
class FenetreProgres : public QDialog
{
    Q_OBJECT

public:
    // Her rows come from `lignes` (the rows the record book shows), the
    // class's averages from `classe`; `haut` heads her printed page.
    FenetreProgres(const QString &eleve, const QList<Enregistrement> &lignes, const QList<Enregistrement> &classe,
                   const QStringList &haut, OperationsFenetre &operations, QWidget *parent = nullptr);
    ~FenetreProgres() override;

    QString eleve() const { return m_eleve; }
    // Null when the charts module could not be loaded.
    QChart *courbe() const;
    QLabel *resume() const { return m_resume; }
    // Her page on paper: one page, whatever the sheet.
    Document documentFiche() const;
    void imprimerFiche();

private:
    QString m_eleve;
    QList<Enregistrement> m_lignes, m_classe;
    QStringList m_haut;
    OperationsFenetre &m_operations;
    std::unique_ptr<Courbe> m_courbe;
    QLabel *m_resume = nullptr;
};

} // namespace orvalis
