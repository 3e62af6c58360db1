/*
 * Checks how a questionnaire's text is turned into questions, how a bad text is refused with a
 * line number and a French message, how the questionnaire's path is derived from a text's folder
 * and name, and how a typed reply becomes a number. Most tests come in pairs: the function ending
 * in _data fills a table, and its partner runs once for each row. Accepted questionnaires are
 * flattened by resume() into a list of lines, so that one comparison covers questions, answers and
 * right numbers. Only the case-blind search touches the disk, in a temporary folder made afresh
 * for each row.
 */
#include "CheminQuestionnaire.h"
#include "Encodage.h"
#include "LecteurQuestionnaire.h"
#include "ValeurReponse.h"

#include "ResumeQuestions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// The worked example of two questions, twelve lines.
const QStringList exemple = {
    u"2"_s, u"Où vit le loup ?"_s, u"3"_s, u"Dans la forêt"_s, u"Dans la mer"_s, u"Dans le ciel"_s,
    u"1"_s, u"Que mange-t-il ?"_s, u"2"_s, u"De l'herbe"_s, u"De la viande"_s, u"2"_s,
};

// The example in the form resume() gives: the question as it stands, "  - " before an answer, "  =
// " before the number of the right one. The counts are not repeated, so twelve lines become nine.
const QStringList exempleLu = {
    u"Où vit le loup ?"_s, u"  - Dans la forêt"_s, u"  - Dans la mer"_s, u"  - Dans le ciel"_s, u"  = 1"_s,
    u"Que mange-t-il ?"_s, u"  - De l'herbe"_s,    u"  - De la viande"_s, u"  = 2"_s,
};

// The first `n` lines of the example, each ended by CR LF.
QString debutExemple(int n)
{
    // join() puts CR LF between the lines only; the last one is added so that line n is complete
    // and a reader that wants more meets the end of the file at line n + 1. n goes from 1 to 12.
    return exemple.first(n).join(u"\r\n"_s) + u"\r\n"_s;
}

} // namespace

// Qt Test finds these slots by name, so a table function must keep the name of its test plus
// _data, or the test runs without its columns.
class TestLecteur : public QObject
{
    Q_OBJECT

private slots:
    void lu_data();
    void lu();
    void refuse_data();
    void refuse();
    void octetsQuelconquesRefuses();
    void grosFichierLuEnUnePasse();
    void chemin_data();
    void chemin();
    void sansCasse_data();
    void sansCasse();
    void valeur_data();
    void valeur();
    void valeurSansEgardALaLangue();
};

