#include "EcritureQuestionnaire.h"

#include <QLocale>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

const QString finDeLigne = u"\r\n"_s;

// A right answer's number as the reader reads it back: a whole number in
// plain digits, anything else (kept as read until the teacher chooses) in the
// shortest form that gives the same value.
QString nombreEcrit(double valeur)
{
    if (!std::isfinite(valeur))
        return u"0"_s;
    if (valeur == std::floor(valeur) && std::abs(valeur) < 1e15)
        return QString::number(qint64(valeur));
    return QString::number(valeur, 'g', QLocale::FloatingPointShortest);
}

void ecrireQuestion(QString &sortie, const QuestionLue &question)
{
    sortie += question.texte + finDeLigne;
    sortie += QString::number(question.reponses.size()) + finDeLigne;
    for (const QString &reponse : question.reponses)
        sortie += reponse + finDeLigne;
    sortie += nombreEcrit(question.bonne) + finDeLigne;
}

// Whether the spans describe `original.texte` as the reader left them: one
// per question, in order, each inside the text.
bool etenduesFiables(const TexteOriginal &original)
{
    if (original.etendues.size() != original.questions.size())
        return false;
    qsizetype avant = 0;
    auto suit = [&](const Etendue &e) {
        const bool ok = e.debut == avant && e.debut <= e.fin && e.fin <= e.suite && e.suite <= original.texte.size();
        avant = e.suite;
        return ok;
    };
    if (!suit(original.entete))
        return false;
    for (const Etendue &e : original.etendues) {
        if (!suit(e))
            return false;
    }
    return true;
}

} // namespace

QString ecrireQuestionnaire(const QList<QuestionLue> &questions, const TexteOriginal *original)
{
    if (original && !etenduesFiables(*original))
        original = nullptr;

    // The file is written piece by piece: the count, each question, then what
    // followed the last record. A piece kept from the original is followed by
    // its own comma or line end only when the next piece written is the one
    // that followed it there; otherwise it gets a line end of its own, since
    // what it ran into has changed.
    QString sortie;
    const QStringView texte = original ? QStringView(original->texte) : QStringView();
    const Etendue *garde = nullptr; // the last piece written, when kept
    qsizetype indexGarde = -1;      // its place among the original's pieces: 0 the count, k the question k
    auto fermer = [&](qsizetype indexSuivant) {
        if (!garde)
            return;
        if (indexSuivant == indexGarde + 1)
            sortie += texte.sliced(garde->fin, garde->suite - garde->fin);
        else
            sortie += finDeLigne;
        garde = nullptr;
    };
    auto garder = [&](const Etendue &etendue, qsizetype index) {
        fermer(index);
        sortie += texte.sliced(etendue.debut, etendue.fin - etendue.debut);
        garde = &etendue;
        indexGarde = index;
    };
    auto ecrire = [&](auto &&piece) {
        fermer(-1);
        piece();
    };

    if (original && questions.size() == original->questions.size())
        garder(original->entete, 0);
    else
        ecrire([&] { sortie += QString::number(questions.size()) + finDeLigne; });

    for (qsizetype k = 0; k < questions.size(); ++k) {
        if (original && k < original->questions.size() && questions[k] == original->questions[k])
            garder(original->etendues[k], k + 1);
        else
            ecrire([&] { ecrireQuestion(sortie, questions[k]); });
    }

    // What followed the last record is ignored by the reader, whatever comes
    // before it: it is kept, so that a teacher's notes there survive.
    if (original) {
        const qsizetype finRecords =
            original->etendues.isEmpty() ? original->entete.suite : original->etendues.back().suite;
        fermer(original->questions.size() + 1);
        sortie += texte.sliced(finRecords);
    }
    fermer(-1);
    return sortie;
}

} // namespace orvalis
