/*
 * Answers the help commands: three show a fixed message, while the manual is read from the file
 * named by the settings and put in the text box.
 */
#include "Aide.h"

#include "Auteur.h"
#include "FichierTexte.h"

using namespace Qt::StringLiterals;

namespace orvalis {

void aide(OperationsFenetre &fenetre)
{
    fenetre.message(u"Ce programme affiche un texte à lire, suivi de questions."_s, u"Orvalis: instructions"_s);
}

void resolutionEcran(OperationsFenetre &fenetre)
{
    fenetre.message(u"Programme optimisé pour une résolution de 800x600 avec une taille de police normale."_s,
                    u"Orvalis: Résolution d'écran."_s);
}

void aPropos(OperationsFenetre &fenetre)
{
    // The name and date are shared with banniere(), but "3.0" is typed out in both places and must
    // be changed in each.
    fenetre.message(u"Orvalis     Vers 3.0     "_s + auteurNom + u"     "_s + dateVersion,
                    u"Orvalis 3.0: à propos de..."_s);
}

void manuel(Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages)
{
    fenetre.effacer();
    fenetre.imprimer({Element(u"Manuel de l'utilisateur:"_s)});
    QString raison;
    const std::optional<FichierLu> lu = lireFichierTexte(reglages.fichierManuel(), raison);
    if (!lu) {
        fenetre.message(u"Le manuel « %1 » ne peut pas être ouvert (%2)."_s.arg(reglages.fichierManuel(), raison),
                        QString());
        return;
    }
    fenetre.afficherTexte(lu->texte);
    // Set only once the manual is shown: after a failed read, `boite` still describes the text
    // that was there before.
    etat.boite = ContenuBoite::Manuel;
}

} // namespace orvalis
