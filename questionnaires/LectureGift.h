#pragma once

#include "LecteurQuestionnaire.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace orvalis {

// One GIFT question as it was read from its block of lines (comment and
// category lines already left out): the question when it comes in, and what
// the report says of it, in French ("appariement : non importé",
// "image retirée"...).
struct QuestionGift
{
    std::optional<QuestionLue> question;
    QList<QString> remarques;
};

QuestionGift lireQuestionGift(QStringView bloc);

} // namespace orvalis
