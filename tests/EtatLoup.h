#pragma once

#include "Etat.h"

// The wolf's two questions, opened at `debut` seconds of the day: where it
// lives (answer 1 of 3), what it eats (answer 2 of 2). Its text has 11 words.
inline orvalis::Etat etatLoup(int debut)
{
    using namespace Qt::StringLiterals;
    orvalis::Etat etat;
    etat.nom = u"Julie"_s;
    etat.fichier = u"loup.txt"_s;
    etat.texte = u"Le loup vit dans la forêt.\nIl mange de la viande.\n"_s;
    etat.nbquestions = 2;
    etat.question[1] = u"Où vit le loup ?"_s;
    etat.nbreponses[1] = 3;
    etat.reponse[1][1] = u"Dans la forêt"_s;
    etat.reponse[1][2] = u"Dans la mer"_s;
    etat.reponse[1][3] = u"Dans le ciel"_s;
    etat.bonne[1] = 1;
    etat.question[2] = u"Que mange-t-il ?"_s;
    etat.nbreponses[2] = 2;
    etat.reponse[2][1] = u"De l'herbe"_s;
    etat.reponse[2][2] = u"De la viande"_s;
    etat.bonne[2] = 2;
    etat.numquestion = 1;
    etat.heuredebut = debut;
    return etat;
}
