#pragma once

#include "LecteurQuestionnaire.h"

#include <QList>
#include <QString>

namespace orvalis {

// What is wrong with a question, in French, for the teacher.
struct Probleme
{
    int question = 0;     // from 1; 0 for the questionnaire as a whole
    bool bloquant = true; // false: a warning, which does not stop a save
    QString message;      // "aucune bonne réponse n'est choisie"

    // "Question 3 : aucune bonne réponse n'est choisie."
    QString texte() const;
    bool operator==(const Probleme &) const = default;
};

// A question with no text, fewer than two answers or more than 10, an empty
// answer, no right answer among its answers, a text on several lines
// (blocking); two identical answers, blanks at the ends and case aside (a
// warning).
QList<Probleme> verifierQuestion(const QuestionLue &question, int numero);
// Every question's problems in order, and the questionnaire's own (more than
// 20 questions, none at all).
QList<Probleme> verifierQuestions(const QList<QuestionLue> &questions);
// The first blocking problem's text, or "" when the questions can be saved.
QString refusEnregistrement(const QList<QuestionLue> &questions);

} // namespace orvalis
