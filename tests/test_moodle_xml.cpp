/*
 * Checks the reading and writing of Moodle XML questionnaires, from the stripping of HTML in one
 * text up to whole files and their import report. Small helpers build the XML by hand, so that the
 * reader is tried on markup that the program's own writer would not produce. Most tests are fed by
 * a data slot of the same name and compare three results: the questions flattened to lines, the
 * origin of each imported question, and the report of what was dropped or refused. Some call the
 * Moodle reader directly, others go through the general import, which first has to recognise the
 * format. Round trips tie the writer to the reader.
 */
#include "Encodage.h"
#include "Gift.h"
#include "Importation.h"
#include "MoodleXml.h"
#include "TexteHtml.h"
#include "VerificationQuestionnaire.h"

#include "ResumeQuestions.h"

#include <QStringEncoder>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// The report as the sentences a user would read, origin and reason joined by texte(). Comparing
// the whole list checks wording, number and order of the lines at once.
QStringList lignesRapport(const Importation &importation)
{
    QStringList lignes;
    for (const LigneRapport &l : importation.rapport)
        lignes << l.texte();
    return lignes;
}

// A Moodle export: its declaration and <quiz> around the questions.
QByteArray quiz(const QString &questions)
{
    return (u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"_s + questions + u"</quiz>\n"_s).toUtf8();
}

// One <answer>; `format` empty leaves the attribute out, as older exports do.
QString reponse(const QString &fraction, const QString &texte, const QString &format = QString())
{
    // The attribute brings its own leading blank, so leaving it out still gives a well-formed tag.
    const QString attribut = format.isEmpty() ? QString() : u" format=\"%1\""_s.arg(format);
    // The text goes in as it stands, unescaped: a caller writes the entities or CDATA itself, and
    // can also write a fault. Every answer carries a feedback with its own text element, which
    // must not end up in the answer that is read. One answer takes four lines.
    return u"    <answer fraction=\"%1\"%2>\n      <text>%3</text>\n"
           "      <feedback format=\"html\"><text>Bien vu.</text></feedback>\n    </answer>\n"_s.arg(fraction, attribut, texte);
}

// One <question> as Moodle exports it; `nom` empty leaves its <name> empty.
QString question(const QString &type, const QString &nom, const QString &enonce, const QString &reste,
                 const QString &format = u"html"_s)
{
    // All four values go in with one arg() call, so a percent sign and digit inside one of them is
    // not replaced in turn. This part takes seven lines, the statement being on the third; a
    // true-false question is thus 7 + 8 + 1 = 16 lines long, with its two answers and its closing
    // tag.
    return u"  <question type=\"%1\">\n    <name><text>%2</text></name>\n"
           "    <questiontext format=\"%3\"><text>%4</text></questiontext>\n"
           "    <generalfeedback format=\"html\"><text>Relis le deuxième paragraphe.</text></generalfeedback>\n"
           "    <defaultgrade>1.0000000</defaultgrade>\n    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n"_s
               .arg(type, nom, format, enonce) +
           reste + u"  </question>\n"_s;
}

// A multiple-choice question from pairs of fraction and text, in the order given. The one format
// applies to the statement and to every answer.
QString choix(const QString &nom, const QString &enonce, const QList<std::pair<QString, QString>> &reponses,
              const QString &format = u"html"_s)
{
    // The single flag stays true even for rows with several right answers, so what those rows show
    // about the right answers comes from the fractions.
    QString reste = u"    <single>true</single>\n    <shuffleanswers>true</shuffleanswers>\n"_s;
    for (const auto &[fraction, texte] : reponses)
        reste += reponse(fraction, texte, format);
    return question(u"multichoice"_s, nom, enonce, reste, format);
}

// True is written first and false second; only the place of the 100 changes. The reader is
// expected to turn this into the answers Vrai and Faux, with 1 or 2 as the right one.
QString vraiFaux(const QString &nom, const QString &enonce, bool vrai)
{
    return question(u"truefalse"_s, nom, enonce,
                    reponse(vrai ? u"100"_s : u"0"_s, u"true"_s, u"moodle_auto_format"_s) +
                        reponse(vrai ? u"0"_s : u"100"_s, u"false"_s, u"moodle_auto_format"_s));
}

const QList<std::pair<QString, QString>> troisReponses = {
    {u"0"_s, u"Dans la mer"_s}, {u"100"_s, u"Dans la forêt"_s}, {u"0"_s, u"Dans le ciel"_s}};
// The form in which resume() gives a question: the statement, one line per answer, then the number
// of the right answer counted from 1. The 100 stands on the second of the three answers above,
// hence 2.
const QStringList troisReponsesLues = {u"Où vit le renard ?"_s, u"  - Dans la mer"_s, u"  - Dans la forêt"_s,
                                       u"  - Dans le ciel"_s, u"  = 2"_s};

// A question as the reader returns it. The number of the right answer counts from 1; 0 stands for
// none chosen, which the writer has to refuse.
QuestionLue q(const QString &texte, const QList<QString> &reponses, double bonne)
{
    return QuestionLue{texte, reponses, bonne};
}

} // namespace

// Qt Test runs the private slots in their order here, and runs a slot once for each row that the
// slot of the same name ending in _data adds. A new test therefore needs only its declarations and
// definitions, but the names of the pair must match.
class TestMoodleXml : public QObject
{
    Q_OBJECT

private slots:
    void html_data();
    void html();
    void htmlTronque();
    void lecture_data();
    void lecture();
    void typesNonImportes_data();
    void typesNonImportes();
    void malForme_data();
    void malForme();
    void prefixesTronques();
    void audelaDe20();
    void rapport();
    void ecriture();
    void allerRetour_data();
    void allerRetour();
    void ecritureRefusee_data();
    void ecritureRefusee();
    void detection_data();
    void detection();
    void encodages_data();
    void encodages();
};