void TestLecteur::lu_data()
{
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<QStringList>("questions");

    QTest::addRow("worked example, CR LF") << debutExemple(12) << exempleLu;
    QTest::addRow("lone LF line ends") << exemple.join(u'\n') << exempleLu;
    QTest::addRow("lone CR line ends") << exemple.join(u'\r') << exempleLu;
    QTest::addRow("last line without its line end") << exemple.join(u"\r\n"_s) << exempleLu;
    // The _s literal knows its own length, so the two NUL characters at the end really are part of
    // the text.
    QTest::addRow("anything after the last record ignored")
        << debutExemple(12) + u"3\r\nsans suite\r\n\0\0"_s << exempleLu;
    // A count of 0 is a valid questionnaire with an empty list, not an error; the blank line and
    // the text after it must not be taken for a question.
    QTest::addRow("no question: nothing else read") << u"0\r\n\r\nDans la mer\r\nx"_s << QStringList{};
    QTest::addRow("no answer: the next line is the right number")
        << u"1\r\nQuestion ouverte\r\n0\r\n1\r\n"_s << QStringList{u"Question ouverte"_s, u"  = 1"_s};
    QTest::addRow("commas, quotes and blanks kept in a whole line")
        << u"1\r\n  \"Le loup\", dit-il, \"est gris\" ?  \r\n2\r\n\"Oui\", bien sûr\r\n\r\n1\r\n"_s
        << QStringList{u"  \"Le loup\", dit-il, \"est gris\" ?  "_s, u"  - \"Oui\", bien sûr"_s, u"  - "_s,
                       u"  = 1"_s};
    // A number stops at a comma and what follows it serves as the next line: "3,Dans la forêt"
    // gives the count 3 and the first answer. After the last right number, the rest of the line is
    // dropped.
    QTest::addRow("number, comma, then the rest of the line as the next whole line")
        << u"1,Où vit le loup ?\r\n3,Dans la forêt\r\nDans la mer\r\nDans le ciel\r\n1,reste ignoré\r\n"_s
        << QStringList{u"Où vit le loup ?"_s, u"  - Dans la forêt"_s, u"  - Dans la mer"_s,
                       u"  - Dans le ciel"_s, u"  = 1"_s};
    // The same rule between two numbers: "0,3" is no answers, then the right number 3.
    QTest::addRow("no answer and the right number on the same line")
        << u"1\r\nQ\r\n0,3\r\n"_s << QStringList{u"Q"_s, u"  = 3"_s};
    // Quotes may enclose a number, with blanks inside and outside them: the last line, with its
    // quoted -2, gives -2.
    QTest::addRow("blanks, tabs, quotes and signs around numbers")
        << u" \t+1  \r\nQ\r\n\"2\" \r\nOui\r\nNon\r\n  \" -2 \"\t\r\n"_s
        << QStringList{u"Q"_s, u"  - Oui"_s, u"  - Non"_s, u"  = -2"_s};
    QTest::addRow("counts written as 2.0 are whole")
        << u"2.0\r\nQ\r\n2.\r\nOui\r\nNon\r\n1\r\nR\r\n2.00\r\nA\r\nB\r\n2\r\n"_s
        << QStringList{u"Q"_s, u"  - Oui"_s, u"  - Non"_s, u"  = 1"_s, u"R"_s, u"  - A"_s, u"  - B"_s, u"  = 2"_s};
    // "1,5" is read as 1, and the 5 is left over with no question to take it. The right number is
    // therefore 1, not 1.5.
    QTest::addRow("decimal comma ends the number")
        << u"1\r\nQ\r\n1\r\nR\r\n1,5\r\n"_s << QStringList{u"Q"_s, u"  - R"_s, u"  = 1"_s};
    // Only the two counts must be whole; the right number is kept as a double.
    QTest::addRow("fractional right answer kept") << u"1\r\nQ\r\n2\r\nOui\r\nNon\r\n1.5\r\n"_s
                                                 << QStringList{u"Q"_s, u"  - Oui"_s, u"  - Non"_s, u"  = 1.5"_s};
    // 1e1 is 10 while the question has a single answer: the reader does not compare the right
    // number with the count of answers.
    QTest::addRow("right answer beyond the answers kept")
        << u"1\r\nQ\r\n1\r\nOui\r\n1e1\r\n"_s << QStringList{u"Q"_s, u"  - Oui"_s, u"  = 10"_s};
    // Both counts at their highest accepted values, 20 and 10. The input has 1 + 20 × 13 = 261
    // lines and the expected list 20 × 12 = 240; the two lambdas, called on the spot, must be
    // changed together.
    QTest::addRow("twenty questions of ten answers") << [] {
        QString texte = u"20\n"_s;
        for (int k = 1; k <= 20; ++k)
            texte += u"Q\n10\n"_s + u"R\n"_s.repeated(10) + u"10\n"_s;
        return texte;
    }() << [] {
        QStringList lignes;
        for (int k = 1; k <= 20; ++k)
            lignes << u"Q"_s << QStringList(10, u"  - R"_s) << u"  = 10"_s;
        return lignes;
    }();
}

void TestLecteur::lu()
{
    QFETCH(QString, contenu);
    QFETCH(QStringList, questions);

    const ResultatLecture lu = lireQuestionnaire(contenu);
    // Must come before the list is dereferenced: on failure the macro leaves the function, and
    // prints why the reader refused the text.
    QVERIFY2(lu.questions.has_value(), qPrintable(lu.erreur.description()));
    QCOMPARE(resume(*lu.questions), questions);
}

