/*
 * Centres the framed window on each axis separately, then steps inside the frame to give the
 * client rectangle.
 */
#include "PlaceCadre.h"

namespace orvalis {

QRect placeAuCentre(const QSize &client, const QMargins &cadre, const QRect &ecran)
{
    const QSize tailleCadre = client.grownBy(cadre);
    auto debut = [](int bordEcran, int longueurEcran, int longueur) {
        // A 2000-wide frame on a 1920-wide screen starts at its left edge, not at -40.
        return longueur > longueurEcran ? bordEcran : bordEcran + (longueurEcran - longueur) / 2;
    };
    const QPoint coin(debut(ecran.left(), ecran.width(), tailleCadre.width()),
                      debut(ecran.top(), ecran.height(), tailleCadre.height()));
    return QRect(coin + QPoint(cadre.left(), cadre.top()), client);
}

} // namespace orvalis
