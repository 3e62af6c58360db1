#pragma once

class QDialog;

namespace orvalis {

// The teacher's windows (the record book, the reading aids) all open this
// way: over the main window, which waits behind them, gone once closed. The
// handler that opens one returns at once, and the program runs on meanwhile
// as it does behind any window of its own.
void ouvrirFenetreEnseignant(QDialog *fenetre);

} // namespace orvalis
