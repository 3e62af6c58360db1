/*
 * Walks the menu table and applies the teacher's rights row by row: tuteurActif items are enabled
 * or greyed, tuteurSeul items shown or hidden, tous items left alone.
 */
#include "ElementsMenu.h"

#include "OperationsFenetre.h"

namespace orvalis {

void droitsDesMenus(OperationsFenetre &fenetre, bool tuteur)
{
    for (const DescriptionElement &description : elementsMenu) {
        switch (description.pour) {
        case Destinataire::tous:
            break;
        case Destinataire::tuteurActif:
            fenetre.activerMenu(description.element, tuteur);
            break;
        case Destinataire::tuteurSeul:
            fenetre.montrerMenu(description.element, tuteur);
            break;
        }
    }
}

} // namespace orvalis
