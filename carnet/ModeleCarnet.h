#pragma once

#include "Enregistrement.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QCollatorSortKey>
#include <QHash>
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
    // More records, in rows after the last.
    void ajouter(QList<Enregistrement> enregistrements);
    const QList<Enregistrement> &enregistrements() const { return m_enregistrements; }

    // The pupils and the texts of the records, each once, in the locale's order.
    QStringList eleves() const;
    QStringList textes() const;

    // What a cell shows, as the window and the printed table write it. An
    // unfinished questionnaire has no score: its Réussite says how far it went.
    static QString texte(const Enregistrement &e, int colonne);

    // How two rows compare in a column, as a sort orders them: below 0 when
    // `a` comes first, 0 when the column does not tell them apart. Made of
    // keys prepared as each record arrives, so that sorting many rows costs
    // no conversion: names by the locale's collation without regard to case,
    // numbers, moments and durations as numbers, an empty figure or the
    // score of an unfinished attempt before every other.
    int comparer(int a, int b, int colonne) const;
    // Between rows the column does not tell apart: the older first, then by
    // file name, as the records' order is.
    bool avantParDate(int a, int b) const;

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
        int eleve = 0, texte = 0, suivi = 0; // places in m_collations
        qint64 debut = 0;                    // seconds, from the day and the time of day
        double justes = 0;                   // the share of right answers
        int reussite = -1;                   // -1 for an unfinished attempt
        int motsMinute = -1;                 // -1 without a reading time
    };
    Cles cles(const Enregistrement &e);
    // A name's collation key, made once per distinct name.
    int collation(const QString &nom);

    QList<Enregistrement> m_enregistrements;
    QList<Cles> m_cles; // one a record
    QCollator m_collateur;
    QHash<QString, int> m_noms; // a name, its key's place in m_collations
    QList<QCollatorSortKey> m_collations;
};

} // namespace orvalis
