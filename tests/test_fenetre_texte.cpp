#include "DialoguesQt.h"
#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "Pixels.h"
#include "Polices.h"

#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace orvalis;

// The text box and the message boxes: Text1's colours and the characters
// it keeps through display and save, the boxes' titles and lines, and the
// teacher's PDF dialog that changes nothing on the disk.
class TestFenetreTexte : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void text1Couleurs();
    void text1GardeLesEspacesInsecables();
    void text1GardeLesSeparateursUnicode();
    void sauverGardeLesSeparateursUnicode();
    void titreDesBoites_data();
    void titreDesBoites();
    void lignesDesBoites();
    void dialoguePdfNeModifieRien();
    void manuelTientDansLaZone();
};

void TestFenetreTexte::initTestCase()
{
    substituerPolices();
    ecrireAlpha();
}

void TestFenetreTexte::init()
{
    fermer();
}

void TestFenetreTexte::cleanup()
{
    fermer();
}

void TestFenetreTexte::text1Couleurs()
{
    Form1 &form = nouvelle();
    QPlainTextEdit *text1 = form.controles().Text1;
    QCOMPARE(text1->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(text1->palette().color(QPalette::Text), QColor(Qt::white));
    QCOMPARE(text1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(!text1->isReadOnly());
    form.operations().afficherTexte(u"WWWW\nWWWW"_s);
    const QImage image = text1->viewport()->grab().toImage();
    QCOMPARE(image.pixel(image.width() - 5, image.height() - 5) & 0xFFFFFF, 0x000000u);
    QVERIFY(compterCouleur(image, QRect(0, 0, 120, 60), 0xFFFFFF) > 0);
}

void TestFenetreTexte::text1GardeLesEspacesInsecables()
{
    Form1 &form = nouvelle();
    const QString texte = u"a\u00A0b\nc"_s;
    form.operations().afficherTexte(texte);
    QCOMPARE(form.controles().Text1->blockCount(), 2);
    QCOMPARE(form.operations().texteAffiche(), texte);
}

void TestFenetreTexte::text1GardeLesSeparateursUnicode()
{
    // U+2028 stays a character of its line; U+2029 ends a paragraph in the
    // box, as a line end does, but reads back as itself.
    Form1 &form = nouvelle();
    const QString texte = u"Un\u2028deux\u2029trois\nquatre\u2029\u2029cinq\n"_s;
    form.operations().afficherTexte(texte);
    QCOMPARE(form.controles().Text1->blockCount(), 6);
    QCOMPARE(form.operations().texteAffiche(), texte);
    form.operations().afficherTexte(u"a\nb"_s); // a new text keeps no mark of the old
    QCOMPARE(form.operations().texteAffiche(), u"a\nb"_s);
}

void TestFenetreTexte::sauverGardeLesSeparateursUnicode()
{
    QTemporaryDir dossier;
    const QByteArray avant("Un\xE2\x80\xA8" "deux\xE2\x80\xA9" "trois\r\nquatre\r\n");
    ecrire(dossier.filePath(u"lignes.txt"_s), avant);
    Form1 &form = nouvelle();
    signer(u"Tuteur"_s);
    form.edite_Click();
    form.operations().placerDossierDossiers(dossier.path());
    const Form1::Controles &c = form.controles();
    QCOMPARE(textes(c.File1), QStringList{u"lignes.txt"_s});
    c.File1->setCurrentRow(0);
    form.File1_DblClick();
    form.save_Click();
    QCOMPARE(m_dialogues->messages.size(), 1); // the greeting only
    QFile fichier(dossier.filePath(u"lignes.txt"_s));
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    QCOMPARE(fichier.readAll(), avant + "\r\n");
}

void TestFenetreTexte::titreDesBoites_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("montre");
    QTest::addRow("no title of its own") << QString() << u"Orvalis 3"_s;
    QTest::addRow("its own title") << u"Orvalis: instructions"_s << u"Orvalis: instructions"_s;
}

void TestFenetreTexte::titreDesBoites()
{
    QFETCH(QString, titre);
    QFETCH(QString, montre);
    nouvelle().operations().message(u"Texte"_s, titre);
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.first().titre, montre);
    QCOMPARE(m_dialogues->messages.first().texte, u"Texte"_s);
}

