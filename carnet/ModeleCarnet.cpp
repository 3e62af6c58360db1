#include "ModeleCarnet.h"

#include "VitesseLecture.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QStringList chacunUneFois(QStringList noms)
{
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
        beginRemoveRows(QModelIndex(), 0, int(m_enregistrements.size()) - 1);
        m_enregistrements.clear();
        m_cles.clear();
        endRemoveRows();
    }
    if (!enregistrements.isEmpty()) {
        beginInsertRows(QModelIndex(), 0, int(enregistrements.size()) - 1);
        m_enregistrements = std::move(enregistrements);
        m_cles.reserve(m_enregistrements.size());
        for (const Enregistrement &e : std::as_const(m_enregistrements))
            m_cles.append({e.eleve.toLower(), e.texte.toLower(), e.debut().toMSecsSinceEpoch()});
        endInsertRows();
    }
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
        return u"inachevé, %1 %2 sur %3"_s.arg(passees)
            .arg(passees > 1 ? u"questions"_s : u"question"_s)
            .arg(e.questions);
    }
    case Justes: return u"%1 / %2"_s.arg(e.justes).arg(e.questions);
    case Temps: return minutesSecondes(e.tempsTravail);
    case MotsMinute: {
        const std::optional<int> mpm = e.motsParMinute();
        return mpm ? QString::number(*mpm) : QString();
    }
    case Suivi: return e.suivi;
    case EtatColonne: return e.avancement();
    }
    return QString();
}

QVariant ModeleCarnet::cleDeTri(int ligne, int colonne) const
{
    const Enregistrement &e = m_enregistrements.at(ligne);
    const Cles &cles = m_cles.at(ligne);
    switch (colonne) {
    case Eleve: return cles.eleve;
    case Texte: return cles.texte;
    case Date: return cles.debut;
    case Reussite: return e.termine ? e.reussite : -1; // unfinished below 0 %
    case Justes: return e.questions > 0 ? double(e.justes) / e.questions : 0.0;
    case Temps: return e.tempsTravail;
    case MotsMinute: return e.motsParMinute().value_or(-1); // none first
    case Suivi: return e.suivi;
    case EtatColonne: return e.avancement();
    }
    return QVariant();
}

int ModeleCarnet::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_enregistrements.size());
}

int ModeleCarnet::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : NombreColonnes;
}

QVariant ModeleCarnet::data(const QModelIndex &index, int role) const
{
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
        return index.column() == MotsMinute && vitesseInvraisemblable(e).has_value();
    case Qt::ToolTipRole:
        if (index.column() == MotsMinute)
            if (const std::optional<QString> raison = vitesseInvraisemblable(e))
                return *raison;
        return QVariant();
    case Qt::TextAlignmentRole:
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
    static const QStringList tetes = {u"Élève"_s, u"Texte"_s, u"Date"_s, u"Réussite"_s, u"Justes / Questions"_s,
                                      u"Temps de travail"_s, u"Mots par minute"_s, u"Suivi"_s, u"État"_s};
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::EditRole) && section >= 0
        && section < tetes.size())
        return tetes.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace orvalis
