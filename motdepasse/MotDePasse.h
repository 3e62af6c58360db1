#pragma once

#include <QByteArrayView>
#include <QString>

namespace orvalis {

// The teacher's password is kept as an Argon2id hash in the standard encoded
// form ($argon2id$v=19$m=...,t=...,p=...$salt$hash), never as itself.
struct CoutsHachage
{
    unsigned long long passes; // Argon2's t
    size_t memoire;            // in bytes, Argon2's m in KiB times 1024
};

// About a quarter of a second and 128 MiB on a classroom machine: slow for
// whoever tries passwords one after the other, unnoticed at a sign-in.
inline constexpr CoutsHachage coutsEnseignant{3, 128u * 1024 * 1024};

// A new salted hash of `motDePasse`; empty when it could not be made (out of memory).
QString hacherMotDePasse(QByteArrayView motDePasse, CoutsHachage couts = coutsEnseignant);

// Whether `motDePasse` is the one `hache` was made from. The costs are those
// written in `hache`.
bool verifierMotDePasse(const QString &hache, QByteArrayView motDePasse);

// Whether `valeur` is an Argon2id hash in the encoded form that
// verifierMotDePasse can check (and so not, say, a password written in clear).
bool estHacheArgon2id(const QString &valeur);

} // namespace orvalis
