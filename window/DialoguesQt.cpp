#include "DialoguesQt.h"

#include "Encodage.h"
#include "IconesPartagees.h"
#include "TexteAffichable.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QShortcut>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocumentFragment>
#include <QTimer>

#include <algorithm>
#include <chrono>

#include <X11/Xlib.h>

using namespace Qt::StringLiterals;

namespace orvalis {

QString lignesAffichees(const QString &texte)
{
    return texteAffichable(normaliserFinsDeLigne(texte));
}

namespace {

// Qt names each new window and each title through Xlib, which notes every
// such request until it reads a reply from the server; nothing else of Qt
// reads one, so the notes piled up, about 2 kB a questionnaire, until Xlib's
// own sync some 65 000 requests later. A dialog closing is a good moment to
// let it read one.
void oublierRequetesX11()
{
    if (QGuiApplication::platformName() != u"xcb"_s)
        return;
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (Display *affichage = x11 ? x11->display() : nullptr)
        XSync(affichage, False);
}

QFont policeTitreFenetre()
{
    // The window manager draws the title in a font of its own that Qt cannot
    // read; the platform theme's title font (the application font when the
    // theme has none), in bold as most managers draw it, is a fair measure.
    QFont police = QApplication::font("QWorkspaceTitleBar");
    police.setBold(true);
    return police;
}

} // namespace

int largeurTitre(const QString &titre)
{
    const QFontMetrics mesure(policeTitreFenetre());
    // Beside the title: the window's icon, its close button, and the
    // manager's padding at both ends.
    return mesure.horizontalAdvance(titre) + 6 * mesure.height();
}

namespace {

// The title font's bold face is loaded only for a dialog that its measures
// can change, one as wide as its title or as tall as the screen: loading it
// cost the name dialog a tenth of the program's start-up. A bold face is
// never twice as wide or as tall as its regular one, so the regular face's
// measures doubled, already loaded for the dialog's own texts, tell whether
// the exact ones could change anything.
int largeurTitreMajoree(const QString &titre)
{
    const QFontMetrics mesure(QApplication::font("QWorkspaceTitleBar"));
    return 2 * (mesure.horizontalAdvance(titre) + 6 * mesure.height());
}

int hauteurTitreMajoree()
{
    return 2 * QFontMetrics(QApplication::font("QWorkspaceTitleBar")).height();
}

int hauteurTitre()
{
    return QFontMetrics(policeTitreFenetre()).height();
}

QRect placeDisponible(const QWidget &dialogue, int hauteurTitre)
{
    const QWidget *reference = dialogue.parentWidget() ? dialogue.parentWidget() : &dialogue;
    const QScreen *ecran = reference->screen() ? reference->screen() : QGuiApplication::primaryScreen();
    QRect place = ecran ? ecran->availableGeometry() : QRect(0, 0, 640, 480);
    // The manager's frame and title bar around the dialog.
    return place.adjusted(0, 0, -16, -(2 * hauteurTitre + 16));
}

// A word wider than the text's width gets invisible break points (zero-width
// spaces), since a label wraps only between words.
QString coupureDesMotsLongs(const QString &texte, const QFontMetrics &mesure, int largeur)
{
    const int pas = std::max(1, largeur / std::max(1, mesure.maxWidth()));
    QString sortie;
    sortie.reserve(texte.size() + texte.size() / pas + 1);
    qsizetype debut = 0;
    while (debut < texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && !texte.at(fin).isSpace())
            ++fin;
        const QStringView mot = QStringView(texte).mid(debut, fin - debut);
        if (mot.size() > pas && mesure.horizontalAdvance(mot.toString()) > largeur) {
            for (qsizetype i = 0; i < mot.size(); i += pas) {
                if (i > 0)
                    sortie += QChar(0x200B);
                sortie += mot.mid(i, pas);
            }
        } else {
            sortie += mot;
        }
        if (fin < texte.size())
            sortie += texte.at(fin);
        debut = fin + 1;
    }
    return sortie;
}

} // namespace

