#pragma once

#include "Importation.h"

#include <optional>

namespace orvalis {

// Moodle XML: a <quiz> of <question> elements.
Importation lireMoodleXml(const QByteArray &octets);

// Moodle XML: one multichoice question each, single answer, answers in the
// file's order and numbered 1, 2, 3 as the pupil answers them. Nothing,
// with the first blocking problem's text, when a question cannot be written.
std::optional<QByteArray> ecrireMoodleXml(const QList<QuestionLue> &questions, QString &raison);

} // namespace orvalis
