#pragma once

#include "Enregistrement.h"

#include <QStringList>

namespace orvalis {

// The detail of one record, a line a question, as the teacher reads it:
// « Q3 Où dort-il ? — réponse 2 « Dans un arbre » (faux), puis 1 « Dans une
// grange » (juste), 14 s ». Each reply is named by what was typed, with the
// answer of that number when the record knows it, and its verdict: juste,
// faux, or hors des choix for a number the question does not give ("vide"
// when nothing was typed). A question not reached says « pas de réponse »;
// a record written before the questions were kept has no question's text
// (« Q3 — réponse 2 (faux) »). The texts are as the files give them: the
// window shows their control characters as marks.
QStringList lignesDetail(const Enregistrement &e);

// One of those lines, for question `numero` (from 1).
QString ligneDetail(const QuestionNotee &q, int numero);

} // namespace orvalis
