/*
 * Checks how reading aids for pupils (font, size, line spacing, word spacing, voice) are read from
 * and saved into an INI file that also holds other settings, and how text meant for speech is
 * composed and cut into pieces. The file tests put known bytes in a temporary folder, load them as
 * Adaptations, change and save them, directly or through FichierAdaptations, then compare the
 * bytes or read the file again with Reglages. That second reader shows whether a save disturbed
 * the teacher's name or left a key the settings don't know. The tests share no state, so they can
 * run in any order. Inside the two-window test the order does matter: both writers must exist
 * before the first save.
 */
#include "Adaptations.h"
#include "FichierAdaptations.h"
#include "MorceauxADire.h"
#include "Reglages.h"
#include "TexteADire.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// A file that can't be opened gives a visible marker instead of an empty array, so a comparison
// fails with a readable message and can't match an expected empty file. Without the Text flag, CR
// LF comes back untouched, which the line-end row relies on.
QByteArray lireOctets(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(illisible)");
}

// Replaces whatever the file held, since WriteOnly truncates. It does not create folders. The size
// check turns a short write into false, and the file is closed when f goes out of scope, so the
// code under test then opens a finished file.
bool ecrireOctets(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// The values are positional, so their order must follow the fields of Adaptation: two swapped int
// fields would still compile and would silently change what the rows expect.
Adaptation adaptation(Police police, int taille, double interligne, int espace, bool voix)
{
    return {police, taille, interligne, espace, voix};
}

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data isn't a test itself: it fills
// the table for the slot of the same name, which then runs once per row. A new test with rows
// needs both declarations, spelt alike.
class TestAdaptations : public QObject
{
    Q_OBJECT

private slots:
    void lireFichierEcritALaMain_data();
    void lireFichierEcritALaMain();
    void nomCompareExactement_data();
    void nomCompareExactement();
    void octetsEnregistres();
    void autresReglagesGardes_data();
    void autresReglagesGardes();
    void nomsRelusTelsQuels_data();
    void nomsRelusTelsQuels();
    void nomsRefuses_data();
    void nomsRefuses();
    void nomTapeSansFinDeLigne_data();
    void nomTapeSansFinDeLigne();
    void commentairesGardes();
    void fichierDUneAncienneVersion();
    void reecritureQuiChangeraitLeFichier();
    void deuxFenetres_data();
    void deuxFenetres();
    void enregistrementImpossible();
    void clesConnuesDesReglages_data();
    void clesConnuesDesReglages();
    void exempleDeReglages();
    void texteDUneQuestion_data();
    void texteDUneQuestion();
    void morceaux_data();
    void morceaux();
    void morceauxDUnGrandTexte();
};

// The column premier is compared only when at least one name is expected, so in the row without
// pupils it is just a filler.
void TestAdaptations::lireFichierEcritALaMain_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<Adaptation>("parDefaut");
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<Adaptation>("premier");

    // The built-in values when a file says nothing. As the rows show, they are the font
    // Police::Fenetre, size 12, spacing 1, no extra word space and no voice.
    const Adaptation neutre;
    QTest::addRow("no section: nothing changes") << QByteArray("[General]\nteacherName=Tuteur\n") << neutre
                                                 << QStringList() << neutre;
    // The literal is split before "a Dupr" because a hex escape in C++ takes as many hex digits as
    // follow: "\xA9a" would be read as one escape.
    QTest::addRow("one pupil, every key")
        << QByteArray("[eleve1]\nnom=L\xC3\xA9" "a Dupr\xC3\xA9\npolice=Andika\ntaille=16\ninterligne=1.5\n"
                      "espaceMots=4\nlectureVoix=oui\n")
        << neutre << QStringList{u"Léa Dupré"_s} << adaptation(Police::Andika, 16, 1.5, 4, true);
    // The pupil gives only a font, so size 20 and the voice come from [adaptations], not from the
    // built-in 12 and no voice. The font is in lower case here and still recognised.
    QTest::addRow("missing keys come from the default")
        << QByteArray("[adaptations]\ntaille=20\nlectureVoix=oui\n[eleve1]\nnom=Noam\npolice=opendyslexic\n")
        << adaptation(Police::Fenetre, 20, 1, 0, true) << QStringList{u"Noam"_s}
        << adaptation(Police::OpenDyslexic, 20, 1, 0, true);
    // Five unusable values, one for each aid: the pupil is still listed, and each aid falls back
    // to the default. One bad value doesn't cost the pupil the section.
    QTest::addRow("values out of range are ignored")
        << QByteArray("[eleve1]\nnom=Ana\npolice=Wingdings\ntaille=40\ninterligne=3\nespaceMots=-2\nlectureVoix=peut-etre\n")
        << neutre << QStringList{u"Ana"_s} << neutre;
    QTest::addRow("a decimal comma for the spacing, quoted") << QByteArray("[eleve1]\nnom=Ana\ninterligne=\"1,5\"\n")
                                                             << neutre << QStringList{u"Ana"_s}
                                                             << adaptation(Police::Fenetre, 12, 1.5, 0, false);
    // In Qt's INI format an unquoted comma separates list items, so 1,5 arrives as the two strings
    // "1" and "5". The reader still has to make 1.5 of it, as it does for the quoted form above.
    QTest::addRow("a decimal comma for the spacing") << QByteArray("[adaptations]\ninterligne=1,5\n[eleve1]\nnom=Ana\n")
                                                     << adaptation(Police::Fenetre, 12, 1.5, 0, false)
                                                     << QStringList{u"Ana"_s}
                                                     << adaptation(Police::Fenetre, 12, 1.5, 0, false);
    // The sections are out of order in the file. Sorting them as text would put eleve10 before
    // eleve2; sorted by number they give Un, Deux, Dix. Section 3 has a size but no name, so it
    // gives no pupil.
    QTest::addRow("sections in number order, a nameless one skipped")
        << QByteArray("[eleve10]\nnom=Dix\n[eleve2]\nnom=Deux\n[eleve3]\ntaille=14\n[eleve1]\nnom=Un\ntaille=18\n")
        << neutre << QStringList{u"Un"_s, u"Deux"_s, u"Dix"_s} << adaptation(Police::Fenetre, 18, 1, 0, false);
    // Quotes keep the blanks at both ends, and they belong to the name: it is not trimmed when
    // read.
    QTest::addRow("a quoted name with a comma and blanks")
        << QByteArray("[eleve1]\nnom=\" Martin, Zo\xC3\xA9 \"\ntaille=14\n") << neutre
        << QStringList{u" Martin, Zoé "_s} << adaptation(Police::Fenetre, 14, 1, 0, false);
    // The same list splitting as for the spacing, on a name: the comma and the blank after it must
    // both come back.
    QTest::addRow("an unquoted comma") << QByteArray("[eleve1]\nnom=Martin, Zoé\n") << neutre
                                       << QStringList{u"Martin, Zoé"_s} << neutre;
}

