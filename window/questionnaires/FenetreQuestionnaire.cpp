/*
 * Edits one questionnaire beside the text it is about: its questions can be added, removed, moved,
 * tried, imported, exported and saved. The questions live in m_edition; the list and the panel are
 * views of it, and each command changes m_edition first and then calls toutMontrer. m_fichier
 * stands for the file on disk, and m_reference is the copy of the questions that tells whether
 * anything is unsaved. Closing goes through done, which offers to save and stays open if the save
 * is refused. Importing changes the editor and not the file, and exporting leaves the unsaved
 * state as it was.
 */
#include "FenetreQuestionnaire.h"

#include "CommandesListe.h"
#include "Dialogues.h"
#include "Etat.h"
#include "FenetreEssai.h"
#include "FichierTexte.h"
#include "Gift.h"
#include "Importation.h"
#include "ListeQuestions.h"
#include "MessagesEditeur.h"
#include "MoodleXml.h"
#include "OperationsFenetre.h"
#include "PanneauQuestion.h"
#include "TabulationAvecCtrl.h"
#include "TexteAffichable.h"
#include "VerificationQuestionnaire.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QString questionsImportees(qsizetype n)
{
    if (n == 0)
        return u"Aucune question importée"_s;
    return (n == 1 ? u"1 question importée"_s : u"%1 questions importées"_s).arg(n);
}

// Blank means no text and no reply beyond white space; whatever else the question holds is not
// looked at.
bool questionVide(const QuestionLue &question)
{
    if (!question.texte.trimmed().isEmpty())
        return false;
    for (const QString &reponse : question.reponses)
        if (!reponse.trimmed().isEmpty())
            return false;
    return true;
}

} // namespace

