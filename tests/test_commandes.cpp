/*
 * Drives the application's main window through its menus, keys, buttons and lists, then compares
 * what the user would see with tables of expected values. A row names a start, a gesture and a
 * list of expectations: preparer brings a new window to the start, faire plays the gesture, and
 * verifier reads each expectation back through observer. Dialogs are answered from queues in
 * m_dialogues, which must be filled before the gesture that opens them. Files live in temporary
 * folders rebuilt for each row, and the print server setting is put in place before main runs. The
 * helpers report failure through Qt Test's own state, so their callers test currentTestFailed
 * before going on.
 */
#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "ListeLecteurs.h"
#include "Polices.h"
#include "SurfaceImpression.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// Alone or under ctest alike, a print server that is not there, so that
// printing never reaches a printer of this machine and the results are
// offered as a PDF file.
QTemporaryDir &dossierSansServeur()
{
    // Built on the first call and kept until the program ends, so it is ready even for a caller
    // that runs before main.
    static QTemporaryDir dossier;
    return dossier;
}

// Takes effect through the environment, so it has to run before the CUPS library first looks for
// its server.
void sansServeurImpression()
{
    // The path lies inside a fresh private folder where nothing creates a socket, so connecting to
    // it fails.
    qputenv("CUPS_SERVER", QFile::encodeName(dossierSansServeur().filePath(u"pas-de-serveur.sock"_s)));
}
// Runs the function while static objects are being initialised, ahead of the QApplication that
// QTEST_MAIN creates in main.
Q_CONSTRUCTOR_FUNCTION(sansServeurImpression)

// The steps a row's start is made of: who signs in, then what the user did
// before the gesture, in the order the window takes them.
const QStringList etapesConnues = {u"élève"_s, u"tuteur"_s, u"sans lecteur c:"_s, u"texte ouvert"_s, u"modifié"_s,
                                   u"tapé"_s, u"fin"_s, u"résultats"_s, u"vu CLE"_s, u"passager disparu"_s,
                                   u"titre effacé"_s};

// Holds either steps or an error, not both: lireDepart returns an empty set with each message, and
// departsMalEcrits checks this.
struct Depart
{
    // A set, because the order in which a row writes its steps does not count: preparer tests for
    // them in its own fixed order.
    QSet<QString> etapes;
    QString erreur; // empty when every step is known
};

// A start written "élève, texte ouvert": known steps, each whole, and one of
// "élève" and "tuteur"; a misspelt step is not taken for another.
Depart lireDepart(const QString &texte)
{
    Depart depart;
    // The separator is a comma and one blank, exactly. "élève,texte ouvert" therefore stays in one
    // piece and is refused as unknown, and an empty start yields one empty step, refused as well.
    for (const QString &etape : texte.split(u", "_s)) {
        if (!etapesConnues.contains(etape))
            return {{}, u"unknown step \"%1\" in \"%2\""_s.arg(etape, texte)};
        depart.etapes.insert(etape);
    }
    // Comparing the two answers catches both mistakes at once: false and false when nobody signs
    // in, true and true when both do.
    if (depart.etapes.contains(u"élève"_s) == depart.etapes.contains(u"tuteur"_s))
        return {{}, u"\"%1\": one of \"élève\" and \"tuteur\" signs in"_s.arg(texte)};
    return depart;
}

// A file that cannot be opened reads as "(absent)", so a failed comparison shows a missing file
// apart from an empty one.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

// Bytes as a C literal would spell them, so that a row can say "\r\n".
QString octets(const QByteArray &contenu)
{
    QString t;
    for (char c : contenu) {
        // char may be signed, and a byte such as E9 would then be negative. As unsigned it is 233,
        // falls in the range from 0x7F up and is written \xe9.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\r')
            t += u"\\r"_s;
        else if (c == '\n')
            t += u"\\n"_s;
        else if (u < 0x20 || u >= 0x7F)
            t += u"\\x%1"_s.arg(uint(u), 2, 16, QChar(u'0'));
        else
            t += QLatin1Char(c);
    }
    return t;
}

// The surface's lines from the top, pieces of a line in their order.
QString lignesSurface(const Surface &surface)
{
    // Sorted by y, then by x, so the reading order does not depend on the order of drawing. Traces
    // at the very same place are joined in the order they were made.
    QMap<int, QMap<int, QString>> parLigne;
    for (const Trace &trace : surface.traces())
        parLigne[trace.y][trace.x] += trace.texte;
    QStringList lignes;
    for (const auto &ligne : std::as_const(parLigne)) {
        QString texte;
        for (const QString &morceau : ligne)
            texte += morceau;
        if (!texte.trimmed().isEmpty())
            lignes << texte.trimmed();
    }
    // Lines left blank after trimming were dropped, so a surface with no visible text gives an
    // empty string, which is what "surface=" expects.
    return lignes.join(u" | "_s);
}

// Flattens a dialog call to "title / text" on one line, with "|" for each carriage return, so that
// a row can spell it in a single string.
QString appel(const DialoguesScriptes::Appel &a)
{
    return a.titre + u" / "_s + QString(a.texte).replace(u'\r', u'|');
}

