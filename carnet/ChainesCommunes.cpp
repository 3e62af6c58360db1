/*
 * Replaces equal strings and lists by one stored instance, so that copies read separately end up
 * sharing a buffer. Each table keeps the first value it meets and hands that one back afterwards;
 * lists are rebuilt from shared strings before they are stored, and partager sends a record's
 * fields through these tables.
 */
#include "ChainesCommunes.h"

namespace orvalis {

// QSet hashes a list of replies through its elements, so the type needs this overload.
size_t qHash(const ReponseNotee &reponse, size_t graine) noexcept
{
    return qHashMulti(graine, reponse.saisie, reponse.verdict);
}

namespace {

template<typename T>
T dansLEnsemble(QSet<T> &ensemble, const T &valeur)
{
    const auto trouve = ensemble.constFind(valeur);
    // Returns the stored instance, not the equal argument, whose own buffer can then be freed.
    if (trouve != ensemble.cend())
        return *trouve;
    ensemble.insert(valeur);
    return valeur;
}

} // namespace

QString ChainesCommunes::commune(const QString &chaine)
{
    return dansLEnsemble(m_chaines, chaine);
}

QStringList ChainesCommunes::commune(const QStringList &liste)
{
    const auto trouve = m_listes.constFind(liste);
    if (trouve != m_listes.cend())
        return *trouve;
    // A list seen for the first time brings its strings to the table too.
    QStringList partagee;
    partagee.reserve(liste.size());
    for (const QString &c : liste)
        partagee.append(commune(c));
    // The rebuilt list equals `liste`, so a later lookup with the same contents finds it.
    m_listes.insert(partagee);
    return partagee;
}

QList<ReponseNotee> ChainesCommunes::commune(const QList<ReponseNotee> &reponses)
{
    const auto trouve = m_reponses.constFind(reponses);
    if (trouve != m_reponses.cend())
        return *trouve;
    QList<ReponseNotee> partagees;
    partagees.reserve(reponses.size());
    for (const ReponseNotee &r : reponses)
        partagees.append({commune(r.saisie), commune(r.verdict)});
    m_reponses.insert(partagees);
    return partagees;
}

void ChainesCommunes::partager(Enregistrement &e)
{
    e.eleve = commune(e.eleve);
    e.texte = commune(e.texte);
    e.suivi = commune(e.suivi);
    for (QuestionNotee &q : e.details) {
        q.reponses = commune(q.reponses);
        q.texte = commune(q.texte);
        q.choix = commune(q.choix);
    }
}

} // namespace orvalis
