/*
 * Tests a record's speed against the limits in turn and gives the first reason met; the speed kept
 * for charts and averages is one for which no reason came back.
 */
#include "VitesseLecture.h"

using namespace Qt::StringLiterals;

namespace orvalis {

std::optional<QString> vitesseInvraisemblable(const Enregistrement &e)
{
    const std::optional<int> mpm = e.motsParMinute();
    if (!mpm)
        return std::nullopt;
    // Relies on tempsLecture being set whenever motsParMinute() gives a value.
    if (*e.tempsLecture < lectureMinSecondes)
        return u"Lecture de moins de %1 secondes : le texte n'a sans doute pas été lu."_s.arg(lectureMinSecondes);
    // The limit itself passes: 400 is kept, 401 refused.
    if (*mpm > motsParMinuteMax)
        return u"Plus de %1 mots par minute : le texte n'a sans doute pas été lu en entier."_s.arg(motsParMinuteMax);
    if (*mpm < motsParMinuteMin)
        return u"Moins de %1 mots par minute : l'élève a sans doute fait autre chose pendant la lecture."_s.arg(
            motsParMinuteMin);
    return std::nullopt;
}

std::optional<int> vitesseRetenue(const Enregistrement &e)
{
    return vitesseInvraisemblable(e) ? std::nullopt : e.motsParMinute();
}

} // namespace orvalis
