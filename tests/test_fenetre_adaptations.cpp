/*
 * Drives the teacher's reading-aids window through its named widgets and checks the list, the
 * message label and the settings file, often byte for byte. Before each test init rewrites the
 * same hand-written file; ouvrir then builds a text box, the aids object bound to a settings file,
 * and the window on top of them. A typical test selects a row, fills the form, clicks a button,
 * then reads the file back with a fresh Adaptations::lire, so that it checks what was saved and
 * not what the window remembers. cleanup takes the window down and checks that the file still
 * names the teacher.
 */
#include "aides/AidesLecture.h"
#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "aides/FenetreAdaptations.h"
#include "aides/MiseEnPageInterligne.h"
#include "Reglages.h"
#include "VoixNotee.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// A file that cannot be opened gives a marker text, so a comparison with the expected bytes fails
// visibly instead of taking it for an empty file.
QByteArray lireOctets(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(illisible)");
}

// There is no [adaptations] section, and the second pupil has only a font, so the tests see how
// absent keys are filled in. The literal is cut after \xA9 because a hex escape swallows every hex
// digit that follows, and the "a" of the name is one.
const QByteArray aLaMain = "; les adaptations de la classe\n[General]\nteacherName=Tuteur\n\n"
                           "[eleve1]\nnom=L\xC3\xA9" "a\npolice=Andika\ntaille=18\ninterligne=1.5\nespaceMots=4\nlectureVoix=oui\n"
                           "[eleve2]\nnom=Noam\npolice=OpenDyslexic\n";

// Builds the exact text expected for one pupil after a save, keys in the order they are written.
// The name goes in as given: it must already be UTF-8, and quoted if the file quotes it.
// section(2, "Noam", "OpenDyslexic", 12, "1", 0, false) starts with a blank line, then [eleve2],
// and ends with lectureVoix=non.
QByteArray section(int n, const QByteArray &nom, const QByteArray &police, int taille, const QByteArray &interligne,
                   int espace, bool voix)
{
    return "\n[eleve" + QByteArray::number(n) + "]\nnom=" + nom + "\npolice=" + police + "\ntaille="
        + QByteArray::number(taille) + "\ninterligne=" + interligne + "\nespaceMots=" + QByteArray::number(espace)
        + "\nlectureVoix=" + (voix ? "oui" : "non") + "\n";
}

// The default section as a save writes it, although the hand-written file has none. Its values are
// those of the form when the list stands on the line for all other pupils.
const QByteArray neutre = "[adaptations]\npolice=Comic Sans MS\ntaille=12\ninterligne=1\nespaceMots=0\nlectureVoix=non\n";

} // namespace

// The teacher's window of the reading aids, through its own widgets.
class TestFenetreAdaptations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listeDuFichierEcritALaMain();
    void ajouter();
    void modifier();
    void modifierLesAutresEleves();
    void nomRefuse_data();
    void nomRefuse();
    void nomColleDUnTableur();
    void deuxFenetres();
    void retirer();
    void apercu();
    void ecouter_data();
    void ecouter();
    void enregistrementImpossible();
    void dansLeFichierDeLEcole();
    void ecoleEnLectureSeule();

private:
    FenetreAdaptations &ouvrir(const QString &raisonSansVoix = {}, const QString &fichierIni = {});
    // Looks a widget up by type and object name, so renaming one in the window breaks these tests.
    // A miss ends the whole program, because callers use the result at once without a null check.
    template<typename W>
    W *widget(const QString &nom)
    {
        W *w = m_fenetre->findChild<W *>(nom);
        if (!w)
            qFatal("no widget %s", qPrintable(nom));
        return w;
    }
    // Sends a real mouse event, so a disabled button does not react to it; ecoleEnLectureSeule
    // counts on that.
    void cliquer(const QString &bouton) { QTest::mouseClick(widget<QPushButton>(bouton), Qt::LeftButton); }
    QStringList liste();

    QTemporaryDir m_dossier;
    QString m_ini;
    // These three are declared in the order they depend on each other: the aids are built on the
    // text box, the window on the aids. Destruction runs the other way round, so keep this order.
    std::unique_ptr<QPlainTextEdit> m_text1;
    std::unique_ptr<AidesLecture> m_aides;
    std::unique_ptr<FenetreAdaptations> m_fenetre;
    // The texts given to the voice to speak; each VoixNotee made in ouvrir gets this list.
    QStringList m_dits;
};

