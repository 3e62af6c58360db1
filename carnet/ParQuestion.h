#pragma once

#include "Enregistrement.h"

#include <QStringList>

namespace orvalis {

// What one question of a text taught the class: how many got it right at
// their first reply, how long they took, and which wrong answers they chose.
struct BilanQuestion
{
    // A wrong answer and how many times it was chosen.
    struct Erreur
    {
        QString reponse; // "2 « Dans un arbre »", or the reply as typed when its answer is not known
        int fois = 0;

        bool operator==(const Erreur &) const = default;
    };

    int numero = 0;    // 1 for the first question
    QString intitule;  // "Q3 Où dort-il ?", "Q3" when no record kept the question
    int reponses = 0;  // the attempts that replied to it at least once
    int justesDUnCoup = 0; // of those, the ones whose first reply was right
    double secondes = 0;   // average time over those attempts
    QList<Erreur> erreurs; // the most chosen first, at most erreursMontrees

    static constexpr int erreursMontrees = 3;

    // The share right at the first reply, from 0 to 1.
    double part() const { return reponses > 0 ? double(justesDUnCoup) / reponses : 0; }
};

// Each question of `texte` in the records given, the hardest first (the
// smallest share right at the first reply; equal shares by number). Every
// attempt counts, finished or not: the replies of an unfinished one are real
// replies to the questions it reached, and a question nobody reached is left
// out. The question's words come from the newest record that kept them.
QList<BilanQuestion> parQuestion(const QList<Enregistrement> &enregistrements, const QString &texte);

// The view's columns, and a question's cells as the window and the paper show them.
QStringList tetesParQuestion();
QStringList cellulesParQuestion(const BilanQuestion &bilan);

} // namespace orvalis
