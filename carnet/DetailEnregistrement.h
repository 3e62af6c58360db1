#pragma once

#include "Enregistrement.h"

#include <QStringList>

namespace orvalis {

// The detail of one record, a row a question: its number, the replies typed
// ("(rien)" for an empty one), their verdicts, and its seconds (none for a
// question not reached).
QStringList tetesDetail();
QList<QStringList> lignesDetail(const Enregistrement &e);

} // namespace orvalis
