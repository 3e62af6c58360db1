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
    QList<Choix> choix;        // for ouiNonAnnuler(); Annuler when none is left
    QStringList fichiersPdf;   // for choisirFichierPdf()
    QList<FichierChoisi> fichiersChoisis; // for choisirFichier(); cancelled when none is left
    QList<int> boutons;        // for choisir(); the last button (Annuler) when none is left
    QList<std::optional<QString>> motsDePasse; // for demanderMotDePasse(); Cancel when none is left
    // What the pupil does while a reply dialog with her aids waits, after it
    // began to read the question aloud: a test waits for the voice there.
    std::function<void()> avantDeRepondre;
    // Tells whether the window is shown; set by the test that owns it.
    std::function<bool()> fenetreVisible = [] { return false; };

    QList<Appel> demandes;
    QList<Appel> messages;
    QList<Appel> questions; // confirmer() and ouiNonAnnuler() alike
    QList<AidesDialogue> aidesDesReponses; // the aids of each reply dialog shown with them
    QStringList nomsPdfProposes; // one per file dialog shown
    // Each file dialog: its title, its filters (joined by ";;") and the file proposed.
    QList<Appel> choixDeFichiers;
    QList<QStringList> boutonsProposes; // each choisir()'s buttons; its question goes to `questions`
    QList<Appel> demandesMotDePasse;
    QList<qint64> attentesMotDePasse; // the wait each password dialog was shown with

    QString demander(const QString &invite, const QString &titre, const QString &defaut) override;
    void message(const QString &texte, const QString &titre) override;
    bool confirmer(const QString &question, const QString &titre, bool nonParDefaut) override;
    Choix ouiNonAnnuler(const QString &question, const QString &titre) override;
    QString choisirFichierPdf(const QString &nomPropose) override;
    FichierChoisi choisirFichier(const QString &titre, const QStringList &filtres, const QString &propose,
                                 bool enregistrer) override;
    int choisir(const QString &question, const QString &titre, const QStringList &boutons) override;
    std::optional<QString> demanderMotDePasse(const QString &invite, const QString &titre, qint64 attente) override;
    // As the real dialog: read aloud as it opens, then answered from the script.
    QString demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                            const AidesDialogue &aides) override;
};

} // namespace orvalis
