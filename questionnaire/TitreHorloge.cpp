/*
 * Composes the window title from the file name, the time elapsed since heuredebut and the pupil's
 * name.
 */
#include "TitreHorloge.h"

#include "TempsEcoule.h"

using namespace Qt::StringLiterals;

namespace orvalis {

QString titreHorloge(const Etat &etat, int maintenant)
{
    return u"Orvalis: "_s + etat.fichier + u"       "_s + tempsEcoule(etat.heuredebut, maintenant) + u" s"_s
        + u"          Utilisateur: "_s + etat.nom;
}

} // namespace orvalis
