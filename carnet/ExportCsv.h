#pragma once

#include "Enregistrement.h"

#include <QByteArray>

namespace orvalis {

// The record book as a spreadsheet in a French locale opens it: UTF-8 with a
// byte order mark, ";" between fields, CR LF, one header row, then one row
// per record, oldest first. A field holding a comma, a semicolon, a tab, a
// quote or a line end is quoted, since the spreadsheet may split at any of
// the first three.
QByteArray carnetEnCsv(QList<Enregistrement> enregistrements);

// A duration as the export writes it, "h:mm:ss" (0:01:35, 25:00:00): what
// LibreOffice and Excel read as a length of time, where "mm:ss" would be
// read as hours and minutes. Hours go beyond 23 rather than making days.
QString heuresMinutesSecondes(int secondes);

// Writes carnetEnCsv() to `chemin` whole or not at all; false with a French reason.
bool ecrireCsv(const QList<Enregistrement> &enregistrements, const QString &chemin, QString &raison);

// `orvalis --exporter-carnet FICHIER.csv`: every record of the folder to the
// file. Returns the exit status; a French message goes to `erreurs` on failure.
int exporterCarnet(const QString &dossier, const QString &fichier, QString &erreurs);

// Oldest first; records of the same second keep a fixed order.
void trierParDate(QList<Enregistrement> &enregistrements);

} // namespace orvalis