// The title of a PDF's information entry as QPdfWriter writes it: UTF-16 with its byte order mark.
QByteArray titrePdf(const QString &titre)
{
    // The high byte goes first, as the mark FE FF announces: "O" becomes 00 4F and "é" becomes 00
    // E9. The brackets added at the end are those of a PDF string.
    QByteArray utf16("\xFE\xFF");
    for (QChar c : titre)
        utf16 += char(c.unicode() >> 8) + QByteArray(1, char(c.unicode() & 0xFF));
    return '(' + utf16 + ')';
}

} // namespace

// Every menu item, key, button and list of the window reached as a user
// reaches it, with dialogs that answer from a script, and what the user then
// sees or gets: the title, the surface, the boxes, the file on the disk.
class TestCommandes : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, then init and cleanup around each row, and runs every
    // X_data before X to fill its table.
    void initTestCase();
    void init();
    void cleanup();

    void geste_data();
    void geste();
    void finDuProgramme_data();
    void finDuProgramme();
    void modificationsNonEnregistrees_data();
    void modificationsNonEnregistrees();
    void departsMalEcrits_data();
    void departsMalEcrits();
    void cleInconnue();

private:
    // These helpers are not slots, so Qt Test does not take them for tests. A failed QVERIFY or
    // QCOMPARE inside one returns from the helper alone, not from the test that called it.
    void preparer(const QString &depart);
    void faire(const QString &geste);
    void verifier(const QStringList &attendu);
    // What the user sees under that key; nothing for a key this test does not know.
    std::optional<QString> observer(const QString &cle) const;
    QString dansC(const QString &dossier) const;
    // Gives nullptr when no visible item has these captions; faire turns that into a failure
    // naming the path.
    QAction *element(const QString &chemin) const;

    std::unique_ptr<QTemporaryDir> m_cle; // a stick of the test's own beside "/"
    // How many dialog calls had been recorded when preparer finished. observer counts from here,
    // so dialogs met on the way to the start are not blamed on the gesture.
    qsizetype m_messages = 0, m_demandes = 0, m_questions = 0;
    // The answer queued for a request to choose a PDF file; geste passes it to the scripted
    // dialogs.
    QString m_pdf;
};

void TestCommandes::initTestCase()
{
    // Without this folder the server path would have no private place, so the whole run stops
    // here.
    QVERIFY(dossierSansServeur().isValid());
    // Moves the standard writable locations to Qt's test ones, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    substituerPolices();
    // Closing the last window must not stop the program by itself: the window does.
    qApp->setQuitOnLastWindowClosed(false);
}

void TestCommandes::init()
{
    // Each row on a drive c: as new: nothing a row before wrote is left.
    QVERIFY(QDir(m_c.path()).removeRecursively());
    ecrireAlpha();
    // A second text beside alpha.txt, needed by the rows that open another file while edits are
    // pending. Its CRLF reads back as "B\n" in the text box.
    ecrire(m_reglages.dossierTextes() + u"/beta.txt"_s, "B\r\n");
    ecrire(m_reglages.fichierManuel(), "Mode d'emploi.\r\n");
    // An empty folder whose only use is to be listed and then removed by the step "passager
    // disparu".
    QVERIFY(QDir().mkpath(m_reglages.dossierTextes() + u"/passager"_s));
    m_pdf = m_c.filePath(u"resultats.pdf"_s);
    // A new stick for each row; assigning it also deletes the folder of any earlier one.
    m_cle = std::make_unique<QTemporaryDir>();
    QVERIFY(m_cle->isValid());
    // The escape is the single byte E9, é in Latin-1. It ends at the full stop, which is not a
    // hexadecimal digit.
    ecrire(m_cle->filePath(u"lisez.txt"_s), "Sur la cl\xe9.\r\n");
}

void TestCommandes::cleanup()
{
    fermer();
    // Deletes the stick's folder from the disk, after the window whose lists may be showing it has
    // been dealt with.
    m_cle.reset();
}

