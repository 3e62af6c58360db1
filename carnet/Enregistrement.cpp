#include "Enregistrement.h"

#include <QJsonArray>
#include <QTime>

#include <array>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Version 1 kept the replies alone; version 2 keeps beside them each
// question as the pupil saw it. Both are read, version 2 is written.
constexpr int versionFormat = 2;
constexpr int versionSansQuestions = 1;

// A character for the word count, as two bits: 1 a blank, 2 a letter or a
// digit, 0 anything else.
unsigned classeMot(QChar c)
{
    return c.isSpace() ? 1 : c.isLetterOrNumber() ? 2 : 0;
}

// A whole number from `min` to `max`, or nothing.
std::optional<int> entier(const QJsonValue &valeur, int min, int max)
{
    if (!valeur.isDouble())
        return std::nullopt;
    const double d = valeur.toDouble();
    if (!(d >= min && d <= max) || d != std::floor(d))
        return std::nullopt;
    return int(d);
}

bool estVerdict(QChar c)
{
    return c == u'V' || c == u'F' || c == u'?';
}

// A text of at most `longueur` characters.
std::optional<QString> texteBorne(const QJsonValue &valeur, int longueur)
{
    if (!valeur.isString() || valeur.toString().size() > longueur)
        return std::nullopt;
    return valeur.toString();
}

// The question of a version 2 detail, its answers and the number of the
// right one (0 when none is: a questionnaire may name one it does not give).
bool lireQuestion(const QJsonObject &detail, QuestionNotee &q)
{
    const std::optional<QString> texte = texteBorne(detail.value(u"question"_s), Enregistrement::questionLongueurMax);
    const QJsonValue choix = detail.value(u"choix"_s);
    if (!texte || !choix.isArray() || choix.toArray().size() > Enregistrement::choixMax)
        return false;
    q.texte = *texte;
    for (const QJsonValue &c : choix.toArray()) {
        const std::optional<QString> reponse = texteBorne(c, Enregistrement::choixLongueurMax);
        if (!reponse)
            return false;
        q.choix << *reponse;
    }
    const std::optional<int> bonne = entier(detail.value(u"bonne"_s), 0, int(q.choix.size()));
    if (!bonne)
        return false;
    q.bonne = *bonne;
    return true;
}

} // namespace

std::optional<int> Enregistrement::motsParMinute() const
{
    return orvalis::motsParMinute(mots, tempsLecture);
}

QString Enregistrement::avancement() const
{
    return termine ? u"terminé"_s : u"inachevé"_s;
}

QDateTime Enregistrement::debut() const
{
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(heure % secondesParJour * 1000));
}

QString Enregistrement::dateHeure() const
{
    return debut().toString(u"dd/MM/yyyy HH:mm"_s);
}

QJsonObject Enregistrement::versJson() const
{
    QJsonArray questionsJson;
    for (const QuestionNotee &q : details) {
        QJsonArray reponsesJson;
        for (const ReponseNotee &r : q.reponses)
            reponsesJson.append(QJsonObject{{u"saisie"_s, r.saisie}, {u"verdict"_s, r.verdict}});
        questionsJson.append(QJsonObject{{u"question"_s, q.texte},
                                         {u"choix"_s, QJsonArray::fromStringList(q.choix)},
                                         {u"bonne"_s, q.bonne},
                                         {u"reponses"_s, reponsesJson},
                                         {u"secondes"_s, q.secondes}});
    }
    QJsonObject o{
        {u"version"_s, versionFormat},
        {u"eleve"_s, eleve},
        {u"texte"_s, texte},
        {u"date"_s, date.toString(Qt::ISODate)},
        {u"heure"_s, heure},
        {u"questions"_s, questions},
        {u"justes"_s, justes},
        {u"erreurs"_s, erreurs},
        {u"divers"_s, divers},
        {u"reussite"_s, reussite},
        {u"suivi"_s, suivi},
        {u"tempsTravail"_s, tempsTravail},
        {u"mots"_s, mots},
        {u"etat"_s, avancement()},
        {u"details"_s, questionsJson},
    };
    if (tempsLecture)
        o.insert(u"tempsLecture"_s, *tempsLecture);
    return o;
}

