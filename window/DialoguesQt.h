#pragma once

#include "Dialogues.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QDialog;
class QFileDialog;
class QInputDialog;
class QLabel;
class QMessageBox;

namespace orvalis {

// Sizes a dialog so that its whole title and each line of its text show in
// `police`, as wide as needed but never beyond the screen's free area; then
// the lines wrap, and a text still too tall scrolls.
void dimensionnerDialogue(QDialog &dialogue, QLabel &texte, const QFont &police);

// The width a window manager needs for a title and the buttons beside it.
int largeurTitre(const QString &titre);

// The teacher's dialog for the results PDF: it changes nothing on disk
// but the file it returns.
void preparerDialoguePdf(QFileDialog &dialogue, const QString &nomPropose);

// The file dialog of choisirFichier(): Qt's own, read-only, on the file or
// the folder proposed; it asks nothing before a file is replaced.
void preparerDialogueFichier(QFileDialog &dialogue, const QString &titre, const QStringList &filtres,
                             const QString &propose, bool enregistrer);

// The real dialogs: modal, over the window once it is shown, on their own
// before (the name dialog at start-up comes before the window).
class DialoguesQt : public Dialogues
{
public:
    explicit DialoguesQt(QWidget *fenetre);

    QString demander(const QString &invite, const QString &titre, const QString &defaut) override;
    QString demanderNomme(const QString &invite, const QString &titre, const QString &defaut,
                          const QString &champ) override;
    void message(const QString &texte, const QString &titre) override;
    bool confirmer(const QString &question, const QString &titre, bool nonParDefaut) override;
    Choix ouiNonAnnuler(const QString &question, const QString &titre) override;
    QString choisirFichierPdf(const QString &nomPropose) override;
    FichierChoisi choisirFichier(const QString &titre, const QStringList &filtres, const QString &propose,
                                 bool enregistrer) override;
    int choisir(const QString &question, const QString &titre, const QStringList &boutons) override;
    std::optional<QString> demanderMotDePasse(const QString &invite, const QString &titre, qint64 attente) override;
    QString demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                            const AidesDialogue &aides) override;

    // The question of Oui / Non / Annuler, built but not yet shown.
    static std::unique_ptr<QMessageBox> boiteOuiNonAnnuler(QWidget *parent, const QString &question,
                                                           const QString &titre);
    // The question of choisir(), its buttons in order, built but not yet shown.
    static std::unique_ptr<QMessageBox> boiteChoix(QWidget *parent, const QString &question, const QString &titre,
                                                   const QStringList &boutons);
    // The teacher's password dialog, built but not yet shown.
    static std::unique_ptr<QInputDialog> dialogueMotDePasse(QWidget *parent, const QString &invite,
                                                            const QString &titre, qint64 attente);
    // The reply dialog with the reading aids, built but not yet shown.
    static std::unique_ptr<QInputDialog> dialogueReponse(QWidget *parent, const QString &invite, const QString &titre,
                                                         const QString &defaut, const AidesDialogue &aides);

private:
    QWidget *parent() const;
    void rendreLeClavier() const;

    QPointer<QWidget> m_fenetre;
    // The window the last dialog stood over, which gets the keyboard back.
    mutable QPointer<QWidget> m_dessous;
};

} // namespace orvalis
