#pragma once

#include "LecteurQuestionnaire.h"

#include <QList>

#include <optional>

namespace orvalis {

// The right answer as an index from 0, when it names one of the answers;
// nothing when it names none (0, out of range, fractional: a file may hold
// any number there).
std::optional<int> indexBonne(const QuestionLue &question);

// The questions of a questionnaire as the teacher changes them. Indices are
// from 0; the right answer (`QuestionLue::bonne`) is a number from 1, 0 when
// none is chosen, and it follows its answer when answers move or go. Texts
// never hold a line break: the file has one line for each, and each line end
// given becomes one blank. What the teacher does not change stays equal to
// what was read, odd right answers included (out of range, fractional): they
// stay until the teacher chooses one.
class EditionQuestionnaire
{
public:
    EditionQuestionnaire() = default;
    explicit EditionQuestionnaire(QList<QuestionLue> questions);

    const QList<QuestionLue> &questions() const { return m_questions; }
    int nombre() const { return int(m_questions.size()); }

    bool peutAjouterQuestion() const; // below the 20 questions a questionnaire may hold
    // A new empty question with two empty answers at `position` (-1: at the
    // end); returns its index, or -1 when the questionnaire is full.
    int ajouterQuestion(int position = -1);
    void supprimerQuestion(int question);
    void deplacerQuestion(int question, int vers);
    void changerTexte(int question, const QString &texte);

    bool peutAjouterReponse(int question) const; // below the 10 answers a question may hold
    // Returns the new answer's index, or -1 when the question is full.
    int ajouterReponse(int question, int position = -1);
    void supprimerReponse(int question, int reponse);
    void deplacerReponse(int question, int reponse, int vers);
    void changerReponse(int question, int reponse, const QString &texte);
    void choisirBonne(int question, int reponse); // -1: none

    // Import: adds what fits below the limit and returns how many were added.
    int ajouterQuestions(const QList<QuestionLue> &questions);
    void remplacerQuestions(QList<QuestionLue> questions);

private:
    QList<QuestionLue> m_questions;
};

} // namespace orvalis