// Where the row starts from, reached through the window's own procedures.
void TestCommandes::preparer(const QString &texte)
{
    // An unreadable start fails before any window is made. QFAIL leaves only this procedure, so
    // the calling test must still check for the failure.
    const Depart depart = lireDepart(texte);
    if (!depart.erreur.isEmpty())
        QFAIL(qPrintable(depart.erreur));
    const QSet<QString> &etapes = depart.etapes;
    // A copy, so that pointing drive c: at a folder that does not exist concerns this row alone.
    Reglages reglages = m_reglages;
    if (etapes.contains(u"sans lecteur c:"_s))
        reglages.driveC = m_c.filePath(u"absent"_s);
    Form1 *form = &nouvelle(reglages);
    // The drive list shows the test's own volumes, whatever this machine has mounted.
    form->controles().Drive1->prendreVolumes(
        [cle = m_cle->path()] { return QList<Volume>{{u"/"_s, u"/"_s}, {u"CLE"_s, cle}}; });

    const bool tuteur = etapes.contains(u"tuteur"_s);
    // The pupil's name comes back in what the rows expect: in the title, in the results on the
    // surface and in the name of the PDF file.
    signer(tuteur ? u"Tuteur"_s : u"Julie"_s);
    form->montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowActive(form));
    if (tuteur)
        form->edite_Click();

    const Form1::Controles &c = form->controles();
    // "fin" needs an open text too, so it opens one even if the row leaves out "texte ouvert". The
    // check on the name proves that the first entry was alpha.txt.
    if (etapes.contains(u"texte ouvert"_s) || etapes.contains(u"fin"_s)) {
        c.File1->setCurrentRow(0);
        form->File1_DblClick();
        QCOMPARE(form->etat().fichier, u"alpha.txt"_s);
    }
    // Replaces the whole text through the program's own procedure, where "tapé" below adds real
    // key presses to the text already there.
    if (etapes.contains(u"modifié"_s))
        form->operations().afficherTexte(u"Il était deux fois."_s);
    if (etapes.contains(u"tapé"_s)) {
        c.Text1->setFocus();
        // Typing starts at the very end, after the last line break: "Il était une fois.\n" becomes
        // "Il était une fois.\nFin.", the text the unsaved-edits rows look for.
        c.Text1->moveCursor(QTextCursor::End);
        QTest::keyClicks(c.Text1, u"Fin."_s);
    }
    if (etapes.contains(u"fin"_s)) {
        // One reply for each of the two calls below. They are used up here, so the queue holds
        // only the gesture's replies when the test later checks that it is empty.
        m_dialogues->reponses << u"1"_s << u"2"_s;
        form->Question_Click();
        form->Question_Click();
        QVERIFY(c.fin->isVisible());
    }
    // Ends the questionnaire by calling the procedure directly; rows list "fin" as well so that
    // the questions have been answered first.
    if (etapes.contains(u"résultats"_s)) {
        form->fin_Click();
        QVERIFY(form->menu(ElementMenu::imprésultats)->isEnabled());
    }
    if (etapes.contains(u"vu CLE"_s)) {
        // End selects the last drive, which the next check requires to be the stick. Done by key,
        // the change passes through the list's own handling.
        c.Drive1->setFocus();
        QTest::keyClick(c.Drive1, Qt::Key_End);
        QCOMPARE(c.Drive1->currentText(), u"CLE"_s);
    }
    // Comes after the window has filled its lists, so the folder is still shown although it is
    // gone from the disk.
    if (etapes.contains(u"passager disparu"_s))
        QVERIFY(QDir(m_reglages.dossierTextes() + u"/passager"_s).removeRecursively());
    // A marker the clock would not write by itself: the gesture "attendre le tic" waits until the
    // title is something else.
    if (etapes.contains(u"titre effacé"_s))
        form->setWindowTitle(u"effacé"_s);

    // Taken last, once every step has run; a step added below these lines would have its dialogs
    // counted as the gesture's.
    m_messages = m_dialogues->messages.size();
    m_demandes = m_dialogues->demandes.size();
    m_questions = m_dialogues->questions.size();
}

// A menu item by the captions the user reads: "&Fichier > &Sauver".
QAction *TestCommandes::element(const QString &chemin) const
{
    // Only the first and last captions are compared, so this reaches items directly under a menu
    // of the bar, not those of a submenu. The "&" is part of the caption and must be written.
    const QStringList etapes = chemin.split(u" > "_s);
    for (QAction *haut : m_form->menuBar()->actions()) {
        if (haut->text() != etapes.first() || !haut->menu())
            continue;
        // An item the menu does not show cannot be reached.
        for (QAction *action : haut->menu()->actions())
            if (action->isVisible() && action->text() == etapes.last())
                return action;
    }
    return nullptr;
}

