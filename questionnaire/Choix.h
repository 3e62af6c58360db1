#pragma once

namespace orvalis {

// The answer to a question with three buttons; closing the box is Annuler.
enum class Choix { Oui, Non, Annuler };

} // namespace orvalis
