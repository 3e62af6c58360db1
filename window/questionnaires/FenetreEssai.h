#pragma once

#include "Controles.h"
#include "LecteurQuestionnaire.h"

#include <QDialog>

#include <memory>

namespace orvalis {

class OperationsEssai;
class OperationsFenetre;
struct Etat;

// A questionnaire tried as a pupil would answer it, in a window of its own:
// the text to read, the same questions, reply dialog, verdicts and track.
// It writes nothing to the record book and prints nothing.
class FenetreEssai : public QDialog
{
    Q_OBJECT

public:
    // `fichier`: the text's file name, as the pupil's title shows it; `nom`:
    // who tries. `operations`: the main window's, whose dialogs (the reply
    // dialog included), sound and clock the trial uses.
    FenetreEssai(const QList<QuestionLue> &questions, const QString &texte, const QString &fichier,
                 const QString &nom, OperationsFenetre &operations, QWidget *parent = nullptr);
    ~FenetreEssai() override;

    // The buttons' handlers, as the main window's.
    void Question_Click();
    void fin_Click();

    // The trial's own state and controls (the lists are null: a trial has none).
    const Etat &etat() const { return *m_etat; }
    const Controles &controles() const { return m_controles; }
    // What the trial's steps go through.
    OperationsFenetre &operations();

    // The title the window opens with: "Essai : renard.qst" for renard.txt.
    static QString titreEssai(const QString &fichier);

public slots:
    // Closing ends the trial wherever it stands, with nothing written.
    void done(int resultat) override;

private:
    void creerControles();

    std::unique_ptr<Etat> m_etat;
    Controles m_controles;
    std::unique_ptr<OperationsEssai> m_operations;
};

} // namespace orvalis