void TestMoodleXml::html_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("images");

    QTest::addRow("plain words") << u"Le hérisson dort"_s << u"Le hérisson dort"_s << false;
    // Inline tags vanish without leaving a blank, while block tags and line breaks count as one.
    // The next rows show why the difference matters: a tag inside a word must not split it, and
    // two paragraphs must not run together.
    QTest::addRow("inline tags join") << u"<p>Les <b>pommes</b> sont <i>mûres</i>.</p>"_s
                                      << u"Les pommes sont mûres."_s << false;
    QTest::addRow("inside a word") << u"chat<span>on</span>s"_s << u"chatons"_s << false;
    QTest::addRow("block tags as a blank") << u"<p>Premier</p><p>second</p>un<br>deux<br/>trois<div>quatre</div><li>cinq"_s
                                           << u"Premier second un deux trois quatre cinq"_s << false;
    QTest::addRow("blanks and line breaks") << u"  Le\r\n\tvent   souffle\n\n "_s << u"Le vent souffle"_s << false;
    // A no-break space is kept as U+00A0 inside the text, where French puts it next to guillemets;
    // it is not turned into an ordinary blank.
    QTest::addRow("named entities") << u"l&rsquo;&eacute;t&eacute; &laquo;&nbsp;chaud&nbsp;&raquo; &oelig;uf &amp; c&ocirc;te"_s
                                    << u"l\u2019été «\u00A0chaud\u00A0» œuf & côte"_s << false;
    QTest::addRow("markup entities") << u"3 &lt; 5 &gt; 2 &quot;oui&quot; &apos;non&apos;"_s
                                     << u"3 < 5 > 2 \"oui\" 'non'"_s << false;
    // A name is looked up whole and with its case. One that is not known stays in the text as
    // written, ampersand and semicolon included.
    QTest::addRow("entities are case-sensitive") << u"&Eacute;cole et &eacute;cole, &Eacutex;"_s
                                                 << u"École et école, &Eacutex;"_s << false;
    QTest::addRow("Latin-1 ends") << u"&iexcl;&yuml;&Agrave;&szlig;&times;&divide;&deg;&frac12;"_s
                                  << u"¡ÿÀß×÷°½"_s << false;
    QTest::addRow("beyond Latin-1") << u"&euro; &hellip; &ndash; &mdash; &OElig; &alpha;&Omega; &le; &hearts;"_s
                                    << u"€ … – — Œ αΩ ≤ ♥"_s << false;
    // Number 150 is a control character in Unicode, but HTML reads 128 to 159 as Windows-1252,
    // where 150 is the en dash. Number 128512 is U+1F600, which takes two UTF-16 units in a
    // QString.
    QTest::addRow("numeric references") << u"&#233;t&#xE9; &#XE0; &#128512; &#150;"_s
                                        << u"été à \U0001F600 –"_s << false;
    QTest::addRow("references that are none") << u"A & B, &#; &#xZZ; &inconnu; &eacute sans fin"_s
                                              << u"A & B, &#; &#xZZ; &inconnu; &eacute sans fin"_s << false;
    // Tags have to be told apart before the entities are decoded, or at least on the undecoded
    // text. Looking for tags after decoding would delete the b marks that the teacher wanted
    // shown.
    QTest::addRow("a decoded < starts no tag") << u"&lt;b&gt;gras&lt;/b&gt;"_s << u"<b>gras</b>"_s << false;
    // A less-than sign opens a tag only when what follows can start one; before a blank, a digit
    // or the end it is plain text.
    QTest::addRow("a lone < is text") << u"2 < 3 et 4<5 <"_s << u"2 < 3 et 4<5 <"_s << false;
    QTest::addRow("a numeric line break is a blank") << u"haut&#10;bas&#13;&#10;fin"_s << u"haut bas fin"_s << false;
    // The blanks on both sides of the picture merge into one, and the third column reports that
    // something was lost.
    QTest::addRow("picture dropped") << u"<p>Regarde <img src=\"@@PLUGINFILE@@/pomme.png\" alt=\"une pomme\"> bien.</p>"_s
                                     << u"Regarde bien."_s << true;
    QTest::addRow("picture in capitals") << u"<IMG SRC='a.png'/>Vu"_s << u"Vu"_s << true;
    QTest::addRow("a > inside a quoted attribute") << u"<a title=\"x > y\">lien</a>"_s << u"lien"_s << false;
    // The contents go along with the tags, and no blank takes their place, so the four letters
    // join.
    QTest::addRow("comments, scripts, styles") << u"a<!-- <p>caché</p> -->b<script>var x = '<p>';</script>c<style>p{}</style>d"_s
                                               << u"abcd"_s << false;
    // What follows an unclosed tag or comment is lost up to the end, rather than shown as raw
    // markup. The blank before it then ends the text and is trimmed.
    QTest::addRow("tag cut short") << u"Début <span class=\"x"_s << u"Début"_s << false;
    QTest::addRow("comment cut short") << u"Début <!-- jamais fermé"_s << u"Début"_s << false;
    // At the ends a no-break space is trimmed like any blank, unlike one inside the text.
    QTest::addRow("no-break spaces at the ends") << u"&nbsp; Bonjour&nbsp;"_s << u"Bonjour"_s << false;
    QTest::addRow("empty") << QString() << QString() << false;
    QTest::addRow("only tags") << u"<p><br></p>"_s << QString() << false;
}

void TestMoodleXml::html()
{
    QFETCH(QString, html);
    QFETCH(QString, texte);
    QFETCH(bool, images);

    const TexteSansHtml lu = texteDeHtml(html);
    QCOMPARE(lu.texte, texte);
    QCOMPARE(lu.imagesOtees, images);
}

// Broken HTML, cut anywhere, still gives one line of text with single blanks
// and none at either end.
void TestMoodleXml::htmlTronque()
{
    // One sample of each thing the scanner has to get through: a quoted greater-than sign, named
    // and numeric entities, a comment, a picture, a script holding a lone less-than sign, and a
    // last character made of two UTF-16 units.
    const QString html = u"<p class=\"a>b\">L&rsquo;&eacute;cureuil <!-- note --> <b>gr&#xE9;&#233;</b><br/>"
                         "<img src='x.png'> &lt;noisettes&gt;\n\t<script>if (a < b) {}</script>&amp;</p> \U0001F330"_s;
    // Both ends count: 0 gives the empty text and size() the whole one.
    for (qsizetype n = 0; n <= html.size(); ++n) {
        const QString texte = texteDeHtml(html.first(n)).texte;
        QVERIFY2(!texte.contains(u"  "_s) && !texte.contains(u'\n') && !texte.contains(u'\t'), qPrintable(texte));
        QVERIFY2(texte == texte.trimmed(), qPrintable(texte));
        // When n is one less than the size, the cut leaves half of the chestnut's surrogate pair.
        // A lone half has no UTF-8 form, so it would come back changed from the round trip; the
        // reader has to drop it.
        QVERIFY2(QString::fromUtf8(texte.toUtf8()) == texte, qPrintable(texte)); // no half character
        // Three leaks to catch: a tag cut short, a comment cut before its end, and the body of a
        // script whose closing tag is gone.
        QVERIFY2(!texte.contains(u"<b"_s) && !texte.contains(u"note"_s) && !texte.contains(u"if ("_s), qPrintable(texte));
    }
    QCOMPARE(texteDeHtml(html).texte, u"L’écureuil gréé <noisettes> & \U0001F330"_s);
}