void TestAdaptations::lireFichierEcritALaMain()
{
    QFETCH(QByteArray, contenu);
    QFETCH(Adaptation, parDefaut);
    QFETCH(QStringList, noms);
    QFETCH(Adaptation, premier);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, contenu));

    const Adaptations a = Adaptations::lire(ini);
    QCOMPARE(a.parDefaut, parDefaut);
    QStringList lus;
    for (const auto &e : a.eleves)
        lus << e.nom;
    QCOMPARE(lus, noms);
    // first() on an empty list is not allowed, hence the guard. QCOMPARE leaves the function when
    // it fails, so here the lists are known to have the same length.
    if (!noms.isEmpty())
        QCOMPARE(a.eleves.first().adaptation, premier);
}

// Only the exact spelling gets the pupil's own size 20; any difference in case, accent or blanks
// gives the default's 14. An empty name, for nobody signed in, gets the default as well.
void TestAdaptations::nomCompareExactement_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("taille");
    QTest::addRow("the same name") << u"Léa"_s << 20;
    QTest::addRow("another case") << u"léa"_s << 14;
    QTest::addRow("without the accent") << u"Lea"_s << 14;
    QTest::addRow("a trailing blank") << u"Léa "_s << 14;
    QTest::addRow("nobody") << QString() << 14;
}

void TestAdaptations::nomCompareExactement()
{
    QFETCH(QString, nom);
    QFETCH(int, taille);
    Adaptations a;
    a.parDefaut.taille = 14;
    a.placer(u"Léa"_s, adaptation(Police::Andika, 20, 2, 0, false));
    QCOMPARE(a.pour(nom).taille, taille);
}

// Fixes the exact layout on disk: the default section first, then the pupils numbered from 1 in
// list order, with the keys in a set order and a blank line between sections. The subfolder
// doesn't exist yet, so saving has to create it.
void TestAdaptations::octetsEnregistres()
{
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"sous-dossier/orvalis.conf"_s);
    Adaptations a;
    a.placer(u"Léa"_s, adaptation(Police::Andika, 16, 1.5, 4, true));
    a.placer(u"Noam"_s, adaptation(Police::LiberationSans, 28, 2, 0, false));
    a.placer(u"Léa"_s, adaptation(Police::OpenDyslexic, 18, 1, 2, true)); // changed, keeps its place
    QString raison;
    QVERIFY2(a.enregistrer(ini, raison), qPrintable(raison));
    // Léa was placed twice but has one section, still the first, holding the values of the second
    // call: OpenDyslexic, 18, 1, 2 and the voice.
    QCOMPARE(lireOctets(ini),
             QByteArray("[adaptations]\npolice=Comic Sans MS\ntaille=12\ninterligne=1\nespaceMots=0\nlectureVoix=non\n"
                        "\n[eleve1]\nnom=L\xC3\xA9" "a\npolice=OpenDyslexic\ntaille=18\ninterligne=1\nespaceMots=2\nlectureVoix=oui\n"
                        "\n[eleve2]\nnom=Noam\npolice=Liberation Sans\ntaille=28\ninterligne=2\nespaceMots=0\nlectureVoix=non\n"));
    QCOMPARE(Adaptations::lire(ini), a);

    // The result tells whether somebody was removed: true the first time, false once the name is
    // gone.
    QVERIFY(a.retirer(u"Léa"_s));
    QVERIFY(!a.retirer(u"Léa"_s));
    QVERIFY(a.enregistrer(ini, raison));
    // Noam moves from eleve2 to eleve1: the numbers follow the list and leave no gap. The old
    // eleve2 must be gone from the file, or he would be read twice.
    QCOMPARE(lireOctets(ini),
             QByteArray("[adaptations]\npolice=Comic Sans MS\ntaille=12\ninterligne=1\nespaceMots=0\nlectureVoix=non\n"
                        "\n[eleve1]\nnom=Noam\npolice=Liberation Sans\ntaille=28\ninterligne=2\nespaceMots=0\nlectureVoix=non\n"));
}

// What a save may touch: its own sections are taken out wherever they were and written again at
// the end, and the other bytes stay as they were.
void TestAdaptations::autresReglagesGardes_data()
{
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QByteArray>("apres");
    const QByteArray nous = "[adaptations]\npolice=Comic Sans MS\ntaille=12\ninterligne=1\nespaceMots=0\nlectureVoix=non\n"
                            "\n[eleve1]\nnom=Ana\npolice=Andika\ntaille=12\ninterligne=1\nespaceMots=0\nlectureVoix=non\n";
    // The quotes around "Tuteur " hold a trailing blank. A rewrite of the whole file through a
    // settings object could drop the comment or change the quoting, so the bytes are compared, not
    // the values.
    QTest::addRow("comments and quotes kept")
        << QByteArray("; mes r\xC3\xA9glages\n[General]\nteacherName=\"Tuteur \"\ndriveC=/ecole/c\n")
        << QByteArray("; mes r\xC3\xA9glages\n[General]\nteacherName=\"Tuteur \"\ndriveC=/ecole/c\n\n") + nous;
    // eleve1 and eleve7 both go, though only one pupil is saved: old sections are recognised by
    // their name, not by the new count. [Autre] came after them and now stands before the new
    // sections.
    QTest::addRow("old sections replaced, what follows them kept")
        << QByteArray("[General]\nteacherName=Tuteur\n\n[eleve1]\nnom=Vieux\n[eleve7]\nnom=Autre\n[Autre]\nx=1\n")
        << QByteArray("[General]\nteacherName=Tuteur\n\n[Autre]\nx=1\n\n") + nous;
    // The new sections must take the line ends the file already has, or it would end up with a mix
    // of both.
    QByteArray crlf = nous;
    crlf.replace("\n", "\r\n");
    QTest::addRow("CR LF line ends")
        << QByteArray("[General]\r\nteacherName=Tuteur\r\n")
        << QByteArray("[General]\r\nteacherName=Tuteur\r\n\r\n") + crlf;
}

void TestAdaptations::autresReglagesGardes()
{
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, apres);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, avant));
    Adaptations a;
    a.placer(u"Ana"_s, adaptation(Police::Andika, 12, 1, 0, false));
    QString raison;
    QVERIFY2(a.enregistrer(ini, raison), qPrintable(raison));
    QCOMPARE(lireOctets(ini), apres);
}

