#include "LectureGift.h"

#include "Etat.h"
#include "Importation.h"
#include "TexteHtml.h"

#include <QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// A character of the block once its escapes are read: an escaped one never
// means anything to GIFT.
struct Signe
{
    QChar c;
    bool echappe = false;
};
using Signes = QList<Signe>;

constexpr QStringView echappables = u"~=#{}:\\";

Signes signesDe(QStringView texte)
{
    Signes signes;
    signes.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        if (c == u'\\' && i + 1 < texte.size()) {
            const QChar suivant = texte[i + 1];
            if (echappables.contains(suivant)) {
                signes.append({suivant, true});
                ++i;
                continue;
            }
            if (suivant == u'n') { // a line break, which our texts make one blank
                signes.append({u'\n', true});
                ++i;
                continue;
            }
        }
        // Any other backslash is the character itself.
        signes.append({c, c == u'\\'});
    }
    return signes;
}

bool libre(const Signe &signe, QChar c)
{
    return !signe.echappe && signe.c == c;
}

// The first unescaped `c` in [debut, fin), or -1.
qsizetype chercher(const Signes &signes, QChar c, qsizetype debut, qsizetype fin)
{
    for (qsizetype i = debut; i < fin; ++i) {
        if (libre(signes[i], c))
            return i;
    }
    return -1;
}

// Whether the unescaped `motif` starts at `i`, within [i, fin).
bool commencePar(const Signes &signes, qsizetype i, qsizetype fin, QStringView motif)
{
    if (fin - i < motif.size())
        return false;
    for (qsizetype k = 0; k < motif.size(); ++k) {
        if (!libre(signes[i + k], motif[k]))
            return false;
    }
    return true;
}

// The first unescaped `motif` in [debut, fin), or -1.
qsizetype chercherMotif(const Signes &signes, QStringView motif, qsizetype debut, qsizetype fin)
{
    for (qsizetype i = debut; i < fin; ++i) {
        if (commencePar(signes, i, fin, motif))
            return i;
    }
    return -1;
}

QString texteDe(const Signes &signes, qsizetype debut, qsizetype fin)
{
    QString texte;
    texte.reserve(fin - debut);
    for (qsizetype i = debut; i < fin; ++i)
        texte.append(signes[i].c);
    return texte;
}

bool blanc(const Signes &signes, qsizetype debut, qsizetype fin)
{
    for (qsizetype i = debut; i < fin; ++i) {
        if (!signes[i].c.isSpace())
            return false;
    }
    return true;
}

enum class Format { Moodle, Html, Plain, Markdown };

// The format marker at the start of `texte` (blanks before it allowed), taken
// off; `parDefaut` when there is none. Only one is taken: what follows it is text.
Format prendreFormat(QString &texte, Format parDefaut)
{
    static const struct
    {
        QStringView marque;
        Format format;
    } marques[] = {
        {u"[html]", Format::Html},
        {u"[moodle]", Format::Moodle},
        {u"[plain]", Format::Plain},
        {u"[markdown]", Format::Markdown},
    };
    qsizetype i = 0;
    while (i < texte.size() && texte[i].isSpace())
        ++i;
    const QStringView reste = QStringView(texte).sliced(i);
    for (const auto &m : marques) {
        if (reste.startsWith(m.marque, Qt::CaseInsensitive)) {
            texte.remove(0, i + m.marque.size());
            return m.format;
        }
    }
    return parDefaut;
}

// A credit "%50%" (negative or with decimals too) at the start of an answer,
// taken off.
std::optional<double> prendreCredit(QString &texte)
{
    static const QRegularExpression credit(u"^\\s*%([+-]?(?:\\d+(?:[.,]\\d*)?|[.,]\\d+))%"_s);
    const auto trouve = credit.match(texte);
    if (!trouve.hasMatch())
        return std::nullopt;
    const double valeur = trouve.captured(1).replace(u',', u'.').toDouble();
    texte.remove(0, trouve.capturedLength());
    return valeur;
}

// Replaces every match of `motif` by one blank; whether there was one.
bool retirer(QString &texte, const QRegularExpression &motif)
{
    if (!texte.contains(motif))
        return false;
    texte.replace(motif, u" "_s);
    return true;
}

