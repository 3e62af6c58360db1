#pragma once

#include "OperationsFenetre.h"
#include "Surface.h"

#include <QHash>
#include <QStringList>

namespace orvalis {

// A scripted window for tests: replies and answers are queued beforehand,
// everything shown is recorded, the clock is set by the test. Nothing blocks.
// The surface lays text out at 10 pixels a character and 17 a line, the
// metrics of Times New Roman 12 bold at 96 dpi.
class FauxFenetre : public OperationsFenetre
{
public:
    FauxFenetre();

    struct Demande
    {
        QString invite, titre, defaut;
        QList<Trace> surface; // what the surface showed behind the dialog
        QString aDire;        // a question's reply: what it is to read aloud
    };
    struct Message
    {
        QString texte, titre;
        QList<Trace> surface;
    };

    // Scripted replies
    QStringList reponses;          // for demander(), oldest first
    // For demanderMotDePasse(): what is typed (nothing: Cancel), and the
    // steady clock's time when it is answered.
    struct ReponseMotDePasse
    {
        std::optional<QString> motDePasse;
        qint64 instant = 0;
    };
    QList<ReponseMotDePasse> motsDePasse;
    qint64 maintenant = 0;         // the steady clock
    QList<bool> confirmations;     // for confirmer()
    QList<Choix> choix;            // for ouiNonAnnuler(); Annuler when none is left
    QStringList fichiersPdf;       // for choisirFichierPdf()
    bool imprimanteEnPanne = false;
    QString avisImprimante;        // what the printer says of a page it holds
    QStringList fichiersExistants; // on the fake disk; a written PDF joins them
    bool disqueEnPanne = false;    // every PDF fails
    QString problemeExemples;      // what the teacher's examples say at her sign-in
    int heure = 0;
    QDate date{2026, 12, 22};

    // What was shown
    Surface surface;
    QHash<Controle, bool> visibles;
    QHash<Controle, QString> legendes;
    QHash<ElementMenu, bool> menus;
    QHash<ElementMenu, bool> menusVisibles;
    QStringList aides; // the pupils whose reading aids were applied, "" for none
    int reponsesDemandees = 0; // how many input dialogs were a question's reply
    QString texteBoite;            // a test types in the box by changing it
    QString texteRempli;           // what the box held when last filled or saved
    QString titreFenetre;
    QList<Demande> demandes;
    struct DemandeMotDePasse
    {
        QString invite, titre;
        qint64 attente = 0;
    };
    QList<DemandeMotDePasse> demandesMotDePasse;
    QList<Message> messages;
    QStringList questionsPosees;
    QList<bool> questionsNonParDefaut; // for each question, whether Enter gives Non
    QList<Message> questionsTroisBoutons; // Oui / Non / Annuler
    int bips = 0;
    // What was told to assistive technology, each with the surface it came with.
    QList<Message> annonces;
    // The documents as handed over, which a test lays out on a sheet of its
    // choice, and their pages laid out on an A4 sheet in the page's font.
    QList<Document> documentsImprimes;
    QList<QPair<QString, Document>> documentsPdf;
    QList<Page> pagesImprimees;
    QList<QPair<QString, Page>> pdfsEnregistres;
    QList<Enregistrement> resultats; // handed to the record book
    QStringList nomsPdfProposes;   // one per file dialog shown
    int exemplesDuTuteurDemandes = 0;
    QStringList dossiersCrees;

    // What the lists were asked, in order: "fichiers DOSSIER", "dossiers
    // DOSSIER", "lecteur NOM", "vider". The chain drive -> folder -> file list
    // is the window's own, tested on the real widgets; here nothing follows
    // unless the test says where the file list then stands.
    QStringList listes;
    QString dossierDesFichiers;              // the file list's folder, as last set
    QHash<QString, QString> fichiersApres;   // a request -> the file list's folder after it
    QStringList dossiersIlisibles;           // folders the file list refuses, staying as it was
    bool listeFichiersVide = false;          // the file list was emptied

    // Texts printed on the surface, one string per line from the top, blank
    // lines left out; pieces are placed at their column (10 pixels each).
    QStringList lignes() const { return lignes(surface.traces()); }
    static QStringList lignes(const QList<Trace> &traces);

    void effacer() override;
    void couleurFond(int index) override;
    void couleurTexte(int index) override;
    void police(const QString &face) override;
    void imprimer(const Instruction &instruction) override;
    void montrer(Controle controle, bool visible) override;
    void legende(Controle bouton, const QString &texte) override;
    void afficherTexte(const QString &texte) override;
    QString texteAffiche() const override;
    bool texteModifie() const override;
    void texteEnregistre() override;
    void activerMenu(ElementMenu element, bool actif) override;
    void montrerMenu(ElementMenu element, bool visible) override;
    void titre(const QString &texte) override;
    QString dossierFichiers() const override;
    void placerDossierFichiers(const QString &dossier) override;
    void placerDossierDossiers(const QString &dossier) override;
    void placerLecteur(const QString &lecteur) override;
    void viderFichiers() override;
    QString demander(const QString &invite, const QString &titre, const QString &defaut) override;
    void message(const QString &texte, const QString &titre) override;
    bool confirmer(const QString &question, const QString &titre, bool nonParDefaut) override;
    Choix ouiNonAnnuler(const QString &question, const QString &titre) override;
    QString choisirFichierPdf(const QString &nomPropose) override;
    void bip() override;
    void aidesDeLecture(const QString &eleve) override;
    QString demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                            const std::function<QString()> &aDire) override;
    void annoncer(const QString &texte) override;
    std::optional<QString> demanderMotDePasse(const QString &invite, const QString &titre,
                                              qint64 attente) override;
    int heureDuJour() const override;
    qint64 instant() const override { return maintenant; }
    QDate dateDuJour() const override;
    void noterResultat(const Enregistrement &enregistrement) override;
    QString exemplesDuTuteur() override;
    bool imprimerDocument(const Document &document, QString &raison) override;
    bool enregistrerPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison) override;
    bool creerDossier(const QString &dossier, QString &raison) override;
    bool fichierExiste(const QString &chemin) const override;

private:
    void demandeListe(const QString &demande);
};

} // namespace orvalis