// A name must come back character for character, whatever it looks like to an INI reader. An empty
// ligne means that only the reading back is checked, not the written form.
void TestAdaptations::nomsRelusTelsQuels_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("ligne"); // as the file holds it, where the row says
    QTest::addRow("accents") << u"Zoé Müller"_s << QByteArray("nom=Zo\xC3\xA9 M\xC3\xBCller");
    QTest::addRow("combining marks") << u"Zoe\u0301 Mu\u0308ller"_s << QByteArray("nom=Zoe\xCC\x81 Mu\xCC\x88ller");
    // These characters take two UTF-16 units each, so an escape or a copy made unit by unit could
    // break them apart.
    QTest::addRow("beyond the first plane") << u"Léo \U0001F600 \U0001D538 \U00020BB7"_s << QByteArray();
    QTest::addRow("other scripts, right to left") << u"Αλέξης Иван 李小龙 مريم"_s << QByteArray();
    QTest::addRow("invisible format characters") << u"Ma\u200Dya\uFEFF\u200E"_s << QByteArray();
    QTest::addRow("private use, a noncharacter") << u"\uE000x\uFFFD\uFFFF"_s << QByteArray();
    QTest::addRow("other blanks at both ends") << u"\u00A0Léa\u3000"_s << QByteArray();
    // Unquoted, the INI reader would drop the blanks at the ends, and the pupil would no longer
    // match the name typed.
    QTest::addRow("blanks at both ends") << u" Léo "_s << QByteArray("nom=\" L\xC3\xA9o \"");
    QTest::addRow("only blanks") << u"   "_s << QByteArray("nom=\"   \"");
    // Quotes keep the comma from making a list of the value. The literal is split before the last
    // a for the same hex escape reason as above.
    QTest::addRow("comma") << u"Martin, Léa"_s << QByteArray("nom=\"Martin, L\xC3\xA9" "a\"");
    QTest::addRow("quote and backslash") << u"Ana \"la\" \\ B"_s << QByteArray("nom=\"Ana \\\"la\\\" \\\\ B\"");
    QTest::addRow("a lone quote") << u"\""_s << QByteArray("nom=\"\\\"\"");
    QTest::addRow("apostrophe") << u"L'Hôte"_s << QByteArray("nom=L'H\xC3\xB4te");
    // Without quotes the semicolon would start a comment, and only "a" would be read back.
    QTest::addRow("semicolon, equals, hash") << u"a;b=c#d"_s << QByteArray("nom=\"a;b=c#d\"");
    QTest::addRow("a section's brackets") << u"[General]"_s << QByteArray("nom=\"[General]\"");
    QTest::addRow("a closing bracket first") << u"]Zoé["_s << QByteArray();
    QTest::addRow("a key and its value") << u"teacherName=Eve"_s << QByteArray("nom=\"teacherName=Eve\"");
    QTest::addRow("a trailing backslash") << u"Zoé\\"_s << QByteArray("nom=\"Zo\xC3\xA9\\\\\"");
    QTest::addRow("escapes as text") << u"\\n\\x41\\t\\"_s << QByteArray();
    QTest::addRow("percent") << u"100%25 Zoé"_s << QByteArray();
    // A leading @ marks a typed value in Qt's INI format, such as @Variant( or @Invalid(). One
    // more @ in front makes it plain text: @Théo is written @@Théo, and @@Théo is written @@@Théo.
    // An @ further on needs nothing.
    QTest::addRow("at sign first") << u"@Théo"_s << QByteArray("nom=@@Th\xC3\xA9o");
    QTest::addRow("two at signs first") << u"@@Théo"_s << QByteArray("nom=@@@Th\xC3\xA9o");
    QTest::addRow("@ByteArray(") << u"@ByteArray(Zoé)"_s << QByteArray("nom=@@ByteArray(Zo\xC3\xA9)");
    QTest::addRow("@Variant(") << u"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x7QPoint\\0\\0\\0\\0\\x1\\0\\0\\0\\x2)"_s
                               << QByteArray();
    QTest::addRow("@Invalid()") << u"@Invalid()"_s << QByteArray("nom=@@Invalid()");
    QTest::addRow("@String( with a comma") << u"@String(Zoé, Léa)"_s << QByteArray();
    QTest::addRow("@Rect(") << u"@Rect(1 2 3 4)"_s << QByteArray();
    QTest::addRow("an at sign further on") << u"Zoé@école"_s << QByteArray("nom=Zo\xC3\xA9@\xC3\xA9" "cole");
    // 302 characters, the last of which calls for quotes, so the length and the quoting are tried
    // together.
    QTest::addRow("a long name") << QString(300, u'é') + u" ;"_s << QByteArray();
}

void TestAdaptations::nomsRelusTelsQuels()
{
    // Written as the reading aids' window writes, read back as the program
    // reads its settings at start-up and the pupil's aids at sign-in.
    QFETCH(QString, nom);
    QFETCH(QByteArray, ligne);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, "[General]\nteacherName=Mme Lune\n"));
    // An empty string means the name is accepted; any other result is the message to show.
    QCOMPARE(refusDuNom(nom), QString());
    FichierAdaptations fichier(ini);
    Adaptations voulues = fichier.lues();
    voulues.placer(nom, adaptation(Police::Andika, 14, 1, 0, false));
    QString raison;
    QVERIFY2(fichier.enregistrer(voulues, raison), qPrintable(raison));
    // With a line feed on both sides the whole line has to match; without them, a longer line
    // holding these bytes would pass too.
    if (!ligne.isEmpty())
        QVERIFY2(lireOctets(ini).contains("\n" + ligne + "\n"), lireOctets(ini).constData());

    // The settings are read first to show that the name stayed inside its own value: it neither
    // replaced teacherName nor produced a key that makes the reader report a problem.
    const Reglages reglages = Reglages::lire(ini);
    QVERIFY2(reglages.probleme.isEmpty(), qPrintable(reglages.probleme));
    QCOMPARE(reglages.teacherName, u"Mme Lune"_s);
    const Adaptations relues = Adaptations::lire(ini);
    QCOMPARE(relues.eleves.size(), 1);
    QCOMPARE(relues.eleves.first().nom, nom);
    QCOMPARE(relues.pour(nom).taille, 14);
}

