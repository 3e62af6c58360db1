#pragma once

#include "Importation.h"

#include <optional>

namespace orvalis {

// Moodle's GIFT text format.
Importation lireGift(QStringView texte);

// GIFT in UTF-8: each question named ::Q1::, ::Q2::..., every control
// character escaped, a blank line between questions. Nothing, with the
// first blocking problem's text, when a question cannot be written (no right
// answer among its answers, fewer than two answers...).
std::optional<QByteArray> ecrireGift(const QList<QuestionLue> &questions, QString &raison);

} // namespace orvalis
