/*
 * Table model of the record book, one row a record, in the order the records arrive. Each row has
 * a set of sort keys computed once on insertion, kept at the same index as its record, so that
 * comparing two rows needs no parsing or collation. Names go through a shared table of collation
 * keys, and a row holds only places in that table. Views read the text, the sort values and the
 * hints about doubtful speeds through data(), while comparer() and avantParDate() work directly on
 * the keys.
 */
#include "ModeleCarnet.h"

#include "VitesseLecture.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QStringList chacunUneFois(QStringList noms)
{
    // Only identical spellings are merged: "zoé" and "Zoé" both stay in the list.
    noms.removeDuplicates();
    std::sort(noms.begin(), noms.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(a, b) < 0;
    });
    return noms;
}

} // namespace

void ModeleCarnet::remplacer(QList<Enregistrement> enregistrements)
{
    // The rows go, then the new ones come, as in a table emptied and filled
    // again: a view keeps its columns and their widths, a proxy its sorting.
    if (!m_enregistrements.isEmpty()) {
        // The last row is included in the range, which an empty table could not express, hence the
        // test above. The records, their keys and the collation tables are emptied together, since
        // the keys point into those tables.
        beginRemoveRows(QModelIndex(), 0, int(m_enregistrements.size()) - 1);
        m_enregistrements.clear();
        m_cles.clear();
        m_noms.clear();
        m_collations.clear();
        endRemoveRows();
    }
    ajouter(std::move(enregistrements));
}

void ModeleCarnet::ajouter(QList<Enregistrement> enregistrements)
{
    // An empty batch would announce a last row before the first, which Qt does not allow.
    if (enregistrements.isEmpty())
        return;
    // With 3 records held and 2 arriving, the new rows are 3 to 4.
    const int premiere = int(m_enregistrements.size());
    beginInsertRows(QModelIndex(), premiere, premiere + int(enregistrements.size()) - 1);
    if (m_enregistrements.isEmpty())
        m_enregistrements = std::move(enregistrements);
    else
        m_enregistrements.append(std::move(enregistrements));
    m_cles.reserve(m_enregistrements.size());
    // Only the new rows need keys. They must be there before endInsertRows(), because a view or a
    // proxy may ask for a sort value as soon as it is told of the rows.
    for (qsizetype n = premiere; n < m_enregistrements.size(); ++n)
        m_cles.append(cles(m_enregistrements.at(n)));
    endInsertRows();
}

// Gives the place of a name's collation key, computed the first time that spelling is met. Places
// follow the order of arrival, not the alphabet, so they serve to find the keys and must not be
// compared themselves. "zoé" and "Zoé" have two places, but equal keys.
int ModeleCarnet::collation(const QString &nom)
{
    const auto connu = m_noms.constFind(nom);
    if (connu != m_noms.cend())
        return *connu;
    // Lower case first: "zoé" and "Zoé" sort together, whatever the collation does with case.
    m_collations.append(m_collateur.sortKey(nom.toLower()));
    const int place = int(m_collations.size()) - 1;
    m_noms.insert(nom, place);
    return place;
}

ModeleCarnet::Cles ModeleCarnet::cles(const Enregistrement &e)
{
    Cles c;
    c.eleve = collation(e.eleve);
    c.texte = collation(e.texte);
    c.suivi = collation(e.suivi);
    // The day and the time as written, without a time zone's conversion, which costs more than all the rest.
    c.debut = e.date.toJulianDay() * Enregistrement::secondesParJour + e.heure;
    // Sorted by share, not by count: 4 right out of 5 (0.8) comes after 7 out of 10 (0.7). A
    // record without questions counts as 0 and avoids the division by zero.
    c.justes = e.questions > 0 ? double(e.justes) / e.questions : 0.0;
    // -1 puts an unfinished record below one finished at 0 %.
    c.reussite = e.termine ? e.reussite : -1;
    c.motsMinute = e.motsParMinute().value_or(-1);
    return c;
}