// Names that hold a control character, a line or paragraph separator, or half of a surrogate pair.
// Put raw into the file, a line break would end the value, and what follows would be read as
// sections and keys.
void TestAdaptations::nomsRefuses_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addRow("line feeds, a section and a key") << u"Zoé\n[General]\nteacherName=Eve"_s;
    QTest::addRow("carriage returns") << u"Zoé\r[General]\rteacherName=Eve"_s;
    // The quote would close the value, the next lines would be settings of their own, and the last
    // semicolon would turn the writer's closing quote into a comment.
    QTest::addRow("keys into the settings") << u"Zoé\"\ndriveC=/\ncarnet=false\n;"_s;
    QTest::addRow("a trailing line break") << u"Zoé\n"_s;
    QTest::addRow("a tab") << u"Zo\té"_s;
    // The length is given because the text holds a null: without it, fromUtf16 would stop after
    // "Zo". The four units are Z, o, the null and é.
    QTest::addRow("a null") << QString::fromUtf16(u"Zo\0é", 4);
    // Written as \x1b and followed by A, itself a hex digit, the escape could be read back as one
    // longer number. The character after an escape therefore matters too.
    QTest::addRow("escape, then a hex digit") << u"Zo\u001BA"_s;
    QTest::addRow("delete") << u"Zo\u007Fé"_s;
    QTest::addRow("next line, a C1 control") << u"Zoé\u0085[General]"_s;
    QTest::addRow("line separator") << u"Zoé\u2028Eve"_s;
    QTest::addRow("paragraph separator") << u"Zoé\u2029Eve"_s;
    // Half a surrogate pair has no UTF-8 form, so this name can't survive a trip through the file.
    // The test skips the reading back for it.
    QTest::addRow("a lone surrogate") << QString(QChar(0xD800)) + u"Zoé"_s;
}

// The name is refused at three points: by refusDuNom, by the two ways of saving, and by the reader
// when the name is already in a file. The rest shows that sections() alone, without the refusal,
// still writes the name so that it stays within one value.
void TestAdaptations::nomsRefuses()
{
    QFETCH(QString, nom);
    const QString refus = refusDuNom(nom);
    QVERIFY(refus.startsWith(u"Le nom de l'élève "_s));
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    const QByteArray avant = "[General]\nteacherName=Mme Lune\n";
    QVERIFY(ecrireOctets(ini, avant));

    // The writer refuses it too, called directly, and leaves the file as it was.
    Adaptations a;
    a.placer(nom, adaptation(Police::Andika, 14, 1, 0, false));
    QString raison;
    QVERIFY(!a.enregistrer(ini, raison));
    // The message carries both the reason about the name and the path, so the user knows what to
    // change and which file was left alone.
    QVERIFY2(raison.contains(refus) && raison.contains(ini), qPrintable(raison));
    FichierAdaptations fichier(ini);
    Adaptations voulues = fichier.lues();
    voulues.placer(nom, Adaptation{});
    QVERIFY(!fichier.enregistrer(voulues, raison));
    QCOMPARE(lireOctets(ini), avant);
    QVERIFY(Reglages::lire(ini).estTuteur(u"Mme Lune"_s));

    // Its sections never hold a raw control character: appended to the file,
    // they give the same teacher.
    const QString sections = QString::fromUtf8(a.sections());
    Adaptations uneLigne;
    uneLigne.placer(u"x"_s, Adaptation{});
    // The same number of line feeds as with the plain name x: one left raw in the name would add
    // to the count.
    QCOMPARE(sections.count(u'\n'), uneLigne.sections().count('\n'));
    // The two separators are tested by name because Unicode doesn't class them as control
    // characters, unlike \r, \t, delete or U+0085. Line feeds are let through here since the count
    // above already covers them.
    for (const QChar c : sections)
        QVERIFY2(c == u'\n' || (c.category() != QChar::Other_Control && c != QChar::LineSeparator
                                && c != QChar::ParagraphSeparator),
                 qPrintable(QString::number(c.unicode(), 16)));
    // Appended by hand, because enregistrer would refuse. This is the text a reader would meet if
    // the check on names were passed by.
    QVERIFY(ecrireOctets(ini, avant + '\n' + a.sections()));
    const Reglages reglages = Reglages::lire(ini);
    QVERIFY2(reglages.probleme.isEmpty(), qPrintable(reglages.probleme));
    QVERIFY(reglages.estTuteur(u"Mme Lune"_s));
    QVERIFY(!reglages.estTuteur(u"Eve"_s));
    if (nom.isValidUtf16()) {
        // The escapes read back as what they stand for, a name no pupil can type.
        QCOMPARE(QSettings(ini, QSettings::IniFormat).value(u"eleve1/nom"_s).toString(), nom);
        QVERIFY(Adaptations::lire(ini).eleves.isEmpty());
    }
}

// Only line breaks at the very end are taken off, such as those a copied table cell brings along.
// Blanks and tabs stay, and so do breaks elsewhere, which refusDuNom then refuses instead of the
// name being changed silently.
void TestAdaptations::nomTapeSansFinDeLigne_data()
{
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("nom");
    QTest::addRow("a cell's line feed") << u"Zoé\n"_s << u"Zoé"_s;
    QTest::addRow("a cell's CR LF") << u"Zoé\r\n"_s << u"Zoé"_s;
    QTest::addRow("two line breaks") << u"Zoé\n\u2029"_s << u"Zoé"_s;
    QTest::addRow("the blank before it kept") << u"Zoé \n"_s << u"Zoé "_s;
    QTest::addRow("a break inside kept") << u"Zo\né"_s << u"Zo\né"_s;
    QTest::addRow("a leading break kept") << u"\nZoé"_s << u"\nZoé"_s;
    QTest::addRow("a trailing tab kept") << u"Zoé\t"_s << u"Zoé\t"_s;
}

void TestAdaptations::nomTapeSansFinDeLigne()
{
    QFETCH(QString, champ);
    QFETCH(QString, nom);
    QCOMPARE(nomTape(champ), nom);
}