// Each row gives a file, then the questions as resume() lines, the origins of the imported
// questions only, and the report. A refused question shows up in the report alone; an imported one
// may also have lines there for what it lost.
void TestMoodleXml::lecture_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("questions");
    QTest::addColumn<QStringList>("origines");
    QTest::addColumn<QStringList>("rapport");

    // HTML escaped once for XML, as an export without CDATA has it. Undoing the XML escapes gives
    // the tags, which the HTML step then removes.
    const QString enonce = u"&lt;p&gt;Où vit le &lt;b&gt;renard&lt;/b&gt; ?&lt;/p&gt;"_s;
    QTest::addRow("multichoice, one right answer")
        << quiz(choix(u"Le renard"_s, enonce, troisReponses)) << troisReponsesLues << QStringList{u"question « Le renard »"_s}
        << QStringList();
    // The fractions are compared as numbers, so 100.0000000 is as right as 100. A negative
    // fraction makes the answer a wrong one, and the penalty that is lost gets its own line.
    QTest::addRow("fractions with decimals")
        << quiz(choix(u"Décimales"_s, u"Où vit le renard ?"_s,
                      {{u"0.0000000"_s, u"Dans la mer"_s}, {u"100.0000000"_s, u"Dans la forêt"_s}, {u"-50"_s, u"Dans le ciel"_s}}))
        << troisReponsesLues << QStringList{u"question « Décimales »"_s}
        << QStringList{u"question « Décimales » : réponse 3 : pénalité de 50 % abandonnée"_s};
    // Anything between 0 and 100 comes in as wrong, with a line naming the answer by its number
    // from 1. The report shows 33.33333 as 33,3333, with a decimal comma.
    QTest::addRow("partial credit counts as wrong")
        << quiz(choix(u"Partiel"_s, u"Où vit le renard ?"_s,
                      {{u"50"_s, u"Dans la mer"_s}, {u"100"_s, u"Dans la forêt"_s}, {u"33.33333"_s, u"Dans le ciel"_s}}))
        << troisReponsesLues << QStringList{u"question « Partiel »"_s}
        << QStringList{u"question « Partiel » : réponse 1 : crédit partiel de 50 % abandonné, comptée fausse"_s,
                       u"question « Partiel » : réponse 3 : crédit partiel de 33,3333 % abandonné, comptée fausse"_s};
    QTest::addRow("true-false, true")
        << quiz(vraiFaux(u"Hiver"_s, u"Le loir dort l&apos;hiver."_s, true))
        << QStringList{u"Le loir dort l'hiver."_s, u"  - Vrai"_s, u"  - Faux"_s, u"  = 1"_s} << QStringList{u"question « Hiver »"_s}
        << QStringList();
    QTest::addRow("true-false, false")
        << quiz(vraiFaux(u"Été"_s, u"La neige tombe en août."_s, false))
        << QStringList{u"La neige tombe en août."_s, u"  - Vrai"_s, u"  - Faux"_s, u"  = 2"_s} << QStringList{u"question « Été »"_s}
        << QStringList();
    // The right answer is found by the word true or false and not by its place. Here the first
    // answer written is the right one, yet the result is 2, since Vrai is always listed before
    // Faux.
    QTest::addRow("true-false, false written first")
        << quiz(question(u"truefalse"_s, u"Ordre"_s, u"Le soleil est froid."_s,
                         reponse(u"100.0000000"_s, u"false"_s) + reponse(u"0.0000000"_s, u"true"_s)))
        << QStringList{u"Le soleil est froid."_s, u"  - Vrai"_s, u"  - Faux"_s, u"  = 2"_s} << QStringList{u"question « Ordre »"_s}
        << QStringList();
    QTest::addRow("true-false with no right answer")
        << quiz(question(u"truefalse"_s, u"Aucune"_s, u"Le ciel est vert."_s,
                         reponse(u"0"_s, u"false"_s) + reponse(u"0"_s, u"true"_s)))
        << QStringList() << QStringList()
        << QStringList{u"question « Aucune » : question vrai-faux sans une bonne réponse claire : non importée"_s};
    // Two fractions of 100 make the question impossible to keep with a single right answer. It is
    // refused whole, as picking one of the two would change its meaning.
    QTest::addRow("several right answers")
        << quiz(choix(u"Deux justes"_s, u"Quels animaux volent ?"_s,
                      {{u"100"_s, u"La mésange"_s}, {u"100"_s, u"Le merle"_s}, {u"0"_s, u"Le lièvre"_s}}))
        << QStringList() << QStringList()
        << QStringList{u"question « Deux justes » : choix multiple à plusieurs bonnes réponses : non importée"_s};
    // Two halves do not add up to a right answer: without one fraction of 100 nothing could be
    // marked as correct.
    QTest::addRow("no fully right answer")
        << quiz(choix(u"Moitiés"_s, u"Quels animaux volent ?"_s,
                      {{u"50"_s, u"La mésange"_s}, {u"50"_s, u"Le merle"_s}, {u"-100"_s, u"Le lièvre"_s}}))
        << QStringList() << QStringList()
        << QStringList{u"question « Moitiés » : choix multiple sans réponse entièrement juste : non importée"_s};
    // The limit of ten answers from both sides. The eleven have their right answer first and the
    // ten have it last, so the refusal cannot come from the right answer's place, and the highest
    // accepted number is tried too.
    QList<std::pair<QString, QString>> onze;
    QList<std::pair<QString, QString>> dix;
    QStringList dixLues = {u"Combien ?"_s};
    for (int i = 1; i <= 11; ++i) {
        onze.append({i == 1 ? u"100"_s : u"0"_s, QString::number(i)});
        if (i <= 10) {
            dix.append({i == 10 ? u"100"_s : u"0"_s, QString::number(i)});
            dixLues << u"  - "_s + QString::number(i);
        }
    }
    dixLues << u"  = 10"_s;
    QTest::addRow("ten answers come in") << quiz(choix(u"Dix"_s, u"Combien ?"_s, dix)) << dixLues
                                         << QStringList{u"question « Dix »"_s} << QStringList();
    QTest::addRow("eleven answers do not")
        << quiz(choix(u"Onze"_s, u"Combien ?"_s, onze)) << QStringList() << QStringList()
        << QStringList{u"question « Onze » : plus de 10 réponses : non importée"_s};
    QTest::addRow("a single answer does not")
        << quiz(choix(u"Seule"_s, u"Combien ?"_s, {{u"100"_s, u"Un"_s}})) << QStringList() << QStringList()
        << QStringList{u"question « Seule » : choix multiple à une seule réponse : non importée"_s};
    // A question without a name is called by its position. Categories take no number but refused
    // questions do: the fox is 1, the short answer 2, and the true-false question after the second
    // category is 3.
    QTest::addRow("categories skipped, unnamed by position")
        << quiz(u"  <question type=\"category\"><category><text>$course$/Lecture/Le renard</text></category></question>\n"_s +
                choix(QString(), u"Où vit le renard ?"_s, troisReponses) +
                question(u"shortanswer"_s, QString(), u"Nomme le petit du renard."_s, reponse(u"100"_s, u"renardeau"_s)) +
                u"  <question type=\"category\"><category><text>$course$/Lecture/Suite</text></category></question>\n"_s +
                vraiFaux(QString(), u"Le renard est un oiseau."_s, false))
        << troisReponsesLues + QStringList{u"Le renard est un oiseau."_s, u"  - Vrai"_s, u"  - Faux"_s, u"  = 2"_s}
        << QStringList{u"question 1"_s, u"question 3"_s}
        << QStringList{u"question 2 : question à réponse courte : non importée"_s};
    // XML leaves entities inside CDATA alone, so they reach the HTML step as they are. The second
    // answer is only partly in CDATA, and its pieces must join without a blank: lo and up give
    // loup.
    QTest::addRow("CDATA")
        << quiz(choix(u"Cdata"_s, u"<![CDATA[<p>Le <b>loup</b> &amp; l'agneau&nbsp;: qui a soif ?</p>]]>"_s,
                      {{u"100"_s, u"<![CDATA[<i>L'agneau</i>]]>"_s}, {u"0"_s, u"Le <![CDATA[lo]]>up"_s}}))
        << QStringList{u"Le loup & l'agneau\u00A0: qui a soif ?"_s, u"  - L'agneau"_s, u"  - Le loup"_s, u"  = 1"_s}
        << QStringList{u"question « Cdata »"_s} << QStringList();
    // Two layers to undo, one after the other: XML first turns the escaped ampersand of
    // &amp;eacute; into &eacute;, then the HTML step gives é. Stopping after one layer would leave
    // entities on screen.
    QTest::addRow("HTML entities escaped once more for XML")
        << quiz(choix(u"Entités"_s, u"&lt;p&gt;Un &amp;eacute;t&amp;eacute; &amp;laquo;&amp;nbsp;chaud&amp;nbsp;&amp;raquo;&lt;/p&gt;"_s,
                      {{u"100"_s, u"&amp;OElig;il &amp;amp; c&amp;#339;ur"_s}, {u"0"_s, u"&amp;#x2014;"_s}}))
        << QStringList{u"Un été «\u00A0chaud\u00A0»"_s, u"  - Œil & cœur"_s, u"  - —"_s, u"  = 1"_s}
        << QStringList{u"question « Entités »"_s} << QStringList();
    // Only the XML layer is undone here, so the b tag and the &eacute; that remain are the text
    // itself. A line break with the blanks around it becomes one blank and the ends are trimmed,
    // but the two blanks after the ampersand stay.
    QTest::addRow("plain text kept, its line breaks as a blank")
        << quiz(choix(u"Texte brut"_s, u"  3 &lt; 5 &amp;  &lt;b&gt; reste\n   tel quel  "_s,
                      {{u"100"_s, u"&amp;eacute;"_s}, {u"0"_s, u"a\r\n\r\nb"_s}}, u"plain_text"_s))
        << QStringList{u"3 < 5 &  <b> reste tel quel"_s, u"  - &eacute;"_s, u"  - a b"_s, u"  = 1"_s}
        << QStringList{u"question « Texte brut »"_s} << QStringList();
    QTest::addRow("markdown kept")
        << quiz(choix(u"Markdown"_s, u"Le mot **fort**"_s, {{u"100"_s, u"*oui*"_s}, {u"0"_s, u"non"_s}}, u"markdown"_s))
        << QStringList{u"Le mot **fort**"_s, u"  - *oui*"_s, u"  - non"_s, u"  = 1"_s} << QStringList{u"question « Markdown »"_s}
        << QStringList();
    QTest::addRow("Moodle's auto-format read as HTML")
        << quiz(choix(u"Auto"_s, u"Le &lt;b&gt;hibou&lt;/b&gt;\nchasse la nuit."_s,
                      {{u"100"_s, u"Vrai"_s}, {u"0"_s, u"Faux"_s}}, u"moodle_auto_format"_s))
        << QStringList{u"Le hibou chasse la nuit."_s, u"  - Vrai"_s, u"  - Faux"_s, u"  = 1"_s} << QStringList{u"question « Auto »"_s}
        << QStringList();
    QTest::addRow("picture in the text")
        << quiz(choix(u"Image"_s, u"&lt;p&gt;Quel est cet oiseau ? &lt;img src=\"@@PLUGINFILE@@/oiseau.png\"&gt;&lt;/p&gt;"_s,
                      {{u"100"_s, u"Une pie"_s}, {u"0"_s, u"Un geai"_s}}))
        << QStringList{u"Quel est cet oiseau ?"_s, u"  - Une pie"_s, u"  - Un geai"_s, u"  = 1"_s}
        << QStringList{u"question « Image »"_s} << QStringList{u"question « Image » : image retirée"_s};
    // The statement given here closes its text element early, adds an embedded file and opens an
    // empty text again, to keep the whole well formed. The encoded bytes must stay out of the
    // statement, and the file is reported like an img tag.
    QTest::addRow("picture as an embedded file")
        << quiz(question(u"multichoice"_s, u"Fichier"_s,
                         u"Quel est cet oiseau ?</text><file name=\"oiseau.png\" path=\"/\" encoding=\"base64\">iVBORw0KGgo=</file><text>"_s,
                         reponse(u"100"_s, u"Une pie"_s) + reponse(u"0"_s, u"Un geai"_s)))
        << QStringList{u"Quel est cet oiseau ?"_s, u"  - Une pie"_s, u"  - Un geai"_s, u"  = 1"_s}
        << QStringList{u"question « Fichier »"_s} << QStringList{u"question « Fichier » : image retirée"_s};
    // The picture is reported for the question as a whole, without the number of the answer,
    // unlike penalties and partial credit.
    QTest::addRow("picture in an answer")
        << quiz(choix(u"Réponse imagée"_s, u"Lequel est un chêne ?"_s,
                      {{u"100"_s, u"&lt;img src=\"chene.jpg\"&gt;Celui-ci"_s}, {u"0"_s, u"Celui-là"_s}}))
        << QStringList{u"Lequel est un chêne ?"_s, u"  - Celui-ci"_s, u"  - Celui-là"_s, u"  = 1"_s}
        << QStringList{u"question « Réponse imagée »"_s} << QStringList{u"question « Réponse imagée » : image retirée"_s};
    // The tags element also holds a text element, which must be mistaken neither for the name nor
    // for the statement. The name itself loses its line break and outer blanks before it is quoted
    // as the origin.
    QTest::addRow("names cleaned, unknown elements skipped")
        << quiz(u"  <question type=\"multichoice\">\n    <name>\n      <text>  Le\n  renard  </text>\n    </name>\n"
                "    <tags><tag><text>lecture</text></tag></tags>\n"
                "    <questiontext format=\"html\"><text>Où vit le renard ?</text></questiontext>\n"_s +
                reponse(u"0"_s, u"Dans la mer"_s) + reponse(u"100"_s, u"Dans la forêt"_s) + reponse(u"0"_s, u"Dans le ciel"_s) +
                u"  </question>\n"_s)
        << troisReponsesLues << QStringList{u"question « Le renard »"_s} << QStringList();
    QTest::addRow("order of the file kept")
        << quiz(vraiFaux(u"A"_s, u"Un"_s, true) + question(u"essay"_s, u"B"_s, u"Raconte."_s, QString()) +
                choix(u"C"_s, u"Où vit le renard ?"_s, troisReponses))
        << QStringList{u"Un"_s, u"  - Vrai"_s, u"  - Faux"_s, u"  = 1"_s} + troisReponsesLues
        << QStringList{u"question « A »"_s, u"question « C »"_s}
        << QStringList{u"question « B » : question de composition (réponse rédigée) : non importée"_s};
    // A quiz with nothing in it is no fault: no question and no report line either.
    QTest::addRow("an empty quiz") << quiz(QString()) << QStringList() << QStringList() << QStringList();
}