void TestCommandes::faire(const QString &geste)
{
    Form1 &form = *m_form;
    const Form1::Controles &c = form.controles();
    // Everything after the first blank: "menu &Fichier > &Sauver" gives "&Fichier > &Sauver",
    // blanks inside kept.
    const QString quoi = geste.section(u' ', 1);
    if (geste.startsWith(u"menu "_s)) {
        QAction *action = element(quoi);
        QVERIFY2(action, qPrintable(quoi));
        QVERIFY2(action->isEnabled() && action->isVisible(), "the user can reach it");
        // Fires the action without opening the menu, which is why its being visible and enabled is
        // checked beforehand.
        action->trigger();
    } else if (geste.startsWith(u"touche "_s)) {
        // Only the key of the first combination is used, without modifiers: enough for "F1" or
        // "F12", but "Ctrl+S" would be sent as a plain S.
        QTest::keyClick(&form, QKeySequence::fromString(quoi)[0].key());
    } else if (geste.startsWith(u"bouton "_s)) {
        // Any label other than that of fin leads to Question; the comparison that follows then
        // fails on a misspelt one.
        QPushButton *bouton = quoi == c.fin->text() ? c.fin : c.Question;
        QCOMPARE(bouton->text(), quoi);
        QVERIFY(bouton->isVisible());
        QTest::mouseClick(bouton, Qt::LeftButton);
    } else if (geste.startsWith(u"clic "_s) || geste.startsWith(u"double-clic "_s)) {
        // The name must match whole and once, so a click cannot land on another file with a
        // similar name.
        const QList<QListWidgetItem *> trouves = c.File1->findItems(quoi, Qt::MatchExactly);
        QCOMPARE(trouves.size(), 1);
        QVERIFY(c.File1->isVisible());
        // visualItemRect answers in the viewport's coordinates, so the mouse events go to the
        // viewport and not to the list itself.
        const QPoint point = c.File1->visualItemRect(trouves.first()).center();
        // A double-click comes after a click, as the system delivers them.
        QTest::mouseClick(c.File1->viewport(), Qt::LeftButton, {}, point);
        if (geste.startsWith(u"double-clic "_s))
            QTest::mouseDClick(c.File1->viewport(), Qt::LeftButton, {}, point);
    } else if (geste.startsWith(u"lecteur "_s)) {
        QVERIFY(c.Drive1->isVisible());
        c.Drive1->setFocus();
        // Gives -1 for a drive that is not listed, which the next check turns into a failure.
        const int voulu = c.Drive1->findText(quoi);
        QVERIFY(voulu >= 0);
        // Home and End go straight to the first and the last drive.
        if (voulu == 0 || voulu == c.Drive1->count() - 1) {
            QTest::keyClick(c.Drive1, voulu == 0 ? Qt::Key_Home : Qt::Key_End);
        } else {
            // One arrow key at a time towards the wanted drive. Each press may change drive or be
            // refused, so an index that has not moved ends the loop, which would otherwise never
            // finish.
            while (c.Drive1->currentIndex() != voulu) {
                const int avant = c.Drive1->currentIndex();
                QTest::keyClick(c.Drive1, voulu > avant ? Qt::Key_Down : Qt::Key_Up);
                if (c.Drive1->currentIndex() == avant)
                    break; // refused: the list stays
            }
        }
    } else if (geste.startsWith(u"dossier "_s)) {
        QVERIFY(c.Dir1->isVisible());
        // Matching the end lets a row write "qcm" whatever precedes the name in the list. The
        // count must be one, so an ending shared by two folders fails.
        const QList<QListWidgetItem *> trouves = c.Dir1->findItems(quoi, Qt::MatchEndsWith);
        QCOMPARE(trouves.size(), 1);
        c.Dir1->setFocus();
        c.Dir1->setCurrentItem(trouves.first());
        // Selecting the item is not enough for the gesture: Return is what asks the list to enter
        // the folder.
        QTest::keyClick(c.Dir1, Qt::Key_Return);
    } else if (geste == u"fermer"_s) {
        form.close(); // what the window manager asks
    } else if (geste == u"attendre le tic"_s) {
        // The clock rewrites the title on its next tick.
        QTRY_VERIFY_WITH_TIMEOUT(form.windowTitle() != u"effacé"_s, 2000);
    } else {
        // A misspelt gesture fails the row instead of passing for one that does nothing.
        QFAIL(qPrintable(u"unknown gesture: "_s + geste));
    }
}

// A folder of drive c: from its top, any other one whole.
QString TestCommandes::dansC(const QString &dossier) const
{
    if (dossier == m_cle->path())
        return u"(la clé)"_s;
    // The added slash keeps out a neighbour whose name merely begins like the drive's folder. What
    // remains is relative, such as "velmo.zk/orvalis/textes", so rows do not depend on the
    // temporary path.
    return dossier.startsWith(m_c.path() + u'/') ? QDir(m_c.path()).relativeFilePath(dossier) : dossier;
}

