#pragma once

#include "LecteurQuestionnaire.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace orvalis {

// One thing an import says: where in the source (its line in GIFT, its name
// in Moodle XML) and what became of it, in French.
struct LigneRapport
{
    QString ou;     // "ligne 12", "question « Capitales 3 »"
    QString raison; // "question à réponse courte : non importée"

    // "ligne 12 : question à réponse courte : non importée"
    QString texte() const;
    bool operator==(const LigneRapport &) const = default;
};

// One question of the source as it comes in: the question when it does, and
// what the report says of it, in French ("appariement : non importé",
// "image retirée"...).
struct QuestionImportee
{
    std::optional<QuestionLue> question;
    QList<QString> remarques;
};

// One answer of a choice question as the source gives it: its text and its
// share of the mark, in percent.
struct ReponseAChoix
{
    QString texte;
    double credit = 0;
};

// Whether a share of the mark makes the answer the right one (Moodle writes
// "100" or "100.0000000").
constexpr bool entierementJuste(double credit)
{
    return credit >= 100.0 - 1e-6;
}

// A choice question, read from GIFT or from Moodle XML, comes in when exactly
// one of its 2 to 10 answers is fully right; the others count as wrong, and
// each partial credit or penalty dropped is said. Otherwise, why it stays out.
QuestionImportee importerChoix(QString texte, const QList<ReponseAChoix> &reponses);

// What the report says of a question that came in without its pictures.
inline const QString remarqueImagesOtees = QStringLiteral("image retirée");

enum class FormatImporte { Gift, MoodleXml };

struct Importation
{
    FormatImporte format = FormatImporte::Gift;
    QList<QuestionLue> questions;
    QList<QString> origines; // for each question, where it came from (as LigneRapport::ou)
    QList<LigneRapport> rapport;
};

// A true-false question as the pupil answers it: "Vrai" then "Faux", the
// right one as the file says.
QuestionLue questionVraiFaux(QString texte, bool vrai);

// Reads GIFT or Moodle XML, told apart by their content, in UTF-8. Every
// question that can come in is there, in the file's order, however many;
// limiterA() then keeps what fits.
Importation importerQuestions(const QByteArray &octets);

// Keeps the first `places` questions; each one beyond goes to the report
// ("au-delà de 20 questions"), in order.
void limiterA(Importation &importation, int places);

// The report, one line each, ending with a line end; "" when empty.
QString texteRapport(const Importation &importation);

} // namespace orvalis
