// Temporary empty bodies so that everything links while the real ones are written.
#include "CheminQuestionnaire.h"
#include "LecteurQuestionnaire.h"
#include "ValeurReponse.h"

namespace orvalis {
QString ErreurLecture::description() const { return {}; }
ResultatLecture lireQuestionnaire(QStringView) { return {}; }
QString cheminQuestionnaire(const QString &, const QString &) { return {}; }
QString retrouverSansCasse(const QString &chemin) { return chemin; }
double valeurReponse(const QString &) { return 0; }
} // namespace orvalis