void dimensionnerDialogue(QDialog &dialogue, QLabel &texte, const QFont &police)
{
    texte.setFont(police);
    dialogue.adjustSize(); // its natural size
    // At least this much room, exactly this much once placeExacte() is called.
    QRect place = placeDisponible(dialogue, hauteurTitreMajoree());
    bool exacte = false;
    auto placeExacte = [&] {
        if (!exacte)
            place = placeDisponible(dialogue, hauteurTitre());
        exacte = true;
    };
    const QFontMetrics mesure(police);
    // A rich text (lines spaced for a pupil) is measured by its lines.
    const bool riche = texte.textFormat() == Qt::RichText;
    const QString lignes = riche ? QTextDocumentFragment::fromHtml(texte.text()).toPlainText() : texte.text();
    int largeurLignes = 0;
    for (const QString &ligne : lignes.split(u'\n'))
        largeurLignes = std::max(largeurLignes, mesure.horizontalAdvance(ligne));
    // The dialog's margins around the text.
    const QMargins bords = dialogue.layout() ? dialogue.layout()->contentsMargins() : QMargins();
    const int marges = bords.left() + bords.right() + texte.contentsMargins().left() + texte.contentsMargins().right()
        + 2 * texte.margin();
    int voulue = std::max(dialogue.width(), largeurLignes + marges);
    if (largeurTitreMajoree(dialogue.windowTitle()) > voulue)
        voulue = std::max(voulue, largeurTitre(dialogue.windowTitle()));
    const int largeur = std::min(voulue, place.width());
    const int largeurTexte = largeur - marges;
    if (largeurLignes + marges > largeur) {
        // Lines wrap at the dialog's width, anywhere if a word is too long.
        texte.setWordWrap(true);
        if (!riche) {
            texte.setTextFormat(Qt::PlainText);
            texte.setText(coupureDesMotsLongs(texte.text(), mesure, largeurTexte - 32));
        }
    }
    texte.setFixedWidth(largeurTexte);
    const int hauteurTexte = texte.heightForWidth(largeurTexte) > 0 ? texte.heightForWidth(largeurTexte)
                                                                   : texte.sizeHint().height();
    const int autour = dialogue.sizeHint().height() - texte.sizeHint().height();
    if (hauteurTexte + autour > place.height())
        placeExacte();
    if (hauteurTexte + autour > place.height()) {
        // Too tall for the screen: the text scrolls, the field and buttons stay in view.
        auto *boite = qobject_cast<QBoxLayout *>(dialogue.layout());
        const int rang = boite ? boite->indexOf(&texte) : -1;
        if (rang >= 0) {
            auto *defilement = new QScrollArea(&dialogue);
            defilement->setFrameShape(QFrame::NoFrame);
            defilement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            const int barre = defilement->verticalScrollBar()->sizeHint().width();
            texte.setFixedWidth(largeurTexte - barre);
            texte.setFixedHeight(std::max(texte.heightForWidth(largeurTexte - barre), 1));
            boite->removeWidget(&texte);
            defilement->setWidget(&texte);
            defilement->setFixedSize(largeurTexte, std::max(place.height() - autour, mesure.height() * 3));
            boite->insertWidget(rang, defilement);
        }
    }
    // Its size is what the text needs: nothing for the manager to resize or maximise.
    if (dialogue.layout())
        dialogue.layout()->setSizeConstraint(QLayout::SetFixedSize);
    dialogue.adjustSize();
    if (dialogue.sizeHint().height() > place.height())
        placeExacte();
    dialogue.setFixedSize(largeur, std::min(dialogue.sizeHint().height(), place.height()));
}

namespace {

// A dialog's title bar: its title, system menu and close button, no minimise or maximise.
void sansAgrandir(QWidget &dialogue)
{
    dialogue.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowCloseButtonHint);
}

// An input dialog's text quotes names, questions, answers and file names
// as they were typed or read: it shows as it is, never as markup ("<i>"
// stays "<i>"), and a "&" never turns into the mark of a shortcut, as it
// does in a label with a buddy. Returns the label.
QLabel *inviteBrute(QInputDialog &dialogue, const QString &texte)
{
    // The dialog lays itself out at its first size hint, and gives its label
    // the field as buddy then.
    dialogue.sizeHint();
    QLabel *etiquette = dialogue.findChild<QLabel *>();
    if (!etiquette)
        return nullptr;
    etiquette->setTextFormat(Qt::PlainText);
    if (etiquette->buddy()) {
        // While it has a buddy the label keeps the shortcut of its last text.
        etiquette->setText(QString());
        etiquette->setBuddy(nullptr);
    }
    etiquette->setText(texte);
    return etiquette;
}

