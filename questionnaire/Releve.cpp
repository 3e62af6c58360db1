#include "Releve.h"

#include "TempsEcoule.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

static_assert(maxQuestions <= Enregistrement::questionsMax, "a record holds every question of a questionnaire");
static_assert(maxReponses <= Enregistrement::choixMax, "a record holds every answer of a question");

// The beginning of a line of the questionnaire, as long as a record keeps,
// never half of a character beyond the first plane.
QString debutDe(const QString &texte, qsizetype longueur)
{
    if (texte.size() <= longueur)
        return texte;
    return texte.left(texte.at(longueur - 1).isHighSurrogate() ? longueur - 1 : longueur);
}

// Question `k` of the questionnaire as the pupil sees it: the answers that
// the question's screen lists, and the right one's number when it is one of
// them (a questionnaire may name one it does not give, which no reply matches).
void noterQuestion(const Etat &etat, int k, QuestionNotee &q)
{
    q.texte = debutDe(etat.question[k], Enregistrement::questionLongueurMax);
    const long nombre = std::clamp(std::lround(etat.nbreponses[k]), 0L, long(maxReponses));
    for (long a = 1; a <= nombre; ++a)
        q.choix << debutDe(etat.reponse[k][a], Enregistrement::choixLongueurMax);
    const double bonne = etat.bonne[k];
    q.bonne = bonne >= 1 && bonne <= nombre && bonne == std::floor(bonne) ? int(bonne) : 0;
}

// The working time as the screens show it, "mm:ss" with hours dropped.
int tempsAffiche(int debut, int fin)
{
    return secondesEcoulees(debut, fin) % 3600;
}

} // namespace

void commencerReleve(Etat &etat, OperationsFenetre &fenetre)
{
    abandonnerReleve(etat, fenetre);
    Enregistrement e;
    e.eleve = etat.nom;
    e.texte = etat.fichier;
    e.date = fenetre.dateDuJour();
    e.heure = etat.heuredebut;
    e.questions = int(std::clamp(std::lround(etat.nbquestions), 0L, long(maxQuestions)));
    e.mots = compterMots(etat.texte);
    e.details.resize(e.questions);
    // The questionnaire is read by now: each question is kept as it is shown.
    for (int k = 1; k <= e.questions; ++k)
        noterQuestion(etat, k, e.details[k - 1]);
    etat.releve = e;
}

void questionMontree(Etat &etat, OperationsFenetre &fenetre)
{
    if (!etat.releve)
        return;
    const int maintenant = fenetre.heureDuJour();
    if (!etat.releve->tempsLecture)
        etat.releve->tempsLecture = secondesEcoulees(etat.releve->heure, maintenant);
    etat.heureQuestion = maintenant;
}

void reponseNotee(Etat &etat, OperationsFenetre &fenetre, int numero)
{
    if (!etat.releve || numero < 1 || numero > etat.releve->details.size())
        return;
    QuestionNotee &q = etat.releve->details[numero - 1];
    // A pupil leaning on Enter asks the same question again and again: the
    // details keep the first replies and the one that passes the question,
    // as many as a record holds (a finished track still has every letter).
    const qsizetype place = etat.verdict == u"?"_s ? Enregistrement::reponsesMax - 1 : Enregistrement::reponsesMax;
    if (q.reponses.size() >= place)
        return;
    q.reponses.append({etat.saisie, etat.verdict});
    q.secondes += secondesEcoulees(etat.heureQuestion, fenetre.heureDuJour());
}

void terminerReleve(Etat &etat, OperationsFenetre &fenetre, int heureEcran)
{
    if (!etat.releve)
        return;
    Enregistrement e = *etat.releve;
    etat.releve.reset();
    // Counted as the printed page counts them.
    e.justes = etat.justes;
    e.erreurs = int(etat.nbquestions) - etat.justes;
    e.divers = int(etat.suivi.size() - qsizetype(etat.nbquestions));
    e.reussite = etat.nbquestions > 0 ? int(std::floor(etat.justes * 100.0 / etat.nbquestions)) : 0;
    e.suivi = etat.suivi;
    e.tempsTravail = tempsAffiche(etat.heuredebut, heureEcran);
    e.termine = true;
    fenetre.noterResultat(e);
}

void abandonnerReleve(Etat &etat, OperationsFenetre &fenetre)
{
    if (!etat.releve)
        return;
    Enregistrement e = *etat.releve;
    etat.releve.reset();
    // The letters graded so far, and the rate over the questions passed, as
    // the progress line shows it.
    int passees = 0;
    for (const QuestionNotee &q : std::as_const(e.details)) {
        for (const ReponseNotee &r : q.reponses) {
            e.suivi += r.verdict;
            e.justes += r.verdict == u"V"_s;
            e.erreurs += r.verdict == u"F"_s;
            e.divers += r.verdict == u"?"_s;
            passees += r.verdict != u"?"_s;
        }
    }
    e.reussite = passees > 0 ? e.justes * 100 / passees : 0;
    e.tempsTravail = tempsAffiche(etat.heuredebut, fenetre.heureDuJour());
    e.termine = false;
    fenetre.noterResultat(e);
}

} // namespace orvalis