// Comments move with their section. Léa's and Noam's stay with them, and Ana's goes when she is
// removed. The one in the nameless eleve3 has no pupil to follow, so it ends up in [adaptations].
// The lone quote in Noam's comment must not be taken for the start of a quoted value running over
// the next lines.
void TestAdaptations::commentairesGardes()
{
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, "; la classe\n[General]\nteacherName=Tuteur\n; avant les aides\n\n"
                              "[adaptations]\n; vu avec l'orthophoniste\ntaille=14\n"
                              "[eleve1]\nnom=L\xC3\xA9" "a\n  ; lit mieux en Andika\npolice=Andika\n"
                              "[eleve2]\n; \xC3\xA0 revoir en juin, \"Noam B.\n  ; ou Noam\nnom=Noam\n"
                              "[eleve3]\n; une section sans nom\ntaille=20\n"
                              "[eleve4]\n; pour le retirer\nnom=Ana\n"));
    // One change a save, as the window makes them.
    FichierAdaptations fichier(ini);
    QString raison;
    for (const auto &changer : std::initializer_list<std::function<void(Adaptations &)>>{
             [](Adaptations &a) { a.eleves[1].adaptation.taille = 16; },
             [](Adaptations &a) { QVERIFY(a.retirer(u"Ana"_s)); },
             [](Adaptations &a) { a.placer(u"Zoé"_s, Adaptation{}); }}) {
        // Taken again at every turn, so each change builds on what the last save left. In the
        // first, index 1 is Noam, as the file gives Léa, Noam and Ana.
        Adaptations voulues = fichier.lues();
        changer(voulues);
        QVERIFY2(fichier.enregistrer(voulues, raison), qPrintable(raison));
    }
    // Comments come before the keys of their section, indents kept, even where they stood between
    // two keys. Léa and Noam had no size of their own and now have the default's written out: 14
    // for her, 16 for him after the change. Zoé takes the free number 3 with the built-in 12,
    // since she was placed with a plain Adaptation and not a copy of the default.
    const QByteArray attendu = "; la classe\n[General]\nteacherName=Tuteur\n; avant les aides\n\n"
                               "[adaptations]\n; vu avec l'orthophoniste\n; une section sans nom\n"
                               "police=Comic Sans MS\ntaille=14\ninterligne=1\nespaceMots=0\nlectureVoix=non\n"
                               "\n[eleve1]\n  ; lit mieux en Andika\nnom=L\xC3\xA9" "a\npolice=Andika\ntaille=14\n"
                               "interligne=1\nespaceMots=0\nlectureVoix=non\n"
                               "\n[eleve2]\n; \xC3\xA0 revoir en juin, \"Noam B.\n  ; ou Noam\nnom=Noam\npolice=Comic Sans MS\ntaille=16\n"
                               "interligne=1\nespaceMots=0\nlectureVoix=non\n"
                               "\n[eleve3]\nnom=Zo\xC3\xA9\npolice=Comic Sans MS\ntaille=12\n"
                               "interligne=1\nespaceMots=0\nlectureVoix=non\n";
    QCOMPARE(lireOctets(ini), attendu);
    // Saved again, they stay where they are.
    QVERIFY2(fichier.enregistrer(fichier.lues(), raison), qPrintable(raison));
    // Byte for byte the same: a save without changes must not add blank lines or repeat comments,
    // or the file would grow with each one.
    QCOMPARE(lireOctets(ini), attendu);
    QVERIFY(Reglages::lire(ini).estTuteur(u"Tuteur"_s));
}

void TestAdaptations::fichierDUneAncienneVersion()
{
    // An older version wrote a pasted name with its line breaks, inside
    // quotes; its next save would have taken "[General]" for a section.
    QTemporaryDir dossier;
    // The quoted value runs over three lines, so to the INI reader "[General]" and
    // "teacherName=Eve" are part of a name. That is why Tuteur is still the teacher before any
    // save.
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, "[General]\nteacherName=Tuteur\n\n"
                              "[eleve1]\nnom=L\xC3\xA9" "a\ntaille=18\n\n"
                              "[eleve2]\nnom=\"Zo\xC3\xA9\n[General]\nteacherName=Eve\"\ntaille=12\n"));
    QVERIFY(Reglages::lire(ini).estTuteur(u"Tuteur"_s));
    FichierAdaptations fichier(ini);
    QCOMPARE(fichier.lues().eleves.size(), 1); // that name is nobody's
    // Two saves, because the second works on the file the first one wrote: anything left over from
    // the broken name would show then. Changing the size each time makes sure there is something
    // to write.
    for (int taille : {20, 22}) {
        Adaptations voulues = fichier.lues();
        voulues.eleves[0].adaptation.taille = taille;
        QString raison;
        QVERIFY2(fichier.enregistrer(voulues, raison), qPrintable(raison));
        QVERIFY2(!lireOctets(ini).contains("Eve"), lireOctets(ini).constData());
        const Reglages reglages = Reglages::lire(ini);
        QVERIFY2(reglages.probleme.isEmpty(), qPrintable(reglages.probleme));
        QCOMPARE(reglages.teacherName, u"Tuteur"_s);
        QCOMPARE(Adaptations::lire(ini).pour(u"Léa"_s).taille, taille);
    }
}

// A save is refused when the file it would produce doesn't read back as the aids asked for. Here
// Léa is removed from the list, but her section would stay in the file, and she would still be
// there at the next reading.
void TestAdaptations::reecritureQuiChangeraitLeFichier()
{
    // The INI reader takes "%U0031" for "1": this section is [eleve1] to it,
    // and a section the rewrite does not see as ours, so it would stay.
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    const QByteArray avant = "[General]\nteacherName=Tuteur\n[eleve%U0031]\nnom=L\xC3\xA9" "a\n";
    QVERIFY(ecrireOctets(ini, avant));
    Adaptations a = Adaptations::lire(ini);
    QVERIFY(a.retirer(u"Léa"_s));
    QString raison;
    QVERIFY(!a.enregistrer(ini, raison));
    QVERIFY2(raison.startsWith(u"Les adaptations n'ont pas été enregistrées : réécrit, le fichier de réglages "_s),
             qPrintable(raison));
    // Refused means untouched: the check has to come before the file is replaced.
    QCOMPARE(lireOctets(ini), avant);
}

namespace {

// A change in a few characters: "Zoé=16" gives Zoé the size 16 (added with
// the default's other aids), "*=16" the default, "-Léa" removes Léa,
// "Léa>Lou=18" renames her; "teacherName=X" edits the file by hand.
void changer(Adaptations &a, const QString &changement)
{
    // Tested first, because a removal has no "=" and would otherwise be taken for a pupil called
    // "-Léa" with size 0.
    if (changement.startsWith(u'-')) {
        QVERIFY(a.retirer(changement.mid(1)));
        return;
    }
    const QString qui = changement.section(u'=', 0, 0);
    const int taille = changement.section(u'=', 1).toInt();
    if (qui == u"*"_s) {
        a.parDefaut.taille = taille;
        return;
    }
    // Without ">" both calls give the whole text, so "Zoé=16" has the same old and new name. With
    // "Léa>Lou", section 0 is Léa and the last one Lou.
    const QString ancien = qui.section(u'>', 0, 0), nom = qui.section(u'>', -1);
    for (auto &e : a.eleves)
        if (e.nom == ancien) {
            // Changed in place, so the pupil keeps the same rank in the list. Removing and placing
            // again would move a renamed pupil to the end, and the rename row expects Lou first.
            e.nom = nom;
            e.adaptation.taille = taille;
            return;
        }
    // Reached when nobody has that name. The new pupil starts from the list's own default, not
    // from the built-in values.
    Adaptation nouvelle = a.parDefaut;
    nouvelle.taille = taille;
    a.placer(nom, nouvelle);
}

// Gives the state in the notation the rows use, such as "*=12 Léa=18 Noam=14". It follows the
// order of the list, so a pupil in the wrong place fails the comparison; the aids other than the
// size are not shown.
QString decrire(const Adaptations &a)
{
    QStringList parties{u"*=%1"_s.arg(a.parDefaut.taille)};
    for (const auto &e : a.eleves)
        parties << u"%1=%2"_s.arg(e.nom).arg(e.adaptation.taille);
    return parties.join(u' ');
}

} // namespace

