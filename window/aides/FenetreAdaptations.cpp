/*
 * Edits the pupils' reading aids in a dialog, with a list on the left and a form with a live
 * preview on the right. Row 0 holds the settings of all the other pupils and row n those of the
 * pupil at index n - 1, a shift the methods rely on. Choosing a row fills the form. Adding,
 * modifying and removing change a copy of the settings and hand it to enregistrer; once it is
 * saved, the list is refilled and a message shown. Names for completion come separately, from a
 * load started by proposerNomsDuCarnet.
 */
#include "FenetreAdaptations.h"

#include "AidesLecture.h"
#include "ChargementCarnet.h"
#include "DelegueAffichable.h"
#include "MiseEnPageInterligne.h"
#include "Reglages.h"
#include "TabulationAvecCtrl.h"
#include "TexteAffichable.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStringListModel>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// The label of row 0. The code tells that row by its number, not by this text.
const QString autresEleves = u"(tous les autres élèves)"_s;

template<typename W>
W *nomme(W *widget, const QString &nom)
{
    widget->setObjectName(nom);
    return widget;
}


QString legendePolice(Police police)
{
    return police == Police::Fenetre ? nomPolice(police) + u" (celle de la fenêtre)"_s : nomPolice(police);
}

} // namespace

// Gives the preview its text: the blanks are collapsed first, so a text made only of spaces or
// line breaks counts as empty and gets the sample sentence.
QString FenetreAdaptations::extrait(const QString &texte)
{
    const QString net = texte.simplified();
    if (net.isEmpty())
        return u"Il était une fois un petit loup qui vivait au fond de la forêt. Chaque matin, il partait "
               "à la recherche de baies et de champignons."_s;
    // About three lines of the text box, cut at a word.
    constexpr int longueur = 300;
    if (net.size() <= longueur)
        return net;
    // Searches backwards from index 300: a last space at 290 keeps 290 characters. When there is
    // none, the result is -1 and the cut falls at 300, even inside a word. The ending mark is
    // added on top of that length.
    const qsizetype blanc = net.lastIndexOf(u' ', longueur);
    return net.left(blanc > 0 ? blanc : longueur) + u" ..."_s;
}