// An empty string is a real observation, such as a bare surface; no value at all means the key is
// unknown. Keys must match exactly, case and blanks included.
std::optional<QString> TestCommandes::observer(const QString &cle) const
{
    const Form1 &form = *m_form;
    const Form1::Controles &c = form.controles();
    const DialoguesScriptes &d = *m_dialogues;
    if (cle == u"titre"_s)
        return form.windowTitle();
    if (cle == u"messages"_s)
        return QString::number(d.messages.size() - m_messages);
    // Only the latest box is shown, and "aucun" if none has come since the start. Rows that care
    // how many there were use "messages" as well.
    if (cle == u"message"_s)
        return d.messages.size() > m_messages ? appel(d.messages.last()) : u"aucun"_s;
    if (cle == u"demande"_s)
        return d.demandes.size() > m_demandes ? appel(d.demandes.last()) : u"aucune"_s;
    if (cle == u"question"_s)
        return d.questions.size() > m_questions ? appel(d.questions.last()) : u"aucune"_s;
    if (cle == u"surface"_s)
        return lignesSurface(c.surface->contenu());
    if (cle == u"Text1"_s)
        return c.Text1->toPlainText();
    if (cle == u"montrés"_s) {
        // The names come in the order of this list, not that of the screen, so rows must follow
        // it. A control counts as hidden when its window is, and a closed window gives an empty
        // string.
        QStringList montres;
        const QList<QWidget *> controles = {c.Drive1, c.Text1, c.File1, c.Dir1, c.fin, c.Question, c.Picture1, c.Picture2};
        for (QWidget *w : controles)
            if (w->isVisible())
                montres << w->objectName();
        return montres.join(u' ');
    }
    if (cle == u"fenêtre"_s)
        return form.isVisible() ? u"montrée"_s : u"fermée"_s;
    if (cle == u"Question"_s)
        return c.Question->text();
    if (cle == u"Résultats"_s)
        return form.menu(ElementMenu::imprésultats)->isEnabled() ? u"actif"_s : u"inactif"_s;
    if (cle == u"Drive1"_s)
        return c.Drive1->currentText();
    if (cle == u"Dir1"_s)
        return dansC(c.Dir1->dossier());
    if (cle == u"File1"_s)
        return dansC(c.File1->dossier()) + u": "_s + textes(c.File1).join(u' ');
    if (cle == u"alpha.txt"_s)
        return octets(lire(m_reglages.dossierTextes() + u"/alpha.txt"_s));
    if (cle == u"nom proposé"_s)
        return d.nomsPdfProposes.join(u' ');
    // Hidden files are listed too, so whatever else was left in the folder shows up in the value.
    if (cle == u"résultats"_s)
        return QDir(m_c.filePath(u"velmo.zk/orvalis/resultats"_s)).entryList(QDir::Files | QDir::Hidden).join(u' ');
    if (cle == u"pdf"_s) {
        const QDir dossier(m_c.filePath(u"velmo.zk/orvalis/resultats"_s));
        const QStringList pdfs = dossier.entryList({u"*.pdf"_s}, QDir::Files);
        // Unless the folder holds exactly one PDF, the bytes stay empty and the answer reads ", 0
        // page(s), sans titre", which matches no successful export.
        const QByteArray pdf = pdfs.size() == 1 ? lire(dossier.filePath(pdfs.first())) : QByteArray();
        // The line end is part of what is counted, so the page tree's "/Type /Pages" is not taken
        // for a page. A good one-page file reads "%PDF-, 1 page(s), titré".
        return u"%1, %2 page(s), %3"_s.arg(QString::fromLatin1(pdf.left(5)))
            .arg(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r"))
            .arg(pdf.contains(titrePdf(u"Orvalis: résultats"_s)) ? u"titré"_s : u"sans titre"_s);
    }
    return std::nullopt;
}

// Each row is a start, a gesture, the replies to the name and question dialogs, and the
// expectations. The starts and gestures are words that lireDepart and faire understand.
void TestCommandes::geste_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QStringList>("reponses");     // typed into the dialogs, in order
    QTest::addColumn<QStringList>("attendu");      // "key=what the user sees"

    const QString invite = u"<------------- Double cliquer sur un fichier texte."_s;
    const QString nom = u"Orvalis 3.0 / "_s; // the name dialog's title

    QTest::addRow("&Ouvrir asks the name again and starts afresh")
        << u"élève, texte ouvert"_s << u"menu &Fichier > &Ouvrir"_s << QStringList{u"Paul"_s}
        << QStringList{u"demande^"_s + nom, u"Text1="_s + invite, u"surface="_s, u"montrés=Text1 File1"_s};
    QTest::addRow("F1 asks the name again and starts afresh")
        << u"élève, texte ouvert"_s << u"touche F1"_s << QStringList{u"Paul"_s}
        << QStringList{u"demande^"_s + nom, u"Text1="_s + invite, u"surface="_s, u"montrés=Text1 File1"_s};
    QTest::addRow("&Parcourir, éditer shows the lists")
        << u"tuteur"_s << u"menu &Fichier > &Parcourir, éditer"_s << QStringList()
        << QStringList{u"montrés=Drive1 Text1 File1 Dir1"_s, u"messages=0"_s};
    // Covers the encoding on the way out: é is stored as the single byte E9, and the last line
    // gets a CRLF although the text box had none.
    QTest::addRow("&Sauver writes the text box to the file")
        << u"tuteur, texte ouvert, modifié"_s << u"menu &Fichier > &Sauver"_s << QStringList()
        << QStringList{u"alpha.txt=Il \\xe9tait deux fois.\\r\\n"_s, u"messages=0"_s,
                       u"titre$/velmo.zk/orvalis/textes/alpha.txt"_s,
                       u"surface^Sauvergarde de /"_s};
    QTest::addRow("&Quitter closes the window")
        << u"élève"_s << u"menu &Fichier > &Quitter"_s << QStringList()
        << QStringList{u"fenêtre=fermée"_s, u"messages=0"_s, u"question=aucune"_s};
    QTest::addRow("F12 closes the window")
        << u"élève"_s << u"touche F12"_s << QStringList()
        << QStringList{u"fenêtre=fermée"_s, u"messages=0"_s, u"question=aucune"_s};
    // Needs a finished questionnaire, hence the long start. The offer of a PDF is accepted by the
    // confirmation geste queues, and the empty "nom proposé" shows that no file name was asked
    // for.
    QTest::addRow("Résultats without a printer: the pupil's PDF in the results folder")
        << u"élève, texte ouvert, fin, résultats"_s << u"menu &Imprimer > Résultats"_s << QStringList()
        << QStringList{u"question=Orvalis: impression / Les résultats n'ont pas pu être imprimés :|"
                       u"Aucune imprimante n'est installée, ou le service d'impression ne répond pas.||"
                       u"Voulez-vous les enregistrer dans un fichier PDF ?"_s,
                       u"nom proposé="_s, // no file dialog for a pupil
                       u"résultats^Julie - alpha - "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s),
                       u"résultats$.pdf"_s,
                       u"pdf=%PDF-, 1 page(s), titré"_s, u"messages=1"_s,
                       u"message^Orvalis: impression / Les résultats sont enregistrés dans le fichier :|"_s,
                       u"surface$Impression des résultats..."_s};
    QTest::addRow("&Aide")
        << u"élève"_s << u"menu ? > &Aide"_s << QStringList()
        << QStringList{u"message=Orvalis: instructions / Ce programme affiche un texte à lire, suivi de questions."_s};
    QTest::addRow("&Résolution d'écran")
        << u"élève"_s << u"menu ? > &Résolution d'écran"_s << QStringList()
        << QStringList{u"message=Orvalis: Résolution d'écran. / Programme optimisé pour une résolution de "
                       u"800x600 avec une taille de police normale."_s};
    // The file holds CRLF while the text box gives back a plain line feed, hence the "\n" expected
    // here.
    QTest::addRow("&Manuel shows the manual")
        << u"élève"_s << u"menu ? > &Manuel"_s << QStringList()
        << QStringList{u"surface=Manuel de l'utilisateur:"_s, u"Text1=Mode d'emploi.\n"_s, u"messages=0"_s};
    QTest::addRow("A &propos de...")
        << u"élève"_s << u"menu ? > A &propos de..."_s << QStringList()
        << QStringList{u"message=Orvalis 3.0: à propos de... / Orvalis     Vers 3.0     Les auteurs d'Orvalis     "
                       u"Février 1999"_s};
    QTest::addRow("a click in File1 chooses the file")
        << u"tuteur"_s << u"clic alpha.txt"_s << QStringList()
        << QStringList{u"titre=alpha.txt"_s, u"Text1="_s + invite, u"messages=0"_s};
    QTest::addRow("a double-click in File1 opens the text")
        << u"élève"_s << u"double-clic alpha.txt"_s << QStringList()
        << QStringList{u"Text1=Il était une fois.\n"_s, u"montrés=Text1 Question"_s, u"messages=0"_s};
    QTest::addRow("Questions asks the first question")
        << u"élève, texte ouvert"_s << u"bouton Questions"_s << QStringList{u"1"_s}
        << QStringList{u"demande^Question n° 1"_s, u"demande$ / Qui parle ?| 1- Le chat| 2- Le chien|"_s,
                       u"Question=Question  2"_s, u"surface$C'est exact!....  BRAVO."_s,
                       u"montrés=Text1 Question Picture1"_s};
    QTest::addRow("Fin ends the questionnaire")
        << u"élève, texte ouvert, fin"_s << u"bouton Fin"_s << QStringList()
        << QStringList{u"message=Fin de questionnaire / Travail terminé."_s, u"Résultats=actif"_s,
                       u"surface$Résultats de: | Julie | "_s + QString(67, u'_'), u"montrés=Text1"_s};
    QTest::addRow("another drive takes the folder and file lists")
        << u"tuteur"_s << u"lecteur CLE"_s << QStringList()
        << QStringList{u"Drive1=CLE"_s, u"Dir1=(la clé)"_s, u"File1=(la clé): lisez.txt"_s, u"messages=0"_s};
    // The stick is visited first, so that going back to c: has a remembered folder to restore and
    // not just the one shown at the start.
    QTest::addRow("back on c:, the folder last entered there")
        << u"tuteur, vu CLE"_s << u"lecteur c:"_s << QStringList()
        << QStringList{u"Drive1=c:"_s, u"Dir1=velmo.zk/orvalis/textes"_s,
                       u"File1=velmo.zk/orvalis/textes: alpha.txt beta.txt"_s, u"messages=0"_s};
    QTest::addRow("a folder entered takes the file list")
        << u"tuteur"_s << u"dossier qcm"_s << QStringList()
        << QStringList{u"Dir1=velmo.zk/orvalis/textes/qcm"_s, u"File1=velmo.zk/orvalis/textes/qcm: alpha.qst"_s,
                       u"Drive1=c:"_s, u"messages=0"_s};
    // The lists must stay on the folder they showed: the refusal gives one message and changes
    // neither Dir1 nor File1.
    QTest::addRow("a folder gone since it was listed")
        << u"tuteur, passager disparu"_s << u"dossier passager"_s << QStringList()
        << QStringList{u"message$ne peut pas être lu."_s, u"messages=1"_s, u"Dir1=velmo.zk/orvalis/textes"_s,
                       u"File1=velmo.zk/orvalis/textes: alpha.txt beta.txt"_s};
    // The stick comes first because the refusal must leave the user somewhere: the drive, folder
    // and file lists all have to stay on it.
    QTest::addRow("a drive c: that is not there")
        << u"sans lecteur c:, tuteur, vu CLE"_s << u"lecteur c:"_s << QStringList()
        << QStringList{u"message=Orvalis 3 / Le lecteur c: n'est pas prêt."_s, u"messages=1"_s, u"Drive1=CLE"_s,
                       u"Dir1=(la clé)"_s, u"File1=(la clé): lisez.txt"_s};
    QTest::addRow("the clock writes the title")
        << u"élève, titre effacé"_s << u"attendre le tic"_s << QStringList()
        << QStringList{u"titre^Orvalis:        "_s, u"titre$ s          Utilisateur: Julie"_s};
}