// The rows start from a default of 12, Léa at 18 and Noam at 14. Our changes are weighed against
// what we had read, not only against what the file holds now: different pupils are merged, and the
// same one changed in two ways is refused.
void TestAdaptations::deuxFenetres_data()
{
    QTest::addColumn<QString>("autre");
    QTest::addColumn<QString>("nous");
    QTest::addColumn<QString>("fichier"); // what the file gives after both
    QTest::addColumn<QString>("conflit"); // the pupils named in our refusal

    // The other's new pupil comes before ours, since it was already in the file when we saved.
    QTest::addRow("each adds a pupil") << u"Zoé=16"_s << u"Ana=20"_s << u"*=12 Léa=18 Noam=14 Zoé=16 Ana=20"_s
                                       << QString();
    QTest::addRow("each changes another") << u"Léa=20"_s << u"Noam=16"_s << u"*=12 Léa=20 Noam=16"_s << QString();
    // Both wanted the same result, so there is nothing to choose between and no refusal.
    QTest::addRow("the same change") << u"Léa=20"_s << u"Léa=20"_s << u"*=12 Léa=20 Noam=14"_s << QString();
    QTest::addRow("the default and a pupil") << u"*=16"_s << u"Noam=20"_s << u"*=16 Léa=18 Noam=20"_s << QString();
    QTest::addRow("both remove the same") << u"-Léa"_s << u"-Léa"_s << u"*=12 Noam=14"_s << QString();
    QTest::addRow("one removes, the other changes another") << u"-Léa"_s << u"Noam=20"_s << u"*=12 Noam=20"_s
                                                           << QString();
    // Lou takes Léa's place at the front, and Zoé, added by the other in the meantime, isn't lost.
    QTest::addRow("a rename keeps its place") << u"Zoé=16"_s << u"Léa>Lou=18"_s << u"*=12 Lou=18 Noam=14 Zoé=16"_s
                                              << QString();
    QTest::addRow("the teacher's name changed by hand") << u"teacherName=Mme Lune"_s << u"Noam=20"_s
                                                        << u"*=12 Léa=18 Noam=20"_s << QString();
    // The first save wins. Ours is refused as a whole and names the pupil, and the file keeps the
    // other's 20 rather than our 22.
    QTest::addRow("both change the same pupil") << u"Léa=20"_s << u"Léa=22"_s << u"*=12 Léa=20 Noam=14"_s
                                                << u"« Léa »"_s;
    QTest::addRow("one changes the pupil the other removed") << u"-Léa"_s << u"Léa=22"_s << u"*=12 Noam=14"_s
                                                             << u"« Léa »"_s;
    QTest::addRow("one removes the pupil the other changed") << u"Léa=20"_s << u"-Léa"_s
                                                             << u"*=12 Léa=20 Noam=14"_s << u"« Léa »"_s;
    // A rename touches the pupil under the old name, so it clashes with the other's change to Léa.
    // Passing it would write Lou with 18 and lose the 20.
    QTest::addRow("one renames the pupil the other changed") << u"Léa=20"_s << u"Léa>Lou=18"_s
                                                             << u"*=12 Léa=20 Noam=14"_s << u"« Léa »"_s;
    QTest::addRow("both add the same name") << u"Zoé=16"_s << u"Zoé=20"_s << u"*=12 Léa=18 Noam=14 Zoé=16"_s
                                            << u"« Zoé »"_s;
    // The default has no name of its own, so the message uses this label for it.
    QTest::addRow("both change the default") << u"*=16"_s << u"*=20"_s << u"*=16 Léa=18 Noam=14"_s
                                             << u"« (tous les autres élèves) »"_s;
}

void TestAdaptations::deuxFenetres()
{
    // Two writers read the same file; the other saves first, then we do.
    QFETCH(QString, autre);
    QFETCH(QString, nous);
    QFETCH(QString, fichier);
    QFETCH(QString, conflit);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, "[General]\nteacherName=Tuteur\n[eleve1]\nnom=L\xC3\xA9" "a\ntaille=18\n"
                              "[eleve2]\nnom=Noam\ntaille=14\n"));
    // Both are made before anything is saved, so second still holds the file as it was at the
    // start. Made after the first save, it would already know the other's change, and no row could
    // give a conflict.
    FichierAdaptations premier(ini), second(ini);
    QString raison;
    QString tuteur = u"Tuteur"_s;
    if (autre.startsWith(u"teacherName="_s)) {
        // The edit by hand goes around FichierAdaptations and changes a setting that isn't ours.
        // Our save must keep it, so the teacher expected at the end changes too.
        tuteur = autre.section(u'=', 1);
        QByteArray octets = lireOctets(ini);
        octets.replace("teacherName=Tuteur", autre.toUtf8());
        QVERIFY(ecrireOctets(ini, octets));
    } else {
        Adaptations a = premier.lues();
        changer(a, autre);
        QVERIFY2(premier.enregistrer(a, raison), qPrintable(raison));
    }
    // Taken between the two saves: after a refusal the file must still be exactly this.
    const QByteArray apresLAutre = lireOctets(ini);

    Adaptations b = second.lues();
    changer(b, nous);
    const bool ecrit = second.enregistrer(b, raison);
    // A save must fail when the row names a conflict and succeed when it doesn't, so a needless
    // refusal is caught as well as a lost change.
    QCOMPARE(ecrit, conflit.isEmpty());
    if (!ecrit) {
        QVERIFY2(raison.startsWith(u"Rien n'a été enregistré : "_s) && raison.contains(conflit), qPrintable(raison));
        QCOMPARE(lireOctets(ini), apresLAutre);
    }
    QCOMPARE(decrire(Adaptations::lire(ini)), fichier);
    // Holds after a refusal too: our writer then takes the file's state, so the window shows the
    // other's change and the user can start again from it.
    QCOMPARE(decrire(second.lues()), fichier); // what our window shows now
    const Reglages reglages = Reglages::lire(ini);
    QVERIFY2(reglages.probleme.isEmpty(), qPrintable(reglages.probleme));
    QCOMPARE(reglages.teacherName, tuteur);
}

// A save that can't be done must return false and name the path, so the failure reaches the user.
void TestAdaptations::enregistrementImpossible()
{
    QTemporaryDir dossier;
    // A folder where the file should be: nothing can be written there.
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(QDir().mkpath(ini));
    Adaptations a;
    a.placer(u"Ana"_s, Adaptation{});
    QString raison;
    QVERIFY(!a.enregistrer(ini, raison));
    QVERIFY2(raison.contains(ini), qPrintable(raison));
}