FenetreAdaptations::FenetreAdaptations(AidesLecture &aides, const QString &texte, QWidget *parent)
    : QDialog(parent), m_aides(aides), m_fichier(aides.fichierIni())
{
    setObjectName(u"FenetreAdaptations"_s);
    setWindowTitle(u"Orvalis: adaptations des élèves"_s);

    m_eleves = nomme(new QListWidget(this), u"eleves"_s);
    m_eleves->setItemDelegate(new DelegueAffichable(m_eleves)); // the names as typed
    m_eleves->setAccessibleName(u"Élèves"_s);
    m_eleves->setAccessibleDescription(u"Les élèves qui ont des aides à la lecture"_s);
    // Keeps the label of row 0 readable in full, with 30 pixels beyond its text.
    m_eleves->setMinimumWidth(m_eleves->fontMetrics().horizontalAdvance(autresEleves) + 30);
    m_nom = nomme(new QLineEdit(this), u"nom"_s);
    // "zo" offers "Zoé": a pupil keeps one name, not two that differ by a capital.
    m_nomsCarnet = new QStringListModel(this);
    m_completion = new QCompleter(m_nomsCarnet, this);
    m_completion->setCaseSensitivity(Qt::CaseInsensitive);
    m_completion->setCompletionMode(QCompleter::PopupCompletion);
    m_completion->popup()->setItemDelegate(new DelegueAffichable(m_completion->popup())); // names as typed
    m_nom->setCompleter(m_completion);
    m_police = nomme(new QComboBox(this), u"police"_s);
    // The item's data carries the enum value: choisir finds the item by it and lireFormulaire
    // casts it back, so the labels can change freely.
    for (Police police : toutesLesPolices)
        m_police->addItem(legendePolice(police), int(police));
    m_taille = nomme(new QSpinBox(this), u"taille"_s);
    m_taille->setRange(Adaptation::tailleMin, Adaptation::tailleMax);
    m_taille->setSuffix(u" points"_s);
    m_interligne = nomme(new QComboBox(this), u"interligne"_s);
    // The number itself is the item's data; only the label is written the French way, so 1.5 would
    // read "1,5".
    for (double i : interlignesPossibles)
        m_interligne->addItem(QLocale(QLocale::French).toString(i), i);
    m_espaceMots = nomme(new QSpinBox(this), u"espaceMots"_s);
    m_espaceMots->setRange(0, Adaptation::espaceMotsMax);
    m_espaceMots->setSuffix(u" pixels"_s);
    m_lectureVoix = nomme(new QCheckBox(u"&Lire les questions à voix haute (F5 pour relire)"_s, this),
                          u"lectureVoix"_s);

    m_ajouter = nomme(new QPushButton(u"A&jouter"_s, this), u"ajouter"_s);
    m_modifier = nomme(new QPushButton(u"&Modifier"_s, this), u"modifier"_s);
    m_retirer = nomme(new QPushButton(u"&Retirer"_s, this), u"retirer"_s);
    m_ecouter = nomme(new QPushButton(u"&Écouter"_s, this), u"ecouter"_s);

    m_apercu = nomme(new QPlainTextEdit(this), u"apercu"_s);
    m_apercu->setReadOnly(true);
    m_apercu->setAccessibleName(u"Aperçu de la zone de texte"_s);
    QPalette couleurs = m_apercu->palette();
    couleurs.setColor(QPalette::Base, Qt::black);
    couleurs.setColor(QPalette::Text, Qt::white);
    m_apercu->setPalette(couleurs);
    // The spacing layout must be in place before setDocument, because QPlainTextEdit refuses a
    // document whose layout is not a plain-text one. montrerApercu later changes only the font and
    // the spacing.
    auto *document = new QTextDocument(m_apercu);
    m_miseEnPage = new MiseEnPageInterligne(document);
    document->setDocumentLayout(m_miseEnPage);
    m_apercu->setDocument(document);
    m_apercu->setPlainText(extrait(texte));
    m_apercu->setMinimumSize(420, 200);

    m_etatVoix = nomme(new QLabel(this), u"etatVoix"_s);
    m_etatVoix->setWordWrap(true);
    // Plain text, so that a reason containing markup characters is shown as it is written.
    m_etatVoix->setTextFormat(Qt::PlainText);
    m_message = nomme(new QLabel(this), u"message"_s);
    m_message->setWordWrap(true);
    m_message->setTextFormat(Qt::PlainText); // it may quote a name

    // The user's own file is always tried: writing it says why it fails, as it did.
    const QString fichier = m_aides.fichierIni();
    // Decided once, when the dialog opens. It rules the three editing buttons, the sentence about
    // the file, the state of the remove button in choisir and the first check in enregistrer.
    m_modifiable = fichier == Reglages::fichierParDefaut() || reecrivable(fichier);
    m_lieu = nomme(new QLabel(this), u"lieu"_s);
    m_lieu->setWordWrap(true);
    m_lieu->setTextFormat(Qt::PlainText);
    m_lieu->setText(texteAffichable(
        m_modifiable ? u"Enregistrées dans « %1 »."_s.arg(fichier)
                     : u"Réglées par l'école dans « %1 » : ce compte ne peut pas les modifier."_s.arg(fichier)));
    for (QPushButton *b : {m_ajouter, m_modifier, m_retirer})
        b->setEnabled(m_modifiable);

    auto *formulaire = new QFormLayout;
    // The form layout makes each label the buddy of its field, so the letter after the ampersand
    // moves the keyboard to that field.
    formulaire->addRow(u"&Nom de l'élève :"_s, m_nom);
    formulaire->addRow(u"&Police :"_s, m_police);
    formulaire->addRow(u"&Taille :"_s, m_taille);
    formulaire->addRow(u"&Interligne :"_s, m_interligne);
    formulaire->addRow(u"&Espace entre les mots :"_s, m_espaceMots);
    formulaire->addRow(m_lectureVoix);
    auto *boutons = new QHBoxLayout;
    for (QPushButton *b : {m_ajouter, m_modifier, m_retirer, m_ecouter})
        boutons->addWidget(b);
    auto *droite = new QVBoxLayout;
    droite->addLayout(formulaire);
    droite->addLayout(boutons);
    droite->addWidget(new QLabel(u"Aperçu de la zone de texte :"_s, this));
    droite->addWidget(m_apercu, 1);
    droite->addWidget(m_etatVoix);
    droite->addWidget(m_message);
    auto *gauche = new QVBoxLayout;
    auto *titreEleves = new QLabel(u"Élève&s :"_s, this);
    // Outside the form layout the buddy has to be set by hand, or the label's shortcut would not
    // reach the list.
    titreEleves->setBuddy(m_eleves);
    gauche->addWidget(titreEleves);
    gauche->addWidget(m_eleves, 1);
    auto *haut = new QHBoxLayout;
    haut->addLayout(gauche, 1);
    haut->addLayout(droite, 2);
    auto *fermer = new QDialogButtonBox(QDialogButtonBox::Close, this);
    fermer->button(QDialogButtonBox::Close)->setText(u"&Fermer"_s);
    // The Close button emits rejected. There is nothing to cancel, since each change is saved as
    // it is made, so the dialog ends as accepted.
    connect(fermer, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto *tout = new QVBoxLayout(this);
    tout->addLayout(haut);
    tout->addWidget(m_lieu);
    tout->addWidget(fermer);
    tabulationAvecCtrl(*this);

    // Connected only after everything is built: the first item added to a combo box already
    // changes its index, and montrerApercu would then run before the preview exists.
    connect(m_eleves, &QListWidget::currentRowChanged, this, &FenetreAdaptations::choisir);
    connect(m_ajouter, &QPushButton::clicked, this, &FenetreAdaptations::ajouter);
    connect(m_modifier, &QPushButton::clicked, this, &FenetreAdaptations::modifier);
    connect(m_retirer, &QPushButton::clicked, this, &FenetreAdaptations::retirer);
    connect(m_ecouter, &QPushButton::clicked, this, &FenetreAdaptations::ecouter);
    connect(m_police, &QComboBox::currentIndexChanged, this, &FenetreAdaptations::montrerApercu);
    connect(m_taille, &QSpinBox::valueChanged, this, &FenetreAdaptations::montrerApercu);
    connect(m_interligne, &QComboBox::currentIndexChanged, this, &FenetreAdaptations::montrerApercu);
    connect(m_espaceMots, &QSpinBox::valueChanged, this, &FenetreAdaptations::montrerApercu);

    // This may create the voice. When it is unavailable only the label changes: the settings can
    // still be edited and saved.
    const QString raison = m_aides.voix().indisponible();
    m_etatVoix->setText(raison.isEmpty() ? u"La lecture à voix haute est possible sur cet ordinateur."_s : raison);
    remplirListe(0);
}

// The reading stops, and its thread is waited for, with m_lectureNoms.
FenetreAdaptations::~FenetreAdaptations() = default;

// Starts the load at most once per dialog: m_lectureNoms stays set after the load ends, so a later
// call does nothing, even with another folder.
void FenetreAdaptations::proposerNomsDuCarnet(const QString &dossierCarnet)
{
    if (dossierCarnet.isEmpty() || m_lectureNoms)
        return;
    m_lectureNoms = std::make_unique<ChargementCarnet>(ChargementCarnet::lecteurParDefaut(dossierCarnet));
    // Connected before demarrer, so that no batch is missed. A pupil with twenty results is
    // inserted twenty times but kept once.
    connect(m_lectureNoms.get(), &ChargementCarnet::lot, this, [this](const QList<Enregistrement> &lot) {
        for (const Enregistrement &e : lot)
            m_nomsLus.insert(e.eleve);
    });
    connect(m_lectureNoms.get(), &ChargementCarnet::finie, this, &FenetreAdaptations::montrerNoms);
    m_lectureNoms->demarrer();
}

// Runs when the load ends: until then the completer has no names to offer. The names gathered are
// then dropped, as the model holds its own list.
void FenetreAdaptations::montrerNoms()
{
    // In the order of a French class list, whatever the machine's language.
    QStringList noms(m_nomsLus.cbegin(), m_nomsLus.cend());
    const QCollator francais{QLocale(QLocale::French)};
    // The collator itself is the comparison: "É" sorts beside "E", where plain character codes
    // would put it after "Z".
    std::sort(noms.begin(), noms.end(), francais);
    m_nomsCarnet->setStringList(noms);
    m_nomsLus.clear();
}

// Rebuilds the list from the current settings and selects the row asked for, brought into range:
// with three pupils there are four rows, so 9 becomes 3.
void FenetreAdaptations::remplirListe(int ligne)
{
    // Clearing and filling the list would otherwise call choisir on rows in passing. The explicit
    // call at the end refills the form even when the row number is the same as before.
    const QSignalBlocker bloque(m_eleves);
    m_eleves->clear();
    m_eleves->addItem(autresEleves);
    for (const auto &e : adaptations().eleves)
        m_eleves->addItem(e.nom);
    m_eleves->setCurrentRow(std::clamp(ligne, 0, m_eleves->count() - 1));
    choisir(m_eleves->currentRow());
}

// Fills the form from a row, replacing whatever was typed there and not saved.
void FenetreAdaptations::choisir(int ligne)
{
    // Qt gives -1 when no row is current.
    if (ligne < 0)
        return;
    const Adaptations &lues = adaptations();
    const Adaptation a = ligne == 0 ? lues.parDefaut : lues.eleves.at(ligne - 1).adaptation;
    m_nom->setText(ligne == 0 ? QString() : lues.eleves.at(ligne - 1).nom);
    // These setters can each trigger montrerApercu while the form is half filled. It only redraws
    // the preview, and the call at the end draws it from the complete form, even when no value
    // changed.
    m_police->setCurrentIndex(m_police->findData(int(a.police)));
    m_taille->setValue(a.taille);
    m_interligne->setCurrentIndex(m_interligne->findData(a.interligne));
    m_espaceMots->setValue(a.espaceMots);
    m_lectureVoix->setChecked(a.lectureVoix);
    // Row 0 cannot be removed: there are always settings for the other pupils.
    m_retirer->setEnabled(m_modifiable && ligne > 0);
    montrerApercu();
}

// The reverse of choisir, except for the name, which the callers handle themselves.
Adaptation FenetreAdaptations::lireFormulaire() const
{
    Adaptation a;
    a.police = Police(m_police->currentData().toInt());
    a.taille = m_taille->value();
    a.interligne = m_interligne->currentData().toDouble();
    a.espaceMots = m_espaceMots->value();
    a.lectureVoix = m_lectureVoix->isChecked();
    return a;
}

// Shows the form's values before they are saved, with the same font function as the pupil's text
// box. The voice check box changes nothing visible, so it is not connected here.
void FenetreAdaptations::montrerApercu()
{
    const Adaptation a = lireFormulaire();
    m_apercu->setFont(AidesLecture::police(a));
    m_apercu->document()->setDefaultFont(m_apercu->font());
    m_miseEnPage->placerInterligne(a.interligne);
}

// Gives the list row of a name, one more than its index: the pupil at index 2 is on row 3. The
// comparison is exact, capitals included. An unknown or empty name gives 0, the row of the other
// pupils.
int FenetreAdaptations::ligneDe(const QString &nom) const
{
    const QList<Adaptations::Eleve> &eleves = adaptations().eleves;
    for (qsizetype i = 0; i < eleves.size(); ++i)
        if (eleves.at(i).nom == nom)
            return int(i) + 1;
    return 0;
}

// Tries to save the whole set of settings. On failure it shows the reason itself and returns
// false, so callers just stop, without a message of their own.
bool FenetreAdaptations::enregistrer(const Adaptations &voulues)
{
    if (!m_modifiable) {
        signaler(m_lieu->text());
        return false;
    }
    // A copy, because the settings can be different after a failed save and the comparison below
    // needs them as they were.
    const Adaptations avant = adaptations();
    const int ligne = m_eleves->currentRow();
    // The name is remembered rather than the row: if a pupil was inserted higher up in the file
    // meanwhile, row 2 would now be someone else.
    const QString choisi = ligne > 0 ? avant.eleves.at(ligne - 1).nom : QString();
    QString raison;
    if (!m_fichier.enregistrer(voulues, raison)) {
        // When the file changed meanwhile, the list shows it as it is now.
        if (adaptations() != avant)
            remplirListe(ligneDe(choisi));
        signaler(raison);
        return false;
    }
    return true;
}

void FenetreAdaptations::signaler(const QString &texte)
{
    m_message->setText(texteAffichable(texte));
}

// Returns the typed name as nomTape gives it, or an empty string once the refusal has been shown.
// The caller supplies the sentence for an empty field; refusDuNom is asked only about a name that
// is not empty.
QString FenetreAdaptations::nomValide(const QString &siVide)
{
    const QString nom = nomTape(m_nom->text());
    const QString refus = nom.isEmpty() ? siVide : refusDuNom(nom);
    if (!refus.isEmpty()) {
        signaler(refus);
        return {};
    }
    return nom;
}

void FenetreAdaptations::ajouter()
{
    const QString nom = nomValide(u"Tapez d'abord le nom de l'élève, tel qu'il le tape pour entrer."_s);
    if (nom.isEmpty())
        return;
    // A copy is changed, so a failed save leaves the current settings as they were.
    Adaptations voulues = adaptations();
    voulues.placer(nom, lireFormulaire());
    if (!enregistrer(voulues))
        return;
    // The row is looked up by name, so nothing is assumed about where the pupil was placed in the
    // list.
    remplirListe(ligneDe(nom));
    signaler(u"Adaptations de « %1 » enregistrées."_s.arg(nom));
}

// Saves the form on the selected row: on row 0 as the settings of the other pupils, elsewhere as
// those of that pupil, who may be renamed at the same time.
void FenetreAdaptations::modifier()
{
    const int ligne = m_eleves->currentRow();
    if (ligne < 0)
        return;
    // A name typed on the line of the others is a pupil of their own.
    if (ligne == 0 && !m_nom->text().isEmpty()) {
        // ajouter checks the name, saves and shows its own message, so nothing is left to do here.
        ajouter();
        return;
    }
    Adaptations voulues = adaptations();
    QString nom;
    if (ligne == 0) {
        voulues.parDefaut = lireFormulaire();
    } else {
        nom = nomValide(u"Le nom de l'élève ne peut pas être vide."_s);
        if (nom.isEmpty())
            return;
        const QString ancien = voulues.eleves.at(ligne - 1).nom;
        // Keeping the same name is allowed; taking that of another pupil in the list is refused,
        // as it would leave two entries for one name.
        if (nom != ancien && voulues.eleve(nom)) {
            signaler(u"« %1 » a déjà ses adaptations dans la liste."_s.arg(nom));
            return;
        }
        voulues.eleves[ligne - 1].nom = nom;
        voulues.eleves[ligne - 1].adaptation = lireFormulaire();
    }
    if (!enregistrer(voulues))
        return;
    // After a rename the pupil is found again under the new name.
    remplirListe(ligne == 0 ? 0 : ligneDe(nom));
    signaler(ligne == 0 ? u"Adaptations des autres élèves enregistrées."_s
                        : u"Adaptations de « %1 » enregistrées."_s.arg(nom));
}

void FenetreAdaptations::retirer()
{
    const int ligne = m_eleves->currentRow();
    // Leaves out both row 0 and -1, no selection, so the index ligne - 1 below is valid.
    if (ligne < 1)
        return;
    Adaptations voulues = adaptations();
    // Taken before the removal, since the closing message still quotes it.
    const QString nom = voulues.eleves.at(ligne - 1).nom;
    voulues.eleves.removeAt(ligne - 1);
    if (!enregistrer(voulues))
        return;
    // Selects the row above: after row 3 comes row 2, and after row 1 the row of the other pupils.
    remplirListe(ligne - 1);
    signaler(u"« %1 » n'a plus d'adaptations."_s.arg(nom));
}

void FenetreAdaptations::ecouter()
{
    // Asked again at each click, so the message gives the voice's present state.
    const QString raison = m_aides.voix().indisponible();
    if (!raison.isEmpty()) {
        signaler(raison);
        return;
    }
    // Speaks through the voice directly: AidesLecture::dire would stay silent unless the aids now
    // applied to the text box include reading aloud.
    m_aides.voix().dire(m_apercu->toPlainText().simplified());
}

} // namespace orvalis
