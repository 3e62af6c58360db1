#pragma once

#include "LecteurQuestionnaire.h"

#include <QStringList>

// Questions as one list of lines, easy to compare and to read on failure:
// the question's text, "  - " before each answer, "  = " before the right number.
inline QStringList resume(const QList<orvalis::QuestionLue> &questions)
{
    using namespace Qt::StringLiterals;
    QStringList lignes;
    for (const orvalis::QuestionLue &q : questions) {
        lignes << q.texte;
        for (const QString &r : q.reponses)
            lignes << u"  - "_s + r;
        lignes << u"  = "_s + QString::number(q.bonne);
    }
    return lignes;
}