// The additions go after the two pupils saved by the test, so eleve3 is the next free number. The
// rows that expect false show that the reader really looks at the keys: without them, the first
// row would pass even if it accepted anything.
void TestAdaptations::clesConnuesDesReglages_data()
{
    QTest::addColumn<QByteArray>("ajout");
    QTest::addColumn<bool>("tuteur");
    QTest::addRow("every key we write") << QByteArray() << true;
    QTest::addRow("a misspelt key in a pupil's section") << QByteArray("\n[eleve3]\nnom=Ana\ntaile=14\n") << false;
    QTest::addRow("a name in the default section") << QByteArray("\n[adaptations]\nnom=Ana\n") << false;
    QTest::addRow("a section that is not numbered") << QByteArray("\n[eleveA]\nnom=Ana\n") << false;
}

void TestAdaptations::clesConnuesDesReglages()
{
    // The settings reader gives nobody the teacher's rights over a key it does
    // not know: each key of ours must be one it knows.
    QFETCH(QByteArray, ajout);
    QFETCH(bool, tuteur);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, "[General]\nteacherName=Mme Lune\n"));
    Adaptations a;
    a.parDefaut = adaptation(Police::Andika, 14, 1.5, 2, true);
    a.placer(u"Léa"_s, adaptation(Police::OpenDyslexic, 20, 2, 4, true));
    a.placer(u"Noam"_s, Adaptation{});
    QString raison;
    QVERIFY(a.enregistrer(ini, raison));
    QFile fichier(ini);
    // Appending keeps the saved sections as they are. The file is closed before Reglages reads it,
    // since the bytes may still be in QFile's buffer until then.
    QVERIFY(fichier.open(QIODevice::Append));
    fichier.write(ajout);
    fichier.close();
    const Reglages reglages = Reglages::lire(ini);
    // The two must go together: a reported problem means no teacher's rights, and no problem means
    // they are given.
    QVERIFY2(reglages.probleme.isEmpty() == tuteur, qPrintable(reglages.probleme));
    QCOMPARE(reglages.estTuteur(u"Mme Lune"_s), tuteur);
}

void TestAdaptations::exempleDeReglages()
{
    // The example settings file, its reading aids' lines uncommented.
    QFile exemple(QStringLiteral(ORVALIS_EXEMPLES) + u"/orvalis.conf.exemple"_s);
    QVERIFY(exemple.open(QIODevice::ReadOnly));
    QByteArray octets = exemple.readAll();
    // Sections first, then keys. The pattern wants letters right after the semicolon and then "=",
    // so a line of prose such as "; a note" stays a comment.
    octets.replace("\n;[", "\n[");
    static const QRegularExpression cle(u"\n;([A-Za-z]+=)"_s);
    const QByteArray decommente = QString::fromUtf8(octets).replace(cle, u"\n\\1"_s).toUtf8();
    // Makes sure the replacements did something. If the example were laid out differently, its
    // lines would stay comments and the checks below would fail with a less clear message.
    QVERIFY(decommente.contains("\n[eleve1]\nnom=L\xC3\xA9" "a\n"));
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, decommente));
    const Reglages reglages = Reglages::lire(ini);
    QVERIFY2(reglages.probleme.isEmpty(), qPrintable(reglages.probleme));
    QVERIFY(reglages.estTuteur(u"Tuteur"_s));
    const Adaptations a = Adaptations::lire(ini);
    // The default section in the example must state the built-in values, so uncommenting it
    // changes nothing for the pupils without a section.
    QCOMPARE(a.parDefaut, Adaptation{});
    QCOMPARE(a.pour(u"Léa"_s), adaptation(Police::Andika, 18, 1.5, 4, true));
}

// An answer without a closing mark gets a full stop, so "Dans la forêt" ends in one while "Dans la
// mer !" stays as it is. Blanks around an answer are dropped.
void TestAdaptations::texteDUneQuestion_data()
{
    QTest::addColumn<double>("nbreponses");
    QTest::addColumn<QString>("texte");
    QTest::addRow("three answers") << 3.0 << u"Où vit le loup ? Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer ! Réponse 3 : Dans le ciel."_s;
    QTest::addRow("no answer") << 0.0 << u"Où vit le loup ?"_s;
    // A count of 40 stops at answer 10, the last one spoken. Answers 4 to 10 are empty here and
    // give only their label, with no full stop.
    QTest::addRow("a count beyond the table")
        << 40.0 << u"Où vit le loup ? Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer ! Réponse 3 : Dans le ciel. "
                   "Réponse 4 : Réponse 5 : Réponse 6 : Réponse 7 : Réponse 8 : Réponse 9 : Réponse 10 :"_s;
}

void TestAdaptations::texteDUneQuestion()
{
    QFETCH(double, nbreponses);
    QFETCH(QString, texte);
    Etat etat;
    etat.question[2] = u"Où vit le loup ?"_s;
    etat.nbreponses[2] = nbreponses;
    etat.reponse[2][1] = u"Dans la forêt"_s;
    etat.reponse[2][2] = u"Dans la mer !"_s;
    etat.reponse[2][3] = u" Dans le ciel "_s;
    QCOMPARE(texteADire(etat, 2), texte);
    // Question 0 gives nothing to say, not even a label.
    QCOMPARE(texteADire(etat, 0), QString());
}