void TestLecteur::refuse_data()
{
    QTest::addColumn<QString>("contenu");
    // Counted from 1. It is the line where the missing or bad item was expected, so a text cut
    // after n complete lines gives n + 1.
    QTest::addColumn<int>("ligne");
    QTest::addColumn<QString>("description");

    QTest::addRow("empty file") << QString() << 1
                                << u"ligne 1 : un nombre de questions était attendu, trouvé la fin du fichier"_s;
    // Blank lines are not skipped in search of a number: the first one is already the error.
    QTest::addRow("only blank lines") << u"\r\n\r\n\r\n"_s << 1
                                      << u"ligne 1 : un nombre de questions était attendu, trouvé une ligne vide"_s;
    // Control characters are shown as U+FFFD, which keeps the message printable, while the
    // character FF, a plain ÿ, is left as it is.
    QTest::addRow("binary with NUL bytes") << u"\0\x01\xFF\0\r\n2\r\n"_s << 1
                                           << u"ligne 1 : un nombre de questions était attendu, trouvé « ��ÿ� »"_s;
    // A number out of range gets the longer message with its limits, "entier de 0 à 20"; something
    // that is no number gets the short one.
    QTest::addRow("21 questions") << u"21\r\n"_s << 1
                                  << u"ligne 1 : un nombre de questions entier de 0 à 20 était attendu, trouvé « 21 »"_s;
    QTest::addRow("count 40000") << u"40000\r\n"_s << 1
                                 << u"ligne 1 : un nombre de questions entier de 0 à 20 était attendu, trouvé « 40000 »"_s;
    QTest::addRow("fractional count 2.5")
        << u"2.5\r\n"_s << 1 << u"ligne 1 : un nombre de questions entier de 0 à 20 était attendu, trouvé « 2.5 »"_s;
    QTest::addRow("11 answers")
        << u"1\r\nQ\r\n11\r\n"_s << 3
        << u"ligne 3 : un nombre de réponses entier de 0 à 10 était attendu, trouvé « 11 »"_s;
    QTest::addRow("count -1") << u"1\r\nQ\r\n-1\r\n"_s << 3
                              << u"ligne 3 : un nombre de réponses entier de 0 à 10 était attendu, trouvé « -1 »"_s;
    // The found text is quoted with its own blanks and tab, inside the blanks that belong to the
    // quotation marks.
    QTest::addRow("blank numeric field") << u"1\r\nQ\r\n \t \r\nR\r\n"_s << 3
                                         << u"ligne 3 : un nombre de réponses était attendu, trouvé «  \t  »"_s;
    QTest::addRow("text where a number is expected")
        << u"2\r\nOù vit le loup ?\r\n1\r\nDans la forêt\r\n1\r\nQue mange-t-il ?\r\nDans la mer\r\n"_s << 7
        << u"ligne 7 : un nombre de réponses était attendu, trouvé « Dans la mer »"_s;
    // The 0 has been used as the count of answers, and the fault lies in "abc" after the comma.
    // The line number stays 3 and the quotation goes back to the start of the line.
    QTest::addRow("not a number after a comma: the whole line quoted")
        << u"1\r\nQ\r\n0,abc\r\n"_s << 3
        << u"ligne 3 : le numéro de la bonne réponse était attendu, trouvé « 0,abc »"_s;
    QTest::addRow("unclosed quote") << u"\"2\r\n"_s << 1
                                    << u"ligne 1 : un nombre de questions était attendu, trouvé « \"2 »"_s;
    // 1e999 overflows a double. The reader refuses an infinite right number, whereas
    // valeurReponse() returns infinity for the same characters.
    QTest::addRow("infinite right answer")
        << u"1\r\nQ\r\n0\r\n1e999\r\n"_s << 4
        << u"ligne 4 : le numéro de la bonne réponse était attendu, trouvé « 1e999 »"_s;
    QTest::addRow("truncated before a question text")
        << debutExemple(7) << 8 << u"ligne 8 : le texte de la question 2 était attendu, trouvé la fin du fichier"_s;
    QTest::addRow("truncated in the middle of a question")
        << debutExemple(8) << 9 << u"ligne 9 : un nombre de réponses était attendu, trouvé la fin du fichier"_s;
    QTest::addRow("truncated in the middle of its answers")
        << debutExemple(10) << 11
        << u"ligne 11 : la réponse 2 de la question 2 était attendue, trouvé la fin du fichier"_s;
    QTest::addRow("truncated before its right answer")
        << debutExemple(11) << 12
        << u"ligne 12 : le numéro de la bonne réponse était attendu, trouvé la fin du fichier"_s;
    QTest::addRow("truncated after a line without its line end")
        << exemple.first(11).join(u'\n') << 12
        << u"ligne 12 : le numéro de la bonne réponse était attendu, trouvé la fin du fichier"_s;
    // At most 60 characters of the found text are quoted, then an ellipsis.
    QTest::addRow("long found text cut") << u"x"_s.repeated(500) << 1
                                         << u"ligne 1 : un nombre de questions était attendu, trouvé « "_s
                                                + u"x"_s.repeated(60) + u"… »"_s;
    // After 59 letters, the 60th UTF-16 unit is the first half of an emoji. Cutting there would
    // leave a lone surrogate, so the quotation stops at 59.
    QTest::addRow("a cut never splits an emoji") << u"x"_s.repeated(59) + u"😀😀"_s << 1
                                                 << u"ligne 1 : un nombre de questions était attendu, trouvé « "_s
                                                        + u"x"_s.repeated(59) + u"… »"_s;
}

