// Temporary empty bodies so that everything links while the real ones are written.
#include "Accueil.h"
#include "Aide.h"
#include "CheminQuestionnaire.h"
#include "Edition.h"
#include "EtapeQuestion.h"
#include "FinQuestionnaire.h"
#include "LecteurQuestionnaire.h"
#include "OuvertureTexte.h"
#include "Resultats.h"
#include "Suivi.h"
#include "TitreHorloge.h"
#include "ValeurReponse.h"

namespace orvalis {
// Parameters stay unnamed because the bodies use none of them. A body here has to go once the real
// definition is linked in, as two definitions of one function with the same parameters break the
// link; choisirFichier and ouvrirTexte, for instance, have theirs in OuvertureTexte.cpp.
void accueil(Etat &, OperationsFenetre &, const Reglages &) {}
// Functions with a result return a default-made value, here a null string.
QString banniere() { return {}; }
void choisirFichier(Etat &, OperationsFenetre &, const QString &) {}
void ouvrirTexte(Etat &, OperationsFenetre &) {}
void etapeQuestion(Etat &, OperationsFenetre &) {}
void afficheSuivi(Etat &, OperationsFenetre &) {}
void finClick(Etat &, OperationsFenetre &) {}
void finQuestionnaire(Etat &, OperationsFenetre &) {}
Page pageResultats(const Etat &, const QDate &, int) { return {}; }
void imprimerResultats(Etat &, OperationsFenetre &) {}
QString titreHorloge(const Etat &, int) { return {}; }
void editer(Etat &, OperationsFenetre &) {}
void sauver(Etat &, OperationsFenetre &, const Reglages &) {}
void aide(OperationsFenetre &) {}
void resolutionEcran(OperationsFenetre &) {}
void aPropos(OperationsFenetre &) {}
void manuel(OperationsFenetre &, const Reglages &) {}
} // namespace orvalis