// m_edition is filled from the member m_fichier, because the parameter has already been moved
// from. Members are initialised in the order the class declares them, so m_fichier must stay
// declared before m_edition.
FenetreQuestionnaire::FenetreQuestionnaire(const CheminsEdition &chemins, FichierQuestionnaire fichier,
                                           const QString &nom, OperationsFenetre &operations,
                                           Dialogues &dialogues, QWidget *parent)
    : QDialog(parent), m_chemins(chemins), m_fichier(std::move(fichier)), m_edition(m_fichier.questions()),
      m_nom(nom), m_operations(operations), m_dialogues(dialogues)
{
    setObjectName(u"fenetreQuestionnaire"_s);
    setWindowTitle(ligneAffichable(u"Questionnaire: "_s + QFileInfo(m_fichier.chemin()).fileName()));
    // The system's font, not the main window's bold one.
    QFont police = QApplication::font();
    police.setBold(false);
    setFont(police);

    // A new questionnaire starts with its first question ready to be typed.
    if (m_edition.nombre() == 0)
        m_edition.ajouterQuestion();
    // Taken after the blank first question is added: a new questionnaire closed untouched is then
    // equal to its reference, and done asks nothing.
    m_reference = m_edition.questions();

    // The text, read only, beside the questions written about it.
    m_texte = new QPlainTextEdit(this);
    m_texte->setObjectName(u"texte"_s);
    m_texte->setReadOnly(true);
    m_texte->setTabChangesFocus(true);
    m_texte->setAccessibleName(u"Le texte"_s);
    if (m_chemins.texte.isEmpty()) {
        m_texte->setPlainText(u"Aucun texte ne va avec ce questionnaire."_s);
    } else {
        QString raison;
        if (const std::optional<FichierLu> lu = lireFichierTexte(m_chemins.texte, raison)) {
            // Set on a successful read alone. The notices shown in m_texte when there is no text,
            // or an unreadable one, are kept out of it, so a trial does not present them as the
            // text to read.
            m_texteLu = lu->texte;
            m_texte->setPlainText(m_texteLu);
        } else {
            m_texte->setPlainText(u"Le texte « %1 » ne peut pas être lu (%2)."_s.arg(m_chemins.texte, raison));
        }
    }
    auto *etiquetteTexte = new QLabel(u"&Le texte :"_s, this);
    etiquetteTexte->setBuddy(m_texte);

    m_liste = new ListeQuestions(this);
    auto *etiquetteListe = new QLabel(u"&Questions :"_s, this);
    etiquetteListe->setBuddy(m_liste);
    m_limite = new QLabel(this);
    m_limite->setObjectName(u"limiteQuestions"_s);
    m_limite->setWordWrap(true);

    auto bouton = [this](const QString &nom, const QString &legende, const QString &lu, auto action) {
        auto *b = new QPushButton(legende, this);
        b->setObjectName(nom);
        if (!lu.isEmpty())
            b->setAccessibleName(lu);
        b->setAutoDefault(false); // Enter in a line changes nothing
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    m_commandes = std::make_unique<CommandesListe>(
        this, NomsCommandes{u"Question"_s, u"&Ajouter"_s, u"S&upprimer"_s, u"&Monter"_s, u"&Descendre"_s,
                            u"Ajouter une question"_s, u"la question"_s});
    connect(m_commandes->ajouter, &QPushButton::clicked, this, &FenetreQuestionnaire::ajouterQuestion);
    connect(m_commandes->supprimer, &QPushButton::clicked, this, &FenetreQuestionnaire::supprimerQuestion);
    connect(m_commandes->monter, &QPushButton::clicked, this, &FenetreQuestionnaire::monterQuestion);
    connect(m_commandes->descendre, &QPushButton::clicked, this, &FenetreQuestionnaire::descendreQuestion);

    m_panneau = new PanneauQuestion(m_edition, this);
    m_panneau->setObjectName(u"panneau"_s);

    auto *importer = bouton(u"importer"_s, u"&Importer..."_s, QString(), &FenetreQuestionnaire::importer);
    auto *exporter = bouton(u"exporter"_s, u"E&xporter..."_s, QString(), &FenetreQuestionnaire::exporter);
    auto *essayer = bouton(u"essayer"_s, u"&Essayer"_s, QString(), &FenetreQuestionnaire::essayer);
    // "&Essayer" holds the E: saving has its G, and Ctrl+S.
    auto *boutonEnregistrer = bouton(u"enregistrer"_s, u"Enre&gistrer"_s, QString(), [this] { enregistrer(); });
    boutonEnregistrer->setToolTip(u"Enregistrer le questionnaire (Ctrl+S)"_s);
    auto *fermer = bouton(u"fermer"_s, u"&Fermer"_s, QString(), &QDialog::reject);
    auto *sauver = new QShortcut(QKeySequence::Save, this);
    connect(sauver, &QShortcut::activated, this, [this] { enregistrer(); });

    m_etat = new QLabel(this);
    m_etat->setObjectName(u"etat"_s);
    m_etat->setTextFormat(Qt::PlainText); // it quotes file names
    m_etat->setWordWrap(true);

    // Three columns within 800 pixels: the text, the list, the question.
    auto *colonneTexte = new QVBoxLayout;
    colonneTexte->addWidget(etiquetteTexte);
    colonneTexte->addWidget(m_texte, 1);
    auto *colonneListe = new QVBoxLayout;
    colonneListe->addWidget(etiquetteListe);
    colonneListe->addWidget(m_liste, 1);
    colonneListe->addWidget(m_limite);
    colonneListe->addLayout(m_commandes->grille());
    auto *colonnes = new QHBoxLayout;
    colonnes->addLayout(colonneTexte, 5);
    colonnes->addLayout(colonneListe, 4);
    colonnes->addWidget(m_panneau, 7);
    auto *bas = new QHBoxLayout;
    bas->addWidget(importer);
    bas->addWidget(exporter);
    bas->addWidget(essayer);
    bas->addWidget(m_etat, 1);
    bas->addWidget(boutonEnregistrer);
    bas->addWidget(fermer);
    auto *mise = new QVBoxLayout(this);
    mise->addLayout(colonnes, 1);
    mise->addLayout(bas);

    // Tab as the window is read: the text, the list and its commands, the
    // question, then the row at the bottom.
    setTabOrder(m_texte, m_liste);
    setTabOrder(m_liste, m_commandes->ajouter);
    setTabOrder(m_commandes->ajouter, m_commandes->supprimer);
    setTabOrder(m_commandes->supprimer, m_commandes->monter);
    setTabOrder(m_commandes->monter, m_commandes->descendre);
    setTabOrder(m_commandes->descendre, m_panneau->champTexte());
    // Found by its object name, as the last stop of the panel before the bottom row. Renaming that
    // button in the panel would make this null and break the chain that starts from it.
    QWidget *dernier = m_panneau->findChild<QPushButton *>(u"descendreReponse"_s);
    for (QWidget *w : {static_cast<QWidget *>(importer), static_cast<QWidget *>(exporter),
                       static_cast<QWidget *>(essayer), static_cast<QWidget *>(boutonEnregistrer),
                       static_cast<QWidget *>(fermer)}) {
        // Each button becomes the start of the next link: descendreReponse to importer, importer
        // to exporter, and so on to fermer.
        setTabOrder(dernier, w);
        dernier = w;
    }
    tabulationAvecCtrl(*this);

    connect(m_liste, &QListWidget::currentRowChanged, this, &FenetreQuestionnaire::questionChoisie);
    connect(m_panneau, &PanneauQuestion::modifiee, this, &FenetreQuestionnaire::questionModifiee);

    toutMontrer(0);
    resize(780, 560); // within an 800 x 600 screen, frame included
    // The keyboard in the first question's text, ready to type.
    m_panneau->champTexte()->setFocus(Qt::OtherFocusReason);
}

FenetreQuestionnaire::~FenetreQuestionnaire() = default;

// Compares contents and keeps no flag, so a change typed and then undone by hand no longer counts
// as one.
bool FenetreQuestionnaire::modifie() const
{
    return m_edition.questions() != m_reference;
}

// Also true when there is no question at all. The import uses it to tell whether there is any work
// to ask about.
bool FenetreQuestionnaire::vide() const
{
    for (const QuestionLue &question : m_edition.questions())
        if (!questionVide(question))
            return false;
    return true;
}

// Needed after any change to the number or order of the questions. The panel is filled here and
// not left to currentRowChanged, which stays silent when the row number is the same: after
// question 1 is removed, row 0 is current again but holds another question. The row is read back
// from the list so that both views agree, -1 included.
void FenetreQuestionnaire::toutMontrer(int courante)
{
    m_liste->montrer(m_edition.questions(), courante);
    m_panneau->montrer(m_liste->currentRow());
    mettreAJour();
}

void FenetreQuestionnaire::questionChoisie(int question)
{
    m_panneau->montrer(question);
    mettreAJour();
}

// Redraws the one line in the list. The panel is left alone, since the change came from it.
void FenetreQuestionnaire::questionModifiee(int question)
{
    m_liste->montrerQuestion(m_edition.questions(), question);
    mettreAJour();
}

// Takes the current question from the panel, so the panel must be updated before this is called.
// With -1, removing and moving are greyed.
void FenetreQuestionnaire::mettreAJour()
{
    const int n = m_edition.nombre();
    const int courante = m_panneau->question();
    m_limite->setText(nombreEtLimite(n, maxQuestions, u"question"_s, u"questions"_s, u"un questionnaire"_s));
    m_commandes->mettreAJour(courante, n, m_edition.peutAjouterQuestion());
}

void FenetreQuestionnaire::ajouterQuestion()
{
    // After the question shown, where the teacher is working.
    const int nouvelle = m_edition.ajouterQuestion(m_panneau->question() + 1);
    // A negative index means that nothing was added, so the views and the focus stay as they are.
    // Otherwise it is the new question's place: with index 2 shown, 3 is asked for; with none
    // shown, -1 + 1 gives 0, the top.
    if (nouvelle < 0)
        return;
    toutMontrer(nouvelle);
    m_panneau->champTexte()->setFocus(Qt::OtherFocusReason);
}

void FenetreQuestionnaire::supprimerQuestion()
{
    const int courante = m_panneau->question();
    if (courante < 0)
        return;
    m_edition.supprimerQuestion(courante);
    // The question that takes the removed one's place is shown, or the new last one: removing
    // index 4 of 5 gives min(4, 3) = 3. Removing the sole question gives min(0, -1) = -1, no
    // selection.
    toutMontrer(std::min(courante, m_edition.nombre() - 1));
    // The remove button has just been greyed and the panel has no question, so the keyboard goes
    // to the one command left on the list.
    if (m_edition.nombre() == 0)
        m_commandes->ajouter->setFocus(Qt::OtherFocusReason);
}

void FenetreQuestionnaire::monterQuestion()
{
    deplacerQuestion(m_panneau->question() - 1);
}

void FenetreQuestionnaire::descendreQuestion()
{
    deplacerQuestion(m_panneau->question() + 1);
}

void FenetreQuestionnaire::deplacerQuestion(int vers)
{
    const int courante = m_panneau->question();
    // Both ends are checked, and the current question as well: with none shown, moving down would
    // ask for -1 + 1 = 0, which looks like a valid place.
    if (courante < 0 || vers < 0 || vers >= m_edition.nombre())
        return;
    m_edition.deplacerQuestion(courante, vers);
    // The selection follows the moved question, so repeated clicks carry the same one further.
    toutMontrer(vers);
}

// Returns true once the file is written, and false when a check, the teacher or the disk stops it;
// done relies on this to stay open. The steps run from the questions' own faults, to a file
// changed elsewhere, to the writing. The questions are compared with those of m_fichier and not
// with m_reference, which for a new questionnaire already holds the blank first question.
bool FenetreQuestionnaire::enregistrer()
{
    const QList<QuestionLue> &questions = m_edition.questions();
    // A file saved as it was opened gives back its own bytes, whatever the
    // checks say of it: only what the teacher changed must pass them.
    if (!m_fichier.existe() || questions != m_fichier.questions()) {
        if (const QString refus = refusEnregistrement(questions); !refus.isEmpty()) {
            // Brings up the first question with a blocking problem before the message appears.
            // Problems number questions from 1, so question 3 is shown as index 2; a problem with
            // number 0 points to no question and is passed over.
            for (const Probleme &p : verifierQuestions(questions)) {
                if (p.bloquant && p.question > 0) {
                    toutMontrer(p.question - 1);
                    break;
                }
            }
            m_operations.message(u"Le questionnaire n'est pas enregistré : les élèves ne pourraient pas "
                                 u"s'en servir.\r%1"_s.arg(enPhrase(refus)),
                                 titreMessagesEditeur);
            return false;
        }
    }
    // Another copy of the program may have saved it since it was opened:
    // its work is kept unless the teacher says otherwise.
    if (m_fichier.changeSurDisque()) {
        const QString question = u"Le questionnaire « %1 » a changé sur le disque depuis son ouverture "
                                 u"(une autre fenêtre ou un autre poste l'a peut-être enregistré).\r\r"
                                 u"Le remplacer par les questions de l'éditeur ?\r"
                                 u"Non : le fichier sur le disque est gardé tel quel."_s.arg(m_fichier.chemin());
        // Refusing returns false as a failed save does: m_reference is unchanged, and the edits
        // stay unsaved in the window.
        if (!m_operations.confirmer(question, titreMessagesEditeur, true))
            return false;
    }
    QString raison;
    if (!m_fichier.enregistrer(questions, raison)) {
        m_operations.message(u"Le questionnaire « %1 » n'a pas été enregistré :\r%2\r"
                             u"Le fichier sur le disque n'a pas changé."_s.arg(m_fichier.chemin(), enPhrase(raison)),
                             titreMessagesEditeur);
        return false;
    }
    // Moved forward after the write has succeeded, and not before: a failure above leaves modifie
    // true, so closing still offers to save.
    m_reference = questions;
    m_etat->setText(u"Enregistré dans « %1 »."_s.arg(QDir::toNativeSeparators(m_fichier.chemin())));
    return true;
}

void FenetreQuestionnaire::essayer()
{
    // A pupil must never meet a broken questionnaire, not even in a trial.
    if (const QString refus = refusEnregistrement(m_edition.questions()); !refus.isEmpty()) {
        m_operations.message(u"Le questionnaire ne peut pas être essayé tel qu'il est :\r%1"_s.arg(enPhrase(refus)),
                             titreMessagesEditeur);
        return;
    }
    // The trial gets the questions as they stand in the editor, saved or not, with the text as
    // read when this window opened. With no text the file name is empty, and the trial takes its
    // general title.
    auto *essai = new FenetreEssai(m_edition.questions(), m_texteLu, QFileInfo(m_chemins.texte).fileName(), m_nom,
                                   m_operations, this);
    // open returns at once and no pointer to the trial is kept, so it must delete itself when
    // closed. Otherwise each trial would stay in memory until this window goes.
    essai->setAttribute(Qt::WA_DeleteOnClose);
    essai->open();
}

// Reads a file, turns it into questions, asks where they go, cuts them to the room left, then puts
// them in m_edition and reports. A cancel or an unreadable file returns before m_edition is
// touched. The file of the questionnaire is not written here.
void FenetreQuestionnaire::importer()
{
    const FichierChoisi choisi = m_dialogues.choisirFichier(
        u"Importer des questions"_s,
        {u"Questions de Moodle (*.gift *.txt *.xml)"_s, u"GIFT (*.gift *.txt)"_s, u"Moodle XML (*.xml)"_s,
         u"Tous les fichiers (*)"_s},
        QFileInfo(m_fichier.chemin()).path(), false);
    if (choisi.chemin.isEmpty())
        return;
    const QString nom = QFileInfo(choisi.chemin).fileName();
    QString raison;
    const std::optional<QByteArray> octets = lireOctets(choisi.chemin, raison);
    if (!octets) {
        m_operations.message(u"Le fichier « %1 » ne peut pas être lu :\r%2"_s.arg(choisi.chemin, enPhrase(raison)),
                             titreMessagesEditeur);
        return;
    }
    Importation importation = importerQuestions(*octets);
    const qsizetype trouvees = importation.questions.size();
    bool ajouter = false;
    // Asked when there is something to import and something to lose. Otherwise ajouter stays
    // false, so the blank question of a new questionnaire is replaced and does not stay on top of
    // the imported ones.
    if (trouvees > 0 && !vide()) {
        const QString question = (trouvees == 1 ? u"1 question peut venir de « %2 »."_s
                                                : u"%1 questions peuvent venir de « %2 »."_s)
                                     .arg(trouvees)
                                     .arg(nom)
            + u"\r\rLes ajouter après les questions du questionnaire, ou les mettre à leur place ?"_s;
        // The answers are the positions of the legends in the list: 0 adds, 1 replaces with
        // ajouter left false, and anything else gives up the import.
        switch (m_dialogues.choisir(question, titreMessagesEditeur, {u"Ajouter"_s, u"Remplacer"_s, u"Annuler"_s})) {
        case 0:
            ajouter = true;
            break;
        case 1:
            break;
        default:
            return;
        }
    }
    // When adding, the room is what the present questions leave: with 18 of them and a limit of
    // 20, 2. When replacing, the whole limit is free.
    limiterA(importation, ajouter ? maxQuestions - m_edition.nombre() : maxQuestions);
    // Index of the first imported question, shown afterwards: after 12 questions it is 12, the
    // thirteenth; after a replacement it is 0.
    const int avant = ajouter ? m_edition.nombre() : 0;
    // Tested again after the cut, which may leave none. The questions in the editor then stay,
    // even if replacing was chosen, and the report is still given.
    if (!importation.questions.isEmpty()) {
        if (ajouter)
            m_edition.ajouterQuestions(importation.questions);
        else
            m_edition.remplacerQuestions(importation.questions);
        toutMontrer(avant);
    }
    QString compte = questionsImportees(importation.questions.size()) + u" de « %1 »."_s.arg(nom);
    if (!importation.questions.isEmpty())
        compte += u"\rRien n'est enregistré tant que vous n'enregistrez pas le questionnaire."_s;
    const QString rapport = texteRapport(importation);
    // The report's line feeds become carriage returns, the line break used by the other messages
    // of this window.
    m_operations.message(rapport.isEmpty() ? compte : compte + u"\r\r"_s + rapport.trimmed().replace(u'\n', u'\r'),
                         titreMessagesEditeur);
}

void FenetreQuestionnaire::exporter()
{
    const QFileInfo questionnaire(m_fichier.chemin());
    // Proposes the questionnaire's own folder and name with the new ending: renard.qst gives
    // renard.gift.
    const FichierChoisi choisi = m_dialogues.choisirFichier(
        u"Exporter le questionnaire"_s, {u"GIFT (*.gift)"_s, u"Moodle XML (*.xml)"_s},
        questionnaire.dir().filePath(questionnaire.completeBaseName() + u".gift"_s), true);
    if (choisi.chemin.isEmpty())
        return;
    // Filter 1 is the second in the list above, Moodle XML; reordering the filters would change
    // what this test means.
    const CheminExport cible = cheminExport(choisi.chemin, choisi.filtre == 1);
    QString raison;
    // The whole content is made before any question about replacing a file: if the conversion
    // fails, the reason is given and the disk is untouched.
    const std::optional<QByteArray> octets = cible.moodleXml ? ecrireMoodleXml(m_edition.questions(), raison)
                                                              : ecrireGift(m_edition.questions(), raison);
    if (!octets) {
        m_operations.message(u"Le questionnaire n'a pas été exporté :\r%1"_s.arg(enPhrase(raison)), titreMessagesEditeur);
        return;
    }
    // Asks about the path that will be written, which cheminExport settles, and not the one
    // returned by the dialog.
    if (m_operations.fichierExiste(cible.chemin)
        && !m_operations.confirmer(u"Le fichier « %1 » existe déjà.\rLe remplacer ?"_s.arg(cible.chemin),
                                   titreMessagesEditeur, true))
        return;
    if (!ecrireOctets(cible.chemin, *octets, raison)) {
        m_operations.message(u"Le fichier « %1 » n'a pas été écrit :\r%2"_s.arg(cible.chemin, enPhrase(raison)),
                             titreMessagesEditeur);
        return;
    }
    // m_reference is left alone: an export is not a save, and closing still asks about unsaved
    // changes.
    m_etat->setText((cible.moodleXml ? u"Exporté en Moodle XML dans « %1 »."_s : u"Exporté en GIFT dans « %1 »."_s)
                        .arg(QDir::toNativeSeparators(cible.chemin)));
}

// The Close button, Escape and the window's close box all come here through QDialog::reject, so
// the offer to save has this one place. Returning without calling QDialog::done keeps the window
// open; answering no falls through and drops the changes.
void FenetreQuestionnaire::done(int resultat)
{
    if (modifie()) {
        switch (m_operations.ouiNonAnnuler(u"Enregistrer les modifications ?"_s, titreMessagesEditeur)) {
        case Choix::Oui:
            if (!enregistrer())
                return; // a save refused keeps the teacher here
            break;
        case Choix::Non:
            break;
        case Choix::Annuler:
            return;
        }
    }
    QDialog::done(resultat);
}

} // namespace orvalis
