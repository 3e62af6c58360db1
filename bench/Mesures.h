#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace orvalis::banc {

// French prose in Windows-1252 with CR LF line ends, lines of about 70
// characters in paragraphs, `octets` bytes long (to within a line).
QByteArray proseFrancaise1252(qsizetype octets);

// A questionnaire as the program reads it, CR LF line ends: the count, then
// for each question its text, its number of answers, the answers and the
// number of the right one.
QString questionnaire(int questions, int reponses);

bool ecrire(const QString &chemin, const QByteArray &octets);

} // namespace orvalis::banc