void TestMoodleXml::lecture()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, questions);
    QFETCH(QStringList, origines);
    QFETCH(QStringList, rapport);

    // The reader is called directly, so a row that fails here points to the reading and not to the
    // recognition of the format.
    const Importation lu = lireMoodleXml(xml);
    QCOMPARE(lu.format, FormatImporte::MoodleXml);
    QCOMPARE(resume(lu.questions), questions);
    QCOMPARE(QStringList(lu.origines), origines);
    QCOMPARE(lignesRapport(lu), rapport);
}

void TestMoodleXml::typesNonImportes_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("raison");

    QTest::addRow("short answer") << u"shortanswer"_s << u"question à réponse courte : non importée"_s;
    QTest::addRow("numerical") << u"numerical"_s << u"question numérique : non importée"_s;
    QTest::addRow("matching") << u"matching"_s << u"question d'appariement : non importée"_s;
    QTest::addRow("essay") << u"essay"_s << u"question de composition (réponse rédigée) : non importée"_s;
    QTest::addRow("description") << u"description"_s << u"description sans question : non importée"_s;
    QTest::addRow("cloze") << u"cloze"_s << u"question à réponses intégrées (cloze) : non importée"_s;
    // A type with no wording of its own is refused too, its name quoted as it stands in the file,
    // so no kind of question disappears without a line.
    QTest::addRow("drag and drop into text") << u"ddwtos"_s << u"type « ddwtos » : non importé"_s;
    QTest::addRow("select missing words") << u"gapselect"_s << u"type « gapselect » : non importé"_s;
    QTest::addRow("calculated") << u"calculated"_s << u"type « calculated » : non importé"_s;
}

