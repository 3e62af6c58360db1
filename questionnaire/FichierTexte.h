#pragma once

#include "Encodage.h"

#include <QByteArray>

#include <optional>

namespace orvalis {

// What a file was when it was read or written: saving compares it with the
// file on disk, so that another copy's changes are never lost unasked.
struct Empreinte
{
    qint64 taille = -1;
    qint64 modification = 0; // nanoseconds since 1970
    QByteArray somme;        // BLAKE2b-256 of the bytes, four times as fast as SHA-256

    bool operator==(const Empreinte &) const = default;
};

// A text file read whole, its line ends turned into "\n".
struct FichierLu
{
    QString texte;
    Encodage encodage = Encodage::Windows1252;
    Empreinte empreinte;
};

// The bytes of a regular file, read whole. Anything else (a folder, a named
// pipe, a socket, a device) is refused before any read, and opening never
// waits. On failure returns nothing and a French reason ("le fichier
// n'existe pas").
std::optional<QByteArray> lireOctets(const QString &chemin, QString &raison, Empreinte *empreinte = nullptr);

// Reads the whole file; on failure returns nothing and a French reason.
std::optional<FichierLu> lireFichierTexte(const QString &chemin, QString &raison);

// Writes `texte` ("\n" line ends) with CR LF line ends in `encodage`. The old
// file is replaced only once the new one is complete, and keeps its
// permissions, its owner and its group. On failure nothing changes on disk
// and `raison` says why, in French; a character that the encoding cannot
// hold is named with its line. `ecrite`, when given, receives what the file
// is once written.
bool ecrireFichierTexte(const QString &chemin, const QString &texte, Encodage encodage, QString &raison,
                        Empreinte *ecrite = nullptr);

// The same for bytes already encoded, written as they are.
bool ecrireOctets(const QString &chemin, const QByteArray &octets, QString &raison, Empreinte *ecrite = nullptr);

} // namespace orvalis
