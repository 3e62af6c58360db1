/*
 * Registers a process-wide font substitution that Qt consults when matching families.
 */
#include "Polices.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace orvalis {

void substituerPolices()
{
    QFont::insertSubstitution(u"MS Sans Serif"_s, u"Liberation Sans"_s);
}

} // namespace orvalis
