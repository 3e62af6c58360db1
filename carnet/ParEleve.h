#pragma once

#include "Enregistrement.h"

#include <QStringList>

#include <optional>

namespace orvalis {

// Where a pupil's rates are heading, from her finished attempts, oldest
// first: the average of the last two against the average of all those
// before them. Ten points or more up is "en progrès", ten or more down "en
// baisse", less "stable"; with fewer than three rates there is nothing to
// compare, and the cell stays empty. Ten points is one question in ten, the
// least a teacher would call a change; two recent rates rather than one, so
// that one bad day is not yet a fall.
enum class Tendance { Inconnue, EnProgres, Stable, EnBaisse };
Tendance tendance(const QList<int> &reussites);
QString texteTendance(Tendance t);

// One pupil's line in "Par élève".
struct BilanEleve
{
    QString eleve;
    int textes = 0;                  // texts she finished, each counted once
    std::optional<int> derniere;     // rate of her newest finished attempt
    std::optional<double> moyenne;   // average rate of her finished attempts
    std::optional<double> vitesse;   // average of the reading speeds that can be believed
    Tendance tendance = Tendance::Inconnue;
};

// One line per pupil of the records given (in any order), by name in the
// locale's order. An unfinished attempt counts in no rate; its reading
// speed, when it can be believed, is a reading like any other.
QList<BilanEleve> parEleve(const QList<Enregistrement> &enregistrements);

QStringList tetesParEleve();
QStringList cellulesParEleve(const BilanEleve &bilan);

} // namespace orvalis
