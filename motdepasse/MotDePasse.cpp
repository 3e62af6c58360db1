#include "MotDePasse.h"

#include <sodium.h>

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// An empty view may have no data at all; libsodium wants a pointer even then.
const char *octetsDe(QByteArrayView motDePasse)
{
    return motDePasse.isEmpty() ? "" : motDePasse.data();
}

bool sodiumPret()
{
    static const bool pret = sodium_init() >= 0;
    return pret;
}

} // namespace

QString hacherMotDePasse(QByteArrayView motDePasse, CoutsHachage couts)
{
    char hache[crypto_pwhash_STRBYTES] = {};
    if (!sodiumPret()
        || crypto_pwhash_str_alg(hache, octetsDe(motDePasse), static_cast<unsigned long long>(motDePasse.size()),
                                 couts.passes, couts.memoire, crypto_pwhash_ALG_ARGON2ID13)
            != 0)
        return {};
    return QString::fromLatin1(hache);
}

bool verifierMotDePasse(const QString &hache, QByteArrayView motDePasse)
{
    if (!sodiumPret() || !estHacheArgon2id(hache))
        return false;
    const QByteArray encode = hache.toLatin1();
    return crypto_pwhash_str_verify(encode.constData(), octetsDe(motDePasse),
                                     static_cast<unsigned long long>(motDePasse.size()))
        == 0;
}

bool estHacheArgon2id(const QString &valeur)
{
    // libsodium checks the parameters; the shape keeps out anything else
    // that it would take (argon2i) or that is no hash at all.
    static const QRegularExpression forme(
        u"^\\$argon2id\\$v=19\\$m=[0-9]+,t=[0-9]+,p=[0-9]+\\$[A-Za-z0-9+/]+\\$[A-Za-z0-9+/]+$"_s);
    if (valeur.size() >= crypto_pwhash_STRBYTES || !forme.match(valeur).hasMatch() || !sodiumPret())
        return false;
    const QByteArray encode = valeur.toLatin1();
    // -1: not a hash libsodium can read; 0 or 1: one it can check.
    return crypto_pwhash_str_needs_rehash(encode.constData(), coutsEnseignant.passes, coutsEnseignant.memoire) >= 0;
}

} // namespace orvalis
