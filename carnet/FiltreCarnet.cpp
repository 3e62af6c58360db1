#include "FiltreCarnet.h"

namespace orvalis {

FiltreCarnet::FiltreCarnet(ModeleCarnet &modele, QObject *parent) : QSortFilterProxyModel(parent), m_modele(modele)
{
    setSourceModel(&modele);
    setSortRole(ModeleCarnet::roleTri);
    setSortLocaleAware(true);
}

void FiltreCarnet::changer(const QString &eleve, const QString &texte)
{
    m_eleve = eleve;
    m_texte = texte;
    invalidateRowsFilter();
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
    return (m_eleve.isEmpty() || e.eleve == m_eleve) && (m_texte.isEmpty() || e.texte == m_texte);
}

} // namespace orvalis
