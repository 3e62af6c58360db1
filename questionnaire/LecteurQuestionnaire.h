#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace orvalis {

struct QuestionLue
{
    QString texte;
    QList<QString> reponses; // answer 1 first
    double bonne = 0;        // as written: it may lie outside 1..reponses.size()
};

// Why a questionnaire could not be read: the line (from 1), what was expected
// there in French ("un nombre de réponses") and what was found (the line's
// text, or empty at the end of the file).
struct ErreurLecture
{
    int ligne = 0;
    QString attendu;
    QString trouve;
    bool finDuFichier = false;

    // « ligne 7 : un nombre de réponses était attendu, trouvé « Dans la mer » »
    QString description() const;
};

struct ResultatLecture
{
    std::optional<QList<QuestionLue>> questions; // set when the whole file was read
    ErreurLecture erreur;                         // meaningful when questions is empty
};

// Reads a questionnaire from its decoded text: the number of questions, then
// for each one its text, its number of answers, the answers and the number of
// the right one. Lines end with CR LF, CR or LF. Counts are whole numbers from
// 0 to 20 questions and 0 to 10 answers; anything after the last record is
// ignored.
ResultatLecture lireQuestionnaire(QStringView contenu);

} // namespace orvalis
