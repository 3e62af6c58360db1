#pragma once

#include "Enregistrement.h"

#include <QSet>

namespace orvalis {

size_t qHash(const ReponseNotee &reponse, size_t graine = 0) noexcept;

// A school year of records repeats the same few strings thousands of times:
// the pupils' names, the texts' names, each question and its answers, the
// verdict letters and the replies typed. Equal values handed out here share
// one allocation (Qt's implicit sharing), so that 100,000 records hold each
// of them once. Not thread-safe: one reader fills it.
class ChainesCommunes
{
public:
    QString commune(const QString &chaine);
    QStringList commune(const QStringList &liste);
    QList<ReponseNotee> commune(const QList<ReponseNotee> &reponses);
    // Every string and list of the record, in place; its id stays its own.
    void partager(Enregistrement &enregistrement);

private:
    QSet<QString> m_chaines;
    QSet<QStringList> m_listes;
    QSet<QList<ReponseNotee>> m_reponses;
};

} // namespace orvalis