void TestMoodleXml::typesNonImportes()
{
    QFETCH(QString, type);
    QFETCH(QString, raison);

    // Each kind between two questions that come in, which keep their order.
    const Importation lu = lireMoodleXml(quiz(vraiFaux(u"Avant"_s, u"Un"_s, true) +
                                              question(type, u"Autre"_s, u"Complète {1:SHORTANSWER:=le mot}."_s,
                                                       reponse(u"100"_s, u"12"_s)) +
                                              vraiFaux(u"Après"_s, u"Deux"_s, false)));
    // The middle question has a statement and an answer worth 100, so only its type can be the
    // cause of the refusal. The comparison of the whole report also shows that the two neighbours
    // add nothing to it.
    QCOMPARE(QStringList(lu.origines), (QStringList{u"question « Avant »"_s, u"question « Après »"_s}));
    QCOMPARE(lignesRapport(lu), QStringList{u"question « Autre » : "_s + raison});
}

void TestMoodleXml::malForme_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QStringList>("origines");
    QTest::addColumn<QString>("faute");

    const QByteArray deux = quiz(vraiFaux(u"Un"_s, u"Un"_s, true) + vraiFaux(u"Deux"_s, u"Deux"_s, true));
    // The first Deux is the name of the second question; 40 bytes further the cut falls inside its
    // questiontext tag, at the word format. The expected line is the number of line breaks before
    // the cut plus one.
    const QByteArray coupe = deux.first(deux.indexOf("Deux") + 40);
    QTest::addRow("cut inside the second question")
        << coupe << QStringList{u"question « Un »"_s}
        << u"ligne %1 : le fichier XML est mal formé (il s'arrête avant la fin)"_s.arg(coupe.count('\n') + 1);
    QByteArray melange = quiz(vraiFaux(u"Un"_s, u"Un"_s, true) + vraiFaux(u"Deux"_s, u"Deux"_s, true));
    melange.replace("<text>Deux</text></questiontext>", "<text>Deux</questiontext>");
    QTest::addRow("closing tag mismatch on line 21")
        << melange << QStringList{u"question « Un »"_s}
        << u"ligne 21 : le fichier XML est mal formé (une balise fermante ne correspond pas à la balise ouverte)"_s;
    QByteArray esperluette = quiz(vraiFaux(u"Un"_s, u"Un"_s, true) + vraiFaux(u"Deux"_s, u"Pile & face"_s, true));
    QTest::addRow("a bare ampersand") << esperluette << QStringList{u"question « Un »"_s}
                                      << u"ligne 21 : le fichier XML est mal formé (une esperluette seule, qui s'écrit &amp;)"_s;
    // This file is well formed, so the fault is its root element, and the message names the
    // element that was found.
    QTest::addRow("not a quiz") << QByteArray("<?xml version=\"1.0\"?>\n<html><body>Bonjour</body></html>\n")
                                << QStringList()
                                << u"ligne 2 : le fichier XML n'est pas un questionnaire Moodle (élément <quiz> attendu, trouvé <html>)"_s;
    QTest::addRow("empty") << QByteArray() << QStringList()
                           << u"ligne 1 : le fichier XML est mal formé (il s'arrête avant la fin)"_s;
}

