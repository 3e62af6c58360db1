#pragma once

#include "ChargementCarnet.h"
#include "DossierCarnet.h"
#include "Enregistrement.h"
#include "FiltreCarnet.h"
#include "ModeleCarnet.h"
#include "OperationsFenetre.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QChart;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;

namespace orvalis {

class CarnetClasse;
class Courbe;
class FenetreProgres;
class FiltreCarnet;
class VueParEleve;
class VueParQuestion;

// The teacher's view of the class record book: the records in a table that
// sorts and filters, the detail of one, a pupil's progress as a chart, and
// export, printing and removal. What they show comes from the record book's
// model (ModeleCarnet, FiltreCarnet); this window holds the widgets. It
// opens at once and fills as the folder is read, in a thread of its own
// (ChargementCarnet).
class CarnetFenetre : public QDialog
{
    Q_OBJECT

public:
    // The table's columns, the model's.
    using Colonne = ModeleCarnet::Colonne;
    using enum ModeleCarnet::Colonne;

    // `lecteur`: how the folder is read; lireCarnet through this machine's cache unless given.
    CarnetFenetre(CarnetClasse &carnet, OperationsFenetre &operations, QWidget *parent = nullptr,
                  ChargementCarnet::Lecteur lecteur = {});
    ~CarnetFenetre() override;

    // The CSV file to export to, "" when cancelled; a file dialog unless replaced.
    std::function<QString(const QString &nomPropose)> choisirCsv;

    // Reads the folder again (the other machines write to it too), the
    // reading under way stopped.
    void recharger();
    // The folder is being read.
    bool enLecture() const;
    void exporter();
    void imprimer();
    void supprimer();

    // The records of the rows shown, in the table's order, and of the rows chosen.
    QList<Enregistrement> lignesAffichees() const;
    QList<Enregistrement> lignesChoisies() const;
    // The table of the rows shown as a printed document, on its side, with the
    // column heads and the page number on each of its pages.
    Document documentTable() const;
    // "Par question" and "Par élève" as printed documents: what "Imprimer"
    // prints while their tab is shown.
    Document documentParQuestion() const;
    Document documentParEleve() const;
    // The progress of a pupil, in a window of its own; the last one opened,
    // null once it is closed.
    void ouvrirProgres(const QString &eleve);
    FenetreProgres *fenetreProgres() const;

    QTableView *table() const { return m_table; }
    QComboBox *filtreEleve() const { return m_filtreEleve; }
    QComboBox *filtreTexte() const { return m_filtreTexte; }
    QComboBox *filtrePeriode() const { return m_filtrePeriode; }
    QComboBox *filtreEtat() const { return m_filtreEtat; }
    // The two ends of "Dates choisies...", shown only with it.
    QDateEdit *du() const { return m_du; }
    QDateEdit *au() const { return m_au; }
    QTableWidget *detail() const { return m_detail; }
    // Null when the charts module could not be loaded.
    QChart *courbe() const;
    QTabWidget *onglets() const { return m_onglets; }
    QLabel *ligneStatut() const { return m_statut; }
    // The files of the folder that are not records, by name; hidden when none.
    QLabel *illisibles() const { return m_illisibles; }
    QLabel *sansMotDePasse() const { return m_sansMotDePasse; }
    VueParQuestion *parQuestion() const { return m_parQuestion; }
    VueParEleve *parEleve() const { return m_parEleve; }

    // Stops the reading: a closed window reads no more.
    void done(int resultat) override;

signals:
    // A reading of the folder has ended, its records all in the table.
    void lectureFinie();

private:
    void lireEnFond();
    void montrerProgres(int lus, int total);
    void ajouterLot(const QList<Enregistrement> &enregistrements);
    void lectureTerminee(const DossierCarnet::Lecture &lecture);
    // The status line: what was read, how many rows are shown, what waits.
    void ecrireStatut();
    // Its lines after the counts: the reading's errors, what waits here and elsewhere.
    void noterSuiteStatut();
    void remplirFiltres();
    void filtrer();
    void montrerDetail();
    void tracerCourbe();
    // The view of the tab shown, worked out again from the rows shown.
    void montrerVues();
    void montrerIllisibles(const QList<DossierCarnet::Illisible> &illisibles);
    // The pupil and the text chosen in the lists; none for "Tous les...".
    std::optional<QString> eleveChoisi() const;
    std::optional<QString> texteChoisi() const;

    CarnetClasse &m_carnet;
    OperationsFenetre &m_operations;
    ChargementCarnet::Lecteur m_lecteur;
    std::unique_ptr<ChargementCarnet> m_chargement;
    bool m_choisirLePlusRecent = true; // until the first reading ends
    QString m_erreurLecture;
    QList<DossierCarnet::Illisible> m_illisiblesLus;
    QStringList m_suiteStatut;

    ModeleCarnet *m_modele = nullptr;
    FiltreCarnet *m_filtre = nullptr;
    QTableView *m_table = nullptr;
    QComboBox *m_filtreEleve = nullptr;
    QComboBox *m_filtreTexte = nullptr;
    QComboBox *m_filtrePeriode = nullptr;
    QComboBox *m_filtreEtat = nullptr;
    QDateEdit *m_du = nullptr;
    QDateEdit *m_au = nullptr;
    QLabel *m_etiquetteDu = nullptr;
    QLabel *m_etiquetteAu = nullptr;
    QTabWidget *m_onglets = nullptr;
    QTableWidget *m_detail = nullptr;
    std::unique_ptr<Courbe> m_courbe;
    QLabel *m_statut = nullptr;
    QLabel *m_illisibles = nullptr;
    QLabel *m_sansMotDePasse = nullptr;
    VueParQuestion *m_parQuestion = nullptr;
    VueParEleve *m_parEleve = nullptr;
    QPointer<FenetreProgres> m_fenetreProgres;
    QTimer m_vuesAJour; // once for the rows that come together
};

} // namespace orvalis
