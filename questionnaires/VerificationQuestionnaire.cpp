/*
 * Checks questions before a save and words what is wrong in French. Checking one question gathers
 * its problems instead of stopping at the first, blocking ones before warnings. The check of a
 * whole list joins these in question order and puts the problems of the questionnaire itself last.
 * The save refusal runs that same check and keeps only the first blocking problem, so warnings
 * never stop a save.
 */
#include "VerificationQuestionnaire.h"

#include "EditionQuestionnaire.h"
#include "Etat.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Blanks alone count as empty, so a text of spaces is refused like a missing one.
bool estVide(const QString &texte)
{
    return texte.trimmed().isEmpty();
}

bool aUnRetourALaLigne(const QString &texte)
{
    return texte.contains(u'\r') || texte.contains(u'\n');
}

// The right answer's number as a teacher reads it ("2", "1,5").
QString nombreLisible(double valeur)
{
    return QLocale(QLocale::French).toString(valeur, 'g', QLocale::FloatingPointShortest);
}

// What keeps the pupil from finding the right answer among the answers.
QString raisonSansBonne(const QuestionLue &question)
{
    const double bonne = question.bonne;
    // Called once indexBonne has found no answer, so the last case is what remains and is not
    // tested here. With three answers, 0 means none chosen, 1.5 is refused as not whole, and 5
    // falls through to the last message.
    if (bonne == 0)
        return u"aucune bonne réponse n'est choisie"_s;
    if (bonne != std::floor(bonne))
        return u"le numéro de la bonne réponse (%1) n'est pas un nombre entier"_s.arg(nombreLisible(bonne));
    return u"la bonne réponse (%1) n'est pas parmi les réponses"_s.arg(nombreLisible(bonne));
}

} // namespace

QString Probleme::texte() const
{
    const bool finie = message.endsWith(u'.') || message.endsWith(u'?') || message.endsWith(u'!');
    const QString phrase = finie ? message : message + u'.';
    // Both values go into a single arg call, so a "%1" or "%2" within the message is left as it
    // is.
    if (question > 0)
        return u"Question %1 : %2"_s.arg(QString::number(question), phrase);
    return phrase.isEmpty() ? phrase : phrase.front().toUpper() + phrase.sliced(1);
}

QList<Probleme> verifierQuestion(const QuestionLue &question, int numero)
{
    QList<Probleme> problemes;
    auto bloque = [&](const QString &message) { problemes.append({numero, true, message}); };

    if (estVide(question.texte))
        bloque(u"l'énoncé est vide"_s);
    else if (aUnRetourALaLigne(question.texte))
        bloque(u"l'énoncé tient sur plusieurs lignes"_s);

    const qsizetype nombre = question.reponses.size();
    if (nombre == 0)
        bloque(u"il n'y a aucune réponse, il en faut au moins deux"_s);
    else if (nombre == 1)
        bloque(u"il n'y a qu'une réponse, il en faut au moins deux"_s);
    else if (nombre > maxReponses)
        bloque(u"il y a %1 réponses, %2 au plus sont possibles"_s.arg(nombre).arg(maxReponses));

    for (qsizetype r = 0; r < nombre; ++r) {
        if (estVide(question.reponses[r]))
            bloque(u"la réponse %1 est vide"_s.arg(r + 1));
        else if (aUnRetourALaLigne(question.reponses[r]))
            bloque(u"la réponse %1 tient sur plusieurs lignes"_s.arg(r + 1));
    }

    // Checked even when the answers are already at fault, so one question can report both
    // problems.
    if (!indexBonne(question))
        bloque(raisonSansBonne(question));

    // The pupil could not tell them apart: said, but the teacher may mean it.
    for (qsizetype r = 1; r < nombre; ++r) {
        const QString reponse = question.reponses[r].trimmed();
        // Blank answers were reported above; two of them are not also called identical.
        if (reponse.isEmpty())
            continue;
        for (qsizetype avant = 0; avant < r; ++avant) {
            if (reponse.compare(question.reponses[avant].trimmed(), Qt::CaseInsensitive) == 0) {
                problemes.append({numero, false, u"les réponses %1 et %2 sont identiques"_s.arg(avant + 1).arg(r + 1)});
                // One warning per repeated answer, against its earliest twin: three equal answers
                // give "1 et 2" and "1 et 3", not "2 et 3".
                break;
            }
        }
    }
    return problemes;
}

QList<Probleme> verifierQuestions(const QList<QuestionLue> &questions)
{
    QList<Probleme> problemes;
    for (qsizetype k = 0; k < questions.size(); ++k)
        problemes.append(verifierQuestion(questions[k], int(k + 1)));
    if (questions.isEmpty())
        problemes.append({0, true, u"le questionnaire n'a aucune question"_s});
    else if (questions.size() > maxQuestions)
        problemes.append(
            {0, true,
             u"le questionnaire a %1 questions, %2 au plus sont possibles"_s.arg(questions.size()).arg(maxQuestions)});
    return problemes;
}

QString refusEnregistrement(const QList<QuestionLue> &questions)
{
    // If question 1 only has identical answers and question 2 has no text, the result is about
    // question 2.
    for (const Probleme &probleme : verifierQuestions(questions)) {
        if (probleme.bloquant)
            return probleme.texte();
    }
    return QString();
}

} // namespace orvalis
