/*
 * Builds one line of French text per question: its number and text, the replies in order with
 * their verdicts, then the seconds spent. A reply that reads as a number is matched to the
 * question's choices; otherwise it is shown as typed.
 */
#include "DetailEnregistrement.h"

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QString motDuVerdict(const QString &verdict)
{
    if (verdict == u"V"_s)
        return u"juste"_s;
    if (verdict == u"F"_s)
        return u"faux"_s;
    // Every verdict other than V or F ends here.
    return u"hors des choix"_s;
}

// The number of the answer chosen, as grading reads a reply made of digits
// alone (blanks, tabs and line feeds do not count); 0 for any other reply,
// which is shown as typed.
int numeroTape(const QString &saisie)
{
    int numero = 0;
    bool chiffre = false;
    for (const QChar c : saisie) {
        if (c == u' ' || c == u'\t' || c == u'\n')
            continue;
        // The bound is tested before each multiplication, so a long run of digits returns 0 rather
        // than overflowing.
        if (c < u'0' || c > u'9' || numero > Enregistrement::choixMax)
            return 0;
        // Skipped blanks do not separate numbers: "1 2" gives 1, then 12.
        numero = numero * 10 + c.digitValue();
        chiffre = true;
    }
    return chiffre ? numero : 0;
}

QString reponseLue(const QuestionNotee &q, const ReponseNotee &r)
{
    const QString tape = r.saisie.trimmed();
    if (tape.isEmpty())
        return u"vide (%1)"_s.arg(motDuVerdict(r.verdict));
    const int numero = r.verdict == u"?"_s ? 0 : numeroTape(tape);
    // Choices count from 1 and the list from 0; a record without choices falls through to the
    // typed text.
    if (numero >= 1 && numero <= q.choix.size())
        return u"%1 « %2 » (%3)"_s.arg(tape, q.choix.at(numero - 1), motDuVerdict(r.verdict));
    return u"%1 (%2)"_s.arg(tape, motDuVerdict(r.verdict));
}

} // namespace

QString ligneDetail(const QuestionNotee &q, int numero)
{
    QString ligne = u"Q%1"_s.arg(numero);
    if (!q.texte.isEmpty())
        ligne += u' ' + q.texte;
    ligne += u" — "_s;
    if (q.reponses.isEmpty())
        return ligne + u"pas de réponse"_s;
    QStringList reponses;
    for (const ReponseNotee &r : q.reponses)
        reponses << (reponses.isEmpty() ? u"réponse "_s : u"puis "_s) + reponseLue(q, r);
    // arg() applies to the last literal alone, so a "%1" inside a question or reply stays
    // untouched.
    return ligne + reponses.join(u", "_s) + u", %1 s"_s.arg(q.secondes);
}

QStringList lignesDetail(const Enregistrement &e)
{
    QStringList lignes;
    for (int n = 0; n < e.details.size(); ++n)
        lignes << ligneDetail(e.details.at(n), n + 1);
    return lignes;
}

} // namespace orvalis