void TestLecteur::refuse()
{
    QFETCH(QString, contenu);
    QFETCH(int, ligne);
    QFETCH(QString, description);

    const ResultatLecture lu = lireQuestionnaire(contenu);
    QVERIFY(!lu.questions.has_value());
    QCOMPARE(lu.erreur.ligne, ligne);
    QCOMPARE(lu.erreur.description(), description);
    // The flag is checked against the expected message, so a new row for a truncated file needs no
    // column of its own, but its description must end with these words.
    QCOMPARE(lu.erreur.finDuFichier, description.endsWith(u"la fin du fichier"_s));
}

// Bytes of a damaged file, through the decoder as the program reads them.
void TestLecteur::octetsQuelconquesRefuses()
{
    QByteArray octets;
    // 131 is odd, so 256 consecutive values of i give each byte value once, and 4096 bytes go
    // through the whole set 16 times. The sequence is fixed: a failure can be repeated.
    for (int i = 0; i < 4096; ++i)
        octets.append(static_cast<char>((i * 131 + 7) % 256));
    const ResultatLecture lu = lireQuestionnaire(normaliserFinsDeLigne(decoderTexte(octets).texte));
    QVERIFY(!lu.questions.has_value());
    QCOMPARE(lu.erreur.ligne, 1);
    QVERIFY(lu.erreur.description().size() < 120);
}

// 50 MB of text in a single answer and a single number, read whole. A reader
// that went back over the line for each character would not finish before the
// test's time limit; the speed itself is measured by the benchmark.
void TestLecteur::grosFichierLuEnUnePasse()
{
    // In UTF-16 units, two bytes each: the strings built here take about 400 MB before the reading
    // starts.
    constexpr qsizetype taille = 50'000'000;
    const QString reponse(taille, u'a');
    // The one digit that is not 0 comes last, after 50 million zeros, so the number cannot be told
    // from plain 0 without going to its end.
    const QString bonne = u"0."_s + QString(taille, u'0') + u"1"_s;
    const QString contenu = u"1\r\nQ\r\n1\r\n"_s + reponse + u"\r\n"_s + bonne + u"\r\n"_s;

    const ResultatLecture lu = lireQuestionnaire(contenu);
    QVERIFY(lu.questions.has_value());
    QCOMPARE(lu.questions->at(0).reponses.at(0).size(), taille);
    QCOMPARE(lu.questions->at(0).bonne, 0.0); // too small to be told from 0

    // The same text alone, on one huge line that is not a number: the message must stay short
    // whatever the length of the line.
    const ResultatLecture refuse = lireQuestionnaire(reponse);
    QVERIFY(!refuse.questions.has_value());
    QVERIFY(refuse.erreur.description().size() < 150);
}

