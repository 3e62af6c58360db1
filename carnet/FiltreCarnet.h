#pragma once

#include "ModeleCarnet.h"

#include <QSortFilterProxyModel>

namespace orvalis {

// The rows of the record book that the teacher sees: those of the pupil and
// of the text chosen, sorted by the column she chose, on its roleTri value;
// equal values keep the records' order.
class FiltreCarnet : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit FiltreCarnet(ModeleCarnet &modele, QObject *parent = nullptr);

    // An empty name keeps every pupil, or every text.
    void changer(const QString &eleve, const QString &texte);
    QString eleve() const { return m_eleve; }
    QString texte() const { return m_texte; }

    // The record of a row shown; null out of range.
    const Enregistrement *enregistrement(int ligneVue) const;
    // The records of the rows shown, in their order.
    QList<Enregistrement> lignes() const;

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex &parent) const override;

private:
    ModeleCarnet &m_modele;
    QString m_eleve, m_texte;
};

} // namespace orvalis
