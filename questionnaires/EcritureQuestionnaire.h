#pragma once

#include "LecteurQuestionnaire.h"

#include <QList>
#include <QString>

namespace orvalis {

// A questionnaire file's text as it was read, with where each record stood,
// so that what did not change is written back character for character.
struct TexteOriginal
{
    QString texte; // decoded, its line ends as they were
    QList<QuestionLue> questions;
    Etendue entete;
    QList<Etendue> etendues;
};

// The questionnaire file's text for `questions`, in the reader's format,
// lines ending with CR LF. With `original`, the count and every question
// equal to the one it replaces keep their characters as read (a number
// followed by a comma and text on the same line included), and what followed
// the last record stays; the rest is written anew.
QString ecrireQuestionnaire(const QList<QuestionLue> &questions, const TexteOriginal *original = nullptr);

} // namespace orvalis
