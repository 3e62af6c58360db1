/*
 * Shows one question of the shared EditionQuestionnaire and writes the teacher's changes straight
 * back to it. The panel itself keeps only two positions, the question shown and the current
 * answer; the content stays in the model. montrer carries the model to the widgets, while typing
 * or choosing the right answer goes to the model and then through noterChangement. Adding,
 * removing or moving an answer changes the model first, then calls montrer, moves the focus and
 * emits modifiee last, so listeners find the panel already up to date.
 */
#include "PanneauQuestion.h"

#include "CommandesListe.h"
#include "EditionQuestionnaire.h"
#include "Etat.h"
#include "VerificationQuestionnaire.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// The problems' colours: a blocking one in red, a warning in dark amber,
// both readable on the window's light grey.
const QColor rougeProbleme(0xB0, 0x00, 0x00);
const QColor ambreAvertissement(0x8A, 0x55, 0x00);

// The line starts hidden; mettreAJour shows it only while it has problems to tell.
QLabel *ligneDeProblemes(const QString &nom, const QColor &couleur, QWidget *parent)
{
    auto *ligne = new QLabel(parent);
    ligne->setObjectName(nom);
    ligne->setTextFormat(Qt::PlainText); // it quotes the teacher's answers
    ligne->setWordWrap(true);
    QPalette p = ligne->palette();
    p.setColor(QPalette::WindowText, couleur);
    ligne->setPalette(p);
    ligne->hide();
    return ligne;
}

} // namespace

PanneauQuestion::PanneauQuestion(EditionQuestionnaire &edition, QWidget *parent)
    : QWidget(parent), m_edition(edition)
{
    m_numero = new QLabel(this);
    m_numero->setObjectName(u"numeroQuestion"_s);
    QFont gras = m_numero->font();
    gras.setBold(true);
    m_numero->setFont(gras);

    m_texte = new QLineEdit(this);
    m_texte->setObjectName(u"texteQuestion"_s);
    m_texte->setAccessibleName(u"Texte de la question"_s);
    auto *etiquetteTexte = new QLabel(u"&Texte de la question :"_s, this);
    etiquetteTexte->setBuddy(m_texte);
    // textEdited comes from the user's typing only. montrer fills the fields with setText, which
    // does not raise it, so showing a question never writes back to the model.
    connect(m_texte, &QLineEdit::textEdited, this, &PanneauQuestion::texteChange);

    auto *etiquetteReponses = new QLabel(u"Réponses (cochez la bonne) :"_s, this);
    auto *grille = new QGridLayout;
    grille->setVerticalSpacing(2);
    m_groupe = new QButtonGroup(this);
    // All the lines are built once, up to maxReponses; montrer then shows as many as the question
    // has answers. Line n, button id n and answer n are the same index throughout.
    for (int n = 0; n < maxReponses; ++n) {
        // Alt and the answer's number choose it as the right one, as the
        // pupil answers by number: Alt+0 for the tenth.
        const QString numero = QString::number(n + 1);
        auto *bonne = new QRadioButton(n < 9 ? u"&"_s + numero : u"1&0"_s, this);
        bonne->setObjectName(u"bonne"_s + numero);
        bonne->setAccessibleName(u"Bonne réponse : %1"_s.arg(numero));
        m_groupe->addButton(bonne, n);
        auto *champ = new QLineEdit(this);
        champ->setObjectName(u"reponse"_s + numero);
        // A screen reader would otherwise name every line after the label above.
        champ->setAccessibleName(u"Réponse "_s + numero);
        connect(champ, &QLineEdit::textEdited, this, [this, n](const QString &texte) { reponseChangee(n, texte); });
        // Both widgets of a line are watched, so reaching either one makes its answer the current
        // one.
        bonne->installEventFilter(this);
        champ->installEventFilter(this);
        grille->addWidget(bonne, n, 0);
        grille->addWidget(champ, n, 1);
        m_bonnes << bonne;
        m_champs << champ;
    }
    // Changing the choice toggles two buttons, the old one off and the new one on; only the one
    // switched on is written to the model.
    connect(m_groupe, &QButtonGroup::idToggled, this, [this](int n, bool coche) {
        if (coche)
            bonneChoisie(n);
    });

    m_limite = new QLabel(this);
    m_limite->setObjectName(u"limiteReponses"_s);

    m_commandes = std::make_unique<CommandesListe>(
        this, NomsCommandes{u"Reponse"_s, u"Ajouter une &réponse"_s, u"Supprimer la ré&ponse"_s,
                            u"Réponse plus &haut"_s, u"Réponse plus &bas"_s, u"Ajouter une réponse"_s,
                            u"la réponse"_s});
    connect(m_commandes->ajouter, &QPushButton::clicked, this, &PanneauQuestion::ajouterReponse);
    connect(m_commandes->supprimer, &QPushButton::clicked, this, &PanneauQuestion::supprimerReponse);
    connect(m_commandes->monter, &QPushButton::clicked, this, &PanneauQuestion::monterReponse);
    connect(m_commandes->descendre, &QPushButton::clicked, this, &PanneauQuestion::descendreReponse);

    m_aCorriger = ligneDeProblemes(u"aCorriger"_s, rougeProbleme, this);
    m_aVerifier = ligneDeProblemes(u"aVerifier"_s, ambreAvertissement, this);

    auto *mise = new QVBoxLayout(this);
    mise->setContentsMargins(0, 0, 0, 0);
    mise->addWidget(m_numero);
    mise->addWidget(etiquetteTexte);
    mise->addWidget(m_texte);
    mise->addWidget(etiquetteReponses);
    mise->addLayout(grille);
    mise->addWidget(m_limite);
    mise->addLayout(m_commandes->grille());
    mise->addWidget(m_aCorriger);
    mise->addWidget(m_aVerifier);
    mise->addStretch(1);

    // Tab goes down the lines as they are read: the text, then each answer's
    // choice and line, then the commands.
    QWidget *avant = m_texte;
    // Each call places one widget after the previous, so avant must move along the chain, and the
    // commands follow the last answer line.
    for (int n = 0; n < maxReponses; ++n) {
        setTabOrder(avant, m_bonnes.at(n));
        setTabOrder(m_bonnes.at(n), m_champs.at(n));
        avant = m_champs.at(n);
    }
    for (QWidget *b : {static_cast<QWidget *>(m_commandes->ajouter), static_cast<QWidget *>(m_commandes->supprimer),
                       static_cast<QWidget *>(m_commandes->monter), static_cast<QWidget *>(m_commandes->descendre)}) {
        setTabOrder(avant, b);
        avant = b;
    }
    // Comes last: montrer uses the labels, fields and commands created above.
    montrer(-1);
}

