#pragma once

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvalis {

// One reply typed to a question and the letter it was graded with (V, F or ?).
struct ReponseNotee
{
    QString saisie;
    QString verdict;

    bool operator==(const ReponseNotee &) const = default;
};

// One question of a questionnaire as the pupil went through it.
struct QuestionNotee
{
    QList<ReponseNotee> reponses; // in the order typed
    int secondes = 0;             // from each "Question" click to the reply, summed
    // The question as the pupil saw it, so that a result can be read after
    // its questionnaire has changed; empty in records written before.
    QString texte;
    QStringList choix; // its answers, the first numbered 1
    int bonne = 0;     // the number of the right one; 0 when not known

    bool operator==(const QuestionNotee &) const = default;
};

// One pupil's questionnaire, as the class record book keeps it.
struct Enregistrement
{
    // What a record can hold. The questionnaire reader takes at most 20
    // questions; a reply out of range asks the same question again, so the
    // replies to one question are many at most when a pupil leans on Enter,
    // and the details keep the first hundred of them; a text of ten million
    // words would fill forty thousand pages.
    static constexpr int questionsMax = 20;
    static constexpr int reponsesMax = 100;
    // A question keeps its text and its answers as the questionnaire gave
    // them, at most 10 answers (the questionnaire reader's limit) and this
    // many characters each: a record of 20 questions stays well within a
    // file's size however long a line of a questionnaire is.
    static constexpr int choixMax = 10;
    static constexpr int questionLongueurMax = 500;
    static constexpr int choixLongueurMax = 250;
    static constexpr int motsMax = 10'000'000;
    static constexpr int secondesParJour = 24 * 60 * 60;

    QString id;       // the record's file name without ".json"; empty until stored
    QString eleve;    // the name as typed at sign-in
    QString texte;    // the text's file name
    QDate date;       // when the questionnaire began
    int heure = 0;    // time of day it began, in seconds
    int questions = 0;
    int justes = 0;
    int erreurs = 0;
    int divers = 0;
    int reussite = 0;  // whole percentage, as the printed page shows it
    QString suivi;     // the verdict letters, oldest first
    int tempsTravail = 0;               // seconds, as the end screen shows them
    std::optional<int> tempsLecture;    // seconds up to the first "Questions"; none if never clicked
    int mots = 0;                       // words of the text
    bool termine = false;
    QList<QuestionNotee> details;       // question 1 first

    // Words per minute, rounded down; none without a reading time above 0.
    std::optional<int> motsParMinute() const;
    QString avancement() const; // "terminé" or "inachevé"
    QDateTime debut() const; // when it began
    QString dateHeure() const; // "dd/MM/yyyy HH:mm", as the table and the paper show it

    // Written in the format of version 2, each detail with its question;
    // records of version 1, with the replies alone, are read too.
    QJsonObject versJson() const;
    // Returns nothing when the object is not a whole record, or holds a
    // value that no questionnaire can give (a time of day past midnight, a
    // negative time, more questions than a questionnaire holds, counts that
    // do not add up to the track).
    static std::optional<Enregistrement> depuisJson(const QJsonObject &objet);

    bool operator==(const Enregistrement &) const = default;
};

// Words of a text: runs of non-blank characters holding a letter or a digit.
int compterMots(const QString &texte);

// Words read per minute, rounded down; none when the reading time is not above 0.
std::optional<int> motsParMinute(int mots, std::optional<int> secondes);

// "mm:ss"; minutes go beyond 59 rather than dropping hours.
QString minutesSecondes(int secondes);

} // namespace orvalis
