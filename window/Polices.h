#pragma once

namespace orvalis {

// The window names Windows fonts; these tell Qt which installed font stands
// for each one that fontconfig does not already match.
void substituerPolices();

} // namespace orvalis