void TestLecteur::chemin_data()
{
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("chemin");

    // The path is folder, "/qcm/" and name, with the last four characters replaced by ".qst".
    QTest::addRow("text name with a three-letter extension")
        << u"/srv/orvalis/textes"_s << u"loup.txt"_s << u"/srv/orvalis/textes/qcm/loup.qst"_s;
    QTest::addRow("four characters dropped whatever they are")
        << u"/srv/textes"_s << u"notes.md"_s << u"/srv/textes/qcm/note.qst"_s;
    QTest::addRow("case of the name kept") << u"/srv/textes"_s << u"LOUP.TXT"_s << u"/srv/textes/qcm/LOUP.qst"_s;
    QTest::addRow("folder with a final slash") << u"/"_s << u"loup.txt"_s << u"/qcm/loup.qst"_s;
    // "/srv/textes/qcm/a.b" loses "/a.b", which leaves "/srv/textes/qcm" and then ".qst": the cut
    // is made on the whole path, not on the name.
    QTest::addRow("name shorter than four characters eats into the folder")
        << u"/srv/textes"_s << u"a.b"_s << u"/srv/textes/qcm.qst"_s;
    // The emoji is two UTF-16 units. Dropping four units would leave half of it behind "loup";
    // five are dropped here.
    QTest::addRow("an emoji counts as one character")
        << u"/srv/textes"_s << u"loup😀txt"_s << u"/srv/textes/qcm/loup.qst"_s;
}

void TestLecteur::chemin()
{
    QFETCH(QString, dossier);
    QFETCH(QString, fichier);
    QFETCH(QString, chemin);

    QCOMPARE(cheminQuestionnaire(dossier, fichier), chemin);
}

void TestLecteur::sansCasse_data()
{
    QTest::addColumn<QStringList>("fichiers"); // relative to the temporary folder; a final "/" makes a folder
    QTest::addColumn<QString>("cherche");
    QTest::addColumn<QString>("trouve");

    // The exact name wins even with another candidate beside it. This row and the one with two
    // candidates need a file system that tells case apart.
    QTest::addRow("exact name kept") << QStringList{u"qcm/loup.qst"_s, u"qcm/LOUP.QST"_s} << u"qcm/loup.qst"_s
                                     << u"qcm/loup.qst"_s;
    QTest::addRow("other case found") << QStringList{u"qcm/LOUP.QST"_s} << u"qcm/loup.qst"_s << u"qcm/LOUP.QST"_s;
    QTest::addRow("accented name in another case")
        << QStringList{u"qcm/ÉTÉ.QST"_s} << u"qcm/été.qst"_s << u"qcm/ÉTÉ.QST"_s;
    // "O" (U+004F) comes before "o" (U+006F), so LOUP is taken before Loup, whatever order the
    // folder lists them in.
    QTest::addRow("two candidates: the first in code order")
        << QStringList{u"qcm/Loup.qst"_s, u"qcm/LOUP.qst"_s} << u"qcm/loup.qst"_s << u"qcm/LOUP.qst"_s;
    QTest::addRow("none matches: unchanged") << QStringList{u"qcm/ours.qst"_s} << u"qcm/loup.qst"_s
                                             << u"qcm/loup.qst"_s;
    QTest::addRow("a folder is not a file") << QStringList{u"qcm/LOUP.QST/"_s} << u"qcm/loup.qst"_s
                                            << u"qcm/loup.qst"_s;
    // QCMX differs from qcm by more than case, so the folder is not replaced by one that merely
    // looks like it.
    QTest::addRow("missing folder: unchanged") << QStringList{u"qcm/LOUP.QST"_s} << u"QCMX/loup.qst"_s
                                               << u"QCMX/loup.qst"_s;
    // Copied from Windows: the folder in capitals too.
    QTest::addRow("folder in another case") << QStringList{u"QCM/loup.qst"_s} << u"qcm/loup.qst"_s
                                            << u"QCM/loup.qst"_s;
    QTest::addRow("folder and name in another case") << QStringList{u"Qcm/LOUP.QST"_s} << u"qcm/loup.qst"_s
                                                     << u"Qcm/LOUP.QST"_s;
    QTest::addRow("a file is not a folder") << QStringList{u"QCM"_s} << u"qcm/loup.qst"_s << u"qcm/loup.qst"_s;
    QTest::addRow("folder found, no such name in it") << QStringList{u"QCM/ours.qst"_s} << u"qcm/loup.qst"_s
                                                      << u"qcm/loup.qst"_s;
}

