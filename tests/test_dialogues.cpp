/*
 * Checks the program's dialogs on an offscreen screen of 1280 x 800, which main sets up before
 * QApplication starts. A modal dialog blocks its caller, so several tests first queue a zero-delay
 * timer: it fires inside the dialog's own event loop, finds it through activeModalWidget, copies
 * what it sees into local variables and closes it. The checks come after the blocking call has
 * returned. Other tests take a dialog from one of the building functions of DialoguesQt and look
 * at it without that detour. The reply dialogs are not invented: etapeQuestion runs against a
 * FauxFenetre, and the request recorded there is given to the real dialog.
 */
#include "Accueil.h"
#include "DialoguesQt.h"
#include "EtapeQuestion.h"
#include "Etat.h"
#include "FauxFenetre.h"
#include "TexteAffichable.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QInputDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QTextDocumentFragment>
#include <QTranslator>

using namespace Qt::StringLiterals;
using namespace orvalis;

// The name and reply dialogs show their whole title and text, and never
// grow beyond the screen. Run at scale factors 1 and 2 (QT_SCALE_FACTOR).
class TestDialogues : public QObject
{
    Q_OBJECT

private slots:
    void tailles_data();
    void tailles();
    void messageDansLEcran_data();
    void messageDansLEcran();
    void texteAffichable_data();
    void texteAffichable();
    void questionEnTexteBrut_data();
    void questionEnTexteBrut();
    void messageEnTexteBrut();
    void messageAuDessusDeLaFenetreActive();
    void ouiNonAnnulerEnFrancais();
    void choixEntreBoutons();
    void dialogueFichier_data();
    void dialogueFichier();
    void motDePasseMasque_data();
    void motDePasseMasque();
    void motDePasseApresLAttente();
};

namespace {

// The full text has 31 characters, so left(30) drops its last "e".
const QString eleve = u"Marie-Charlotte Van den Bossche"_s.left(30); // a 30-character name

// The reply dialog of the last question of a questionnaire of 20 questions
// of 10 answers each, as the question step asks it.
FauxFenetre::Demande reponse(const QString &texteReponse)
{
    // Questions and answers are numbered from 1, so both loops run up to and including their
    // maximum. numquestion at the maximum makes the request that of the last question, whose title
    // has the longest numbers.
    Etat etat;
    etat.nom = eleve;
    etat.nbquestions = maxQuestions;
    etat.numquestion = maxQuestions;
    for (int q = 1; q <= maxQuestions; ++q) {
        etat.question[q] = u"Pourquoi le vieux loup gris est-il allé jusqu'à la rivière ce soir-là, question %1 ?"_s.arg(q);
        etat.nbreponses[q] = maxReponses;
        etat.bonne[q] = 1;
        // texteReponse has to hold a "%1", which becomes the answer's number: "oui %1" gives "oui
        // 1", "oui 2" and so on.
        for (int r = 1; r <= maxReponses; ++r)
            etat.reponse[q][r] = texteReponse.arg(r);
    }
    FauxFenetre fenetre;
    // The reply has to be in place before the call, because etapeQuestion asks for it while it
    // runs. 1 is the right answer, as bonne is 1 for each question.
    fenetre.reponses << u"1"_s;
    etapeQuestion(etat, fenetre);
    return fenetre.demandes.last();
}

} // namespace

void TestDialogues::tailles_data()
{
    QTest::addColumn<QString>("invite");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<bool>("tientALEcran"); // every line fits the screen's width

    QTest::addRow("name dialog") << banniere() << u"Orvalis 3.0"_s << true;
    QTest::addRow("a title much wider than its text")
        << u"Votre nom ?"_s << u"Orvalis : une question dont le titre est bien plus long"_s << true;
    // The requests are made while the table is filled, so the rows carry the text the question
    // step really builds, with the pupil's name in the title.
    const FauxFenetre::Demande courte = reponse(u"oui %1"_s);
    QTest::addRow("reply, short answers, a 30-character name") << courte.invite << courte.titre << true;
    const FauxFenetre::Demande longue =
        reponse(u"parce qu'il avait entendu un bruit étrange près de l'eau, réponse %1"_s);
    QTest::addRow("reply, 20 questions of 10 long answers") << longue.invite << longue.titre << true;
    // 25,000 times the 4 characters of "mot " make 100,000 for one answer, and ten such answers go
    // into the dialog. The false in this row is checked as well: lines that did fit would fail the
    // test.
    const FauxFenetre::Demande mots = reponse(u"%1 "_s + u"mot "_s.repeated(25000));
    QTest::addRow("reply, answers of 100,000 characters in words") << mots.invite << mots.titre << false;
    const FauxFenetre::Demande bloc = reponse(u"%1"_s + QString(100000, u'x'));
    QTest::addRow("reply, answers of 100,000 characters in one word") << bloc.invite << bloc.titre << false;
}

