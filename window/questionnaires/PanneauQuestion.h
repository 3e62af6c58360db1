#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orvalis {

class CommandesListe;
class EditionQuestionnaire;

// The editor's panel of one question: its text, its answers, one line each,
// the right one chosen by the button before it, and the problems the checks
// find in it, beside it as the teacher types. Its commands add, remove and
// move the answer whose line has (or last had) the keyboard.
class PanneauQuestion : public QWidget
{
    Q_OBJECT

public:
    PanneauQuestion(EditionQuestionnaire &edition, QWidget *parent = nullptr);
    ~PanneauQuestion() override;

    // Shows question `question` (from 0) as the questionnaire has it now;
    // -1 for none, when the questionnaire has no question.
    void montrer(int question);
    int question() const { return m_question; }
    // The answer the answer commands act on, from 0; -1 when none.
    int reponseCourante() const;
    // The keyboard in the answer's line.
    void allerALaReponse(int reponse);

    QLineEdit *champTexte() const { return m_texte; }
    QLineEdit *champReponse(int reponse) const { return m_champs.at(reponse); }
    QRadioButton *choixBonne(int reponse) const { return m_bonnes.at(reponse); }
    QLabel *numero() const { return m_numero; }
    QLabel *limiteReponses() const { return m_limite; }
    // The blocking problems, then the warnings; hidden when there are none.
    QLabel *aCorriger() const { return m_aCorriger; }
    QLabel *aVerifier() const { return m_aVerifier; }

    void ajouterReponse();
    void supprimerReponse();
    void monterReponse();
    void descendreReponse();

signals:
    // The teacher changed the question shown.
    void modifiee(int question);

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    void texteChange(const QString &texte);
    void reponseChangee(int reponse, const QString &texte);
    void bonneChoisie(int reponse);
    void deplacerReponse(int vers);
    // The commands, the limits and the problems, as the question stands.
    void mettreAJour();
    void noterChangement();

    EditionQuestionnaire &m_edition;
    int m_question = -1;
    int m_reponseCourante = -1;
    QLabel *m_numero = nullptr;
    QLineEdit *m_texte = nullptr;
    QList<QRadioButton *> m_bonnes;
    QList<QLineEdit *> m_champs;
    QButtonGroup *m_groupe = nullptr;
    QLabel *m_limite = nullptr;
    std::unique_ptr<CommandesListe> m_commandes;
    QLabel *m_aCorriger = nullptr;
    QLabel *m_aVerifier = nullptr;
};

} // namespace orvalis
