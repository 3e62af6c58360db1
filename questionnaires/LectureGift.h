#pragma once

#include "Importation.h"

#include <QStringView>

namespace orvalis {

// One GIFT question, read from its block of lines (comment and category
// lines already left out).
QuestionImportee lireQuestionGift(QStringView bloc);

} // namespace orvalis
