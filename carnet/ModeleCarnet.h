#pragma once

#include "Enregistrement.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace orvalis {

// The class record book as a table: one row a record, in the order given,
// one column a figure. Each cell gives its text (DisplayRole), the value it
// sorts by (roleTri: numbers, moments and durations as numbers, names
// without regard to case) and, for the figures, their alignment on the
// right. Nothing here draws: the track's colours are the window's.
class ModeleCarnet : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Colonne { Eleve, Texte, Date, Reussite, Justes, Temps, MotsMinute, Suivi, EtatColonne, NombreColonnes };
    static constexpr int roleTri = Qt::UserRole + 1;
    static constexpr int roleGrise = Qt::UserRole + 2; // bool: shown greyed

    using QAbstractTableModel::QAbstractTableModel;

    // The records of the folder, in the rows' order.
    void remplacer(QList<Enregistrement> enregistrements);
    const QList<Enregistrement> &enregistrements() const { return m_enregistrements; }

    // The pupils and the texts of the records, each once, in the locale's order.
    QStringList eleves() const;
    QStringList textes() const;

    // What a cell shows, as the window and the printed table write it. An
    // unfinished questionnaire has no score: its Réussite says how far it went.
    static QString texte(const Enregistrement &e, int colonne);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVariant cleDeTri(int ligne, int colonne) const;

    // The keys that cost a conversion, made once a record rather than at
    // each comparison of a sort.
    struct Cles
    {
        QString eleve, texte; // lower case
        qint64 debut = 0;     // ms since the epoch
    };

    QList<Enregistrement> m_enregistrements;
    QList<Cles> m_cles; // one a record
};

} // namespace orvalis