// An expected entry is "key=value", "key^start" or "key$end".
void TestCommandes::geste()
{
    QFETCH(QString, depart);
    QFETCH(QString, geste);
    QFETCH(QStringList, reponses);
    QFETCH(QStringList, attendu);

    preparer(depart);
    // A failure inside preparer does not stop this function by itself; going on would play the
    // gesture on a window that is not at its start.
    if (QTest::currentTestFailed())
        return;
    // Queued after preparer, which uses replies of its own. The confirmation and the PDF path are
    // offered to every row, needed or not; only the replies must all be used.
    m_dialogues->reponses << reponses;
    m_dialogues->confirmations << true;
    m_dialogues->fichiersPdf << m_pdf;
    faire(geste);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_dialogues->reponses.isEmpty(), "every scripted reply was asked for");
    verifier(attendu);
}

void TestCommandes::verifier(const QStringList &attendu)
{
    for (const QString &ligne : attendu) {
        // The first of the three signs splits the entry, so a value may contain them but a key may
        // not. With "titre^Orvalis" k is 5; -1 means no sign and 0 an empty key, and both fail.
        const qsizetype k = ligne.indexOf(QRegularExpression(u"[=^$]"_s));
        QVERIFY(k > 0);
        const QString cle = ligne.left(k), valeur = ligne.mid(k + 1);
        const std::optional<QString> lu = observer(cle);
        QVERIFY2(lu, qPrintable(u"unknown key \"%1\""_s.arg(cle)));
        const QString vu = *lu;
        const QChar sorte = ligne.at(k);
        // The key stands on both sides of the comparison only so that a failure message says which
        // observation differed.
        if (sorte == u'=')
            QCOMPARE(cle + u'=' + vu, cle + u'=' + valeur);
        else if (sorte == u'^')
            QVERIFY2(vu.startsWith(valeur), qPrintable(cle + u": "_s + vu));
        else
            QVERIFY2(vu.endsWith(valeur), qPrintable(cle + u": "_s + vu));
    }
}