void TestFenetreAdaptations::initTestCase()
{
    // Sends the standard paths to Qt's test locations, away from the real settings of whoever runs
    // the tests.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dossier.isValid());
    m_ini = m_dossier.filePath(u"orvalis.conf"_s);
}

void TestFenetreAdaptations::init()
{
    // The tests change, or even delete, this file, so it is written afresh each time and they can
    // run in any order.
    ecrire(m_ini, aLaMain);
    m_dits.clear();
}

void TestFenetreAdaptations::cleanup()
{
    // The window goes first, then the aids it was built on, then the text box.
    m_fenetre.reset();
    m_aides.reset();
    m_text1.reset();
    // Whatever the window saved, the program still finds its teacher at start-up.
    const Reglages reglages = Reglages::lire(m_ini);
    QVERIFY2(reglages.probleme.isEmpty(), qPrintable(reglages.probleme));
    QCOMPARE(reglages.teacherName, u"Tuteur"_s);
}

// Call it once per test: a second call would destroy the old text box before the aids and the
// window built on it. An empty raisonSansVoix means that a voice is available; an empty fichierIni
// means the test's usual file.
FenetreAdaptations &TestFenetreAdaptations::ouvrir(const QString &raisonSansVoix, const QString &fichierIni)
{
    m_text1 = std::make_unique<QPlainTextEdit>();
    const QString fichier = fichierIni.isEmpty() ? m_ini : fichierIni;
    // The reason is captured by value because the factory may be called after ouvrir has returned,
    // when the parameter is gone.
    m_aides = std::make_unique<AidesLecture>(*m_text1, m_text1->font(), fichier, [this, raisonSansVoix] {
        return std::make_unique<VoixNotee>(m_dits, raisonSansVoix);
    });
    // The unique_ptr must be the sole owner; a Qt parent would delete the object as well.
    m_aides->setParent(nullptr);
    // The text has a line break on purpose: apercu and ecouter expect it to come out as a space.
    m_fenetre = std::make_unique<FenetreAdaptations>(*m_aides, u"Le loup vit dans la forêt.\nIl a faim."_s);
    m_fenetre->show();
    return *m_fenetre;
}

// Row 0 is the line for all the other pupils, so pupil n of the file stands on row n and the list
// is one longer than the number of pupils.
QStringList TestFenetreAdaptations::liste()
{
    QStringList noms;
    auto *eleves = widget<QListWidget>(u"eleves"_s);
    for (int i = 0; i < eleves->count(); ++i)
        noms << eleves->item(i)->text();
    return noms;
}

void TestFenetreAdaptations::listeDuFichierEcritALaMain()
{
    ouvrir();
    QCOMPARE(liste(), (QStringList{u"(tous les autres élèves)"_s, u"Léa"_s, u"Noam"_s}));
    QVERIFY(!widget<QPushButton>(u"retirer"_s)->isEnabled()); // the default stays
    widget<QListWidget>(u"eleves"_s)->setCurrentRow(1);
    QCOMPARE(widget<QLineEdit>(u"nom"_s)->text(), u"Léa"_s);
    QCOMPARE(widget<QComboBox>(u"police"_s)->currentText(), u"Andika"_s);
    QCOMPARE(widget<QSpinBox>(u"taille"_s)->value(), 18);
    // The form shows a decimal comma, while the file holds 1.5 with a point.
    QCOMPARE(widget<QComboBox>(u"interligne"_s)->currentText(), u"1,5"_s);
    QCOMPARE(widget<QSpinBox>(u"espaceMots"_s)->value(), 4);
    QVERIFY(widget<QCheckBox>(u"lectureVoix"_s)->isChecked());
    QVERIFY(widget<QPushButton>(u"retirer"_s)->isEnabled());
    widget<QListWidget>(u"eleves"_s)->setCurrentRow(2);
    QCOMPARE(widget<QComboBox>(u"police"_s)->currentText(), u"OpenDyslexic"_s);
    // This pupil's section gives only a font; the size comes out as 12 and the voice as off.
    QCOMPARE(widget<QSpinBox>(u"taille"_s)->value(), 12);
    QVERIFY(!widget<QCheckBox>(u"lectureVoix"_s)->isChecked());
}

