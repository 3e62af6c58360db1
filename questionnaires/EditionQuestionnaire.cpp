/*
 * Holds a questionnaire's questions in memory while they are edited, keeping the number of the
 * right answer on the same answer as answers are inserted, removed or moved. Texts that come in
 * pass through one helper that removes line ends, so one text stays one line of the file. An index
 * that names nothing makes a call do nothing or return -1, except an insertion position, which
 * then means the end. The limits on questions and answers are checked only when something is
 * added.
 */
#include "EditionQuestionnaire.h"

#include "Etat.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// A text as one line of the file: each line end (CR LF, CR or LF) becomes
// one blank. A text without one is returned untouched.
QString surUneLigne(const QString &texte)
{
    if (!texte.contains(u'\r') && !texte.contains(u'\n'))
        return texte;
    QString ligne = texte;
    // CR LF goes first, so that the pair gives one blank: "a\r\nb" becomes "a b", where replacing
    // CR and LF separately would give two.
    ligne.replace(u"\r\n"_s, u" "_s);
    ligne.replace(u'\r', u' ');
    ligne.replace(u'\n', u' ');
    return ligne;
}

// Only a question that holds a line end changes: every other one stays equal
// to what was read, which is what lets saving keep its characters.
void surDesLignes(QuestionLue &question)
{
    question.texte = surUneLigne(question.texte);
    for (QString &reponse : question.reponses)
        reponse = surUneLigne(reponse);
}

bool dans(qsizetype index, qsizetype taille)
{
    return index >= 0 && index < taille;
}

} // namespace

// The bounds are tested on the double, before the conversion to int, so a huge or infinite value
// is never converted. NaN passes both bounds but differs from its own floor, so it gives nothing
// too. With 3 answers, 3 gives index 2, while 0, 4 and 2.5 give nothing.
std::optional<int> indexBonne(const QuestionLue &question)
{
    const double bonne = question.bonne;
    if (bonne < 1 || bonne > double(question.reponses.size()) || bonne != std::floor(bonne))
        return std::nullopt;
    return int(bonne) - 1;
}

EditionQuestionnaire::EditionQuestionnaire(QList<QuestionLue> questions) : m_questions(std::move(questions))
{
    for (QuestionLue &question : m_questions)
        surDesLignes(question);
}

bool EditionQuestionnaire::peutAjouterQuestion() const
{
    return m_questions.size() < maxQuestions;
}

int EditionQuestionnaire::ajouterQuestion(int position)
{
    if (!peutAjouterQuestion())
        return -1;
    // Any position outside the list, not just -1, means the end.
    if (position < 0 || position > m_questions.size())
        position = int(m_questions.size());
    QuestionLue nouvelle;
    nouvelle.reponses = {QString(), QString()};
    m_questions.insert(position, nouvelle);
    return position;
}

void EditionQuestionnaire::supprimerQuestion(int question)
{
    if (dans(question, m_questions.size()))
        m_questions.removeAt(question);
}

void EditionQuestionnaire::deplacerQuestion(int question, int vers)
{
    if (dans(question, m_questions.size()) && dans(vers, m_questions.size()) && question != vers)
        m_questions.move(question, vers);
}

void EditionQuestionnaire::changerTexte(int question, const QString &texte)
{
    if (dans(question, m_questions.size()))
        m_questions[question].texte = surUneLigne(texte);
}

bool EditionQuestionnaire::peutAjouterReponse(int question) const
{
    return dans(question, m_questions.size()) && m_questions[question].reponses.size() < maxReponses;
}

int EditionQuestionnaire::ajouterReponse(int question, int position)
{
    if (!peutAjouterReponse(question))
        return -1;
    QuestionLue &q = m_questions[question];
    if (position < 0 || position > q.reponses.size())
        position = int(q.reponses.size());
    // Read before the insertion, while the number still refers to the old order.
    const std::optional<int> bonne = indexBonne(q);
    q.reponses.insert(position, QString());
    // An insertion at or before the right answer pushes it one place down: index 1 becomes index
    // 2, which is number 3, hence the + 2. An odd number gives no index and is left as it is.
    if (bonne && *bonne >= position)
        q.bonne = *bonne + 2;
    return position;
}

void EditionQuestionnaire::supprimerReponse(int question, int reponse)
{
    if (!dans(question, m_questions.size()) || !dans(reponse, m_questions[question].reponses.size()))
        return;
    QuestionLue &q = m_questions[question];
    // Must be read before the removal: if the last of 3 answers is right, its number 3 would be
    // out of range once only 2 remain.
    const std::optional<int> bonne = indexBonne(q);
    q.reponses.removeAt(reponse);
    if (bonne == reponse)
        q.bonne = 0; // the right answer is gone: none is chosen
    else if (bonne && *bonne > reponse)
        q.bonne = *bonne; // one place up, numbered from 1
}

void EditionQuestionnaire::deplacerReponse(int question, int reponse, int vers)
{
    if (!dans(question, m_questions.size()))
        return;
    QuestionLue &q = m_questions[question];
    if (!dans(reponse, q.reponses.size()) || !dans(vers, q.reponses.size()) || reponse == vers)
        return;
    const std::optional<int> bonne = indexBonne(q);
    q.reponses.move(reponse, vers);
    if (!bonne)
        return;
    // Only the answers between the two places shift, by one, towards the place left free. Moving
    // answer 0 to place 2 takes a right answer at index 1 to index 0, so its number goes from 2 to
    // 1.
    int nouvelle = *bonne;
    if (*bonne == reponse)
        nouvelle = vers;
    else if (reponse < *bonne && *bonne <= vers)
        nouvelle = *bonne - 1;
    else if (vers <= *bonne && *bonne < reponse)
        nouvelle = *bonne + 1;
    q.bonne = nouvelle + 1;
}

void EditionQuestionnaire::changerReponse(int question, int reponse, const QString &texte)
{
    if (dans(question, m_questions.size()) && dans(reponse, m_questions[question].reponses.size()))
        m_questions[question].reponses[reponse] = surUneLigne(texte);
}

void EditionQuestionnaire::choisirBonne(int question, int reponse)
{
    if (!dans(question, m_questions.size()))
        return;
    QuestionLue &q = m_questions[question];
    // Only -1 clears the choice; any other index that names no answer leaves the present choice
    // alone.
    if (reponse == -1)
        q.bonne = 0;
    else if (dans(reponse, q.reponses.size()))
        q.bonne = reponse + 1;
}

int EditionQuestionnaire::ajouterQuestions(const QList<QuestionLue> &questions)
{
    // The list may already exceed the limit, since neither the constructor nor remplacerQuestions
    // caps it; the room left is then 0, not negative. With 18 questions out of 20 and 5 given, the
    // first 2 are added.
    const qsizetype places = std::max<qsizetype>(0, maxQuestions - m_questions.size());
    const qsizetype ajoutees = std::min(places, questions.size());
    for (qsizetype k = 0; k < ajoutees; ++k) {
        m_questions.append(questions[k]);
        surDesLignes(m_questions.back());
    }
    return int(ajoutees);
}

void EditionQuestionnaire::remplacerQuestions(QList<QuestionLue> questions)
{
    m_questions = std::move(questions);
    for (QuestionLue &question : m_questions)
        surDesLignes(question);
}

} // namespace orvalis