PanneauQuestion::~PanneauQuestion() = default;

// Must be called again whenever questions are added, removed or moved, because the other methods
// index the model with m_question without checking its upper bound. A number out of range shows an
// empty, disabled panel.
void PanneauQuestion::montrer(int question)
{
    if (question < 0 || question >= m_edition.nombre())
        question = -1;
    // Another question starts with no answer chosen, so reponseCourante falls back to its last
    // one.
    if (question != m_question)
        m_reponseCourante = -1;
    m_question = question;
    setEnabled(question >= 0);
    const QuestionLue vide;
    const QuestionLue &q = question >= 0 ? m_edition.questions().at(question) : vide;
    m_numero->setText(question >= 0 ? u"Question %1 sur %2"_s.arg(question + 1).arg(m_edition.nombre())
                                    : u"Aucune question"_s);
    // Only what differs is set again: the line being typed in keeps its cursor.
    if (m_texte->text() != q.texte)
        m_texte->setText(q.texte);
    const int bonne = indexBonne(q).value_or(-1);
    {
        // Without the blocker, setting the buttons would reach bonneChoisie and record a choice
        // the teacher never made.
        const QSignalBlocker blocage(m_groupe);
        // An exclusive group refuses to uncheck its checked button. It is released here so that a
        // question without a right answer (bonne is -1) can show none checked.
        m_groupe->setExclusive(false);
        for (int n = 0; n < maxReponses; ++n) {
            const bool montree = n < q.reponses.size();
            m_bonnes.at(n)->setVisible(montree);
            m_champs.at(n)->setVisible(montree);
            m_bonnes.at(n)->setChecked(n == bonne);
            const QString texte = montree ? q.reponses.at(n) : QString();
            if (m_champs.at(n)->text() != texte)
                m_champs.at(n)->setText(texte);
        }
        m_groupe->setExclusive(true);
    }
    mettreAJour();
}

// Gives -1 when there is no question or no answer. With 4 answers and none visited, it gives 3; a
// remembered position past the end gives the last answer too.
int PanneauQuestion::reponseCourante() const
{
    if (m_question < 0)
        return -1;
    const int n = int(m_edition.questions().at(m_question).reponses.size());
    // None chosen yet: the last, after which a new one goes.
    return m_reponseCourante >= 0 && m_reponseCourante < n ? m_reponseCourante : n - 1;
}

void PanneauQuestion::allerALaReponse(int reponse)
{
    if (reponse < 0 || reponse >= maxReponses)
        return;
    // Set here as well as in eventFilter, since a field that already has the focus receives no new
    // FocusIn.
    m_reponseCourante = reponse;
    m_champs.at(reponse)->setFocus(Qt::OtherFocusReason);
    mettreAJour();
}