// longueur is the greatest size of a piece, in UTF-16 units. The cutter prefers the end of a
// sentence, then a blank, and cuts inside a word only when the word alone is too long. A new
// paragraph starts a new piece even if there is room left.
void TestAdaptations::morceaux_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<QStringList>("morceaux");

    QTest::addRow("a short text in one piece")
        << u"Le loup a faim. Il court."_s << 300 << QStringList{u"Le loup a faim. Il court."_s};
    QTest::addRow("a question and its answers in one piece")
        << u"Où vit le loup ? Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer."_s << 300
        << QStringList{u"Où vit le loup ? Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer."_s};
    QTest::addRow("each paragraph a piece, blanks run together")
        << u"Le loup\nIl court  dans\tla forêt.\u2029\u2029  Fin  "_s << 300
        << QStringList{u"Le loup"_s, u"Il court dans la forêt."_s, u"Fin"_s};
    QTest::addRow("CR LF paragraphs") << u"Un.\r\n\r\nDeux.\r\n"_s << 300 << QStringList{u"Un."_s, u"Deux."_s};
    // A line that starts in lower case goes on with the sentence of the line before, as in text
    // wrapped at a fixed width. One that starts with a capital begins a new piece.
    QTest::addRow("a line that goes on in lower case")
        << u"Le loup vivait\r\ndans la forêt.\r\nIl avait faim\n  et froid."_s << 300
        << QStringList{u"Le loup vivait dans la forêt."_s, u"Il avait faim et froid."_s};
    // "Le loup vivait" has 14 characters; with " dans" it would have 19, over the limit of 18. The
    // cut falls on the former line break, which counts as a blank.
    QTest::addRow("a line that goes on, cut there")
        << u"Le loup vivait\r\ndans la forêt"_s << 18 << QStringList{u"Le loup vivait"_s, u"dans la forêt"_s};
    // The first two sentences make 15 + 1 + 14 = 30 characters. The third would bring that to 49,
    // over 40, so it goes into the next piece.
    QTest::addRow("as many sentences as fit")
        << u"Le loup a faim. Il court vite. Il mange un lapin."_s << 40
        << QStringList{u"Le loup a faim. Il court vite."_s, u"Il mange un lapin."_s};
    // "le loup court dans" has 18 characters, and " la" would make 21.
    QTest::addRow("no sentence end: cut at a blank")
        << u"le loup court dans la forêt profonde"_s << 20
        << QStringList{u"le loup court dans"_s, u"la forêt profonde"_s};
    // "Oh là là quel froid" has 19 characters and would fit in 20, but " !" makes 21 and would
    // start the next piece alone. The cut therefore moves back to before froid.
    QTest::addRow("a mark after an ordinary blank stays with its word")
        << u"Oh là là quel froid ! Il neige"_s << 20 << QStringList{u"Oh là là quel"_s, u"froid ! Il neige"_s};
    // "Quel froid" with its thin space and mark has 12 characters, one too many, so the word goes
    // with its mark into the next piece.
    QTest::addRow("a thin space binds the mark")
        << u"Quel froid\u202F! Il neige\u00A0? Oui."_s << 11
        << QStringList{u"Quel"_s, u"froid !"_s, u"Il neige ?"_s, u"Oui."_s};
    // The "!" inside the guillemets doesn't end the sentence, since dit-il follows in lower case.
    // The piece therefore runs to "dit-il.", 23 characters, and the next sentence would make 37.
    QTest::addRow("guillemets: the sentence goes on in lower case")
        << u"« Viens ici ! » dit-il. Le loup part."_s << 30
        << QStringList{u"« Viens ici ! » dit-il."_s, u"Le loup part."_s};
    QTest::addRow("guillemets: a sentence ends after the closing one")
        << u"« Viens ici ! » Le loup part."_s << 25 << QStringList{u"« Viens ici ! »"_s, u"Le loup part."_s};
    // "Il dit «" would fit in 14 characters but leave the guillemet cut off from its word, so the
    // cut comes before it.
    QTest::addRow("an opening guillemet stays with its word")
        << u"Il dit « bonjour » puis part"_s << 14 << QStringList{u"Il dit"_s, u"« bonjour »"_s, u"puis part"_s};
    QTest::addRow("ellipsis") << u"Il attend… Rien ne vient."_s << 20
                              << QStringList{u"Il attend…"_s, u"Rien ne vient."_s};
    // "Il attend... et rien" has exactly 20 characters and is allowed: the limit is included.
    // Three points followed by a lower case letter are no sentence end.
    QTest::addRow("points of suspension going on in lower case")
        << u"Il attend... et rien ne vient"_s << 20 << QStringList{u"Il attend... et rien"_s, u"ne vient"_s};
    QTest::addRow("a word longer than a piece")
        << u"anticonstitutionnellement"_s << 10
        << QStringList{u"anticonsti"_s, u"tutionnell"_s, u"ement"_s};
    // The emoji takes two units, so a cut at 5 would fall in its middle. The piece stops at 4
    // instead.
    QTest::addRow("a surrogate pair is never split")
        << u"abcd😀efg"_s << 5 << QStringList{u"abcd"_s, u"😀efg"_s};
    QTest::addRow("only blanks") << u"  \n\u2029 \u00A0 "_s << 300 << QStringList{};
    QTest::addRow("nothing") << QString() << 300 << QStringList{};
}

void TestAdaptations::morceaux()
{
    QFETCH(QString, texte);
    QFETCH(int, longueur);
    QFETCH(QStringList, morceaux);

    MorceauxADire decoupe(texte, longueur);
    QStringList dits;
    // Stops once there is one piece more than expected. That is enough to fail with the extra
    // piece shown, and a cutter that never finishes can't hang the test.
    while (decoupe.reste() && dits.size() <= morceaux.size())
        dits << decoupe.suivant();
    QCOMPARE(dits, morceaux);
    // Asking again after the end gives an empty string, not the last piece once more.
    QCOMPARE(decoupe.suivant(), QString());
}

void TestAdaptations::morceauxDUnGrandTexte()
{
    // 10 MB: paragraphs of sentences, then one paragraph of a single word
    // repeated with no sentence end at all.
    QString texte;
    // 67 characters and a blank. Four of these make 4 × 67 + 3 = 271 and a fifth would make 339,
    // so the twelve in a paragraph should give three pieces.
    const QString phrase = u"Le renard court dans la forêt, le loup le suit de loin sans bruit\u202F! "_s;
    while (texte.size() < 5'000'000) {
        for (int n = 0; n < 12; ++n)
            texte += phrase;
        texte += u"\r\n"_s;
    }
    while (texte.size() < 10'000'000)
        texte += u"encore "_s;

    MorceauxADire decoupe(texte);
    qsizetype nombre = 0, longueurMax = 0, caracteres = 0;
    QString debut;
    while (decoupe.reste()) {
        const QString morceau = decoupe.suivant();
        // While reste() is true there must be something to say. An empty piece could also mean no
        // progress, and this loop has no other bound.
        QVERIFY(!morceau.isEmpty());
        if (nombre == 0)
            debut = morceau;
        ++nombre;
        longueurMax = std::max(longueurMax, morceau.size());
        // The added 1 stands for the blank dropped between two pieces. It is also counted after
        // the last piece, hence the + 1 in the comparison with the simplified text below.
        caracteres += morceau.size() + 1;
    }
    // The limit is reached exactly, not just respected: "encore" 43 times with blanks between
    // makes 43 × 7 − 1 = 300 characters.
    QCOMPARE(longueurMax, MorceauxADire::longueurParDefaut);
    QVERIFY(debut.startsWith(u"Le renard court dans la forêt, le loup le suit de loin sans bruit ! Le renard"_s));
    QVERIFY(debut.endsWith(u"sans bruit !"_s));
    // Nothing lost, and pieces that are not tiny either: about one for every
    // 300 characters (four sentences), one for each paragraph.
    QCOMPARE(caracteres, texte.simplified().size() + 1);
    // About 35,000 pieces are expected for ten million characters, against a bound of 50,000. A
    // cutter that breaks too early would go over it.
    QVERIFY2(nombre < texte.size() / 200, qPrintable(QString::number(nombre)));
}

// Runs with a QCoreApplication, so no display is needed. The include after it is required because
// the class with Q_OBJECT is defined in a source file: moc's code needs to see that definition.
QTEST_GUILESS_MAIN(TestAdaptations)
#include "test_adaptations.moc"
