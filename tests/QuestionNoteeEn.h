#pragma once

#include "Enregistrement.h"

// A question of an old record: its replies and seconds, no text of its own.
inline orvalis::QuestionNotee noteeEn(QList<orvalis::ReponseNotee> reponses, int secondes)
{
    orvalis::QuestionNotee q;
    q.reponses = std::move(reponses);
    q.secondes = secondes;
    return q;
}
