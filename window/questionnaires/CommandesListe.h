#pragma once

#include <QString>

class QGridLayout;
class QPushButton;
class QWidget;

namespace orvalis {

// What the commands of one list are called: the item's name in the buttons'
// object names ("Question": "ajouterQuestion"...), the legends with their
// access keys, and the names a screen reader says ("la question", to which
// the item's number is added).
struct NomsCommandes
{
    QString objet;
    QString ajouter, supprimer, monter, descendre;
    QString ajouterLu;  // "Ajouter une question"
    QString article;    // "la question": "Supprimer la question 3"
};

// The editor's four commands on a list (add, remove, move up, move down), two
// by two in a grid, greyed when they cannot act, and heard with the item each
// acts on. Their owner connects their clicks.
class CommandesListe
{
public:
    CommandesListe(QWidget *parent, const NomsCommandes &noms);

    // `courante` from 0, -1 for none, among `nombre` items.
    void mettreAJour(int courante, int nombre, bool peutAjouter);

    QGridLayout *grille() const { return m_grille; }
    QPushButton *const ajouter;
    QPushButton *const supprimer;
    QPushButton *const monter;
    QPushButton *const descendre;

private:
    QString m_article;
    QGridLayout *m_grille;
};

// How many items a list holds, and its limit (the items are feminine:
// "Aucune"): "3 questions, 20 au plus.",
// "Aucune réponse, 10 au plus.", and at the limit "20 questions : un
// questionnaire n'en a pas davantage."
QString nombreEtLimite(qsizetype nombre, int limite, const QString &singulier, const QString &pluriel,
                       const QString &contenant);

} // namespace orvalis
