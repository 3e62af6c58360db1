#pragma once

#include <QByteArray>

namespace orvalis {

// Writes every byte to the open file `fd`, again after a signal or a short
// write; false on a failure, errno telling why.
bool ecrireEntier(int fd, const QByteArray &octets);

} // namespace orvalis