std::optional<Enregistrement> Enregistrement::depuisJson(const QJsonObject &o)
{
    // Every field is checked, for its type and for what it can hold: a file
    // planted or damaged in a folder that pupils can write to must not pass
    // as a record, nor bring a value that the sums and the times of the
    // window and the export would choke on.
    const QJsonValue version = o.value(u"version"_s);
    if (!version.isDouble() || (version.toDouble() != versionFormat && version.toDouble() != versionSansQuestions))
        return std::nullopt;
    const bool avecQuestions = version.toDouble() == versionFormat;
    const QStringList textes = {u"eleve"_s, u"texte"_s, u"date"_s, u"suivi"_s, u"etat"_s};
    for (const QString &cle : textes)
        if (!o.value(cle).isString())
            return std::nullopt;
    const auto heure = entier(o.value(u"heure"_s), 0, secondesParJour - 1);
    const auto questions = entier(o.value(u"questions"_s), 0, questionsMax);
    const auto justes = entier(o.value(u"justes"_s), 0, std::numeric_limits<int>::max());
    const auto erreurs = entier(o.value(u"erreurs"_s), 0, std::numeric_limits<int>::max());
    const auto divers = entier(o.value(u"divers"_s), 0, std::numeric_limits<int>::max());
    const auto reussite = entier(o.value(u"reussite"_s), 0, 100);
    // Times of day apart, as the clock gives them: below a day.
    const auto tempsTravail = entier(o.value(u"tempsTravail"_s), 0, secondesParJour - 1);
    const auto mots = entier(o.value(u"mots"_s), 0, motsMax);
    if (!heure || !questions || !justes || !erreurs || !divers || !reussite || !tempsTravail || !mots)
        return std::nullopt;

    Enregistrement e;
    e.eleve = o.value(u"eleve"_s).toString();
    e.texte = o.value(u"texte"_s).toString();
    e.date = QDate::fromString(o.value(u"date"_s).toString(), Qt::ISODate);
    e.heure = *heure;
    e.questions = *questions;
    e.justes = *justes;
    e.erreurs = *erreurs;
    e.divers = *divers;
    e.reussite = *reussite;
    e.suivi = o.value(u"suivi"_s).toString();
    e.tempsTravail = *tempsTravail;
    if (o.contains(u"tempsLecture"_s)) {
        e.tempsLecture = entier(o.value(u"tempsLecture"_s), 0, secondesParJour - 1);
        if (!e.tempsLecture)
            return std::nullopt;
    }
    e.mots = *mots;
    const QString etat = o.value(u"etat"_s).toString();
    if (!e.date.isValid() || (etat != u"terminé"_s && etat != u"inachevé"_s))
        return std::nullopt;
    e.termine = etat == u"terminé"_s;

    // Every letter of the track is one reply, counted once, as right, wrong
    // or "Divers"; right and wrong ones pass a question each.
    for (const QChar c : std::as_const(e.suivi))
        if (!estVerdict(c))
            return std::nullopt;
    if (qint64(e.justes) + e.erreurs + e.divers != e.suivi.size() || e.justes != e.suivi.count(u'V')
        || qint64(e.justes) + e.erreurs > e.questions)
        return std::nullopt;

    const QJsonValue details = o.value(u"details"_s);
    if (!details.isArray() || details.toArray().size() > questionsMax)
        return std::nullopt;
    for (const QJsonValue &qv : details.toArray()) {
        if (!qv.isObject())
            return std::nullopt;
        const QJsonValue reponses = qv.toObject().value(u"reponses"_s);
        if (!reponses.isArray() || reponses.toArray().size() > reponsesMax)
            return std::nullopt;
        QuestionNotee q;
        if (avecQuestions && !lireQuestion(qv.toObject(), q))
            return std::nullopt;
        for (const QJsonValue &rv : reponses.toArray()) {
            const QJsonValue saisie = rv.toObject().value(u"saisie"_s);
            const QJsonValue verdict = rv.toObject().value(u"verdict"_s);
            if (!saisie.isString() || !verdict.isString() || verdict.toString().size() != 1
                || !estVerdict(verdict.toString().front()))
                return std::nullopt;
            q.reponses.append({saisie.toString(), verdict.toString()});
        }
        // Each reply adds the seconds of its dialog, less than a day.
        const auto secondes = entier(qv.toObject().value(u"secondes"_s), 0,
                                     int(q.reponses.size()) * (secondesParJour - 1));
        if (!secondes)
            return std::nullopt;
        q.secondes = *secondes;
        e.details.append(q);
    }
    return e;
}

int compterMots(const QString &texte)
{
    // What QChar says of the first 256 characters, read once: most of a
    // French text lies there.
    static const std::array<quint8, 256> latin1 = [] {
        std::array<quint8, 256> table{};
        for (char16_t u = 0; u < 256; ++u)
            table[u] = quint8(classeMot(QChar(u)));
        return table;
    }();
    // Without branches, blanks and letters alternating too often to guess:
    // `signifiant` is 1 inside a run of non-blanks that holds a letter or a
    // digit, and the blank after such a run counts it as a word.
    int mots = 0;
    unsigned signifiant = 0;
    for (const QChar c : texte) {
        const unsigned k = c.unicode() < 256 ? latin1[c.unicode()] : classeMot(c);
        mots += int(k & signifiant);
        signifiant = (signifiant | (k >> 1)) & (~k & 1);
    }
    return mots + int(signifiant);
}

std::optional<int> motsParMinute(int mots, std::optional<int> secondes)
{
    if (!secondes || *secondes <= 0)
        return std::nullopt;
    return int(qint64(mots) * 60 / *secondes);
}

QString minutesSecondes(int secondes)
{
    return u"%1:%2"_s.arg(secondes / 60, 2, 10, QLatin1Char('0')).arg(secondes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace orvalis