namespace {

template<typename T>
int ordre(const T &a, const T &b)
{
    // Uses "<" alone, and gives 0 when neither value is before the other.
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

// Negative, zero or positive as row `a` comes before, with or after row `b` in that column. Rows
// are those of this model, not of a sorted view, and an unknown column makes them all equal.
int ModeleCarnet::comparer(int a, int b, int colonne) const
{
    const Cles &x = m_cles.at(a);
    const Cles &y = m_cles.at(b);
    const Enregistrement &e = m_enregistrements.at(a);
    const Enregistrement &f = m_enregistrements.at(b);
    switch (colonne) {
    case Eleve: return m_collations.at(x.eleve).compare(m_collations.at(y.eleve));
    case Texte: return m_collations.at(x.texte).compare(m_collations.at(y.texte));
    case Date: return ordre(x.debut, y.debut);
    case Reussite: return ordre(x.reussite, y.reussite);
    case Justes: return ordre(x.justes, y.justes);
    case Temps: return ordre(e.tempsTravail, f.tempsTravail);
    case MotsMinute: return ordre(x.motsMinute, y.motsMinute);
    case Suivi: return m_collations.at(x.suivi).compare(m_collations.at(y.suivi));
    case EtatColonne: return ordre(e.termine, f.termine); // unfinished first, as "inachevé" before "terminé"
    }
    return 0;
}

bool ModeleCarnet::avantParDate(int a, int b) const
{
    const qint64 x = m_cles.at(a).debut, y = m_cles.at(b).debut;
    // Two records begun in the same second are told apart by id, so their order does not depend on
    // how they arrived.
    return x != y ? x < y : m_enregistrements.at(a).id < m_enregistrements.at(b).id;
}

QStringList ModeleCarnet::eleves() const
{
    QStringList noms;
    for (const Enregistrement &e : m_enregistrements)
        noms << e.eleve;
    return chacunUneFois(noms);
}

QStringList ModeleCarnet::textes() const
{
    QStringList noms;
    for (const Enregistrement &e : m_enregistrements)
        noms << e.texte;
    return chacunUneFois(noms);
}

QString ModeleCarnet::texte(const Enregistrement &e, int colonne)
{
    switch (colonne) {
    case Eleve: return e.eleve;
    case Texte: return e.texte;
    case Date: return e.dateHeure();
    case Reussite: {
        if (e.termine)
            return u"%1 %"_s.arg(e.reussite);
        // The questions passed, right or wrong, out of those of the questionnaire.
        const int passees = e.justes + e.erreurs;
        // With 3 right and 1 wrong out of 10, the cell reads "inachevé, 4 questions sur 10".
        // French keeps the singular for 0 as for 1.
        return u"inachevé, %1 %2 sur %3"_s.arg(passees)
            .arg(passees > 1 ? u"questions"_s : u"question"_s)
            .arg(e.questions);
    }
    case Justes: return u"%1 / %2"_s.arg(e.justes).arg(e.questions);
    case Temps: return minutesSecondes(e.tempsTravail);
    case MotsMinute: {
        // A record without a speed shows an empty cell, not a zero.
        const std::optional<int> mpm = e.motsParMinute();
        return mpm ? QString::number(*mpm) : QString();
    }
    case Suivi: return e.suivi;
    case EtatColonne: return e.avancement();
    }
    return QString();
}

// Values for a sort made outside the model, through roleTri. Numbers stay numbers: as displayed
// text, "10 %" would come before "9 %".
QVariant ModeleCarnet::cleDeTri(int ligne, int colonne) const
{
    const Enregistrement &e = m_enregistrements.at(ligne);
    const Cles &cles = m_cles.at(ligne);
    switch (colonne) {
    case Eleve: return e.eleve.toLower();
    case Texte: return e.texte.toLower();
    case Date: return cles.debut;
    case Reussite: return cles.reussite; // unfinished first
    case Justes: return cles.justes;
    case Temps: return e.tempsTravail;
    case MotsMinute: return cles.motsMinute; // none first
    case Suivi: return e.suivi;
    case EtatColonne: return e.avancement();
    }
    return QVariant();
}

int ModeleCarnet::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a cell has no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : int(m_enregistrements.size());
}

int ModeleCarnet::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NombreColonnes;
}

QVariant ModeleCarnet::data(const QModelIndex &index, int role) const
{
    // Turns away an index that is invalid, out of range or of another model, before the row is
    // used to reach the lists.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return QVariant();
    const Enregistrement &e = m_enregistrements.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return texte(e, index.column());
    case roleTri:
        return cleDeTri(index.row(), index.column());
    case roleGrise:
        // Uses the same test as the tooltip below, so a cell marked here also has its explanation
        // there.
        return index.column() == MotsMinute && vitesseInvraisemblable(e).has_value();
    case Qt::ToolTipRole:
        if (index.column() == MotsMinute)
            if (const std::optional<QString> raison = vitesseInvraisemblable(e))
                return *raison;
        return QVariant();
    case Qt::TextAlignmentRole:
        // Figures are set to the right so that their digits line up; other columns keep the view's
        // own alignment.
        switch (index.column()) {
        case Reussite:
        case Justes:
        case Temps:
        case MotsMinute:
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        }
        return QVariant();
    }
    return QVariant();
}

QVariant ModeleCarnet::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The order must stay that of the column constants, as the section number is the index into
    // this list.
    static const QStringList tetes = {u"Élève"_s, u"Texte"_s, u"Date"_s, u"Réussite"_s, u"Justes / Questions"_s,
                                      u"Temps de travail"_s, u"Mots par minute"_s, u"Suivi"_s, u"État"_s};
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0
        && section < tetes.size())
        return tetes.at(section);
    // Row headers and the other roles are left to Qt, which numbers the rows from 1.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace orvalis