void TestDialogues::tailles()
{
    QFETCH(QString, invite);
    QFETCH(QString, titre);
    QFETCH(bool, tientALEcran);

    // These rectangles start out invalid and texteDansLaLargeur false, so the checks fail if the
    // timer did not find the dialog.
    QRect dialogue, bouton, champ, ecran;
    bool lignesEntieres = true, texteDansLaLargeur = false;
    QString titreVu;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        dialogue = d->frameGeometry();
        ecran = d->screen()->availableGeometry();
        titreVu = d->windowTitle();
        const QLabel *texte = d->findChild<QLabel *>();
        const QFontMetrics mesure(texte->font());
        // Each line is measured unwrapped, in the label's own font: one that is wider than the
        // label has to wrap, and then the flag falls for good.
        for (const QString &ligne : texte->text().split(u'\n'))
            lignesEntieres = lignesEntieres && mesure.horizontalAdvance(ligne) <= texte->contentsRect().width();
        // What the label's own wrapping gives: no line wider than the label.
        const int largeur = texte->contentsRect().width();
        // The height of 1 << 30 is as good as no limit, so only the width counts. Qt::TextWordWrap
        // breaks between words only: a single word longer than the label would give a rectangle
        // wider than largeur and fail.
        texteDansLaLargeur = mesure.boundingRect(QRect(0, 0, largeur, 1 << 30), Qt::TextWordWrap, texte->text()).width()
            <= largeur;
        const QLineEdit *saisie = d->findChild<QLineEdit *>();
        // A child's own geometry is relative to its parent, so the corner is taken to screen
        // coordinates before it is compared with the screen. The same goes for the OK button.
        champ = QRect(saisie->mapToGlobal(QPoint(0, 0)), saisie->size());
        const QPushButton *ok = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        bouton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        // When ORVALIS_CAPTURES names a folder, each row leaves a picture there named after its
        // tag. A new tag should therefore be usable as a file name.
        if (!qEnvironmentVariableIsEmpty("ORVALIS_CAPTURES"))
            d->grab().save(qEnvironmentVariable("ORVALIS_CAPTURES") + u'/' + QString::fromLatin1(QTest::currentDataTag()) + u".png"_s);
        d->reject();
    });
    DialoguesQt dialogues(nullptr);
    // Cancelling must give an empty text and not the proposed "0", which the caller could not tell
    // from an answer.
    QCOMPARE(dialogues.demander(invite, titre, u"0"_s), QString());
    QVERIFY(dialogue.isValid());
    QCOMPARE(titreVu, titre);

    // Never beyond the screen; the field and OK stay in view.
    QVERIFY2(ecran.contains(dialogue), qPrintable(u"%1x%2 on %3x%4"_s.arg(dialogue.width()).arg(dialogue.height())
                                                      .arg(ecran.width()).arg(ecran.height())));
    QVERIFY(ecran.contains(bouton));
    QVERIFY(ecran.contains(champ));

    // The whole title in the window title's font, with room for the manager's buttons.
    QFont policeTitre = QApplication::font("QWorkspaceTitleBar");
    // Bold letters are generally wider, so the width asked for also covers window managers that
    // draw titles in bold.
    policeTitre.setBold(true);
    const QFontMetrics mesureTitre(policeTitre);
    // Three times the font's height is left for the buttons: a title 400 pixels wide in a font 18
    // high asks for 400 + 54 = 454.
    const int titreEntier = mesureTitre.horizontalAdvance(titre) + 3 * mesureTitre.height();
    // Guards the rows themselves: a title wider than the screen could not be shown whole by a
    // dialog that must also stay inside the screen.
    QVERIFY(titreEntier < ecran.width());
    QVERIFY2(dialogue.width() >= titreEntier, qPrintable(u"%1 < %2"_s.arg(dialogue.width()).arg(titreEntier)));
    // Each line of the text whole, when the screen is wide enough for it.
    QCOMPARE(lignesEntieres, tientALEcran);
    // Otherwise the lines wrap, a word longer than a line too.
    QVERIFY(texteDansLaLargeur);
}