void TestMoodleXml::malForme()
{
    QFETCH(QByteArray, xml);
    QFETCH(QStringList, origines);
    QFETCH(QString, faute);

    const Importation lu = lireMoodleXml(xml);
    // Questions complete before the fault are kept. The one being read when it occurs is dropped
    // without a line of its own, so the fault is the only line of the report.
    QCOMPARE(QStringList(lu.origines), origines);
    QCOMPARE(lignesRapport(lu), QStringList{faute});
}

// Every prefix of a file reads without a crash: the questions whole before
// the cut, in the same words, and the fault in the report.
void TestMoodleXml::prefixesTronques()
{
    // Three questions that come in and one that is refused, with CDATA, entities and accented
    // letters. The cuts below are made between bytes, so some fall in the middle of a UTF-8
    // character.
    const QByteArray complet =
        quiz(choix(u"Forêt"_s, u"<![CDATA[<p>Où vit le <b>renard</b>&nbsp;?</p>]]>"_s, troisReponses) +
             vraiFaux(u"Œuf"_s, u"La poule pond des &lt;i&gt;œufs&lt;/i&gt;."_s, true) +
             question(u"shortanswer"_s, u"Court"_s, u"Le petit ?"_s, reponse(u"100"_s, u"renardeau"_s)) +
             choix(u"Été"_s, u"Quand fait-il chaud ?"_s, {{u"100"_s, u"L'été"_s}, {u"0"_s, u"L'hiver"_s}}));
    const Importation entier = lireMoodleXml(complet);
    QCOMPARE(entier.questions.size(), 3);
    QVERIFY(entier.rapport.size() == 1);
    // The position just after the closing quiz tag. Only a line break follows it, so the last
    // prefix tried is a complete document and the one that need not report a fault.
    const qsizetype finQuiz = complet.indexOf("</quiz>") + qsizetype(strlen("</quiz>"));
    for (qsizetype n = 0; n < complet.size(); ++n) {
        const Importation lu = lireMoodleXml(complet.first(n));
        // Has to come before the next two lines: first() may not be asked for more elements than
        // the list holds.
        QVERIFY2(lu.questions.size() <= entier.questions.size(), qPrintable(QString::number(n)));
        QCOMPARE(lu.questions, entier.questions.first(lu.questions.size()));
        QCOMPARE(lu.origines, entier.origines.first(lu.questions.size()));
        if (n < finQuiz) {
            // The fault comes last, since the refusal of the short-answer question may stand
            // before it. The reason is compared without the line number, which changes with the
            // cut.
            QVERIFY2(!lu.rapport.isEmpty() && lu.rapport.last().raison.startsWith(u"le fichier XML est mal formé ("_s),
                     qPrintable(QString::number(n)));
        }
    }
}

void TestMoodleXml::audelaDe20()
{
    QString questions;
    // The numerical question after Q5 is refused by the reader, so it must not use up one of the
    // 20 places.
    for (int i = 1; i <= 23; ++i) {
        questions += vraiFaux(u"Q%1"_s.arg(i), u"Affirmation %1"_s.arg(i), i % 2 == 0);
        if (i == 5)
            questions += question(u"numerical"_s, u"Nombre"_s, u"Combien de pattes ?"_s, reponse(u"100"_s, u"4"_s));
    }
    Importation lu = importerQuestions(quiz(questions));
    QCOMPARE(lu.questions.size(), 23);
    const Importation complet = lu;
    // Cuts the import in place: questions and origins are shortened together, and each question
    // dropped adds a line after those already in the report. The refusal of the numerical question
    // therefore stays first.
    limiterA(lu, 20);
    QCOMPARE(lu.questions, complet.questions.first(20));
    QCOMPARE(lu.origines, complet.origines.first(20));
    QCOMPARE(lignesRapport(lu), (QStringList{u"question « Nombre » : question numérique : non importée"_s,
                                             u"question « Q21 » : au-delà de 20 questions : non importée"_s,
                                             u"question « Q22 » : au-delà de 20 questions : non importée"_s,
                                             u"question « Q23 » : au-delà de 20 questions : non importée"_s}));

    // An import into a questionnaire that already holds 18 questions.
    Importation ajout = complet;
    // With 18 questions present there is room for 2, so 21 of the 23 are dropped and add to the
    // one line already there. Q3 is the first of them, and the message still speaks of the total
    // of 20, not of the 2 passed here.
    limiterA(ajout, 2);
    QCOMPARE(ajout.questions.size(), 2);
    QCOMPARE(ajout.rapport.size(), 1 + 21);
    QCOMPARE(ajout.rapport[1].texte(), u"question « Q3 » : au-delà de 20 questions : non importée"_s);

    Importation assez = complet;
    // A limit above the number of questions changes nothing, the report included.
    limiterA(assez, 30);
    QCOMPARE(assez.questions.size(), 23);
    QCOMPARE(assez.rapport, complet.rapport);
}

