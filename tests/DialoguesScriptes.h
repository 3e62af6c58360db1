#pragma once

#include "Dialogues.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace orvalis {

// Dialogs for window tests: replies are queued beforehand and everything
// asked or shown is recorded, with whether the window was already on
// screen at that moment. Nothing opens, nothing waits.
class DialoguesScriptes : public Dialogues
{
public:
    struct Appel
    {
        QString texte, titre, defaut;
        bool fenetreVisible = false;
    };

    QStringList reponses;      // for demander(), oldest first
    QList<bool> confirmations; // for confirmer()
    QStringList fichiersPdf;   // for choisirFichierPdf()
    // Tells whether the window is shown; set by the test that owns it.
    std::function<bool()> fenetreVisible = [] { return false; };

    QList<Appel> demandes;
    QList<Appel> messages;
    QList<Appel> questions;
    QStringList nomsPdfProposes; // one per file dialog shown

    QString demander(const QString &invite, const QString &titre, const QString &defaut) override;
    void message(const QString &texte, const QString &titre) override;
    bool confirmer(const QString &question, const QString &titre, bool nonParDefaut) override;
    QString choisirFichierPdf(const QString &nomPropose) override;
};

} // namespace orvalis