void TestDialogues::messageDansLEcran_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addRow("100,000 characters in words") << u"mot "_s.repeated(25000);
    QTest::addRow("100,000 characters in one word") << QString(100000, u'x');
    // Tests the height alone: the lines are short, but even at 10 pixels each 300 of them need
    // 3000, far beyond the 800 there are.
    QTest::addRow("300 lines") << u"ligne\n"_s.repeated(300);
    QTest::addRow("a short message") << u"Le lecteur c: n'est pas prêt."_s;
}

// A message box too: within the screen, its OK button in view.
void TestDialogues::messageDansLEcran()
{
    QFETCH(QString, texte);
    QRect boite, bouton, ecran;
    QTimer::singleShot(0, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d)
            return;
        // frameGeometry counts the window's frame where there is one, so the title bar has to fit
        // within the screen as well.
        boite = d->frameGeometry();
        ecran = d->screen()->availableGeometry();
        const QPushButton *ok = d->findChild<QPushButton *>();
        bouton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        // d is held as a plain QWidget, which has no reject(), so the slot is called by its name.
        QMetaObject::invokeMethod(d, "reject");
    });
    DialoguesQt dialogues(nullptr);
    dialogues.message(texte, u"Orvalis 3"_s);
    QVERIFY(boite.isValid());
    QVERIFY2(ecran.contains(boite), qPrintable(u"%1x%2"_s.arg(boite.width()).arg(boite.height())));
    QVERIFY(ecran.contains(bouton));
}

// Each row gives the two results side by side: texteAffichable for text of several lines,
// ligneAffichable for a title or another single line. They differ in one row only, the one with
// line feeds and tabs.
void TestDialogues::texteAffichable_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("plusieursLignes");
    QTest::addColumn<QString>("uneLigne");
    // U+FFFD takes the place of each refused character, one for one, so the reader sees that
    // something was there.
    const QString x = QString(QChar::ReplacementCharacter);
    QTest::addRow("an ordinary name") << u"Zoé Müller-Ndiaye"_s << u"Zoé Müller-Ndiaye"_s << u"Zoé Müller-Ndiaye"_s;
    QTest::addRow("markup stays text") << u"<i>Le loup</i> & <a>"_s << u"<i>Le loup</i> & <a>"_s
                                       << u"<i>Le loup</i> & <a>"_s;
    // U+202E makes what follows run from right to left: left alone, "txt.exe" would appear as
    // "exe.txt".
    QTest::addRow("right-to-left override")
        << u"Léa\u202Etxt.exe"_s << u"Léa"_s + x + u"txt.exe"_s << u"Léa"_s + x + u"txt.exe"_s;
    QTest::addRow("embeddings and their end")
        << u"\u202Aa\u202Bb\u202Cc\u202Dd"_s << x + u'a' + x + u'b' + x + u'c' + x + u'd' << x + u'a' + x + u'b' + x + u'c' + x + u'd';
    QTest::addRow("isolates") << u"\u2066a\u2067b\u2068c\u2069"_s << x + u'a' + x + u'b' + x + u'c' + x
                              << x + u'a' + x + u'b' + x + u'c' + x;
    QTest::addRow("direction marks") << u"a\u200Eb\u200Fc\u061Cd"_s << u'a' + x + u'b' + x + u'c' + x + u'd'
                                     << u'a' + x + u'b' + x + u'c' + x + u'd';
    // The _s literal carries its own length, so the text does not stop at the NUL. The escape ends
    // there too, as "e" is no octal digit.
    QTest::addRow("NUL in a name") << QString(u"Tut\0eur"_s) << u"Tut"_s + x + u"eur"_s << u"Tut"_s + x + u"eur"_s;
    QTest::addRow("other controls, DEL and C1") << u"a\u0001b\u001Bc\u007Fd\u0081e\u009Ff"_s
                                                << u'a' + x + u'b' + x + u'c' + x + u'd' + x + u'e' + x + u'f'
                                                << u'a' + x + u'b' + x + u'c' + x + u'd' + x + u'e' + x + u'f';
    // The text of several lines keeps "\n" and "\t", which lay out the answers; a title has no use
    // for them and gets U+FFFD. A lone "\r" is replaced in both.
    QTest::addRow("line feeds and tabs") << u"Qui ?\n 1-\tLe chat\r"_s << u"Qui ?\n 1-\tLe chat"_s + x
                                         << u"Qui ?"_s + x + u" 1-"_s + x + u"Le chat"_s + x;
    QTest::addRow("right-to-left letters stay") << u"ليلى שרה"_s << u"ليلى שרה"_s << u"ليلى שרה"_s;
    // U+200D is a format character like the direction marks above, and U+00A0 comes just after the
    // C1 controls, which end at U+009F. Replacing by whole category or one code too far would
    // break this row.
    QTest::addRow("joiners and emoji stay") << u"\U0001F43A\u200D\u2B1B \u00A0"_s
                                            << u"\U0001F43A\u200D\u2B1B \u00A0"_s
                                            << u"\U0001F43A\u200D\u2B1B \u00A0"_s;
}

