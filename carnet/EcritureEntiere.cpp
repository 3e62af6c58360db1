/*
 * Loops over write(2), a running offset marking where the next call resumes.
 */
#include "EcritureEntiere.h"

#include <cerrno>
#include <unistd.h>

namespace orvalis {

bool ecrireEntier(int fd, const QByteArray &octets)
{
    qsizetype fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = ::write(fd, octets.constData() + fait, size_t(octets.size() - fait));
        if (n < 0 && errno == EINTR)
            continue;
        // Zero counts as failure too, since retrying without progress could loop forever.
        if (n <= 0)
            return false;
        fait += n;
    }
    return true;
}

} // namespace orvalis
