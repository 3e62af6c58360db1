#include "Enregistrement.h"

#include <QJsonArray>
#include <QTime>

#include <array>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

constexpr int versionFormat = 1;

// A character for the word count, as two bits: 1 a blank, 2 a letter or a
// digit, 0 anything else.
unsigned classeMot(QChar c)
{
    return c.isSpace() ? 1 : c.isLetterOrNumber() ? 2 : 0;
}

} // namespace

std::optional<int> Enregistrement::motsParMinute() const
{
    return orvalis::motsParMinute(mots, tempsLecture);
}

QString Enregistrement::etat() const
{
    return termine ? u"terminé"_s : u"inachevé"_s;
}

QJsonObject Enregistrement::versJson() const
{
    QJsonArray questionsJson;
    for (const QuestionNotee &q : details) {
        QJsonArray reponsesJson;
        for (const ReponseNotee &r : q.reponses)
            reponsesJson.append(QJsonObject{{u"saisie"_s, r.saisie}, {u"verdict"_s, r.verdict}});
        questionsJson.append(QJsonObject{{u"reponses"_s, reponsesJson}, {u"secondes"_s, q.secondes}});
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
        {u"etat"_s, etat()},
        {u"details"_s, questionsJson},
    };
    if (tempsLecture)
        o.insert(u"tempsLecture"_s, *tempsLecture);
    return o;
}

std::optional<Enregistrement> Enregistrement::depuisJson(const QJsonObject &o)
{
    // Every field is checked: a file from elsewhere must not pass as a record.
    const QStringList entiers = {u"heure"_s, u"questions"_s, u"justes"_s, u"erreurs"_s, u"divers"_s,
                                 u"reussite"_s, u"tempsTravail"_s, u"mots"_s};
    for (const QString &cle : entiers)
        if (!o.value(cle).isDouble())
            return std::nullopt;
    const QStringList textes = {u"eleve"_s, u"texte"_s, u"date"_s, u"suivi"_s, u"etat"_s};
    for (const QString &cle : textes)
        if (!o.value(cle).isString())
            return std::nullopt;
    if (o.value(u"version"_s).toInt() != versionFormat || !o.value(u"details"_s).isArray())
        return std::nullopt;

    Enregistrement e;
    e.eleve = o.value(u"eleve"_s).toString();
    e.texte = o.value(u"texte"_s).toString();
    e.date = QDate::fromString(o.value(u"date"_s).toString(), Qt::ISODate);
    e.heure = o.value(u"heure"_s).toInt();
    e.questions = o.value(u"questions"_s).toInt();
    e.justes = o.value(u"justes"_s).toInt();
    e.erreurs = o.value(u"erreurs"_s).toInt();
    e.divers = o.value(u"divers"_s).toInt();
    e.reussite = o.value(u"reussite"_s).toInt();
    e.suivi = o.value(u"suivi"_s).toString();
    e.tempsTravail = o.value(u"tempsTravail"_s).toInt();
    if (o.value(u"tempsLecture"_s).isDouble())
        e.tempsLecture = o.value(u"tempsLecture"_s).toInt();
    e.mots = o.value(u"mots"_s).toInt();
    const QString etat = o.value(u"etat"_s).toString();
    if (!e.date.isValid() || (etat != u"terminé"_s && etat != u"inachevé"_s))
        return std::nullopt;
    e.termine = etat == u"terminé"_s;
    for (const QJsonValue &qv : o.value(u"details"_s).toArray()) {
        QuestionNotee q;
        q.secondes = qv.toObject().value(u"secondes"_s).toInt();
        for (const QJsonValue &rv : qv.toObject().value(u"reponses"_s).toArray())
            q.reponses.append({rv.toObject().value(u"saisie"_s).toString(),
                               rv.toObject().value(u"verdict"_s).toString()});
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