void TestCommandes::finDuProgramme_data()
{
    QTest::addColumn<QString>("geste");
    QTest::addRow("the window's close button") << u"fermer"_s;
    QTest::addRow("F12") << u"touche F12"_s;
    QTest::addRow("&Quitter") << u"menu &Fichier > &Quitter"_s;
}

// Each way out ends the program's event loop, not only the window.
void TestCommandes::finDuProgramme()
{
    QFETCH(QString, geste);
    preparer(u"élève"_s);
    if (QTest::currentTestFailed())
        return;
    // A zero delay puts the gesture in the event queue, so it is played once exec below is
    // running; played before, its request to quit would find no loop to end.
    QTimer::singleShot(0, this, [this, geste] {
        if (geste == u"fermer"_s)
            m_form->close(); // what the window manager asks
        else
            faire(geste);
    });
    // Should the program stay, this ends the loop with another code.
    QTimer garde;
    // Limits the wait to five seconds: if the gesture leaves the loop running, exec returns 77
    // instead of hanging, and the comparison with 0 fails.
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, qApp, [] { QCoreApplication::exit(77); });
    garde.start(5000);
    const int code = QCoreApplication::exec();
    garde.stop();
    // Since initTestCase turned off quitting with the last window, a code of 0 means the program
    // itself asked to end, not that Qt did so for it.
    QCOMPARE(code, 0);
    QVERIFY(!m_form->isVisible());
    QVERIFY(m_dialogues->questions.isEmpty());
}

void TestCommandes::modificationsNonEnregistrees_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("geste");
    QTest::addColumn<QList<Choix>>("choix");
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<QStringList>("attendu");

    // The common start: a teacher in edit mode who typed "Fin." after the text, so that the box
    // and the file differ.
    const QString tape = u"tuteur, texte ouvert, tapé"_s;
    const QString question = u"question=Orvalis 3 / Le texte a été modifié. Enregistrer les modifications ?"_s;
    // The two states the file may be in afterwards: tel is the content as it was, sauve the same
    // with the typed line and its CRLF added.
    const QString tel = u"alpha.txt=Il \\xe9tait une fois.\\r\\n"_s;
    const QString sauve = u"alpha.txt=Il \\xe9tait une fois.\\r\\nFin.\\r\\n"_s;
    const QString garde = u"Text1=Il était une fois.\nFin."_s;
    const QString nom = u"demande^Orvalis 3.0 / "_s;
    const QString invite = u"Text1=<------------- Double cliquer sur un fichier texte."_s;
    const QList<Choix> oui{Choix::Oui}, non{Choix::Non}, annuler{Choix::Annuler};

    // Cancelling has to stop the whole command, so the row checks the text, the file, the visible
    // controls and the absence of a name dialog.
    QTest::addRow("F1, Annuler: nothing changes") << tape << u"touche F1"_s << annuler << QStringList()
        << QStringList{question, u"demande=aucune"_s, garde, tel, u"montrés=Drive1 Text1 File1 Dir1"_s};
    QTest::addRow("&Ouvrir, Non: the edits are dropped") << tape << u"menu &Fichier > &Ouvrir"_s << non
        << QStringList{u"Paul"_s} << QStringList{question, nom, invite, tel};
    QTest::addRow("F1, Oui: saved, then the sign-in") << tape << u"touche F1"_s << oui << QStringList{u"Paul"_s}
        << QStringList{question, nom, invite, sauve};
    // The surface must still carry the message from opening the text, which shows that the manual
    // did not begin to load before the answer.
    QTest::addRow("&Manuel, Annuler") << tape << u"menu ? > &Manuel"_s << annuler << QStringList()
        << QStringList{question, garde, tel, u"surface^Ouverture de "_s};
    QTest::addRow("&Manuel, Non") << tape << u"menu ? > &Manuel"_s << non << QStringList()
        << QStringList{question, u"Text1=Mode d'emploi.\n"_s, tel};
    QTest::addRow("F12, Annuler: the window stays") << tape << u"touche F12"_s << annuler << QStringList()
        << QStringList{question, u"fenêtre=montrée"_s, garde, tel};
    QTest::addRow("F12, Oui: saved, then closed") << tape << u"touche F12"_s << oui << QStringList()
        << QStringList{question, u"fenêtre=fermée"_s, sauve};
    QTest::addRow("&Quitter, Non") << tape << u"menu &Fichier > &Quitter"_s << non << QStringList()
        << QStringList{question, u"fenêtre=fermée"_s, tel};
    QTest::addRow("the close button, Annuler") << tape << u"fermer"_s << annuler << QStringList()
        << QStringList{question, u"fenêtre=montrée"_s, garde};
    // faire sends a plain click before the double-click. As a single question is allowed, that
    // first click must not ask one of its own.
    QTest::addRow("another file, Annuler") << tape << u"double-clic beta.txt"_s << annuler << QStringList()
        << QStringList{question, garde, tel, u"surface$textes/alpha.txt"_s};
    QTest::addRow("another file, Non") << tape << u"double-clic beta.txt"_s << non << QStringList()
        << QStringList{question, u"Text1=B\n"_s, tel, u"surface$textes/beta.txt"_s};
    // An empty list of choices also says that no question may come, since the test compares the
    // number asked with the size of the list.
    QTest::addRow("the teacher who changed nothing is not asked")
        << u"tuteur, texte ouvert"_s << u"touche F1"_s << QList<Choix>() << QStringList{u"Paul"_s}
        << QStringList{u"question=aucune"_s, nom, invite};
    // The pupil typed as well, yet the file must keep its content: those keystrokes are neither
    // asked about nor saved.
    QTest::addRow("a pupil is never asked") << u"élève, texte ouvert, tapé"_s << u"touche F1"_s << QList<Choix>()
        << QStringList{u"Paul"_s} << QStringList{u"question=aucune"_s, nom, invite, tel};
}