void TestFenetreTexte::lignesDesBoites()
{
    QCOMPARE(lignesAffichees(u"un\rdeux\r\rtrois\r\nquatre"_s), u"un\ndeux\n\ntrois\nquatre"_s);
}

// The teacher's PDF dialog: Qt's own, so that its options hold; nothing in it
// renames, moves, deletes or creates, and it asks before replacing a file.
void TestFenetreTexte::dialoguePdfNeModifieRien()
{
    QTemporaryDir temp;
    QVERIFY(QDir(temp.path()).mkdir(u"classe"_s));
    QFile ancien(temp.filePath(u"hier.pdf"_s));
    QVERIFY(ancien.open(QIODevice::WriteOnly));
    ancien.close();

    QFileDialog dialogue;
    preparerDialoguePdf(dialogue, temp.filePath(u"resultats-Tuteur.pdf"_s));
    dialogue.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialogue));
    QVERIFY(dialogue.testOption(QFileDialog::DontUseNativeDialog));
    QVERIFY(dialogue.testOption(QFileDialog::ReadOnly));
    QVERIFY(!dialogue.testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialogue.acceptMode(), QFileDialog::AcceptSave);
    QCOMPARE(QDir(dialogue.directory()).canonicalPath(), QDir(temp.path()).canonicalPath());

    auto *nouveauDossier = dialogue.findChild<QToolButton *>(u"newFolderButton"_s);
    QVERIFY(nouveauDossier);
    QVERIFY(!nouveauDossier->isEnabled());
    auto *modele = dialogue.findChild<QFileSystemModel *>();
    QVERIFY(modele);
    QVERIFY(modele->isReadOnly());
    // Neither the file nor the folder can be renamed or take a drop.
    QTRY_VERIFY(modele->index(temp.filePath(u"hier.pdf"_s)).isValid());
    for (const QString &nom : {u"hier.pdf"_s, u"classe"_s}) {
        const Qt::ItemFlags drapeaux = modele->flags(modele->index(temp.filePath(nom)));
        QVERIFY2(!(drapeaux & Qt::ItemIsEditable), qPrintable(nom));
        QVERIFY2(!(drapeaux & Qt::ItemIsDropEnabled), qPrintable(nom));
    }
    dialogue.reject();
}

QTEST_MAIN(TestFenetreTexte)
#include "test_fenetre_texte.moc"

// The manual in the text box, in the window's font: every line laid out by
// hand (the menus' table, the examples, the paths), which starts with
// blanks, fits the box's width, so that no column wraps under another.
// Paragraphs, and the items of a list ("  - "), wrap where the box ends.
void TestFenetreTexte::manuelTientDansLaZone()
{
    QFile manuel(u":/exemples/manuel.txt"_s); // the one the program installs
    QVERIFY(manuel.open(QIODevice::ReadOnly));
    ecrire(m_reglages.fichierManuel(), manuel.readAll());
    Form1 &form = nouvelle();
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Manuel_Click();
    QPlainTextEdit *text1 = form.controles().Text1;
    QVERIFY(text1->toPlainText().startsWith(u"ORVALIS 3.0"_s));
    const QFontMetrics mesure(text1->document()->defaultFont());
    const qreal largeur = text1->viewport()->width() - 2 * text1->document()->documentMargin();
    int alignees = 0;
    QStringList debordent;
    for (QTextBlock bloc = text1->document()->begin(); bloc.isValid(); bloc = bloc.next()) {
        if (!bloc.text().startsWith(u' ') || bloc.text().startsWith(u"  - "_s))
            continue;
        ++alignees;
        if (mesure.horizontalAdvance(bloc.text()) > largeur)
            debordent << bloc.text();
    }
    QVERIFY(alignees > 20);
    QVERIFY2(debordent.isEmpty(), qPrintable(debordent.join(u'\n')));
}
