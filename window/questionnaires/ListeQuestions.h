#pragma once

#include "LecteurQuestionnaire.h"

#include <QListWidget>

namespace orvalis {

// The editor's list of questions: one line each, numbered as the pupil
// meets them, marked when the checks find a problem in it ("✗" when it
// stops a save, "!" for a warning), the problems in its tooltip.
class ListeQuestions : public QListWidget
{
    Q_OBJECT

public:
    explicit ListeQuestions(QWidget *parent = nullptr);

    // Every line as the questions stand; the current line stays where it
    // was, or on `courante` when given (from 0).
    void montrer(const QList<QuestionLue> &questions, int courante = -1);
    // One line again, after the question changed.
    void montrerQuestion(const QList<QuestionLue> &questions, int question);
};

} // namespace orvalis