void TestMoodleXml::rapport()
{
    Importation importation;
    QCOMPARE(texteRapport(importation), QString());
    // Each line ends with a line break, the last one too. Without an origin the reason stands
    // alone, with no colon before it.
    importation.rapport = {{u"ligne 12"_s, u"question à réponse courte : non importée"_s},
                           {u"question « Le renard »"_s, u"image retirée"_s},
                           {QString(), u"aucune question"_s}};
    QCOMPARE(texteRapport(importation), u"ligne 12 : question à réponse courte : non importée\n"
                                        "question « Le renard » : image retirée\n"
                                        "aucune question\n"_s);
}

void TestMoodleXml::ecriture()
{
    // The second question holds the three characters that close a CDATA section. XML does not
    // allow them as such in ordinary text, so the writer has to escape the greater-than sign.
    const QList<QuestionLue> questions = {
        q(u"Le renard & le « corbeau » : qui a le <fromage> ?"_s, {u"Le renard"_s, u"Le corbeau"_s}, 2),
        q(u"Vrai ou faux ?"_s, {u"Vrai"_s, u"Faux"_s, u"]]> rien"_s}, 1),
    };
    QString raison;
    const std::optional<QByteArray> xml = ecrireMoodleXml(questions, raison);
    QVERIFY(xml);
    QCOMPARE(raison, QString());
    // The exact bytes expected for the first question, blanks included: a change of indentation or
    // of element order in the writer breaks this test. Questions are named by position, the texts
    // are declared as plain text, and the answers are not shuffled.
    const QString attendu = uR"(<?xml version="1.0" encoding="UTF-8"?>
<quiz>
  <question type="multichoice">
    <name>
      <text>Q1</text>
    </name>
    <questiontext format="plain_text">
      <text>Le renard &amp; le « corbeau » : qui a le &lt;fromage&gt; ?</text>
    </questiontext>
    <generalfeedback format="plain_text">
      <text></text>
    </generalfeedback>
    <defaultgrade>1</defaultgrade>
    <penalty>0.3333333</penalty>
    <hidden>0</hidden>
    <idnumber></idnumber>
    <single>true</single>
    <shuffleanswers>0</shuffleanswers>
    <answernumbering>123</answernumbering>
    <correctfeedback format="plain_text">
      <text></text>
    </correctfeedback>
    <partiallycorrectfeedback format="plain_text">
      <text></text>
    </partiallycorrectfeedback>
    <incorrectfeedback format="plain_text">
      <text></text>
    </incorrectfeedback>
    <answer fraction="0" format="plain_text">
      <text>Le renard</text>
      <feedback format="plain_text">
        <text></text>
      </feedback>
    </answer>
    <answer fraction="100" format="plain_text">
      <text>Le corbeau</text>
      <feedback format="plain_text">
        <text></text>
      </feedback>
    </answer>
  </question>
)"_s;
    const QString ecrit = QString::fromUtf8(*xml);
    QVERIFY2(ecrit.startsWith(attendu), qPrintable(ecrit));
    QVERIFY(ecrit.contains(u"<text>Q2</text>"_s));
    QVERIFY(ecrit.contains(u"<text>]]&gt; rien</text>"_s));
    QVERIFY(ecrit.endsWith(u"</question>\n</quiz>\n"_s));
    QCOMPARE(ecrit.count(u"<question "_s), 2);
    QCOMPARE(ecrit.count(u"fraction=\"100\""_s), 2);
    // Decoding replaces an invalid sequence by U+FFFD, so bytes that were not proper UTF-8 would
    // not come back the same.
    QCOMPARE(QString::fromUtf8(*xml).toUtf8(), *xml); // UTF-8 throughout
}

void TestMoodleXml::allerRetour_data()
{
    QTest::addColumn<QList<QuestionLue>>("questions");

    QTest::addRow("two plain questions")
        << QList<QuestionLue>{q(u"Où vit le renard ?"_s, {u"Dans la mer"_s, u"Dans la forêt"_s, u"Dans le ciel"_s}, 2),
                              q(u"Le renard est-il un oiseau ?"_s, {u"Vrai"_s, u"Faux"_s}, 2)};
    // The text holds entities, tags and CDATA marks that must return letter for letter. This works
    // because the file declares plain text: read as HTML, the &eacute; would become é and the b
    // tags would go.
    QTest::addRow("characters of XML and HTML")
        << QList<QuestionLue>{q(u"3 < 5 & 5 > 3 ; \"oui\" 'non' &eacute; <b>gras</b> ]]> <![CDATA[x]]>"_s,
                                {u"&amp;"_s, u"<p>"_s, u"a&#233;"_s}, 3)};
    QTest::addRow("runs of blanks and tabs inside")
        << QList<QuestionLue>{q(u"Deux  blancs\tet   trois"_s, {u"a  b"_s, u"c"_s}, 1)};
    QTest::addRow("accents, ligatures, beyond the basic plane")
        << QList<QuestionLue>{q(u"Œuvre, cœur, « guillemets », l’apostrophe, \u00A0, 🦊 ?"_s, {u"Ça"_s, u"Là"_s}, 1)};
    // These characters steer the GIFT reader. The import chooses the reader from the content, so
    // they must neither lead it to GIFT nor be altered on the way.
    QTest::addRow("GIFT's control characters")
        << QList<QuestionLue>{q(u"~ = # { } : \\ \\n // ::nom::"_s, {u"=juste"_s, u"~faux"_s, u"#retour"_s}, 1)};
    QList<QuestionLue> vingt;
    for (int i = 1; i <= 20; ++i) {
        QList<QString> reponses;
        for (int r = 1; r <= 10; ++r)
            reponses << u"Réponse %1.%2"_s.arg(i).arg(r);
        // The right answer goes from 2 to 10 and then back to 1, so each of the ten places is used
        // twice and none is out of range: 9 gives 10, and 10 gives 1.
        vingt << q(u"Question %1"_s.arg(i), reponses, (i % 10) + 1);
    }
    QTest::addRow("twenty questions of ten answers") << vingt;
}

void TestMoodleXml::allerRetour()
{
    QFETCH(QList<QuestionLue>, questions);

    QString raison;
    const std::optional<QByteArray> xml = ecrireMoodleXml(questions, raison);
    QVERIFY2(xml, qPrintable(raison));
    // Goes through the general import, so the written file must also be recognised as Moodle XML.
    const Importation lu = importerQuestions(*xml);
    QCOMPARE(lu.format, FormatImporte::MoodleXml);
    // If the texts differ, the test stops here with the two differing lines printed, before the
    // whole values are compared.
    QCOMPARE(resume(lu.questions), resume(questions));
    QCOMPARE(lu.questions, questions);
    QCOMPARE(lu.rapport, QList<LigneRapport>());
    QStringList noms;
    for (qsizetype i = 0; i < questions.size(); ++i)
        noms << u"question « Q%1 »"_s.arg(i + 1);
    // The names that the writer gives, Q1, Q2 and so on, come back as the origins.
    QCOMPARE(QStringList(lu.origines), noms);
}