// The field of an input dialog has no name of its own, and a screen reader
// then names it after the label beside it: for the sign-in, all the lines
// of the banner. The name is heard, never shown.
void nommerChamp(QInputDialog &dialogue, const QString &nom)
{
    if (auto *champ = dialogue.findChild<QLineEdit *>(); champ && !nom.isEmpty())
        champ->setAccessibleName(nom);
}

// Whether a text stays taller than the screen even wrapped as a message box
// wraps it (at most 1000 pixels wide, anywhere in a word).
bool tropHautPourUneBoite(const QString &texte, const QWidget *parent)
{
    const QScreen *ecran = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect place = ecran ? ecran->availableGeometry() : QRect(0, 0, 640, 480);
    const QFontMetrics mesure(QApplication::font("QMessageBox"));
    const int largeur = std::max(100, std::min(1000, place.width() - 100));
    const QRect occupe = mesure.boundingRect(QRect(0, 0, largeur, 1 << 29), Qt::TextWordWrap | Qt::TextWrapAnywhere, texte);
    return occupe.height() > place.height() - 200;
}

// Such a text goes in a plain dialog with the same buttons, where it scrolls.
QDialogButtonBox::StandardButton boiteDefilante(QWidget *parent, const QString &titre, const QString &texte,
                                                QDialogButtonBox::StandardButtons boutons,
                                                QDialogButtonBox::StandardButton defaut)
{
    QDialog dialogue(parent);
    sansAgrandir(dialogue);
    dialogue.setWindowTitle(ligneAffichable(titre));
    auto *disposition = new QVBoxLayout(&dialogue);
    auto *etiquette = new QLabel(texte, &dialogue);
    etiquette->setTextFormat(Qt::PlainText);
    disposition->addWidget(etiquette);
    auto *choix = new QDialogButtonBox(boutons, &dialogue);
    disposition->addWidget(choix);
    if (QPushButton *bouton = choix->button(defaut))
        bouton->setDefault(true);
    QDialogButtonBox::StandardButton reponse = QDialogButtonBox::NoButton;
    QObject::connect(choix, &QDialogButtonBox::clicked, &dialogue, [&](QAbstractButton *bouton) {
        reponse = choix->standardButton(bouton);
        dialogue.accept();
    });
    dimensionnerDialogue(dialogue, *etiquette, etiquette->font());
    dialogue.exec();
    return reponse;
}

// The teacher's password dialog. While the wait after wrong tries lasts, it
// says how long is left, its field and OK button are off, and nothing (Enter,
// a click, a scripted accept) can answer it; Cancel always works.
class DialogueMotDePasse : public QInputDialog
{
public:
    DialogueMotDePasse(QWidget *parent, const QString &invite, qint64 attente)
        : QInputDialog(parent), m_invite(invite), m_aAttendu(attente > 0),
          m_fin(std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max<qint64>(0, attente)))
    {
        setInputMode(QInputDialog::TextInput);
        setTextEchoMode(QLineEdit::Password);
        m_etiquette = inviteBrute(*this, texte());
        nommerChamp(*this, u"Mot de passe de l'enseignant"_s);
        if (!enAttente())
            return;
        auto *minuterie = new QTimer(this);
        connect(minuterie, &QTimer::timeout, this, [this, minuterie] {
            if (!enAttente())
                minuterie->stop();
            montrerAttente();
        });
        minuterie->start(250);
    }

    void done(int resultat) override
    {
        if (resultat == QDialog::Accepted && enAttente())
            return;
        QInputDialog::done(resultat);
    }

    // Once the dialog has laid out its field and buttons.
    void montrerAttente()
    {
        const bool attend = enAttente();
        if (m_etiquette)
            m_etiquette->setText(texte());
        if (auto *champ = findChild<QLineEdit *>()) {
            const bool avant = champ->isEnabled();
            champ->setEnabled(!attend);
            if (!avant && !attend)
                champ->setFocus();
        }
        if (auto *boutons = findChild<QDialogButtonBox *>())
            if (QPushButton *ok = boutons->button(QDialogButtonBox::Ok))
                ok->setEnabled(!attend);
    }

