#pragma once

#include "MotDePasse.h"

namespace orvalis {

// A teacher's password hashed at libsodium's least costs, so that tests do
// not spend a quarter of a second a hash; the check reads the costs from
// the hash, as it does for a real one.
inline QString hacheRapide(QByteArrayView motDePasse)
{
    return hacherMotDePasse(motDePasse, {1, 8192});
}

} // namespace orvalis