// Only observes: the event always goes on to the base class. The command buttons are not watched,
// so clicking one leaves the current answer as it was, and the command acts on it.
bool PanneauQuestion::eventFilter(QObject *objet, QEvent *evenement)
{
    if (evenement->type() == QEvent::FocusIn) {
        for (int n = 0; n < maxReponses; ++n) {
            if (objet == m_champs.at(n) || objet == m_bonnes.at(n)) {
                m_reponseCourante = n;
                mettreAJour();
                break;
            }
        }
    }
    return QWidget::eventFilter(objet, evenement);
}

void PanneauQuestion::texteChange(const QString &texte)
{
    if (m_question < 0)
        return;
    m_edition.changerTexte(m_question, texte);
    noterChangement();
}

void PanneauQuestion::reponseChangee(int reponse, const QString &texte)
{
    if (m_question < 0)
        return;
    m_edition.changerReponse(m_question, reponse, texte);
    noterChangement();
}

void PanneauQuestion::bonneChoisie(int reponse)
{
    if (m_question < 0)
        return;
    m_edition.choisirBonne(m_question, reponse);
    noterChangement();
}

void PanneauQuestion::ajouterReponse()
{
    if (m_question < 0 || !m_edition.peutAjouterReponse(m_question))
        return;
    // The new answer goes just after the current one: with answer 1 current it goes in at 2, and
    // in a question without answers at -1 + 1 = 0.
    const int nouvelle = m_edition.ajouterReponse(m_question, reponseCourante() + 1);
    // Shows the new line before allerALaReponse gives it the focus.
    montrer(m_question);
    allerALaReponse(nouvelle);
    emit modifiee(m_question);
}

void PanneauQuestion::supprimerReponse()
{
    const int courante = reponseCourante();
    if (courante < 0)
        return;
    m_edition.supprimerReponse(m_question, courante);
    montrer(m_question);
    const int reste = int(m_edition.questions().at(m_question).reponses.size());
    // The focus goes to the answer that took the removed one's place, or to the new last one:
    // removing index 3 of 4 leaves 3, and min(3, 2) gives 2. With none left every field is hidden,
    // so the add button takes it.
    if (reste > 0)
        allerALaReponse(std::min(courante, reste - 1));
    else
        m_commandes->ajouter->setFocus(Qt::OtherFocusReason);
    emit modifiee(m_question);
}

void PanneauQuestion::monterReponse()
{
    deplacerReponse(reponseCourante() - 1);
}

void PanneauQuestion::descendreReponse()
{
    deplacerReponse(reponseCourante() + 1);
}

void PanneauQuestion::deplacerReponse(int vers)
{
    const int courante = reponseCourante();
    // The test on courante must come first: it is -1 when m_question is -1, which keeps
    // at(m_question) from being reached. Moving the first answer up or the last one down stops
    // here too.
    if (courante < 0 || vers < 0 || vers >= int(m_edition.questions().at(m_question).reponses.size()))
        return;
    // The right answer follows its answer: the model moves it with it.
    m_edition.deplacerReponse(m_question, courante, vers);
    montrer(m_question);
    allerALaReponse(vers);
    emit modifiee(m_question);
}

// Typing needs no montrer, as the fields already hold the new text; only the checks, the count and
// the commands are refreshed.
void PanneauQuestion::noterChangement()
{
    mettreAJour();
    emit modifiee(m_question);
}

void PanneauQuestion::mettreAJour()
{
    const QuestionLue vide;
    const QuestionLue &q = m_question >= 0 ? m_edition.questions().at(m_question) : vide;
    const int n = int(q.reponses.size());
    const int courante = reponseCourante();
    m_limite->setText(m_question >= 0
                          ? nombreEtLimite(n, maxReponses, u"réponse"_s, u"réponses"_s, u"une question"_s)
                          : QString());
    // Adding depends on the model's own limit, and is refused when no question is shown.
    m_commandes->mettreAJour(courante, n, m_question >= 0 && m_edition.peutAjouterReponse(m_question));

    QStringList bloquants, avertissements;
    if (m_question >= 0) {
        // The checks run again at each change, and each problem goes to one of two lists by
        // whether it is blocking, keeping the order in which they were found.
        for (const Probleme &p : verifierQuestion(q, m_question + 1))
            (p.bloquant ? bloquants : avertissements)
                << (p.bloquant ? u"À corriger : %1."_s : u"À vérifier : %1."_s).arg(p.message);
    }
    m_aCorriger->setText(bloquants.join(u'\n'));
    m_aCorriger->setVisible(!bloquants.isEmpty());
    m_aVerifier->setText(avertissements.join(u'\n'));
    m_aVerifier->setVisible(!avertissements.isEmpty());
    // A screen reader hears them with the question's text, where the keyboard comes first.
    m_texte->setAccessibleDescription((bloquants + avertissements).join(u' '));
}

} // namespace orvalis