// Nothing in a name or a question can pass for something else on screen.
void TestDialogues::texteAffichable()
{
    QFETCH(QString, texte);
    QFETCH(QString, plusieursLignes);
    QFETCH(QString, uneLigne);
    // Inside this class the plain name means the test slot, which hides the function, hence the
    // orvalis:: in front. ligneAffichable has no such namesake.
    QCOMPARE(orvalis::texteAffichable(texte), plusieursLignes);
    QCOMPARE(ligneAffichable(texte), uneLigne);
}

void TestDialogues::questionEnTexteBrut_data()
{
    QTest::addColumn<double>("interligne"); // 1: the dialog every pupil sees, otherwise with reading aids
    // The test picks the path by the start of this tag, "the pupil", since the next row has the
    // same interligne. Renaming it would send it down the path with reading aids.
    QTest::addRow("the pupil's reply dialog") << 1.0;
    QTest::addRow("with reading aids, the same lines") << 1.0;
    QTest::addRow("with reading aids, lines spaced") << 1.5;
}

// A question that holds a tag shows as typed in the file, one line per
// answer: Qt would take it for markup, lose "<a>", run the lines together
// and put the answer in italics.
void TestDialogues::questionEnTexteBrut()
{
    QFETCH(double, interligne);
    Etat etat;
    // The override character in the name is there for the title, where it must come out as U+FFFD.
    etat.nom = u"Zo\u202Eé"_s;
    etat.nbquestions = 1;
    etat.numquestion = 1;
    etat.question[1] = u"Complète : le loup <a> faim."_s;
    etat.nbreponses[1] = 3;
    etat.bonne[1] = 1;
    etat.reponse[1][1] = u"<i>Le loup</i> & <a>"_s;
    etat.reponse[1][2] = u"as"_s;
    // In a label tied to a field, this "&" would vanish and underline the "O" instead.
    etat.reponse[1][3] = u"&Ouvrir"_s;
    FauxFenetre fenetre;
    fenetre.reponses << u"1"_s;
    etapeQuestion(etat, fenetre);
    const FauxFenetre::Demande demande = fenetre.demandes.last();
    // The text ends with a line feed, so split gives an empty last piece. Each answer is set in by
    // a blank and numbered from 1.
    const QStringList attendu = {u"Complète : le loup <a> faim."_s, u" 1- <i>Le loup</i> & <a>"_s, u" 2- as"_s,
                                 u" 3- &Ouvrir"_s, QString()};

    QString titre, texte;
    Qt::TextFormat format = Qt::AutoText;
    int hauteur = 0, interlignePolice = 0;
    // Starts as true, the bad case, so that the check below fails if lire did not run.
    bool raccourci = true;
    auto lire = [&](QInputDialog &d) {
        titre = d.windowTitle();
        const QLabel *etiquette = d.findChild<QLabel *>();
        format = etiquette->textFormat();
        // Rich text is accepted for spaced lines only. Turning it back into plain text lets the
        // same expected lines serve each row: an escaped "&lt;a&gt;" reads "<a>" again, while a
        // real tag would have disappeared.
        texte = format == Qt::RichText ? QTextDocumentFragment::fromHtml(etiquette->text()).toPlainText()
                                       : etiquette->text();
        // A label with a buddy takes "&" for the mark of a shortcut and hides it.
        raccourci = etiquette->buddy() != nullptr;
        // In the rows with reading aids the dialog is read without being shown, so the label must
        // already have its final height when dialogueReponse returns.
        hauteur = etiquette->height();
        interlignePolice = QFontMetrics(etiquette->font()).lineSpacing();
    };
    if (QByteArrayView(QTest::currentDataTag()).startsWith("the pupil")) {
        QTimer::singleShot(0, [&] {
            if (auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                lire(*d);
                d->reject();
            }
        });
        DialoguesQt(nullptr).demander(demande.invite, demande.titre, demande.defaut);
    } else {
        // Both rows with aids use the same larger font, so interligne is the only thing that
        // differs between them.
        AidesDialogue aides;
        aides.police = QFont(u"Liberation Sans"_s, 18);
        aides.interligne = interligne;
        auto d = DialoguesQt::dialogueReponse(nullptr, demande.invite, demande.titre, demande.defaut, aides);
        lire(*d);
    }
    QCOMPARE(texte.split(u'\n'), attendu);
    // With ordinary spacing the label has to be plain text, with aids or without. Only the 1.5 row
    // is free to use markup for its spacing.
    if (interligne == 1.0)
        QCOMPARE(format, Qt::PlainText);
    QVERIFY(!raccourci);
    // Four lines on screen, not one.
    QVERIFY2(hauteur >= 4 * interlignePolice, qPrintable(u"%1 < 4 x %2"_s.arg(hauteur).arg(interlignePolice)));
    QCOMPARE(titre, u"Question n° 1 de 1    Utilisateur: Zo\uFFFDé"_s);
}