void TestFenetreAdaptations::ajouter()
{
    ouvrir();
    // The comma makes the saved name come out in quotes; it must still be found afterwards under
    // the bare name.
    widget<QLineEdit>(u"nom"_s)->setText(u"Martin, Zoé"_s);
    // The indexes used here are positions in the combo boxes: 3 must be Liberation Sans and,
    // below, 2 must be a spacing of 2, as the expected bytes show.
    widget<QComboBox>(u"police"_s)->setCurrentIndex(3);
    widget<QSpinBox>(u"taille"_s)->setValue(22);
    widget<QComboBox>(u"interligne"_s)->setCurrentIndex(2);
    QTest::mouseClick(widget<QCheckBox>(u"lectureVoix"_s), Qt::LeftButton);
    cliquer(u"ajouter"_s);
    // A save completes the whole file: the comment and [General] stay as they were, the default
    // section appears before the pupils, and the second pupil, who had only a font, now has every
    // key. The new pupil takes the next number, 3.
    QCOMPARE(lireOctets(m_ini),
             "; les adaptations de la classe\n[General]\nteacherName=Tuteur\n\n" + neutre
                 + section(1, "L\xC3\xA9" "a", "Andika", 18, "1.5", 4, true) + section(2, "Noam", "OpenDyslexic", 12, "1", 0, false)
                 + section(3, "\"Martin, Zo\xC3\xA9\"", "Liberation Sans", 22, "2", 0, true));
    QCOMPARE(liste().last(), u"Martin, Zoé"_s);
    QCOMPARE(widget<QListWidget>(u"eleves"_s)->currentRow(), 3);
    QCOMPARE(widget<QLabel>(u"message"_s)->text(), u"Adaptations de « Martin, Zoé » enregistrées."_s);
    // What the next pupil of that name gets.
    QCOMPARE(Adaptations::lire(m_ini).pour(u"Martin, Zoé"_s).taille, 22);

    // An empty name is refused with a message, and the list keeps its four rows: the default and
    // three pupils.
    widget<QLineEdit>(u"nom"_s)->clear();
    cliquer(u"ajouter"_s);
    QCOMPARE(widget<QLabel>(u"message"_s)->text(), u"Tapez d'abord le nom de l'élève, tel qu'il le tape pour entrer."_s);
    QCOMPARE(liste().size(), 4);
}

void TestFenetreAdaptations::modifier()
{
    ouvrir();
    widget<QListWidget>(u"eleves"_s)->setCurrentRow(1);
    widget<QSpinBox>(u"taille"_s)->setValue(24);
    // The name changes in the same step as the size. The pupil must keep section 1 and its place
    // in the list, with no second entry left under the old name.
    widget<QLineEdit>(u"nom"_s)->setText(u"Léa B."_s);
    cliquer(u"modifier"_s);
    QCOMPARE(lireOctets(m_ini),
             "; les adaptations de la classe\n[General]\nteacherName=Tuteur\n\n" + neutre
                 + section(1, "L\xC3\xA9" "a B.", "Andika", 24, "1.5", 4, true)
                 + section(2, "Noam", "OpenDyslexic", 12, "1", 0, false));
    QCOMPARE(liste(), (QStringList{u"(tous les autres élèves)"_s, u"Léa B."_s, u"Noam"_s}));

    // A name another pupil already has is refused, and nothing is written.
    widget<QLineEdit>(u"nom"_s)->setText(u"Noam"_s);
    // Read after the first save, so that the comparison below covers only the refused click.
    const QByteArray avant = lireOctets(m_ini);
    cliquer(u"modifier"_s);
    QCOMPARE(widget<QLabel>(u"message"_s)->text(), u"« Noam » a déjà ses adaptations dans la liste."_s);
    QCOMPARE(lireOctets(m_ini), avant);
}

