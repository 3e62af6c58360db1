/*
 * Builds the spoken text of a question by joining its trimmed wording and numbered answers with
 * blanks.
 */
#include "TexteADire.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

QString texteADire(const Etat &etat, int k)
{
    // Questions count from 1; a number outside the range yields an empty text.
    if (k < 1 || k > maxQuestions)
        return {};
    QStringList phrases{etat.question[k].trimmed()};
    // As many answers as the reply dialog lists, each its own sentence.
    const long nombre = std::clamp(std::lround(etat.nbreponses[k]), 0L, long(maxReponses));
    for (int i = 1; i <= nombre; ++i) {
        QString reponse = etat.reponse[k][i].trimmed();
        // "Paris" becomes "Paris." so that it ends as a sentence; an empty answer keeps just its
        // number.
        if (!reponse.isEmpty() && !QStringView(u".!?\u2026").contains(reponse.back()))
            reponse += u'.';
        phrases << u"Réponse "_s + QString::number(i) + u" :"_s + (reponse.isEmpty() ? QString() : u' ' + reponse);
    }
    return phrases.join(u' ');
}

} // namespace orvalis