private:
    qint64 resteEnSecondes() const
    {
        const auto reste = m_fin - std::chrono::steady_clock::now();
        return std::max<qint64>(0, (std::chrono::duration_cast<std::chrono::milliseconds>(reste).count() + 999) / 1000);
    }
    bool enAttente() const { return resteEnSecondes() > 0; }
    QString texte() const
    {
        // The line stays, blank, when the wait is over: the dialog keeps its size.
        if (!m_aAttendu)
            return lignesAffichees(m_invite);
        const qint64 reste = resteEnSecondes();
        return lignesAffichees(m_invite) + u"\n\n"_s
            + (reste > 0 ? u"Trop d'essais : nouvel essai possible dans %1 s."_s.arg(reste) : u" "_s);
    }

    QString m_invite;
    bool m_aAttendu; // the dialog opened with a wait to show
    std::chrono::steady_clock::time_point m_fin;
    QLabel *m_etiquette = nullptr;
};

} // namespace

DialoguesQt::DialoguesQt(QWidget *fenetre) : m_fenetre(fenetre)
{
    // Each dialog's buttons would otherwise bring icons of their own.
    IconesPartagees::installer();
}

QWidget *DialoguesQt::parent() const
{
    // A hidden parent would place the dialog at its own unshown corner.
    if (!m_fenetre || !m_fenetre->isVisible())
        return nullptr;
    // A teacher's window over the main one (the editor, a trial) asks over
    // itself, not from behind.
    m_dessous = m_fenetre;
    if (QWidget *active = QApplication::activeWindow(); active && active->isVisible()) {
        for (QWidget *w = active->parentWidget(); w; w = w->parentWidget())
            if (w == m_fenetre)
                m_dessous = active;
    }
    return m_dessous.data();
}

void DialoguesQt::rendreLeClavier() const
{
    oublierRequetesX11();
    // Without a window manager nobody gives the keyboard back once a dialog
    // closes; F1 and F12 must keep working.
    QWidget *fenetre = m_dessous && m_dessous->isVisible() ? m_dessous.data() : parent();
    if (fenetre)
        fenetre->activateWindow();
}

QString DialoguesQt::demander(const QString &invite, const QString &titre, const QString &defaut)
{
    return demanderNomme(invite, titre, defaut, QString());
}

QString DialoguesQt::demanderNomme(const QString &invite, const QString &titre, const QString &defaut,
                                   const QString &champ)
{
    QInputDialog dialogue(parent());
    sansAgrandir(dialogue);
    dialogue.setWindowTitle(ligneAffichable(titre));
    const QString lignes = lignesAffichees(invite);
    dialogue.setLabelText(lignes);
    dialogue.setTextValue(defaut);
    dialogue.setInputMode(QInputDialog::TextInput);
    QLabel *texte = inviteBrute(dialogue, lignes);
    nommerChamp(dialogue, champ);
    dialogue.ensurePolished();
    dialogue.adjustSize();
    if (texte)
        dimensionnerDialogue(dialogue, *texte, texte->font());
    const bool ok = dialogue.exec() == QDialog::Accepted;
    rendreLeClavier();
    return ok ? dialogue.textValue() : QString();
}

