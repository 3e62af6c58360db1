#pragma once

#include "Dialogues.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace orvalis {

// The benchmark's dialogs: the name dialog answers `nom` at once; a
// question's reply comes from `reponses` while it holds some, otherwise from
// the program's own reply dialog (DialoguesQt), timed at its first paint
// from `depart`, then answered "0" (out of range: the same question comes
// back at the next click). With `vraisDialogues` every dialog is the
// program's own, answered at its first paint (the name, the next of
// `reponses` or "0", OK).
class DialoguesBanc : public Dialogues
{
public:
    QString nom = QStringLiteral("Julie");
    QStringList reponses; // scripted replies to questions, oldest first
    bool vraisDialogues = false;
    QPointer<QWidget> fenetre;
    QElapsedTimer depart;
    qint64 dernierePeinture = -1; // ns from `depart` to the reply dialog's first paint
    QStringList messages;         // the last things the window said, to explain a failure

    QString demander(const QString &invite, const QString &titre, const QString &defaut) override;
    void message(const QString &texte, const QString &titre) override;
    bool confirmer(const QString &question, const QString &titre, bool nonParDefaut) override;
    Choix ouiNonAnnuler(const QString &question, const QString &titre) override;
    QString choisirFichierPdf(const QString &nomPropose) override;
    // The benchmark signs in as a pupil: no password is ever asked.
    std::optional<QString> demanderMotDePasse(const QString &, const QString &, qint64) override { return {}; }
};

} // namespace orvalis