void TestFenetreAdaptations::modifierLesAutresEleves()
{
    ouvrir();
    // No row is selected first: the window opens on the line for all the other pupils, so the form
    // edits the default.
    widget<QSpinBox>(u"taille"_s)->setValue(14);
    cliquer(u"modifier"_s);
    const Adaptations relues = Adaptations::lire(m_ini);
    // A name without a section gets the new default of 14, while a pupil who has a section keeps
    // its own 18.
    QCOMPARE(relues.pour(u"Quelqu'un"_s).taille, 14);
    QCOMPARE(relues.pour(u"Léa"_s).taille, 18);
    QVERIFY(lireOctets(m_ini).contains("[adaptations]\npolice=Comic Sans MS\ntaille=14\n"));
    QCOMPARE(widget<QLabel>(u"message"_s)->text(), u"Adaptations des autres élèves enregistrées."_s);

    // A name typed on that line is a pupil of its own; the others keep theirs.
    widget<QLineEdit>(u"nom"_s)->setText(u"Zoé"_s);
    widget<QSpinBox>(u"taille"_s)->setValue(20);
    cliquer(u"modifier"_s);
    QCOMPARE(widget<QLabel>(u"message"_s)->text(), u"Adaptations de « Zoé » enregistrées."_s);
    QCOMPARE(liste().last(), u"Zoé"_s);
    // The new pupil comes after the two already there and becomes the selected row.
    QCOMPARE(widget<QListWidget>(u"eleves"_s)->currentRow(), 3);
    QCOMPARE(Adaptations::lire(m_ini).pour(u"Zoé"_s).taille, 20);
    // The default is still the 14 saved before: the 20 typed on its line went to the new pupil
    // alone.
    QCOMPARE(Adaptations::lire(m_ini).pour(u"Quelqu'un"_s).taille, 14);
}

void TestFenetreAdaptations::nomRefuse_data()
{
    // The row selected before the name is typed: 0 is the default line, 1 and 2 are the pupils.
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("bouton");
    QTest::addColumn<QString>("nom");
    // Written as it is after "nom=", this would open another [General] section in the file and
    // name a different teacher.
    const QString ligneDeTrop = u"Zoé\n[General]\nteacherName=Eve"_s;
    QTest::addRow("a section and a key, added") << 0 << u"ajouter"_s << ligneDeTrop;
    QTest::addRow("a section and a key, on the others' line") << 0 << u"modifier"_s << ligneDeTrop;
    QTest::addRow("a section and a key, as a new name") << 1 << u"modifier"_s << ligneDeTrop;
    QTest::addRow("keys of the settings") << 0 << u"ajouter"_s << u"Zoé\r\ndriveC=/\r\n;"_s;
    QTest::addRow("a tab") << 2 << u"modifier"_s << u"Noam\tB."_s;
    // U+2028 is not a control character in Unicode, but it does separate lines, so it has to be
    // refused like the others.
    QTest::addRow("a line separator") << 0 << u"ajouter"_s << u"Zoé\u2028Eve"_s;
}

void TestFenetreAdaptations::nomRefuse()
{
    QFETCH(int, ligne);
    QFETCH(QString, bouton);
    QFETCH(QString, nom);
    ouvrir();
    // The row must be chosen before the name is set, because selecting a pupil fills the form with
    // that pupil's values.
    widget<QListWidget>(u"eleves"_s)->setCurrentRow(ligne);
    widget<QLineEdit>(u"nom"_s)->setText(nom); // as pasted
    cliquer(bouton);
    QCOMPARE(widget<QLabel>(u"message"_s)->text(),
             u"Le nom de l'élève doit tenir sur une ligne, sans retour à la ligne, tabulation ni autre caractère "
             "de contrôle."_s);
    // Equality with the hand-written text shows that no save took place at all: even a harmless
    // one would have added the default section.
    QCOMPARE(lireOctets(m_ini), aLaMain);
    QCOMPARE(liste(), (QStringList{u"(tous les autres élèves)"_s, u"Léa"_s, u"Noam"_s}));
    QVERIFY(!Reglages::lire(m_ini).estTuteur(u"Eve"_s));
}