void DialoguesQt::message(const QString &texte, const QString &titre)
{
    if (tropHautPourUneBoite(lignesAffichees(texte), parent())) {
        boiteDefilante(parent(), titre, lignesAffichees(texte), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        rendreLeClavier();
        return;
    }
    QMessageBox boite(QMessageBox::NoIcon, ligneAffichable(titre), lignesAffichees(texte), QMessageBox::Ok, parent());
    boite.setTextFormat(Qt::PlainText);
    sansAgrandir(boite);
    boite.exec();
    rendreLeClavier();
}

bool DialoguesQt::confirmer(const QString &question, const QString &titre, bool nonParDefaut)
{
    if (tropHautPourUneBoite(lignesAffichees(question), parent())) {
        const bool oui = boiteDefilante(parent(), titre, lignesAffichees(question),
                                        QDialogButtonBox::Yes | QDialogButtonBox::No,
                                        nonParDefaut ? QDialogButtonBox::No : QDialogButtonBox::Yes)
            == QDialogButtonBox::Yes;
        rendreLeClavier();
        return oui;
    }
    QMessageBox boite(QMessageBox::Question, ligneAffichable(titre), lignesAffichees(question),
                      QMessageBox::Yes | QMessageBox::No, parent());
    boite.setTextFormat(Qt::PlainText);
    boite.setDefaultButton(nonParDefaut ? QMessageBox::No : QMessageBox::Yes);
    sansAgrandir(boite);
    const bool oui = boite.exec() == QMessageBox::Yes;
    rendreLeClavier();
    return oui;
}

std::unique_ptr<QMessageBox> DialoguesQt::boiteOuiNonAnnuler(QWidget *parent, const QString &question,
                                                            const QString &titre)
{
    auto boite = std::make_unique<QMessageBox>(QMessageBox::Question, ligneAffichable(titre),
                                               lignesAffichees(question),
                                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    boite->setTextFormat(Qt::PlainText);
    boite->setDefaultButton(QMessageBox::Yes);
    boite->setEscapeButton(QMessageBox::Cancel);
    sansAgrandir(*boite);
    return boite;
}

Choix DialoguesQt::ouiNonAnnuler(const QString &question, const QString &titre)
{
    const auto boite = boiteOuiNonAnnuler(parent(), question, titre);
    const int reponse = boite->exec();
    rendreLeClavier();
    return reponse == QMessageBox::Yes ? Choix::Oui : reponse == QMessageBox::No ? Choix::Non : Choix::Annuler;
}

void preparerDialoguePdf(QFileDialog &dialogue, const QString &nomPropose)
{
    dialogue.setWindowTitle(u"Enregistrer les résultats en PDF"_s);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setNameFilter(u"Documents PDF (*.pdf)"_s);
    // Qt's own dialog, read-only: no renaming, deleting or new folders (a
    // desktop's native one would ignore that); it asks before replacing a file.
    dialogue.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    dialogue.selectFile(nomPropose);
}

QString DialoguesQt::choisirFichierPdf(const QString &nomPropose)
{
    QFileDialog dialogue(parent());
    preparerDialoguePdf(dialogue, nomPropose);
    sansAgrandir(dialogue);
    const bool choisi = dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty();
    rendreLeClavier();
    return choisi ? dialogue.selectedFiles().constFirst() : QString();
}

void preparerDialogueFichier(QFileDialog &dialogue, const QString &titre, const QStringList &filtres,
                             const QString &propose, bool enregistrer)
{
    dialogue.setWindowTitle(ligneAffichable(titre));
    dialogue.setAcceptMode(enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialogue.setFileMode(enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialogue.setNameFilters(filtres);
    // Qt's own dialog, read-only as the PDF's; the caller asks before a file is replaced.
    dialogue.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly | QFileDialog::DontConfirmOverwrite);
    if (QFileInfo(propose).isDir())
        dialogue.setDirectory(propose);
    else if (!propose.isEmpty())
        dialogue.selectFile(propose);
}

FichierChoisi DialoguesQt::choisirFichier(const QString &titre, const QStringList &filtres, const QString &propose,
                                          bool enregistrer)
{
    QFileDialog dialogue(parent());
    preparerDialogueFichier(dialogue, titre, filtres, propose, enregistrer);
    sansAgrandir(dialogue);
    const bool choisi = dialogue.exec() == QDialog::Accepted && !dialogue.selectedFiles().isEmpty();
    rendreLeClavier();
    if (!choisi)
        return {};
    return {dialogue.selectedFiles().constFirst(), std::max(0, int(filtres.indexOf(dialogue.selectedNameFilter())))};
}

std::unique_ptr<QMessageBox> DialoguesQt::boiteChoix(QWidget *parent, const QString &question, const QString &titre,
                                                    const QStringList &boutons)
{
    auto boite = std::make_unique<QMessageBox>(QMessageBox::Question, ligneAffichable(titre), lignesAffichees(question),
                                               QMessageBox::NoButton, parent);
    boite->setTextFormat(Qt::PlainText);
    QAbstractButton *dernier = nullptr;
    for (qsizetype n = 0; n < boutons.size(); ++n) {
        const bool fin = n + 1 == boutons.size();
        QPushButton *bouton = boite->addButton(boutons.at(n), fin ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
        if (n == 0)
            boite->setDefaultButton(bouton);
        dernier = bouton;
    }
    if (dernier)
        boite->setEscapeButton(dernier);
    sansAgrandir(*boite);
    return boite;
}

int DialoguesQt::choisir(const QString &question, const QString &titre, const QStringList &boutons)
{
    const auto boite = boiteChoix(parent(), question, titre, boutons);
    boite->exec();
    rendreLeClavier();
    // Known by its text: the box orders its buttons by their roles.
    const qsizetype choisi = boite->clickedButton() ? boutons.indexOf(boite->clickedButton()->text()) : -1;
    return choisi < 0 ? int(boutons.size()) - 1 : int(choisi);
}

std::unique_ptr<QInputDialog> DialoguesQt::dialogueMotDePasse(QWidget *parent, const QString &invite,
                                                             const QString &titre, qint64 attente)
{
    auto dialogue = std::make_unique<DialogueMotDePasse>(parent, invite, attente);
    sansAgrandir(*dialogue);
    dialogue->setWindowTitle(ligneAffichable(titre));
    dialogue->ensurePolished();
    dialogue->adjustSize();
    if (auto *etiquette = dialogue->findChild<QLabel *>())
        dimensionnerDialogue(*dialogue, *etiquette, etiquette->font());
    dialogue->montrerAttente();
    return dialogue;
}

std::optional<QString> DialoguesQt::demanderMotDePasse(const QString &invite, const QString &titre, qint64 attente)
{
    auto dialogue = dialogueMotDePasse(parent(), invite, titre, attente);
    const bool ok = dialogue->exec() == QDialog::Accepted;
    const QString motDePasse = dialogue->textValue();
    rendreLeClavier();
    if (!ok)
        return std::nullopt;
    return motDePasse;
}

std::unique_ptr<QInputDialog> DialoguesQt::dialogueReponse(QWidget *parent, const QString &invite,
                                                          const QString &titre, const QString &defaut,
                                                          const AidesDialogue &aides)
{
    // Built as demander() builds it, in the pupil's font.
    auto dialogue = std::make_unique<QInputDialog>(parent);
    sansAgrandir(*dialogue);
    dialogue->setWindowTitle(ligneAffichable(titre));
    const QString lignes = lignesAffichees(invite);
    dialogue->setLabelText(lignes);
    dialogue->setTextValue(defaut);
    dialogue->setInputMode(QInputDialog::TextInput);

    QLabel *etiquette = inviteBrute(*dialogue, lignes);
    if (etiquette) {
        etiquette->setFont(aides.police);
        if (aides.interligne != 1.0) {
            // Only rich text spaces a label's lines.
            etiquette->setTextFormat(Qt::RichText);
            etiquette->setText(u"<p style=\"white-space:pre-wrap; line-height:%1%;\">%2</p>"_s
                                   .arg(qRound(aides.interligne * 100))
                                   .arg(lignes.toHtmlEscaped().replace(u'\n', u"<br/>"_s)));
        }
    }
    if (auto *champ = dialogue->findChild<QLineEdit *>())
        champ->setFont(aides.police);
    nommerChamp(*dialogue, nomChampReponse);
    if (aides.lire) {
        auto *f5 = new QShortcut(QKeySequence(Qt::Key_F5), dialogue.get());
        QObject::connect(f5, &QShortcut::activated, dialogue.get(), aides.lire);
    }
    // The dialog grows around the larger text, within the screen.
    dialogue->ensurePolished();
    dialogue->adjustSize();
    if (etiquette)
        dimensionnerDialogue(*dialogue, *etiquette, aides.police);
    return dialogue;
}

QString DialoguesQt::demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                                     const AidesDialogue &aides)
{
    auto dialogue = dialogueReponse(parent(), invite, titre, defaut, aides);
    // Said while the pupil reads and types: the voice does not wait.
    if (aides.lire)
        aides.lire();
    const bool ok = dialogue->exec() == QDialog::Accepted;
    const QString texte = dialogue->textValue();
    rendreLeClavier();
    return ok ? texte : QString();
}

} // namespace orvalis
