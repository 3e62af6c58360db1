/*
 * Places the texts of one print statement, advancing the caller's position by each text's measured
 * width.
 */
#include "MiseEnPage.h"

namespace orvalis {

QList<Morceau> disposer(const Instruction &instruction, Position &position, const Metrique &metrique)
{
    QList<Morceau> morceaux;
    const int zone = colonnesParZone * metrique.largeurMoyenne;
    Separateur dernier = Separateur::Aucun;
    for (const Element &element : instruction) {
        const QString texte = texteElement(element);
        if (!texte.isEmpty()) {
            morceaux.append({position.x, position.y, texte});
            position.x += metrique.largeur(texte);
        }
        // Moves on even from an exact boundary: with zones of 140, x = 130 gives 140 and x = 140
        // gives 280.
        if (element.apres == Separateur::Virgule && zone > 0)
            position.x = (position.x / zone + 1) * zone;
        dernier = element.apres;
    }
    // A trailing separator leaves the position on this line for the next statement.
    if (instruction.isEmpty() || dernier == Separateur::Aucun) {
        position.x = 0;
        position.y += metrique.hauteurLigne;
    }
    return morceaux;
}

} // namespace orvalis