// In edit mode, whatever would put the teacher's unsaved edits away asks first.
void TestCommandes::modificationsNonEnregistrees()
{
    QFETCH(QString, depart);
    QFETCH(QString, geste);
    QFETCH(QList<Choix>, choix);
    QFETCH(QStringList, reponses);
    QFETCH(QStringList, attendu);

    preparer(depart);
    if (QTest::currentTestFailed())
        return;
    m_dialogues->choix = choix;
    m_dialogues->reponses << reponses;
    faire(geste);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(m_dialogues->reponses.isEmpty(), "every scripted reply was asked for");
    QVERIFY2(m_dialogues->choix.isEmpty(), "the question was asked");
    // Together with the empty queue above, this requires exactly one question for each scripted
    // choice; a command that asks twice fails here.
    QCOMPARE(m_dialogues->questions.size() - m_questions, choix.size());
    verifier(attendu);
}

// An empty expected error marks a start that must be accepted; the other rows give the whole
// message, which quotes both the step and the full start.
void TestCommandes::departsMalEcrits_data()
{
    QTest::addColumn<QString>("depart");
    QTest::addColumn<QString>("erreur");
    QTest::addRow("a known start") << u"tuteur, texte ouvert, modifié"_s << QString();
    QTest::addRow("a misspelt step") << u"élève, texte ouvret"_s
                                     << u"unknown step \"texte ouvret\" in \"élève, texte ouvret\""_s;
    // "texte" is the beginning of a known step and still has to be refused, which a search by
    // prefix or substring would let through.
    QTest::addRow("part of a step") << u"élève, texte"_s << u"unknown step \"texte\" in \"élève, texte\""_s;
    QTest::addRow("two steps without their blank")
        << u"élève,texte ouvert"_s << u"unknown step \"élève,texte ouvert\" in \"élève,texte ouvert\""_s;
    QTest::addRow("nobody signs in") << u"texte ouvert"_s
                                     << u"\"texte ouvert\": one of \"élève\" and \"tuteur\" signs in"_s;
    QTest::addRow("both sign in") << u"élève, tuteur"_s
                                  << u"\"élève, tuteur\": one of \"élève\" and \"tuteur\" signs in"_s;
}

// The rows' language itself: a start it cannot read fails the row that
// uses it, and names the step.
void TestCommandes::departsMalEcrits()
{
    QFETCH(QString, depart);
    QFETCH(QString, erreur);
    // Calls the reader directly, because preparer would turn the very errors looked for here into
    // failures of this test.
    const Depart lu = lireDepart(depart);
    QCOMPARE(lu.erreur, erreur);
    // Steps and error exclude each other: the set is empty exactly when a message is given.
    QCOMPARE(lu.etapes.isEmpty(), !erreur.isEmpty());
}

// A key the rows may use names what the user sees; any other is no value,
// and fails the row that expects it.
void TestCommandes::cleInconnue()
{
    preparer(u"élève"_s);
    if (QTest::currentTestFailed())
        return;
    // The first check proves that a known key gives a value, so the two refusals after it cannot
    // come from an observer that answers nothing.
    QCOMPARE(observer(u"titre"_s), std::optional<QString>(m_form->windowTitle()));
    QVERIFY(!observer(u"Titre"_s));
    QVERIFY(!observer(u"titre "_s));
}

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestCommandes)
#include "test_commandes.moc"
