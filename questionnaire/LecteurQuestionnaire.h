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

    bool operator==(const QuestionLue &) const = default;
};

// Where a record stands in the text read: its characters from `debut` to
// `fin`, then the comma or line end that ended its last field, up to `suite`
// (empty at the end of the text). Saving rewrites only what changed.
struct Etendue
{
    qsizetype debut = 0;
    qsizetype fin = 0;
    qsizetype suite = 0;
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
    // When the whole file was read: the number of questions, and each
    // question from its text to its right answer's number.
    Etendue entete;
    QList<Etendue> etendues;
};

// Reads a questionnaire from its decoded text: the number of questions, then
// for each one its text, its number of answers, the answers and the number of
// the right one. Lines end with CR LF, CR or LF. Counts are whole numbers from
// 0 to 20 questions and 0 to 10 answers; anything after the last record is
// ignored.
ResultatLecture lireQuestionnaire(QStringView contenu);

} // namespace orvalis