// A question's or an answer's text as the pupil reads it: line breaks (and
// the blanks around them) as one blank, HTML made plain, pictures dropped,
// blanks at either end dropped. Plain text holds no picture: what looks like
// one is its own words.
QString texteNet(const QString &brut, Format format, bool &imageOtee)
{
    static const QRegularExpression sautDeLigne(u"[ \\t]*\\n[ \\t\\n]*"_s);
    static const QRegularExpression baliseImage(u"[ \\t]*<img\\b[^>]*>?[ \\t]*"_s,
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression imageMarkdown(u"[ \\t]*!\\[[^\\]]*\\]\\([^)]*\\)[ \\t]*"_s);
    static const QRegularExpression fichierMoodle(u"[ \\t]*\\S*@@PLUGINFILE@@\\S*[ \\t]*"_s);

    QString texte = brut;
    texte.replace(sautDeLigne, u" "_s);
    if (format != Format::Plain) {
        imageOtee |= retirer(texte, baliseImage);
        if (format == Format::Html) {
            const TexteSansHtml sansHtml = texteDeHtml(texte);
            texte = sansHtml.texte;
            imageOtee |= sansHtml.imagesOtees;
        } else {
            imageOtee |= retirer(texte, imageMarkdown);
        }
        imageOtee |= retirer(texte, fichierMoodle);
    }
    return texte.trimmed();
}

QuestionImportee refus(const QString &raison)
{
    return {std::nullopt, {raison}};
}

// The answers of a choice question, between the braces from `debut` to `fin`
// (general feedback already left out): each starts at an unescaped = or ~ and
// runs to the next; its feedback (#...) is dropped.
std::optional<QList<ReponseAChoix>> lireReponses(const Signes &signes, qsizetype debut, qsizetype fin, Format format,
                                                 bool &imageOtee)
{
    QList<qsizetype> marques;
    for (qsizetype i = debut; i < fin; ++i) {
        if (libre(signes[i], u'=') || libre(signes[i], u'~'))
            marques.append(i);
    }
    if (marques.isEmpty() || !blanc(signes, debut, marques.front()))
        return std::nullopt;
    QList<ReponseAChoix> reponses;
    for (qsizetype k = 0; k < marques.size(); ++k) {
        const qsizetype depart = marques[k] + 1;
        const qsizetype arrivee = k + 1 < marques.size() ? marques[k + 1] : fin;
        const qsizetype diese = chercher(signes, u'#', depart, arrivee);
        QString texte = texteDe(signes, depart, diese < 0 ? arrivee : diese);
        const auto credit = prendreCredit(texte);
        const Format sien = prendreFormat(texte, format);
        const bool egal = signes[marques[k]].c == u'=';
        reponses.append({texteNet(texte, sien, imageOtee), credit.value_or(egal ? 100.0 : 0.0)});
    }
    return reponses;
}

QuestionImportee questionAChoix(QString texte, const QList<ReponseAChoix> &reponses, bool imageOtee)
{
    QuestionImportee lue = importerChoix(std::move(texte), reponses);
    if (lue.question && imageOtee)
        lue.remarques.append(remarqueImagesOtees);
    return lue;
}

} // namespace

QuestionImportee lireQuestionGift(QStringView bloc)
{
    const Signes signes = signesDe(bloc);
    const qsizetype fin = signes.size();
    qsizetype debut = 0;
    while (debut < fin && signes[debut].c.isSpace())
        ++debut;

    if (commencePar(signes, debut, fin, u"::")) {
        const qsizetype finNom = chercherMotif(signes, u"::", debut + 2, fin);
        if (finNom < 0)
            return refus(u"nom sans « :: » de fin : non importée"_s);
        debut = finNom + 2;
    }

    const qsizetype ouvrante = chercher(signes, u'{', debut, fin);
    if (chercher(signes, u'}', debut, ouvrante < 0 ? fin : ouvrante) >= 0)
        return refus(u"« } » sans « { » : non importée"_s);
    if (ouvrante < 0)
        return refus(u"description : non importée"_s);
    const qsizetype fermante = chercher(signes, u'}', ouvrante + 1, fin);
    if (chercher(signes, u'{', ouvrante + 1, fermante < 0 ? fin : fermante) >= 0)
        return refus(u"« { » dans les réponses : non importée"_s);
    if (fermante < 0)
        return refus(u"« { » sans « } » : non importée"_s);
    if (chercher(signes, u'{', fermante + 1, fin) >= 0 || chercher(signes, u'}', fermante + 1, fin) >= 0)
        return refus(u"plus d'une paire d'accolades : non importée"_s);

    // Text after the braces: a missing word, whose line stands where they were.
    QString brut = texteDe(signes, debut, ouvrante);
    if (!blanc(signes, fermante + 1, fin))
        brut += u"_____"_s + texteDe(signes, fermante + 1, fin);
    const Format format = prendreFormat(brut, Format::Moodle);
    bool imageOtee = false;
    QString texte = texteNet(brut, format, imageOtee);

    // The answers, without the general feedback (####...) and blanks around.
    qsizetype a = ouvrante + 1;
    qsizetype b = fermante;
    if (const qsizetype general = chercherMotif(signes, u"####", a, b); general >= 0)
        b = general;
    while (a < b && signes[a].c.isSpace())
        ++a;
    while (b > a && signes[b - 1].c.isSpace())
        --b;

    if (a == b)
        return refus(u"composition : non importée"_s);
    if (libre(signes[a], u'#'))
        return refus(u"question numérique : non importée"_s);
    if (chercher(signes, u'~', a, b) >= 0) {
        const auto reponses = lireReponses(signes, a, b, format, imageOtee);
        if (!reponses)
            return refus(u"texte avant la première réponse, sans « = » ni « ~ » : non importée"_s);
        return questionAChoix(std::move(texte), *reponses, imageOtee);
    }
    // Matching pairs carry no feedback: an arrow in a feedback is its words.
    const qsizetype diese = chercher(signes, u'#', a, b);
    if (texteDe(signes, a, diese < 0 ? b : diese).contains(u"->"))
        return refus(u"appariement : non importé"_s);

    // True or false, perhaps with the feedback of either verdict (#...#...).
    const QString reponse = texteDe(signes, a, diese < 0 ? b : diese).trimmed();
    int bonne = 0;
    if (reponse.compare(u"T", Qt::CaseInsensitive) == 0 || reponse.compare(u"TRUE", Qt::CaseInsensitive) == 0)
        bonne = 1;
    else if (reponse.compare(u"F", Qt::CaseInsensitive) == 0 || reponse.compare(u"FALSE", Qt::CaseInsensitive) == 0)
        bonne = 2;
    if (bonne == 0)
        return refus(u"question à réponse courte : non importée"_s);

    QuestionImportee lue;
    lue.question = questionVraiFaux(std::move(texte), bonne == 1);
    if (imageOtee)
        lue.remarques.append(remarqueImagesOtees);
    return lue;
}

} // namespace orvalis
