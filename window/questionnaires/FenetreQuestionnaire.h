#pragma once

#include "CheminsEdition.h"
#include "EditionQuestionnaire.h"
#include "FichierQuestionnaire.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace orvalis {

class CommandesListe;
class Dialogues;
class ListeQuestions;
class OperationsFenetre;
class PanneauQuestion;

// The teacher's questionnaire editor: the text beside its questions, each
// with its answers and its right answer, checked as she types; saved to the
// file the pupil's road reads.
class FenetreQuestionnaire : public QDialog
{
    Q_OBJECT

public:
    // `fichier`: the questionnaire as opened (editerQuestionnaire opens it
    // and says why when it cannot). `operations`: the main window's, for its
    // dialogs (messages, questions, the reply dialog of a trial); `dialogues`:
    // its file dialogs and choices. `nom`: who tries the questionnaire.
    FenetreQuestionnaire(const CheminsEdition &chemins, FichierQuestionnaire fichier, const QString &nom,
                         OperationsFenetre &operations, Dialogues &dialogues, QWidget *parent = nullptr);
    ~FenetreQuestionnaire() override;

    const QList<QuestionLue> &questions() const { return m_edition.questions(); }
    // Whether the questions differ from those opened or last saved.
    bool modifie() const;

    // "Enre&gistrer" and Ctrl+S: returns whether the file was written.
    bool enregistrer();
    void essayer();
    void importer();
    void exporter();

    void ajouterQuestion();
    void supprimerQuestion();
    void monterQuestion();
    void descendreQuestion();

    ListeQuestions *liste() const { return m_liste; }
    PanneauQuestion *panneau() const { return m_panneau; }
    QPlainTextEdit *texte() const { return m_texte; }
    QLabel *limiteQuestions() const { return m_limite; }
    // What the last save or export did.
    QLabel *ligneEtat() const { return m_etat; }

    // Escape, "&Fermer" and the close button: the changes are saved or
    // dropped as the teacher says, or she stays.
    void done(int resultat) override;

private:
    void questionChoisie(int question);
    void questionModifiee(int question);
    void deplacerQuestion(int vers);
    // The list, the panel and the commands after questions came or went.
    void toutMontrer(int courante);
    void mettreAJour();
    // Whether the questionnaire holds nothing the teacher wrote: an import
    // then takes its place without asking.
    bool vide() const;

    CheminsEdition m_chemins;
    FichierQuestionnaire m_fichier;
    EditionQuestionnaire m_edition;
    QList<QuestionLue> m_reference; // as opened or last saved
    QString m_nom;
    QString m_texteLu;
    OperationsFenetre &m_operations;
    Dialogues &m_dialogues;

    QPlainTextEdit *m_texte = nullptr;
    ListeQuestions *m_liste = nullptr;
    PanneauQuestion *m_panneau = nullptr;
    QLabel *m_limite = nullptr;
    QLabel *m_etat = nullptr;
    std::unique_ptr<CommandesListe> m_commandes;
};

} // namespace orvalis
