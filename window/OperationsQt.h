#pragma once

#include "OperationsControles.h"

#include <QMetaObject>
#include <QString>

class QWidget;

namespace orvalis {

class AidesLecture;
class CarnetClasse;
class Dialogues;
struct ActionsMenu;
struct Controles;
struct Reglages;

// The window operations of the questionnaire logic, done on the main
// window's widgets: `fenetre` takes the titles, the others are its own.
class OperationsQt : public OperationsControles
{
public:
    OperationsQt(QWidget &fenetre, const Controles &controles, const ActionsMenu &menus, AidesLecture &aides,
                 CarnetClasse &carnet, const Reglages &reglages, Dialogues &dialogues);
    ~OperationsQt() override;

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
    QString choisirFichierPdf(const QString &nomPropose) override;
    void bip() override;
    void annoncer(const QString &texte) override;
    void aidesDeLecture(const QString &eleve) override;
    QString demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                            const std::function<QString()> &aDire) override;
    std::optional<QString> demanderMotDePasse(const QString &invite, const QString &titre,
                                              qint64 attente) override;
    int heureDuJour() const override;
    qint64 instant() const override;
    QDate dateDuJour() const override;
    bool imprimerDocument(const Document &document, QString &raison) override;
    bool enregistrerPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison) override;
    bool creerDossier(const QString &dossier, QString &raison) override;
    bool fichierExiste(const QString &chemin) const override;
    void noterResultat(const Enregistrement &enregistrement) override;
    QString exemplesDuTuteur() override;

private:
    const ActionsMenu &m_menus;
    AidesLecture &m_aides;
    CarnetClasse &m_carnet;
    const Reglages &m_reglages;
    Dialogues &m_dialogues;
    // What afficherTexte last put in the box, and whether the box still holds
    // it untouched: filling it again with the same text would only cost time
    // and lose the pupil's place in it.
    QString m_texteMis;
    bool m_texteIntact = false;
    QMetaObject::Connection m_suiviTexte;
};

// The title of a box that has none of its own: the application's.
QString titreOuApplication(const QString &titre);

} // namespace orvalis
