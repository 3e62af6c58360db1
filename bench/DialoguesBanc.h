#pragma once

#include "Dialogues.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QStringList>
#include <QWidget>

namespace orvalis {

// The benchmark's dialogs: the name dialog answers at once; a question's
// reply dialog is a real QInputDialog over the window, timed at its first
// paint from `depart`, then answered "0" (out of range: the same question
// comes back at the next click).
class DialoguesBanc : public Dialogues
{
public:
    QString nom = QStringLiteral("Julie");
    QPointer<QWidget> fenetre;
    QElapsedTimer depart;
    qint64 dernierePeinture = -1; // ns from `depart` to the reply dialog's first paint
    QStringList messages;         // what the window said, to explain a failure

    QString demander(const QString &invite, const QString &titre, const QString &defaut) override;
    void message(const QString &texte, const QString &titre) override;
    bool confirmer(const QString &question, const QString &titre, bool nonParDefaut) override;
    QString choisirFichierPdf(const QString &nomPropose) override;
};

} // namespace orvalis
