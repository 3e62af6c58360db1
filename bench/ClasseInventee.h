#pragma once

#include "Enregistrement.h"

namespace orvalis::banc {

// A school's record book made up for the benchmark, the same at every run:
// record `numero` belongs to class numero / 2 700 (27 pupils, each reading
// the same 100 texts over a school year), with 7 questions of 4 answers,
// one or two replies each (a number out of range, then a real answer), a
// few questionnaires left unfinished and a few reading times no child can
// reach (the "Questions" button clicked at once).
Enregistrement resultatInvente(qint64 numero);

constexpr int elevesParClasse = 27;
constexpr int textesParAn = 100;
constexpr int resultatsParClasse = elevesParClasse * textesParAn;

} // namespace orvalis::banc