// Unlike the names in nomRefuse, which have a break or a tab in the middle, a line break at the
// very end is dropped and the name accepted.
void TestFenetreAdaptations::nomColleDUnTableur()
{
    ouvrir();
    auto *nom = widget<QLineEdit>(u"nom"_s);
    QGuiApplication::clipboard()->setText(u"Zoé\r\n"_s); // a cell copied from a spreadsheet
    nom->paste();
    // The field still holds the raw break after pasting; the trimming happens on saving, and the
    // field then shows the trimmed name.
    QCOMPARE(nom->text(), u"Zoé\r\n"_s);
    widget<QSpinBox>(u"taille"_s)->setValue(20);
    cliquer(u"ajouter"_s);
    QCOMPARE(widget<QLabel>(u"message"_s)->text(), u"Adaptations de « Zoé » enregistrées."_s);
    QCOMPARE(liste().last(), u"Zoé"_s);
    QCOMPARE(nom->text(), u"Zoé"_s);
    // Two pupils are in the file already, so this one becomes eleve3.
    QVERIFY(lireOctets(m_ini).contains("\n[eleve3]\nnom=Zo\xC3\xA9\npolice=Comic Sans MS\ntaille=20\n"));
    QCOMPARE(Adaptations::lire(m_ini).pour(u"Zoé"_s).taille, 20); // the name the pupil types
}

void TestFenetreAdaptations::deuxFenetres()
{
    // Two teachers' windows on one settings file, both open.
    FenetreAdaptations &premiere = ouvrir();
    // Shares the aids object, and so the settings file, with the first window. As a local it is
    // destroyed before cleanup resets m_aides.
    FenetreAdaptations seconde(*m_aides, QString());
    // Returns a plain QWidget without a check, so the static_casts below rely on each name having
    // the expected type.
    auto dans = [](FenetreAdaptations &f, const QString &nom) { return f.findChild<QWidget *>(nom); };
    auto *eleves2 = static_cast<QListWidget *>(dans(seconde, u"eleves"_s));
    auto *taille2 = static_cast<QSpinBox *>(dans(seconde, u"taille"_s));
    auto *message2 = static_cast<QLabel *>(dans(seconde, u"message"_s));

    widget<QLineEdit>(u"nom"_s)->setText(u"Zoé"_s);
    cliquer(u"ajouter"_s);
    // The second one, which has not seen Zoé, changes Noam: both are kept.
    eleves2->setCurrentRow(2);
    taille2->setValue(16);
    QTest::mouseClick(static_cast<QPushButton *>(dans(seconde, u"modifier"_s)), Qt::LeftButton);
    // The save goes through although the file has changed since this window read it, because the
    // change was to another pupil.
    QCOMPARE(message2->text(), u"Adaptations de « Noam » enregistrées."_s);
    const Adaptations fichier = Adaptations::lire(m_ini);
    // Zoé was added with an untouched form, so her values equal the default and pour alone could
    // not tell her from a pupil who is absent. The eleve check below shows that she is really in
    // the file.
    QCOMPARE(fichier.pour(u"Zoé"_s), Adaptation{});
    QVERIFY(fichier.eleve(u"Zoé"_s));
    QCOMPARE(fichier.pour(u"Noam"_s).taille, 16);
    QCOMPARE(eleves2->count(), 4); // it shows Zoé now
    QCOMPARE(eleves2->item(eleves2->currentRow())->text(), u"Noam"_s);

    // The first one changes Noam too, from what it saw: refused, and shown the file.
    const QByteArray avant = lireOctets(m_ini);
    // This window still believes the size is 12, while the file has 16 from the other window.
    widget<QListWidget>(u"eleves"_s)->setCurrentRow(2);
    widget<QSpinBox>(u"taille"_s)->setValue(24);
    cliquer(u"modifier"_s);
    QCOMPARE(widget<QLabel>(u"message"_s)->text(),
             u"Rien n'a été enregistré : depuis l'ouverture de cette fenêtre, les adaptations de « Noam » ont été "
             "changées dans le fichier de réglages, par une autre fenêtre des adaptations ou un autre poste. La "
             "liste montre maintenant le fichier ; refaites la modification si elle vaut toujours."_s);
    QCOMPARE(lireOctets(m_ini), avant);
    // The refused 24 is gone from the form, which now shows the 16 of the file.
    QCOMPARE(widget<QSpinBox>(u"taille"_s)->value(), 16);
    QCOMPARE(premiere.adaptations(), fichier);
    // Made again, it is saved.
    widget<QSpinBox>(u"taille"_s)->setValue(24);
    // The window now starts from the 16 in the file, so the same change no longer conflicts.
    cliquer(u"modifier"_s);
    QCOMPARE(Adaptations::lire(m_ini).pour(u"Noam"_s).taille, 24);
}

