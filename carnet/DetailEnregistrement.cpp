#include "DetailEnregistrement.h"

using namespace Qt::StringLiterals;

namespace orvalis {

QStringList tetesDetail()
{
    return {u"Question"_s, u"Réponses tapées"_s, u"Verdicts"_s, u"Secondes"_s};
}

QList<QStringList> lignesDetail(const Enregistrement &e)
{
    QList<QStringList> lignes;
    for (int n = 0; n < e.details.size(); ++n) {
        const QuestionNotee &q = e.details.at(n);
        QStringList saisies, verdicts;
        for (const ReponseNotee &r : q.reponses) {
            saisies << (r.saisie.isEmpty() ? u"(rien)"_s : r.saisie);
            verdicts << r.verdict;
        }
        lignes << QStringList{QString::number(n + 1), saisies.join(u", "_s), verdicts.join(u' '),
                              q.reponses.isEmpty() ? QString() : QString::number(q.secondes)};
    }
    return lignes;
}

} // namespace orvalis
