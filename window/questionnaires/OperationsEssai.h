#pragma once

#include "OperationsControles.h"

#include <QString>

class QWidget;

namespace orvalis {

struct Controles;

// The window operations of a questionnaire's trial. The screens are the
// trial window's own: its surface, buttons, text box and title. What it asks
// and says goes through the main window's operations (`principale`): its
// dialogs, the reply dialog included, its beep and its clock. The rest of
// the main window (menus, lists, reading aids, voice, the record book) is
// never touched, and nothing is printed or written.
class OperationsEssai : public OperationsControles
{
public:
    OperationsEssai(QWidget &fenetre, const Controles &controles, OperationsFenetre &principale);

    // Why a trial prints nothing, as the refusal says it.
    static QString raisonSansImpression();

    void afficherTexte(const QString &texte) override;
    QString texteAffiche() const override;
    bool texteModifie() const override;
    void texteEnregistre() override;
    void activerMenu(ElementMenu element, bool actif) override;
    void montrerMenu(ElementMenu element, bool visible) override;
    QString dossierFichiers() const override;
    void placerDossierFichiers(const QString &dossier) override;
    void placerDossierDossiers(const QString &dossier) override;
    void placerLecteur(const QString &lecteur) override;
    void viderFichiers() override;
    QString demander(const QString &invite, const QString &titre, const QString &defaut) override;
    void message(const QString &texte, const QString &titre) override;
    bool confirmer(const QString &question, const QString &titre, bool nonParDefaut) override;
    Choix ouiNonAnnuler(const QString &question, const QString &titre) override;
    std::optional<QString> demanderMotDePasse(const QString &invite, const QString &titre,
                                              qint64 attente) override;
    QString choisirFichierPdf(const QString &nomPropose) override;
    void bip() override;
    void aidesDeLecture(const QString &eleve) override;
    QString demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                            const std::function<QString()> &aDire) override;
    void annoncer(const QString &texte) override;
    int heureDuJour() const override;
    QDate dateDuJour() const override;
    qint64 instant() const override;
    bool imprimerDocument(const Document &document, QString &raison) override;
    bool enregistrerPdf(const Document &document, const QString &chemin, bool remplacer,
                        QString &raison) override;
    bool creerDossier(const QString &dossier, QString &raison) override;
    bool fichierExiste(const QString &chemin) const override;
    void noterResultat(const Enregistrement &enregistrement) override;

private:
    OperationsFenetre &m_principale;
    // The text as last put in the box, which the trial never edits; the box
    // starts empty.
    QString m_texte;
};

} // namespace orvalis
