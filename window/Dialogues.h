#pragma once

#include "Choix.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvalis {

// How the reply dialog shows a question for a pupil with reading aids.
struct AidesDialogue
{
    QFont police;               // of the question, its answers and the reply
    double interligne = 1.0;    // 1, 1.5 or 2 lines
    std::function<void()> lire; // reads the question aloud; empty when silent
};

// A file chosen in a file dialog, and which of its filters (from 0) was
// chosen; the path is "" when the dialog was cancelled.
struct FichierChoisi
{
    QString chemin;
    int filtre = 0;
};

// The modal dialogs of the window, kept apart so that tests can script them.
// Texts come as the program writes them: lines separated by a lone CR.
class Dialogues
{
public:
    virtual ~Dialogues() = default;

    // Returns the text typed, or "" when cancelled.
    virtual QString demander(const QString &invite, const QString &titre, const QString &defaut) = 0;
    // The same, its field named `champ` for a screen reader, which would
    // otherwise name it after the text beside it: the whole prompt.
    virtual QString demanderNomme(const QString &invite, const QString &titre, const QString &defaut,
                                  const QString &champ)
    {
        Q_UNUSED(champ)
        return demander(invite, titre, defaut);
    }
    // The same for a question's reply, with the pupil's reading aids: the
    // question is read aloud as the dialog opens and at each F5 in it.
    virtual QString demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                                    const AidesDialogue &aides)
    {
        Q_UNUSED(aides)
        return demander(invite, titre, defaut);
    }
    virtual void message(const QString &texte, const QString &titre) = 0;
    // Oui returns true, Non false; Enter gives Oui, or Non when `nonParDefaut`.
    virtual bool confirmer(const QString &question, const QString &titre, bool nonParDefaut) = 0;
    // Oui, Non or Annuler; Enter gives Oui, Escape Annuler.
    virtual Choix ouiNonAnnuler(const QString &question, const QString &titre) = 0;
    // The teacher's password, in a masked field; nothing when cancelled.
    // Until `attente` milliseconds have passed, the dialog says how long the
    // wait still is and cannot be answered.
    virtual std::optional<QString> demanderMotDePasse(const QString &invite, const QString &titre,
                                                      qint64 attente) = 0;
    // A PDF file name to save to, or "" when cancelled.
    virtual QString choisirFichierPdf(const QString &nomPropose) = 0;
    // A file to read, or with `enregistrer` a file to write; `filtres` as Qt
    // writes them ("GIFT (*.gift *.txt)"), the first one chosen at first. A
    // file chosen to write is not asked about: the caller asks before it
    // replaces one.
    virtual FichierChoisi choisirFichier(const QString &titre, const QStringList &filtres, const QString &propose,
                                         bool enregistrer)
    {
        Q_UNUSED(titre) Q_UNUSED(filtres) Q_UNUSED(propose) Q_UNUSED(enregistrer)
        return {};
    }
    // A question answered by one of `boutons` ("Ajouter", "Remplacer",
    // "Annuler"): the index of the one pressed. Enter gives the first,
    // Escape or closing the box the last.
    virtual int choisir(const QString &question, const QString &titre, const QStringList &boutons)
    {
        Q_UNUSED(question) Q_UNUSED(titre)
        return int(boutons.size()) - 1;
    }
};

// The field of a question's reply, as a screen reader names it.
inline const QString nomChampReponse = QStringLiteral("Votre réponse");

// The program's lines, separated by CR (or CR LF), as the dialogs show
// them: one a line, with nothing in them that could pass for something else
// (texteAffichable).
QString lignesAffichees(const QString &texte);

} // namespace orvalis