// A message quoting a name or a file shows it as it is, in its title too.
void TestDialogues::messageEnTexteBrut()
{
    // AutoText would let Qt guess from the text whether it is markup. It is also the value left if
    // the timer found no box, and it fails the check.
    Qt::TextFormat format = Qt::AutoText;
    QString texte, titre;
    QTimer::singleShot(0, [&] {
        auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!boite)
            return;
        format = boite->textFormat();
        texte = boite->text();
        titre = boite->windowTitle();
        boite->reject();
    });
    DialoguesQt(nullptr).message(u"Le texte « <b>loup</b>.txt » ne peut pas être ouvert.\rFin"_s,
                                 u"Orvalis: \u202Etxt.exe"_s);
    QCOMPARE(format, Qt::PlainText);
    // The lone "\r" becomes a line break here, whereas texteAffichable called on its own gives
    // U+FFFD for it. The tags stay as typed.
    QCOMPARE(texte, u"Le texte « <b>loup</b>.txt » ne peut pas être ouvert.\nFin"_s);
    QCOMPARE(titre, u"Orvalis: \uFFFDtxt.exe"_s);
}

// A teacher's window over the main one (the questionnaire editor) has its
// messages over itself, not over the main window behind it, and gets the
// keyboard back once they close.
void TestDialogues::messageAuDessusDeLaFenetreActive()
{
    QWidget principale;
    principale.resize(400, 300);
    principale.show();
    QDialog editeur(&principale);
    // Blocks the parent window only, which is the case of an editor open over the main window.
    editeur.setWindowModality(Qt::WindowModal);
    editeur.show();
    editeur.activateWindow();
    // A window becomes active through the event loop and not at once. The message looks for the
    // active window, so the test must wait for this before going on.
    QTRY_COMPARE(QApplication::activeWindow(), &editeur);

    QWidget *parent = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget *boite = QApplication::activeModalWidget();
        if (!boite)
            return;
        // Read while the box is still open; the pointer is only compared later, with a window that
        // is still there.
        parent = boite->parentWidget();
        QMetaObject::invokeMethod(boite, "reject");
    });
    // The main window is the parent given here, and yet the box has to belong to the active window
    // above it.
    DialoguesQt(&principale).message(u"Question 2 : la réponse 1 est vide."_s, u"Orvalis 3"_s);
    QCOMPARE(parent, &editeur);
    // And the keyboard goes back to it, not to the main window it blocks.
    QTest::qWait(50);
    QCOMPARE(QApplication::activeWindow(), &editeur);
}

