#pragma once

#include <QString>

namespace orvalis {

// The modal dialogs of the window, kept apart so that tests can script them.
// Texts come as the program writes them: lines separated by a lone CR.
class Dialogues
{
public:
    virtual ~Dialogues() = default;

    // Returns the text typed, or "" when cancelled.
    virtual QString demander(const QString &invite, const QString &titre, const QString &defaut) = 0;
    virtual void message(const QString &texte, const QString &titre) = 0;
    // Oui returns true, Non false; Enter gives Oui, or Non when `nonParDefaut`.
    virtual bool confirmer(const QString &question, const QString &titre, bool nonParDefaut) = 0;
    // A PDF file name to save to, or "" when cancelled.
    virtual QString choisirFichierPdf(const QString &nomPropose) = 0;
};

// The program's lines, separated by CR (or CR LF), as Qt shows them.
QString lignesAffichees(const QString &texte);

} // namespace orvalis