void TestLecteur::sansCasse()
{
    QFETCH(QStringList, fichiers);
    QFETCH(QString, cherche);
    QFETCH(QString, trouve);

    QTemporaryDir temporaire;
    QVERIFY(temporaire.isValid());
    QDir racine(temporaire.path());
    for (const QString &nom : fichiers) {
        // The parent folder first: "qcm" for "qcm/loup.qst", and "." for a name without a folder,
        // which already exists.
        QVERIFY(racine.mkpath(QFileInfo(nom).path()));
        if (nom.endsWith(u'/')) {
            QVERIFY(racine.mkpath(nom));
            continue;
        }
        QFile fichier(racine.filePath(nom));
        // Opening for writing is enough to create the file; it stays empty, since only names
        // matter here.
        QVERIFY(fichier.open(QIODevice::WriteOnly));
    }
    QCOMPARE(retrouverSansCasse(racine.filePath(cherche)), racine.filePath(trouve));
}

void TestLecteur::valeur_data()
{
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<double>("valeur");

    const double infini = std::numeric_limits<double>::infinity();
    QTest::addRow("empty reply") << QString() << 0.0;
    QTest::addRow("letters") << u"abc"_s << 0.0;
    QTest::addRow("default reply 0") << u"0"_s << 0.0;
    QTest::addRow("a digit") << u"2"_s << 2.0;
    QTest::addRow("digit then letters") << u"2abc"_s << 2.0;
    QTest::addRow("blanks around") << u" 2 "_s << 2.0;
    // Blanks are dropped wherever they are, so "1 2" is 12 and "1 e 2" is 1e2, or 100.
    QTest::addRow("blanks inside join digits") << u"1 2"_s << 12.0;
    QTest::addRow("tabs and line feeds ignored") << u"\t1\n0\n"_s << 10.0;
    QTest::addRow("carriage return stops it") << u"1\r2"_s << 1.0;
    QTest::addRow("decimal point") << u"1.5"_s << 1.5;
    QTest::addRow("decimal comma is not a point") << u"1,5"_s << 1.0;
    QTest::addRow("leading point") << u".5"_s << 0.5;
    QTest::addRow("second point stops it") << u"1.2.3"_s << 1.2;
    QTest::addRow("minus") << u"-1"_s << -1.0;
    QTest::addRow("plus") << u"+3"_s << 3.0;
    QTest::addRow("blank after the sign") << u"- 3"_s << -3.0;
    // One sign at most; the second "-" is not a digit, so no number has begun and the result is 0.
    QTest::addRow("two signs") << u"--1"_s << 0.0;
    QTest::addRow("sign alone") << u"-"_s << 0.0;
    QTest::addRow("point alone") << u"."_s << 0.0;
    QTest::addRow("exponent") << u"2E-1"_s << 0.2;
    QTest::addRow("exponent with blanks") << u"1 e 2"_s << 100.0;
    // The exponent counts only if it has digits; otherwise the number ends before the "e" and 3 is
    // kept.
    QTest::addRow("e without digits ends the number") << u"3e"_s << 3.0;
    QTest::addRow("e and sign without digits") << u"3e+x"_s << 3.0;
    QTest::addRow("letters first") << u"x2"_s << 0.0;
    QTest::addRow("too large is infinite") << u"1e999"_s << infini;
    QTest::addRow("too small is 0") << u"1e-999"_s << 0.0;
}

void TestLecteur::valeur()
{
    QFETCH(QString, saisie);
    QFETCH(double, valeur);

    // QCOMPARE on doubles allows a tiny relative difference, as 0.2 and 1.2 need, but an expected
    // 0 must be exactly 0.
    QCOMPARE(valeurReponse(saisie), valeur);
}

void TestLecteur::valeurSansEgardALaLangue()
{
    // A default QLocale is a copy of the current default, kept to be put back.
    const QLocale avant;
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const double virgule = valeurReponse(u"1,5"_s);
    const double point = valeurReponse(u"1.5"_s);
    // Restored before the comparisons: a failing QCOMPARE leaves the function, and later code
    // would then run with the French locale.
    QLocale::setDefault(avant);
    QCOMPARE(virgule, 1.0);
    QCOMPARE(point, 1.5);
}

// No QGuiApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestLecteur)
#include "test_lecteur.moc"
