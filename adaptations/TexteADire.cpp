/*
 * Builds the text to be spoken, for a question or a passage, with "\n" between lines.
 */
#include "TexteADire.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

QString texteADire(const Etat &etat, int k)
{
    // Questions count from 1 up to maxQuestions; another number gives an empty text.
    if (k < 1 || k > maxQuestions)
        return {};
    QStringList lignes{etat.question[k]};
    // As many answers as the reply dialog lists.
    const long nombre = std::clamp(std::lround(etat.nbreponses[k]), 0L, long(maxReponses));
    for (int i = 1; i <= nombre; ++i)
        lignes << QString::number(i) + u" : "_s + etat.reponse[k][i];
    return lignes.join(u'\n');
}

QString passageADire(const QString &passage)
{
    QString texte = passage;
    texte.replace(QChar::ParagraphSeparator, u'\n');
    texte.replace(QChar::LineSeparator, u'\n');
    // The pair goes first, or "\r\n" would become two line breaks.
    texte.replace(u"\r\n"_s, u"\n"_s);
    texte.replace(u'\r', u'\n');
    return texte;
}

} // namespace orvalis
