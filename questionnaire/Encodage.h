#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace orvalis {

// How a file's bytes stand for its text; a saved file keeps its encoding.
enum class Encodage {
    Windows1252, // classroom files written on Windows; every byte is a character
    Utf8,
    Utf8AvecBom, // UTF-8 preceded by a byte order mark, written back with it
};

struct TexteDecode
{
    QString texte; // line ends as they were in the file
    Encodage encodage = Encodage::Windows1252;
};

// Plain ASCII, which reads the same in every encoding the program knows.
bool estAscii(QByteArrayView octets);

// Valid UTF-8 holding at least one multi-byte sequence (or a byte order mark)
// is UTF-8; anything else is Windows-1252, which maps every byte.
TexteDecode decoderTexte(const QByteArray &octets);

// CR LF, lone CR and lone LF all become "\n". A text handed over with
// std::move is changed in place, with no copy.
QString normaliserFinsDeLigne(QString texte);

struct TexteEncode
{
    QByteArray octets;
    bool ok = true;
    // When not ok: the first character the encoding cannot hold, and its line from 1.
    QString caractere;
    int ligne = 0;
};

// Encodes `texte` as is (line ends untouched); fails on the first character
// that the encoding cannot hold rather than writing a substitute.
TexteEncode encoderTexte(const QString &texte, Encodage encodage);

} // namespace orvalis