void TestFenetreAdaptations::retirer()
{
    ouvrir();
    widget<QListWidget>(u"eleves"_s)->setCurrentRow(1);
    cliquer(u"retirer"_s);
    // The remaining pupil moves from eleve2 to eleve1: sections are renumbered so that no gap is
    // left.
    QCOMPARE(lireOctets(m_ini), "; les adaptations de la classe\n[General]\nteacherName=Tuteur\n\n" + neutre
                                    + section(1, "Noam", "OpenDyslexic", 12, "1", 0, false));
    QCOMPARE(liste(), (QStringList{u"(tous les autres élèves)"_s, u"Noam"_s}));
    QCOMPARE(widget<QLabel>(u"message"_s)->text(), u"« Léa » n'a plus d'adaptations."_s);
    QCOMPARE(Adaptations::lire(m_ini).pour(u"Léa"_s), Adaptation{});
}

void TestFenetreAdaptations::apercu()
{
    ouvrir();
    auto *apercu = widget<QPlainTextEdit>(u"apercu"_s);
    // The line break of the text given in ouvrir has become a space.
    QCOMPARE(apercu->toPlainText(), u"Le loup vit dans la forêt. Il a faim."_s);
    QCOMPARE(apercu->font().family(), u"Comic Sans MS"_s);
    widget<QListWidget>(u"eleves"_s)->setCurrentRow(1);
    QCOMPARE(apercu->font().family(), u"Andika"_s);
    QCOMPARE(apercu->font().pointSize(), 18);
    QCOMPARE(apercu->font().wordSpacing(), 4.0);
    // Line spacing is not a property of the font; the preview's own document layout carries it.
    // The cast gives null if the document has another layout.
    auto *miseEnPage = qobject_cast<MiseEnPageInterligne *>(apercu->document()->documentLayout());
    QVERIFY(miseEnPage);
    QCOMPARE(miseEnPage->interligne(), 1.5);
    // Changed in the form before it is saved.
    widget<QComboBox>(u"interligne"_s)->setCurrentIndex(2);
    widget<QSpinBox>(u"taille"_s)->setValue(26);
    // The pointer taken earlier is used again, so this test needs the window to adjust its layout
    // in place, not to install a new one.
    QCOMPARE(miseEnPage->interligne(), 2.0);
    QCOMPARE(apercu->font().pointSize(), 26);
    // With no blank to cut at, 400 letters are cut at exactly 300, then the ending is added.
    QCOMPARE(FenetreAdaptations::extrait(QString(400, u'a')), QString(300, u'a') + u" ..."_s);
    QCOMPARE(FenetreAdaptations::extrait(u"un deux "_s.repeated(50)).right(4), u" ..."_s);
}

void TestFenetreAdaptations::ecouter_data()
{
    QTest::addColumn<QString>("raison");
    QTest::addRow("voice available") << QString();
    QTest::addRow("no French voice") << u"La lecture à voix haute n'est pas possible sur cet ordinateur : "
                                        "speech-dispatcher n'a aucune voix française."_s;
}

void TestFenetreAdaptations::ecouter()
{
    QFETCH(QString, raison);
    ouvrir(raison);
    cliquer(u"ecouter"_s);
    if (raison.isEmpty()) {
        // One single entry: the preview text is spoken in one go, not line by line.
        QCOMPARE(m_dits, QStringList{u"Le loup vit dans la forêt. Il a faim."_s});
        QCOMPARE(widget<QLabel>(u"etatVoix"_s)->text(), u"La lecture à voix haute est possible sur cet ordinateur."_s);
    } else {
        // Without a voice nothing is spoken, and the reason shows twice: in the state label and as
        // the answer to the click.
        QVERIFY(m_dits.isEmpty());
        QCOMPARE(widget<QLabel>(u"etatVoix"_s)->text(), raison);
        QCOMPARE(widget<QLabel>(u"message"_s)->text(), raison);
    }
}

