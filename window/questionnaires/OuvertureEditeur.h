#pragma once

#include "CheminsEdition.h"

#include <QString>

class QWidget;

namespace orvalis {

class Dialogues;
class OperationsFenetre;

// "É&diter le questionnaire...": the editor over `parent`, on the
// questionnaire of `chemins`, an empty one when the file does not exist yet.
// No file chosen, or a file that cannot be opened: a message says why, and
// no window opens.
void editerQuestionnaire(const CheminsEdition &chemins, const QString &nom, OperationsFenetre &operations,
                         Dialogues &dialogues, QWidget *parent);

} // namespace orvalis
