#include "FiltreCarnet.h"

namespace orvalis {

bool FiltreCarnet::Intervalle::contient(QDate jour) const
{
    return (du.isNull() || jour >= du) && (au.isNull() || jour <= au);
}

FiltreCarnet::Intervalle FiltreCarnet::intervalle(Periode periode, QDate aujourdhui, QDate du, QDate au)
{
    switch (periode) {
    case Periode::Toute:
        return {};
    case Periode::Semaine: {
        const QDate lundi = aujourdhui.addDays(1 - aujourdhui.dayOfWeek());
        return {lundi, lundi.addDays(6)};
    }
    case Periode::Mois: {
        const QDate premier(aujourdhui.year(), aujourdhui.month(), 1);
        return {premier, premier.addMonths(1).addDays(-1)};
    }
    case Periode::AnneeScolaire: {
        const int rentree = aujourdhui.month() >= 9 ? aujourdhui.year() : aujourdhui.year() - 1;
        return {QDate(rentree, 9, 1), QDate(rentree + 1, 8, 31)};
    }
    case Periode::Dates:
        if (du.isValid() && au.isValid() && au < du)
            std::swap(du, au);
        return {du, au};
    }
    return {};
}

FiltreCarnet::FiltreCarnet(ModeleCarnet &modele, QObject *parent) : QSortFilterProxyModel(parent), m_modele(modele)
{
    setSourceModel(&modele);
    setSortRole(ModeleCarnet::roleTri); // what sort() would compare were lessThan not the model's
}

void FiltreCarnet::changer(const QString &eleve, const QString &texte)
{
    if (eleve == m_eleve && texte == m_texte)
        return;
    m_eleve = eleve;
    m_texte = texte;
    invalidateRowsFilter();
}

void FiltreCarnet::changerPeriode(const Intervalle &jours)
{
    if (jours == m_jours)
        return;
    m_jours = jours;
    invalidateRowsFilter();
}

void FiltreCarnet::changerEtat(Etat etat)
{
    if (etat == m_etat)
        return;
    m_etat = etat;
    invalidateRowsFilter();
}

void FiltreCarnet::ajouter(QList<Enregistrement> enregistrements)
{
    if (enregistrements.isEmpty())
        return;
    // Into no rows, or unsorted, the proxy's own way is the quicker.
    if (m_modele.rowCount() == 0 || sortColumn() < 0 || !dynamicSortFilter()) {
        m_modele.ajouter(std::move(enregistrements));
        return;
    }
    // Not sorted, the new rows go after the others, filtered all the same;
    // sorting again then puts them in their places.
    setDynamicSortFilter(false);
    m_modele.ajouter(std::move(enregistrements));
    setDynamicSortFilter(true);
}

const Enregistrement *FiltreCarnet::enregistrement(int ligneVue) const
{
    const QModelIndex source = mapToSource(index(ligneVue, 0));
    return source.isValid() ? &m_modele.enregistrements().at(source.row()) : nullptr;
}

QList<Enregistrement> FiltreCarnet::lignes() const
{
    QList<Enregistrement> lignes;
    lignes.reserve(rowCount());
    for (int n = 0; n < rowCount(); ++n)
        lignes << *enregistrement(n);
    return lignes;
}

bool FiltreCarnet::filterAcceptsRow(int ligne, const QModelIndex &parent) const
{
    if (parent.isValid())
        return false;
    // Compared on the record itself, without building its cells' texts.
    const Enregistrement &e = m_modele.enregistrements().at(ligne);
    return (m_eleve.isEmpty() || e.eleve == m_eleve) && (m_texte.isEmpty() || e.texte == m_texte)
        && m_jours.contient(e.date)
        && (m_etat == Etat::Tous || e.termine == (m_etat == Etat::Termines));
}

bool FiltreCarnet::lessThan(const QModelIndex &gauche, const QModelIndex &droite) const
{
    const int a = gauche.row(), b = droite.row();
    if (const int ordre = m_modele.comparer(a, b, gauche.column()); ordre != 0)
        return ordre < 0;
    // A descending sort asks lessThan(droite, gauche): the rows it does not
    // tell apart keep the oldest first all the same.
    return sortOrder() == Qt::AscendingOrder ? m_modele.avantParDate(a, b) : m_modele.avantParDate(b, a);
}

} // namespace orvalis