void TestFenetreAdaptations::enregistrementImpossible()
{
    ouvrir();
    // Done after opening, so the window has already read its three rows and only the save can
    // fail.
    QFile::remove(m_ini);
    // A folder cannot be opened for writing even by root, whereas removed permissions would not
    // stop root.
    QVERIFY(QDir().mkpath(m_ini)); // a folder in the file's place
    widget<QLineEdit>(u"nom"_s)->setText(u"Ana"_s);
    cliquer(u"ajouter"_s);
    const QString message = widget<QLabel>(u"message"_s)->text();
    QVERIFY2(message.startsWith(u"Le fichier de réglages "_s) && message.contains(m_ini), qPrintable(message));
    QCOMPARE(liste().size(), 3); // nothing added that is not saved
    QCOMPARE(widget<QLineEdit>(u"nom"_s)->text(), u"Ana"_s); // what was typed stays, to try again
    // If the folder stayed, init could not write the file for the next test.
    QVERIFY(QDir(m_ini).removeRecursively());
}

namespace {

// A school's settings holding the aids' default, and a pupil's own file
// beside them, as the program reads them (the school's folder a test's own).
struct EcoleEtUtilisateur
{
    // Must stay the first member: the paths below are initialised from it.
    QTemporaryDir dossier;
    QString ecole = dossier.filePath(u"etc-xdg/orvalis/orvalis.conf"_s);
    QString utilisateur = dossier.filePath(u"config/orvalis/orvalis.conf"_s);
    QByteArray octetsEcole = "[General]\nteacherName=Tuteur\n\n" + neutre;
    // The size of 28 differs from the school's 12, so a test can tell which file was read.
    QByteArray octetsUtilisateur = "[General]\ndriveC=/tmp/c\n\n[adaptations]\ntaille=28\n";

    // The file the program keeps the aids in.
    QString fichierAdaptations() const
    {
        // The test's settings stand in the user's place (QStandardPaths' test mode).
        qputenv("XDG_CONFIG_DIRS", QFile::encodeName(dossier.filePath(u"vide"_s)));
        // XDG_CONFIG_DIRS is changed just for this call, so that the configuration folders of the
        // machine running the test do not get into the list.
        QStringList fichiers = Reglages::fichiersDuSysteme(dossier.filePath(u"etc-xdg"_s));
        qunsetenv("XDG_CONFIG_DIRS");
        // The last entry is the user's own file, read after the system's; here it is replaced by
        // the one in the temporary folder.
        fichiers.last() = utilisateur;
        return Reglages::lire(fichiers).fichierAdaptations;
    }
};

} // namespace

// The school's file holds the aids and the teacher may write it: they are
// read there and written there, the user's file left alone.
void TestFenetreAdaptations::dansLeFichierDeLEcole()
{
    EcoleEtUtilisateur e;
    ecrire(e.ecole, e.octetsEcole);
    ecrire(e.utilisateur, e.octetsUtilisateur);
    // Both files have an [adaptations] section, and the school's is the one chosen.
    QCOMPARE(e.fichierAdaptations(), e.ecole);
    ouvrir({}, e.ecole);
    QCOMPARE(widget<QLabel>(u"lieu"_s)->text(), u"Enregistrées dans « %1 »."_s.arg(e.ecole));
    QCOMPARE(widget<QSpinBox>(u"taille"_s)->value(), 12); // the school's default, not the user's 28
    widget<QSpinBox>(u"taille"_s)->setValue(16);
    cliquer(u"modifier"_s);
    QCOMPARE(widget<QLabel>(u"message"_s)->text(), u"Adaptations des autres élèves enregistrées."_s);
    QCOMPARE(Adaptations::lire(e.ecole).parDefaut.taille, 16);
    QCOMPARE(Reglages::lire(e.ecole).teacherName, u"Tuteur"_s);
    QCOMPARE(lireOctets(e.utilisateur), e.octetsUtilisateur);
    // A pupil without a section gets the default just saved by the window, through the same aids
    // object and without reading anything again by hand.
    m_aides->appliquer(u"Zoé"_s);
    QCOMPARE(m_text1->font().pointSize(), 16);
}

