/*
 * Turns the bytes of a question file into questions plus a report of what was dropped or altered.
 * The first bytes decide between the Moodle XML reader and the GIFT reader, which gets decoded
 * text. Helpers here build a question from answers that carry credits or from a true/false value,
 * cut an import down to the room available, and write the report as text.
 */
#include "Importation.h"

#include "Encodage.h"
#include "Etat.h"
#include "Gift.h"
#include "MoodleXml.h"

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Moodle XML starts with its declaration, its <quiz> or a comment, after a
// byte order mark and blanks; a GIFT file starts with a question, a "//"
// comment or a category, not with these.
bool estMoodleXml(QByteArrayView octets)
{
    if (octets.startsWith("\xEF\xBB\xBF"))
        octets = octets.sliced(3);
    qsizetype i = 0;
    while (i < octets.size() && (octets[i] == ' ' || octets[i] == '\t' || octets[i] == '\r' || octets[i] == '\n'))
        ++i;
    const QByteArrayView debut = octets.sliced(i);
    return debut.startsWith("<?xml") || debut.startsWith("<quiz") || debut.startsWith("<!--");
}

// Six significant digits at most, with a decimal comma: 33.33333 is shown as 33,3333.
QString pourcentage(double valeur)
{
    return QString::number(valeur, 'g', 6).replace(u'.', u',') + u" %"_s;
}

} // namespace

QString LigneRapport::texte() const
{
    if (ou.isEmpty())
        return raison;
    return ou + u" : "_s + raison;
}

Importation importerQuestions(const QByteArray &octets)
{
    // The XML reader decodes the bytes itself, as the file's declaration says.
    if (estMoodleXml(octets))
        return lireMoodleXml(octets);
    Importation importation = lireGift(decoderTexte(octets).texte);
    importation.format = FormatImporte::Gift;
    return importation;
}

// Reduces answers with credits to a question that has a single right answer. A refusal carries no
// question, only its reason as the sole remark; a question that is accepted may still carry
// remarks on the credits it lost.
QuestionImportee importerChoix(QString texte, const QList<ReponseAChoix> &reponses)
{
    const auto refus = [](const QString &raison) { return QuestionImportee{std::nullopt, {raison}}; };
    if (reponses.size() > maxReponses)
        return refus(u"plus de %1 réponses : non importée"_s.arg(maxReponses));
    const auto justes = std::count_if(reponses.begin(), reponses.end(),
                                      [](const ReponseAChoix &r) { return entierementJuste(r.credit); });
    if (justes > 1)
        return refus(u"choix multiple à plusieurs bonnes réponses : non importée"_s);
    if (justes == 0)
        return refus(u"choix multiple sans réponse entièrement juste : non importée"_s);
    // Exactly one answer is fully right by now, so this catches a lone right answer; an empty list
    // was already refused above for having none.
    if (reponses.size() < 2)
        return refus(u"choix multiple à une seule réponse : non importée"_s);

    QuestionImportee importee;
    QuestionLue question;
    question.texte = std::move(texte);
    // The right answer is numbered from 1, and the checks above ensure that it is set exactly
    // once. Other answers stay as wrong ones, and a credit other than zero leaves a remark: 50 on
    // the second answer is reported as a partial credit of 50 % on "réponse 2".
    for (qsizetype k = 0; k < reponses.size(); ++k) {
        const ReponseAChoix &reponse = reponses[k];
        question.reponses.append(reponse.texte);
        if (entierementJuste(reponse.credit))
            question.bonne = double(k + 1);
        else if (reponse.credit > 0.0)
            importee.remarques.append(u"réponse %1 : crédit partiel de %2 abandonné, comptée fausse"_s.arg(k + 1).arg(
                pourcentage(reponse.credit)));
        else if (reponse.credit < 0.0)
            importee.remarques.append(u"réponse %1 : pénalité de %2 abandonnée"_s.arg(k + 1).arg(
                pourcentage(-reponse.credit)));
    }
    importee.question = std::move(question);
    return importee;
}

// The order of the two answers is fixed, so the right one is number 1 for true and 2 for false.
QuestionLue questionVraiFaux(QString texte, bool vrai)
{
    return QuestionLue{std::move(texte), {u"Vrai"_s, u"Faux"_s}, vrai ? 1.0 : 2.0};
}

// Keeps the first `places` questions and reports each of the others. With 5 questions and 3
// places, questions 4 and 5 go to the report; a negative `places` counts as 0.
void limiterA(Importation &importation, int places)
{
    const qsizetype garder = std::clamp<qsizetype>(places, 0, importation.questions.size());
    // Runs before the lists are cut, since it reads the origins of the questions about to go. A
    // question without a recorded origin is named by its number from 1.
    for (qsizetype i = garder; i < importation.questions.size(); ++i) {
        const QString ou = i < importation.origines.size() ? importation.origines[i] : u"question %1"_s.arg(i + 1);
        importation.rapport.append({ou, u"au-delà de %1 questions : non importée"_s.arg(maxQuestions)});
    }
    importation.questions.resize(garder);
    // Only ever shortens: resizing a shorter list would pad it with empty origins.
    if (importation.origines.size() > garder)
        importation.origines.resize(garder);
}

QString texteRapport(const Importation &importation)
{
    QString texte;
    for (const LigneRapport &ligne : importation.rapport)
        texte += ligne.texte() + u'\n';
    return texte;
}

} // namespace orvalis