// The question before unsaved edits are lost, with Qt's French buttons.
void TestDialogues::ouiNonAnnulerEnFrancais()
{
    QTranslator traductionQt;
    // Needs Qt's own French translation to be installed where Qt looks for its translations; the
    // test fails here without it.
    QVERIFY(traductionQt.load(u"qtbase_fr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&traductionQt);
    const auto boite = DialoguesQt::boiteOuiNonAnnuler(nullptr, u"Le texte a été modifié. Enregistrer les modifications ?"_s,
                                                       u"Orvalis 3"_s);
    // Taken out as soon as the box is built, so that later tests have Qt's own texts. The buttons
    // have to keep the French they were made with.
    QCoreApplication::removeTranslator(&traductionQt);
    // Qt may put an "&" into a button's text to mark its shortcut key, which is no part of the
    // word compared. A button that is missing gives "(aucun)" instead of a crash.
    auto texte = [&](QMessageBox::StandardButton bouton) {
        return boite->button(bouton) ? boite->button(bouton)->text().remove(u'&') : u"(aucun)"_s;
    };
    QCOMPARE(texte(QMessageBox::Yes), u"Oui"_s);
    QCOMPARE(texte(QMessageBox::No), u"Non"_s);
    QCOMPARE(texte(QMessageBox::Cancel), u"Annuler"_s);
    QCOMPARE(boite->buttons().size(), 3);
    // Enter saves, so a hasty key press does not lose the text, and Escape gives up the whole
    // action without deciding either way.
    QCOMPARE(boite->defaultButton(), boite->button(QMessageBox::Yes));
    QCOMPARE(boite->escapeButton(), boite->button(QMessageBox::Cancel));
    QCOMPARE(boite->text(), u"Le texte a été modifié. Enregistrer les modifications ?"_s);
}

// A question answered by buttons of its own: Enter gives the first, Escape the last.
void TestDialogues::choixEntreBoutons()
{
    // The order of this list carries meaning: the first text goes to the default button and the
    // last to the one for Escape. The "\r" and the tags check that this box treats its text like
    // the other messages.
    const auto boite = DialoguesQt::boiteChoix(nullptr, u"Ajouter ces questions ?\r<b>3</b>"_s, u"Orvalis: questionnaire"_s,
                                               {u"Ajouter"_s, u"Remplacer"_s, u"Annuler"_s});
    QStringList textes;
    for (QAbstractButton *bouton : boite->buttons())
        textes << bouton->text();
    QCOMPARE(textes, (QStringList{u"Ajouter"_s, u"Remplacer"_s, u"Annuler"_s}));
    QCOMPARE(boite->defaultButton()->text(), u"Ajouter"_s);
    QCOMPARE(boite->escapeButton()->text(), u"Annuler"_s);
    QCOMPARE(boite->textFormat(), Qt::PlainText);
    QCOMPARE(boite->text(), u"Ajouter ces questions ?\n<b>3</b>"_s);
    QCOMPARE(boite->windowTitle(), u"Orvalis: questionnaire"_s);
}

void TestDialogues::dialogueFichier_data()
{
    QTest::addColumn<bool>("enregistrer");
    QTest::addRow("a file to read") << false;
    QTest::addRow("a file to write") << true;
}

// Qt's own file dialog, read-only, on the folder or file proposed; a file
// to write is not asked about, the caller asks.
void TestDialogues::dialogueFichier()
{
    QFETCH(bool, enregistrer);
    QTemporaryDir dossier;
    QFileDialog dialogue;
    const QStringList filtres{u"GIFT (*.gift *.txt)"_s, u"Moodle XML (*.xml)"_s};
    // To write, the path names a file that does not exist yet; to read, it is the folder itself.
    // Both must open the dialog on the same folder, as the last check compares.
    preparerDialogueFichier(dialogue, u"Importer"_s, filtres, enregistrer ? dossier.filePath(u"q.gift"_s) : dossier.path(),
                            enregistrer);
    QCOMPARE(dialogue.acceptMode(), enregistrer ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(dialogue.fileMode(), enregistrer ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QCOMPARE(dialogue.nameFilters(), filtres);
    // The two options that follow act on Qt's own dialog, and a system dialog may not honour them.
    // ReadOnly takes away renaming, deleting and making folders.
    QVERIFY(dialogue.testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(dialogue.testOption(QFileDialog::ReadOnly));
    QVERIFY(dialogue.testOption(QFileDialog::DontConfirmOverwrite));
    // The temporary folder may be reached through a symbolic link, so both sides are resolved
    // before they are compared.
    QCOMPARE(QDir(dialogue.directory()).canonicalPath(), QDir(dossier.path()).canonicalPath());
}

void TestDialogues::motDePasseMasque_data()
{
    QTest::addColumn<bool>("valide");
    QTest::addRow("OK gives what was typed") << true;
    QTest::addRow("Cancel gives nothing") << false;
}

// The teacher's password is typed where nobody behind her reads it.
void TestDialogues::motDePasseMasque()
{
    QFETCH(bool, valide);
    // Starts as Normal, the readable mode, so the check fails if the timer did not reach the
    // field.
    QLineEdit::EchoMode echo = QLineEdit::Normal;
    QString titre, texte;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        titre = d->windowTitle();
        texte = d->findChild<QLabel *>()->text();
        QLineEdit *champ = d->findChild<QLineEdit *>();
        echo = champ->echoMode();
        QTest::keyClicks(champ, u"craie verte"_s);
        // Return stands for OK and Escape for Cancel, both sent to the field, where the pupil or
        // teacher would be typing. The text is typed in both rows, so Cancel really has something
        // to throw away.
        QTest::keyClick(champ, valide ? Qt::Key_Return : Qt::Key_Escape);
    });
    const std::optional<QString> tape =
        DialoguesQt(nullptr).demanderMotDePasse(inviteMotDePasse(), u"Orvalis 3.0"_s, 0);
    QCOMPARE(echo, QLineEdit::Password);
    QCOMPARE(titre, u"Orvalis 3.0"_s);
    QCOMPARE(texte, u"Mot de passe de l'enseignant :"_s);
    // The optional tells Cancel, which gives nullopt, from an empty password confirmed with OK.
    QCOMPARE(tape, valide ? std::optional<QString>(u"craie verte"_s) : std::nullopt);
}

// While the wait after wrong tries lasts, the dialog says how long, and
// neither Enter nor OK answers it; then it can be answered.
void TestDialogues::motDePasseApresLAttente()
{
    auto d = DialoguesQt::dialogueMotDePasse(nullptr, inviteMotDePasse(), u"Orvalis 3.0"_s, 1500);
    // Shown without exec(), so the test keeps control and can look at the dialog during the wait
    // and after it.
    d->show();
    const QLabel *etiquette = d->findChild<QLabel *>();
    QLineEdit *champ = d->findChild<QLineEdit *>();
    QPushButton *ok = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
    // 1500 ms are told in whole seconds as 2 s; cutting off the fraction would announce 1 s,
    // sooner than the dialog can be answered.
    QCOMPARE(etiquette->text().split(u'\n').last(), u"Trop d'essais : nouvel essai possible dans 2 s."_s);
    QVERIFY(!ok->isEnabled());
    QVERIFY(!champ->isEnabled());
    // The line about the wait goes away at the end. The height is kept for comparison, so that the
    // dialog does not jump under the teacher's pointer.
    const int hauteur = d->height();
    // A greyed button does not stop a direct call, so accept() itself must do nothing during the
    // wait: the dialog stays open and its result stays Rejected.
    d->accept();
    QVERIFY(d->isVisible());
    QCOMPARE(d->result(), int(QDialog::Rejected));

    // Polls until the dialog's own timer unlocks it; 5000 ms leave a wide margin over the 1500
    // asked for.
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), 5000);
    QVERIFY(champ->isEnabled());
    QVERIFY(!etiquette->text().contains(u"essai"_s));
    QCOMPARE(d->height(), hauteur);
    QTest::keyClicks(champ, u"craie"_s);
    QTest::keyClick(champ, Qt::Key_Return);
    QCOMPARE(d->result(), int(QDialog::Accepted));
    QCOMPARE(d->textValue(), u"craie"_s);
}

int main(int argc, char **argv)
{
    // A screen of 1280 x 800 at whatever scale factor the run asks for.
    const double echelle = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    // Lives until the end of main, so the file is still there when the platform plugin reads it.
    QTemporaryFile configuration;
    if (!configuration.open())
        return 1;
    // The sizes here are in real pixels: with QT_SCALE_FACTOR at 2 the screen is 2560 x 1600,
    // which Qt divides by 2, and the dialogs again have 1280 x 800 to fit in.
    configuration.write(u"{\"screens\": [{\"name\": \"ecran\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2,"
                        " \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}"_s
                            .arg(qRound(1280 * echelle)).arg(qRound(800 * echelle)).toUtf8());
    // Without this the text could still be in the file's buffer, and the plugin would read an
    // empty or partial configuration.
    configuration.flush();
    // Must come before QApplication, whose constructor chooses and loads the platform. It replaces
    // any platform set from outside, so the screen's size does not depend on the machine.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestDialogues test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialogues.moc"
