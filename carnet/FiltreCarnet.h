#pragma once

#include "ModeleCarnet.h"

#include <QDate>
#include <QSortFilterProxyModel>

namespace orvalis {

// The rows of the record book that the teacher sees: those of the pupil, of
// the text, of the period and of the state chosen, sorted by the column she
// chose on the model's keys (ModeleCarnet::comparer); rows the column does
// not tell apart keep the records' order, by date, whichever way it sorts.
class FiltreCarnet : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    // The periods offered, the days each one spans counted from a given today.
    enum class Periode { Toute, Semaine, Mois, AnneeScolaire, Dates };
    enum class Etat { Tous, Termines, Inacheves };
    // From `du` to `au`, both included; a null date leaves that side open.
    struct Intervalle
    {
        QDate du, au;

        bool operator==(const Intervalle &) const = default;
        bool contient(QDate jour) const;
    };
    // The week from Monday, the calendar month, the school year from the
    // first of September to the last of August; "Dates" takes `du` and
    // `au` as given, in whichever order they come.
    static Intervalle intervalle(Periode periode, QDate aujourdhui, QDate du = {}, QDate au = {});

    explicit FiltreCarnet(ModeleCarnet &modele, QObject *parent = nullptr);

    // An empty name keeps every pupil, or every text.
    void changer(const QString &eleve, const QString &texte);
    QString eleve() const { return m_eleve; }
    QString texte() const { return m_texte; }
    void changerPeriode(const Intervalle &jours);
    void changerEtat(Etat etat);
    Intervalle periode() const { return m_jours; }
    Etat etat() const { return m_etat; }

    // Appends records to the model and sorts them in all at once: a sorted
    // proxy that takes rows one by one spends, over a school's reading in
    // many batches, time that grows with the square of the rows. The current
    // row and the selection follow their records.
    void ajouter(QList<Enregistrement> enregistrements);

    // The record of a row shown; null out of range.
    const Enregistrement *enregistrement(int ligneVue) const;
    // The records of the rows shown, in their order.
    QList<Enregistrement> lignes() const;

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex &parent) const override;
    bool lessThan(const QModelIndex &gauche, const QModelIndex &droite) const override;

private:
    ModeleCarnet &m_modele;
    QString m_eleve, m_texte;
    Intervalle m_jours;
    Etat m_etat = Etat::Tous;
};

} // namespace orvalis