// The school's file holds the aids and this account cannot write it: the
// window says so and changes nothing, here or in the user's file; the
// pupil still gets the school's aids. Another account, by number only.
void TestFenetreAdaptations::ecoleEnLectureSeule()
{
    // Giving folders to another account and then becoming that account both need root.
    if (::geteuid() != 0)
        QSKIP("another account's file needs root to be made");
    EcoleEtUtilisateur e;
    ecrire(e.ecole, e.octetsEcole + "\n[eleve1]\nnom=L\xC3\xA9" "a\ntaille=18\n");
    // QTemporaryDir makes its folder for the owner alone; the other account must be able to pass
    // through it to read the school's file.
    QVERIFY(::chmod(QFile::encodeName(e.dossier.path()).constData(), 0755) == 0);
    const QString dossierUtilisateur = e.dossier.filePath(u"config/orvalis"_s);
    QVERIFY(QDir().mkpath(dossierUtilisateur));
    // The account owns its folders and could write there, so finding them empty later means that
    // the window did not try, not that it was unable to.
    for (const QString &d : {e.dossier.filePath(u"config"_s), dossierUtilisateur})
        QVERIFY(::chown(QFile::encodeName(d).constData(), 61030, 61030) == 0);
    const QByteArray octetsEcole = lireOctets(e.ecole);

    // Root rights given up for good cannot be taken back, so a child process does it and the test
    // program keeps its own.
    const pid_t enfant = ::fork();
    QVERIFY(enfant >= 0);
    if (enfant == 0) {
        // Groups go before the user id: once the process is no longer root it may not change them.
        // Exit code 126 tells a failure here from a failed check, which gives 1.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(61030, 61030, 61030) != 0
            || ::setresuid(61030, 61030, 61030) != 0)
            ::_exit(126);
        // QVERIFY would merely return from this function and let the child run on into the
        // remaining tests. Differences are collected instead, and the child always leaves through
        // _exit.
        QStringList ecarts;
        auto verifier = [&ecarts](bool ok, const char *quoi) {
            if (!ok)
                ecarts << QString::fromUtf8(quoi);
        };
        verifier(e.fichierAdaptations() == e.ecole, "aids not read from the school's file");
        ouvrir({}, e.ecole);
        verifier(widget<QLabel>(u"lieu"_s)->text()
                     == u"Réglées par l'école dans « %1 » : ce compte ne peut pas les modifier."_s.arg(e.ecole),
                 "the line of the file");
        // Each button is clicked although it is disabled, with a pupil selected and a new name
        // typed, so that any save that still got through would show in the list or the file.
        for (const QString &bouton : {u"ajouter"_s, u"modifier"_s, u"retirer"_s}) {
            widget<QListWidget>(u"eleves"_s)->setCurrentRow(1);
            verifier(!widget<QPushButton>(bouton)->isEnabled(), "a button that saves is enabled");
            widget<QLineEdit>(u"nom"_s)->setText(u"Zoé"_s);
            cliquer(bouton);
        }
        verifier(widget<QPushButton>(u"ecouter"_s)->isEnabled(), "listening disabled");
        verifier(liste() == QStringList({u"(tous les autres élèves)"_s, u"Léa"_s}), "the list changed");
        verifier(lireOctets(e.ecole) == octetsEcole, "the school's file changed");
        // Hidden entries count too, so a leftover temporary or lock file would also be noticed.
        verifier(QDir(dossierUtilisateur).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 "something written in the user's folder");
        m_aides->appliquer(u"Léa"_s);
        verifier(m_text1->font().pointSize() == 18, "the pupil's aids not applied");
        m_fenetre.reset();
        std::fputs(qPrintable(ecarts.join(u"; "_s) + u'\n'), stderr);
        ::_exit(ecarts.isEmpty() ? 0 : 1);
    }
    int statut = 0;
    QCOMPARE(::waitpid(enfant, &statut, 0), enfant);
    // A child ended by a signal, as in a crash, fails here; a failed check fails on the exit code
    // below.
    QVERIFY(WIFEXITED(statut));
    QCOMPARE(WEXITSTATUS(statut), 0);
    QCOMPARE(lireOctets(e.ecole), octetsEcole);
}

QTEST_MAIN(TestFenetreAdaptations)
#include "test_fenetre_adaptations.moc"