void TestMoodleXml::ecritureRefusee_data()
{
    QTest::addColumn<QList<QuestionLue>>("questions");
    QTest::addColumn<QString>("debut");

    // A valid question put before the faulty one, so that the number in the message has to be the
    // position counted from 1, and not simply the first.
    const QuestionLue bonne = q(u"Où vit le renard ?"_s, {u"Dans la mer"_s, u"Dans la forêt"_s}, 2);
    QTest::addRow("no right answer chosen") << QList<QuestionLue>{bonne, q(u"Sans"_s, {u"a"_s, u"b"_s}, 0)} << u"Question 2"_s;
    QTest::addRow("right answer beyond the answers") << QList<QuestionLue>{q(u"Au-delà"_s, {u"a"_s, u"b"_s}, 3)}
                                                     << u"Question 1"_s;
    QTest::addRow("one answer") << QList<QuestionLue>{bonne, bonne, q(u"Seule"_s, {u"a"_s}, 1)} << u"Question 3"_s;
    // XML 1.0 has no way to hold U+0001, not even as a numeric reference, so the writer must
    // refuse the question instead of producing a file that no parser accepts.
    QTest::addRow("a character XML cannot hold")
        << QList<QuestionLue>{bonne, q(u"Bip\u0001"_s, {u"a"_s, u"b"_s}, 1)} << u"Question 2"_s;
}

void TestMoodleXml::ecritureRefusee()
{
    QFETCH(QList<QuestionLue>, questions);
    QFETCH(QString, debut);

    QString raison;
    QVERIFY(!ecrireMoodleXml(questions, raison));
    QVERIFY2(raison.startsWith(debut), qPrintable(raison));
    // The editor's own words whenever its checks see the fault.
    const QString refus = refusEnregistrement(questions);
    if (!refus.isEmpty())
        QCOMPARE(raison, refus);
}

void TestMoodleXml::detection_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<bool>("xml");

    const QByteArray corps = choix(u"Le renard"_s, u"Où vit le renard ?"_s, troisReponses).toUtf8();
    QTest::addRow("XML with its declaration") << quiz(choix(u"Le renard"_s, u"Où vit le renard ?"_s, troisReponses)) << true;
    QTest::addRow("XML without declaration") << "<quiz>\n" + corps + "</quiz>\n" << true;
    QTest::addRow("XML opening on a comment") << "<!-- Lecture : le renard -->\n<quiz>\n" + corps + "</quiz>\n" << true;
    // XML allows its declaration only at the very start of a document, so the mark and the blanks
    // must be out of the way before the parser sees the text, and not just passed over by the
    // recognition.
    QTest::addRow("byte order mark and blanks first")
        << "\xEF\xBB\xBF \r\n\t<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>" + corps + "</quiz>" << true;
    QTest::addRow("GIFT starting with a comment")
        << QByteArray("// Le renard, questions de lecture\n::Q1:: Où vit le renard ? {~Dans la mer =Dans la forêt}\n") << false;
    // An HTML tag at the start of a line is ordinary in GIFT, so a less-than sign somewhere in the
    // file is not enough to call it XML.
    QTest::addRow("GIFT starting with a category")
        << QByteArray("$CATEGORY: Lecture\n\n<b>Gras</b> ? {T}\n") << false;
    QTest::addRow("GIFT with a byte order mark") << QByteArray("\xEF\xBB\xBFLe ciel est bleu. {TRUE}\n") << false;
}

void TestMoodleXml::detection()
{
    QFETCH(QByteArray, octets);
    QFETCH(bool, xml);

    const Importation lu = importerQuestions(octets);
    if (xml) {
        QCOMPARE(lu.format, FormatImporte::MoodleXml);
        QCOMPARE(resume(lu.questions), troisReponsesLues);
        QCOMPARE(lu.rapport, QList<LigneRapport>());
    } else {
        // The GIFT reader's own answer on the decoded text.
        const Importation gift = lireGift(decoderTexte(octets).texte);
        QCOMPARE(lu.format, FormatImporte::Gift);
        QCOMPARE(lu.questions, gift.questions);
        QCOMPARE(lu.rapport, gift.rapport);
    }
}

void TestMoodleXml::encodages_data()
{
    QTest::addColumn<QByteArray>("octets");

    // In Windows-1252 each accented letter is a single byte above 127. Followed by a plain letter
    // it is invalid UTF-8, which is what allows the two encodings to be told apart.
    const QString corps = u"<quiz>"_s + vraiFaux(u"Été"_s, u"L'été est chaud."_s, true) + u"</quiz>\n"_s;
    QTest::addRow("UTF-8 with no declaration") << corps.toUtf8();
    QStringEncoder windows1252("windows-1252");
    // Calling the encoder gives an object that does the work only when converted, hence the
    // explicit QByteArray. An encoder keeps state between calls, and the next row has its own.
    QTest::addRow("Windows-1252 with no declaration") << QByteArray(windows1252(corps));
    QStringEncoder windows1252b("windows-1252");
    // The declaration is wrong here and the bytes have to win: trusting it would lose the accents
    // or end in a fault.
    QTest::addRow("Windows-1252 declared as UTF-8")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") + QByteArray(windows1252b(corps));
    QTest::addRow("ISO-8859-1 declared")
        << QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n") + corps.toLatin1();
}

void TestMoodleXml::encodages()
{
    QFETCH(QByteArray, octets);

    const Importation lu = importerQuestions(octets);
    QCOMPARE(lu.rapport, QList<LigneRapport>());
    // The name is as accented as the statement, so a wrong decoding would show in the origin as
    // well.
    QCOMPARE(QStringList(lu.origines), QStringList{u"question « Été »"_s});
    QCOMPARE(resume(lu.questions), (QStringList{u"L'été est chaud."_s, u"  - Vrai"_s, u"  - Faux"_s, u"  = 1"_s}));
}

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc file is
// included after it because the class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestMoodleXml)
#include "test_moodle_xml.moc"
