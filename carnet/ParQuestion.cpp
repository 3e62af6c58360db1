/*
 * Gathers the replies of many attempts at one text into a line per question, then into cells.
 * parQuestion adds each attempt to a running Cumul found by the question's position, and only
 * afterwards works out averages, keeps the most chosen errors and sorts the questions. Questions
 * are thus matched between records by position, not by their words.
 */
#include "ParQuestion.h"

#include <QHash>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// A reply as the answer it chose, when the record kept the question's answers.
QString reponseChoisie(const QString &saisie, const QuestionNotee &q)
{
    // The reply counts from 1 and the list from 0: "2" takes choix.at(1). A number outside the
    // list, or a reply that is not a number, is kept as typed, without its outer spaces.
    bool nombre = false;
    const int n = saisie.trimmed().toInt(&nombre);
    if (nombre && n >= 1 && n <= q.choix.size())
        return u"%1 « %2 »"_s.arg(n).arg(q.choix.at(n - 1));
    return saisie.trimmed().isEmpty() ? u"(rien)"_s : saisie.trimmed();
}

// The running totals of one question; its secondes and erreurs reach the bilan only once all the
// records have been read.
struct Cumul
{
    BilanQuestion bilan;
    qint64 secondes = 0;
    QDateTime quand; // of the record whose words the question took
    QHash<QString, int> erreurs;
    QStringList ordreErreurs; // first seen first, so that equal counts keep an order
};

} // namespace

QList<BilanQuestion> parQuestion(const QList<Enregistrement> &enregistrements, const QString &texte)
{
    QList<Cumul> cumuls;
    for (const Enregistrement &e : enregistrements) {
        if (e.texte != texte)
            continue;
        const QDateTime quand = e.debut();
        for (qsizetype n = 0; n < e.details.size(); ++n) {
            const QuestionNotee &q = e.details.at(n);
            if (q.reponses.isEmpty())
                continue; // not reached
            // Fills every place up to n, so that cumuls[n] exists and numero stays n + 1 even when
            // earlier questions had no reply. Places still without replies are dropped below.
            while (cumuls.size() <= n) {
                Cumul c;
                c.bilan.numero = int(cumuls.size()) + 1;
                c.bilan.intitule = u"Q%1"_s.arg(c.bilan.numero);
                cumuls << c;
            }
            Cumul &c = cumuls[n];
            // Counted once per attempt, however many replies it holds; this is the divisor of both
            // the share and the average time.
            ++c.bilan.reponses;
            if (q.reponses.constFirst().verdict == u"V"_s)
                ++c.bilan.justesDUnCoup;
            c.secondes += q.secondes;
            // The first record with words is taken whatever its date; after that, on equal
            // moments, the later one in the list wins.
            if (!q.texte.isEmpty() && (!c.quand.isValid() || quand >= c.quand)) {
                c.quand = quand;
                c.bilan.intitule = u"Q%1 %2"_s.arg(c.bilan.numero).arg(q.texte);
            }
            // A reply out of range ("?") chose no answer: only the wrong ones count.
            for (const ReponseNotee &r : q.reponses) {
                if (r.verdict != u"F"_s)
                    continue;
                const QString choisie = reponseChoisie(r.saisie, q);
                // Must be tested before the count goes up, since erreurs[choisie] creates the
                // entry.
                if (!c.erreurs.contains(choisie))
                    c.ordreErreurs << choisie;
                ++c.erreurs[choisie];
            }
        }
    }

    QList<BilanQuestion> bilans;
    for (Cumul &c : cumuls) {
        // Also keeps the division below from having a zero divisor.
        if (c.bilan.reponses == 0)
            continue;
        c.bilan.secondes = double(c.secondes) / c.bilan.reponses;
        QList<BilanQuestion::Erreur> erreurs;
        for (const QString &r : std::as_const(c.ordreErreurs))
            erreurs.append({r, c.erreurs.value(r)});
        // Sorted before the cut, so the errors kept are the most frequent; on equal counts, those
        // seen first.
        std::stable_sort(erreurs.begin(), erreurs.end(),
                         [](const BilanQuestion::Erreur &a, const BilanQuestion::Erreur &b) { return a.fois > b.fois; });
        c.bilan.erreurs = erreurs.mid(0, BilanQuestion::erreursMontrees);
        bilans << c.bilan;
    }
    // Compared as whole counts, not as rounded shares: 1/3 and 2/6 are equal.
    std::stable_sort(bilans.begin(), bilans.end(), [](const BilanQuestion &a, const BilanQuestion &b) {
        // Cross-multiplying compares the shares without dividing: 1 of 2 against 2 of 3 gives 1 ×
        // 3 = 3 and 2 × 2 = 4, so the first is harder and comes first. The products are 64-bit so
        // that large counts do not overflow.
        const qint64 gauche = qint64(a.justesDUnCoup) * b.reponses, droite = qint64(b.justesDUnCoup) * a.reponses;
        return gauche != droite ? gauche < droite : a.numero < b.numero;
    });
    return bilans;
}

QStringList tetesParQuestion()
{
    return {u"Question"_s, u"Justes du premier coup"_s, u"Réponses"_s, u"Temps moyen"_s,
            u"Erreurs les plus choisies"_s};
}

QStringList cellulesParQuestion(const BilanQuestion &b)
{
    QStringList erreurs;
    for (const BilanQuestion::Erreur &e : b.erreurs)
        erreurs << u"%1 (%2 fois)"_s.arg(e.reponse).arg(e.fois);
    // The share is rounded only for display: 2 right out of 3 shows "67 %".
    return {b.intitule, u"%1 %"_s.arg(std::lround(b.part() * 100)), QString::number(b.reponses),
            u"%1 s"_s.arg(std::lround(b.secondes)), erreurs.join(u", "_s)};
}

} // namespace orvalis
