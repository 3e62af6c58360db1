/*
 * Checks how questionnaires are read, edited, verified and written, first on strings in memory and
 * then on real files in temporary folders. lireQuestionnaire turns a text into questions and the
 * span of each record, and ecrireQuestionnaire uses those spans to copy unchanged questions
 * character for character while writing the others anew. EditionQuestionnaire makes the changes in
 * between, and verifierQuestion and its companions say what would stop a save.
 * FichierQuestionnaire joins these steps to bytes on disk, with an encoding to keep and a memory
 * of the file it last saw. The tests share only constant fixtures and the small helpers at the
 * top, so they depend on no order among themselves.
 */
#include "EcritureQuestionnaire.h"
#include "EditionQuestionnaire.h"
#include "Etat.h"
#include "FichierQuestionnaire.h"
#include "LecteurQuestionnaire.h"
#include "VerificationQuestionnaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// The right answer is a number counted from 1, with 0 for none chosen. It is a double because the
// reader also accepts values such as 1.5, which have to survive a save.
QuestionLue question(const QString &texte, const QStringList &reponses, double bonne)
{
    return {texte, reponses, bonne};
}

// The two questions of the worked example.
const QuestionLue ouVit = question(u"Où vit le loup ?"_s, {u"Dans la forêt"_s, u"Dans la mer"_s, u"Dans le ciel"_s}, 1);
const QuestionLue queMange = question(u"Que mange-t-il ?"_s, {u"De l'herbe"_s, u"De la viande"_s}, 2);

// The worked example with each line ended by `fin`.
QString exemple(const QString &fin)
{
    // The order of the fields is the format itself: the count of questions, then for each one its
    // text, its number of answers, the answers and the number of the right one. The last 2 here is
    // therefore the right answer of the second question, not a count.
    const QStringList lignes = {
        u"2"_s, u"Où vit le loup ?"_s, u"3"_s, u"Dans la forêt"_s, u"Dans la mer"_s,  u"Dans le ciel"_s,
        u"1"_s, u"Que mange-t-il ?"_s, u"2"_s, u"De l'herbe"_s,    u"De la viande"_s, u"2"_s};
    // join puts nothing after the last field, so the final line end is added by hand. Rows that
    // want a file without it chop it off again, two characters when fin is CR LF.
    return lignes.join(fin) + fin;
}

// The same, the count, the first answer count and the first right answer
// each followed on their line by what comes next.
const QString exempleVirgules = u"2,Où vit le loup ?\r\n3,Dans la forêt\r\nDans la mer\r\nDans le ciel\r\n"
                                u"1,Que mange-t-il ?\r\n2\r\nDe l'herbe\r\nDe la viande\r\n2\r\n"_s;

// Reads a text and packs it with its spans, as the writer expects an original. The four parts
// belong together: the spans are positions in this very text and mean nothing with another one.
TexteOriginal originalDe(const QString &texte)
{
    const ResultatLecture lu = lireQuestionnaire(texte);
    // A refused text leaves the optional empty, and dereferencing it below would be undefined.
    // Stopping the whole run also tells a broken fixture apart from a failed check.
    if (!lu.questions)
        qFatal("fixture refused: %s", qPrintable(lu.erreur.description()));
    return {texte, *lu.questions, lu.entete, lu.etendues};
}

// An unreadable file gives a marker instead of empty bytes, so that a comparison shows what
// happened and a missing file is not taken for an empty one.
QByteArray lire(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return "(illisible)";
    return f.readAll();
}

// The file is closed when f goes out of scope, which flushes its buffer, so the bytes can be read
// by others once this returns. A short write counts as a failure.
bool ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// A question's answers as one line, easy to read on failure: "A|B|C = 2".
QString resume(const QuestionLue &q)
{
    return q.reponses.join(u'|') + u" = "_s + QString::number(q.bonne);
}

// One of the characters a random text is made of: letters, accents, blanks,
// commas, quotes, digits, signs, a tab, an emoji; never a line end.
QString caractereAuHasard(QRandomGenerator &hasard)
{
    // The emoji lies outside the basic plane and takes two UTF-16 units, so positions counted in
    // units and in visible characters differ. Commas, quotes, signs and digits are there because
    // they have a meaning around numbers and must have none inside a text.
    static const QStringList choix = {u"a"_s, u"Z"_s, u"é"_s, u"œ"_s, u" "_s,  u","_s, u"\""_s, u"1"_s,
                                      u"0"_s, u"-"_s, u"+"_s, u"."_s, u"\t"_s, u"e"_s, u"→"_s,  u"😀"_s};
    // The upper bound of bounded is excluded, so the size itself gives every index and none past
    // the end.
    return choix[hasard.bounded(int(choix.size()))];
}

QString texteAuHasard(QRandomGenerator &hasard)
{
    // Zero to five picks, so empty texts come up regularly: about one in six.
    QString texte;
    for (int n = hasard.bounded(6); n > 0; --n)
        texte += caractereAuHasard(hasard);
    return texte;
}

// Makes a question the format can hold, not one a teacher could save: the texts may be empty, and
// the right answer is drawn without regard to the number of answers.
QuestionLue questionAuHasard(QRandomGenerator &hasard)
{
    QuestionLue q;
    q.texte = texteAuHasard(hasard);
    // The + 1 makes maxReponses itself possible, since the bound is excluded; zero answers is
    // possible too.
    for (int n = hasard.bounded(maxReponses + 1); n > 0; --n)
        q.reponses.append(texteAuHasard(hasard));
    // Beside ordinary numbers there are some beyond ten answers, a negative one, fractions, and
    // values so large or small that their shortest form may need an exponent. The writer has to
    // give back the same double for each.
    static const QList<double> bonnes = {0, 1, 2, 3, 10, 12, -2, 1.5, 0.25, 1e20, 2.5e-7};
    q.bonne = bonnes[hasard.bounded(int(bonnes.size()))];
    return q;
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the slot of the same name without that ending then runs once per row, taking its columns by
// name with QFETCH. Names and types of the columns must therefore agree in the two methods.
class TestQuestionnaires : public QObject
{
    Q_OBJECT

private slots:
    void etendues_data();
    void etendues();
    void etenduesSeulementQuandToutEstLu();

    void reponses_data();
    void reponses();
    void questions();
    void questionsNonTouchees();

    void verification_data();
    void verification();
    void verificationDuQuestionnaire();

    void memesCaracteres_data();
    void memesCaracteres();
    void ecritSansOriginal();
    void uneQuestionChangee_data();
    void uneQuestionChangee();
    void allerRetour_data();
    void allerRetour();
    void allerRetourAuHasard();

    void enregistrementSansChangement_data();
    void enregistrementSansChangement();
    void changementGardeLeCodage_data();
    void changementGardeLeCodage();
    void codageDUnNouveauFichier_data();
    void codageDUnNouveauFichier();
    void caractereIntraduisibleRefuse();
    void fichierAsciiPasseEnUtf8();
    void questionIlisibleRefusee();
    void fichierRefuse_data();
    void fichierRefuse();
    void changeSurDisque();
    void dossierQcmCree();
    void proprietaireEtGroupeGardes();
};

// Each record's characters and the comma or line end after it, in order,
// then what follows the last record.
void TestQuestionnaires::etendues_data()
{
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<QStringList>("morceaux");

    // The two questions' characters with `fin` between their lines.
    const auto q1 = [](const QString &fin) {
        // The bar stands for a line end and occurs nowhere in the texts. The last field has no fin
        // after it, because a record's characters stop before its separator, which the rows list
        // as a piece of its own.
        return u"Où vit le loup ?|3|Dans la forêt|Dans la mer|Dans le ciel|1"_s.replace(u'|', fin);
    };
    const auto q2 = [](const QString &fin) {
        return u"Que mange-t-il ?|2|De l'herbe|De la viande|2"_s.replace(u'|', fin);
    };
    // The expected list alternates a record and its separator: the count, its line end, the first
    // question, its line end, and so on. The empty string at the end says that nothing follows the
    // last record.
    for (const QString &fin : {u"\r\n"_s, u"\n"_s, u"\r"_s}) {
        const QString nom = fin == u"\r\n"_s ? u"CR LF"_s : fin == u"\n"_s ? u"LF only"_s : u"lone CR"_s;
        QTest::addRow("%s", qPrintable(nom))
            << exemple(fin) << QStringList{u"2"_s, fin, q1(fin), fin, q2(fin), fin, QString()};
    }
    const QString crlf = u"\r\n"_s;
    // With the last two characters gone, the second question ends at the end of the text: its
    // separator is empty, and so is what follows. Both empty pieces are still listed.
    QTest::addRow("no final line end") << exemple(crlf).chopped(2)
                                       << QStringList{u"2"_s, crlf, q1(crlf), crlf, q2(crlf), QString(), QString()};
    // The right answer 1 of the first question is followed by a comma, so the second question
    // starts on that same line. The comma after the 3 is inside the first record and belongs to
    // its characters, not to a separator.
    QTest::addRow("numbers followed by a comma on their line")
        << exempleVirgules
        << QStringList{u"2"_s,   u","_s,   u"Où vit le loup ?\r\n3,Dans la forêt\r\nDans la mer\r\nDans le ciel\r\n1"_s,
                       u","_s,   q2(crlf), u"\r\n"_s,
                       QString()};
    // The count says 2, so reading stops after two questions. The 3 that follows looks like a
    // number of answers but is left over as plain text.
    QTest::addRow("text after the last record")
        << exemple(u"\r\n"_s) + u"3\r\nnotes"_s
        << QStringList{u"2"_s, u"\r\n"_s, q1(crlf), u"\r\n"_s, q2(crlf), u"\r\n"_s, u"3\r\nnotes"_s};
    QTest::addRow("blanks around numbers are the field's")
        << u" 1 \r\nQ\r\n\t2\t\r\nOui\r\nNon\r\n 1 ,reste\r\n"_s
        << QStringList{u" 1 "_s, u"\r\n"_s, u"Q\r\n\t2\t\r\nOui\r\nNon\r\n 1 "_s, u","_s, u"reste\r\n"_s};
    // With 0 answers the next field is already the right answer, here the 3 after the comma. It
    // lies beyond the answers, and the reader takes it all the same.
    QTest::addRow("no answer, right number after a comma")
        << u"1\r\nQ\r\n0,3\r\n"_s << QStringList{u"1"_s, u"\r\n"_s, u"Q\r\n0,3"_s, u"\r\n"_s, QString()};
    QTest::addRow("no question") << u"0\r\nx"_s << QStringList{u"0"_s, u"\r\n"_s, u"x"_s};
    QTest::addRow("mixed line ends") << u"1\nQ\r2\r\nA\nB\r1"_s
                                     << QStringList{u"1"_s, u"\n"_s, u"Q\r2\r\nA\nB\r1"_s, QString(), QString()};
}

// Cuts the text along the spans and checks that the pieces are the expected ones. As each span
// must start where the last one stopped, the pieces put end to end give the whole text, with no
// character lost or counted twice.
void TestQuestionnaires::etendues()
{
    QFETCH(QString, contenu);
    QFETCH(QStringList, morceaux);

    const ResultatLecture lu = lireQuestionnaire(contenu);
    QVERIFY2(lu.questions, qPrintable(lu.erreur.description()));
    // The span of the count is kept apart in entete, so etendues holds exactly one span per
    // question.
    QCOMPARE(lu.etendues.size(), lu.questions->size());
    QStringList vus;
    qsizetype avant = 0;
    QList<Etendue> toutes{lu.entete};
    toutes.append(lu.etendues);
    for (const Etendue &e : toutes) {
        QCOMPARE(e.debut, avant); // each record's first read starts where the last one ended
        QVERIFY(e.debut <= e.fin && e.fin <= e.suite);
        // From debut to fin are the record's own characters, from fin to suite the comma or line
        // end after it. The second piece may be empty at the end of a text.
        vus << contenu.sliced(e.debut, e.fin - e.debut) << contenu.sliced(e.fin, e.suite - e.fin);
        avant = e.suite;
    }
    vus << contenu.sliced(avant);
    QCOMPARE(vus, morceaux);
}

void TestQuestionnaires::etenduesSeulementQuandToutEstLu()
{
    // Forty characters hold the count (3 with its line end), the first text (18), the 3 (3), the
    // first answer (15) and one letter of the second answer. Several records have thus begun well
    // before the reading fails, which shows that no partial span is handed out.
    const ResultatLecture lu = lireQuestionnaire(exemple(u"\r\n"_s).first(40));
    QVERIFY(!lu.questions);
    QVERIFY(lu.etendues.isEmpty());
    QCOMPARE(lu.entete.suite, 0);
}

// Each row: one question's answers and right answer, one edit, what they become.
void TestQuestionnaires::reponses_data()
{
    QTest::addColumn<QStringList>("reponses");
    // The edit is written as a verb and its arguments. Places in it count from 0, as in the
    // methods called, while the right answer counts from 1: in "deplacer 0 2" with right answer 1,
    // it is the right answer itself that moves and becomes 3.
    QTest::addColumn<double>("bonne");
    // "deplacer R VERS", "supprimer R", "ajouter POS", "choisir R", "changer R TEXTE"
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QStringList>("apres");
    QTest::addColumn<double>("bonneApres");

    const QStringList abc = {u"A"_s, u"B"_s, u"C"_s};
    QTest::addRow("right answer moved down")
        << abc << 1.0 << u"deplacer 0 2"_s << QStringList{u"B"_s, u"C"_s, u"A"_s} << 3.0;
    QTest::addRow("right answer moved up")
        << abc << 3.0 << u"deplacer 2 0"_s << QStringList{u"C"_s, u"A"_s, u"B"_s} << 1.0;
    // The target is the place the answer has once the move is done. Taking A from 0 to 2 gives B,
    // C, A, so B, which was number 2, becomes number 1.
    QTest::addRow("another moved down past it")
        << abc << 2.0 << u"deplacer 0 2"_s << QStringList{u"B"_s, u"C"_s, u"A"_s} << 1.0;
    QTest::addRow("another moved up past it")
        << abc << 2.0 << u"deplacer 2 0"_s << QStringList{u"C"_s, u"A"_s, u"B"_s} << 3.0;
    QTest::addRow("another moved below it")
        << abc << 1.0 << u"deplacer 1 2"_s << QStringList{u"A"_s, u"C"_s, u"B"_s} << 1.0;
    QTest::addRow("move beyond the answers ignored") << abc << 1.0 << u"deplacer 0 3"_s << abc << 1.0;
    // The number falls to 0 rather than pass to C, which slides into the removed place and would
    // otherwise become right without anyone choosing it.
    QTest::addRow("right answer removed: none") << abc << 2.0 << u"supprimer 1"_s << QStringList{u"A"_s, u"C"_s} << 0.0;
    QTest::addRow("one above it removed") << abc << 3.0 << u"supprimer 0"_s << QStringList{u"B"_s, u"C"_s} << 2.0;
    QTest::addRow("one below it removed") << abc << 1.0 << u"supprimer 2"_s << QStringList{u"A"_s, u"B"_s} << 1.0;
    QTest::addRow("removal beyond the answers ignored") << abc << 1.0 << u"supprimer 3"_s << abc << 1.0;
    QTest::addRow("added above it") << abc << 2.0 << u"ajouter 0"_s << QStringList{QString(), u"A"_s, u"B"_s, u"C"_s}
                                    << 3.0;
    // The new answer takes place 1 and pushes B down, so the right answer follows B from 2 to 3.
    // Number 2 now belongs to the empty answer.
    QTest::addRow("added in its place") << abc << 2.0 << u"ajouter 1"_s
                                        << QStringList{u"A"_s, QString(), u"B"_s, u"C"_s} << 3.0;
    QTest::addRow("added at the end") << abc << 3.0 << u"ajouter -1"_s << QStringList{u"A"_s, u"B"_s, u"C"_s, QString()}
                                      << 3.0;
    // Ten answers is the limit. The refused addition must not shift the right answer either: it
    // stays 10, not 11.
    QTest::addRow("eleventh answer refused")
        << QStringList(10, u"R"_s) << 10.0 << u"ajouter 0"_s << QStringList(10, u"R"_s) << 10.0;
    // Number 5 points at none of the three answers, so there is nothing for it to follow. It is
    // left as read, for the verification to report.
    QTest::addRow("right answer beyond the answers kept on a move")
        << abc << 5.0 << u"deplacer 0 2"_s << QStringList{u"B"_s, u"C"_s, u"A"_s} << 5.0;
    QTest::addRow("right answer beyond the answers kept on a removal")
        << abc << 5.0 << u"supprimer 0"_s << QStringList{u"B"_s, u"C"_s} << 5.0;
    QTest::addRow("fractional right answer kept on an addition")
        << abc << 1.5 << u"ajouter 0"_s << QStringList{QString(), u"A"_s, u"B"_s, u"C"_s} << 1.5;
    QTest::addRow("fractional right answer replaced when one is chosen") << abc << 1.5 << u"choisir 2"_s << abc << 3.0;
    QTest::addRow("none chosen") << abc << 2.0 << u"choisir -1"_s << abc << 0.0;
    QTest::addRow("choice beyond the answers ignored") << abc << 2.0 << u"choisir 3"_s << abc << 2.0;
    // CR LF counts as one line end and gives one blank, not two. The final LF gives a blank as
    // well, since nothing is trimmed.
    QTest::addRow("CR LF, CR and LF become one blank each")
        << abc << 1.0 << u"changer 1 Dans\r\nla\rmer\n"_s << QStringList{u"A"_s, u"Dans la mer "_s, u"C"_s} << 1.0;
    QTest::addRow("blank line kept as two blanks")
        << abc << 1.0 << u"changer 0 a\n\nb"_s << QStringList{u"a  b"_s, u"B"_s, u"C"_s} << 1.0;
}

void TestQuestionnaires::reponses()
{
    QFETCH(QStringList, reponses);
    QFETCH(double, bonne);
    QFETCH(QString, operation);
    QFETCH(QStringList, apres);
    QFETCH(double, bonneApres);

    // The edited question is the second one. The first has to come out unchanged, which would
    // reveal an edit made at the wrong index.
    const QuestionLue autre = queMange;
    EditionQuestionnaire edition({autre, question(u"Q"_s, reponses, bonne)});
    const QString verbe = operation.section(u' ', 0, 0);
    // An argument that the verb does not have gives an empty section, and toInt makes 0 of it.
    // Such a value is not used by the branches below.
    const int a = operation.section(u' ', 1, 1).toInt();
    const int b = operation.section(u' ', 2, 2).toInt();
    if (verbe == u"deplacer"_s) {
        edition.deplacerReponse(1, a, b);
    } else if (verbe == u"supprimer"_s) {
        edition.supprimerReponse(1, a);
    } else if (verbe == u"ajouter"_s) {
        // Asked before the addition, because the answer may change once there is one more. A
        // refused addition returns -1; an accepted one returns the place taken, where a requested
        // -1 stands for the end and so gives the former number of answers.
        const bool place = edition.peutAjouterReponse(1);
        QCOMPARE(edition.ajouterReponse(1, a), place ? (a < 0 ? int(reponses.size()) : a) : -1);
    } else if (verbe == u"choisir"_s) {
        edition.choisirBonne(1, a);
    } else {
        // The section runs from the third part to the end, so blanks inside the new text are kept.
        edition.changerReponse(1, a, operation.section(u' ', 2));
    }

    // Compared as one line, so that a failure shows the answers and the right number together.
    QCOMPARE(resume(edition.questions().at(1)), resume(question(u"Q"_s, apres, bonneApres)));
    QCOMPARE(edition.questions().at(0), autre);
}

void TestQuestionnaires::questions()
{
    // From two questions, the additions at 1, at the end and at 99 give five; a place beyond the
    // end means the end. The new question at 1 is then moved to 0, and its removal leaves four,
    // with the two first ones side by side again.
    EditionQuestionnaire edition({ouVit, queMange});
    QCOMPARE(edition.ajouterQuestion(1), 1);
    // A new question starts with two empty answers, the least that a save accepts, and with no
    // right one.
    QCOMPARE(edition.questions().at(1), question(QString(), {QString(), QString()}, 0));
    QCOMPARE(edition.questions().at(2), queMange);
    QCOMPARE(edition.ajouterQuestion(), 3);
    QCOMPARE(edition.ajouterQuestion(99), 4);

    edition.changerTexte(1, u"Où dort-il\r\nle jour ?"_s);
    QCOMPARE(edition.questions().at(1).texte, u"Où dort-il le jour ?"_s);
    edition.deplacerQuestion(1, 0);
    QCOMPARE(edition.questions().at(0).texte, u"Où dort-il le jour ?"_s);
    QCOMPARE(edition.questions().at(1), ouVit);
    edition.deplacerQuestion(0, 5); // beyond the questions: nothing moves
    QCOMPARE(edition.questions().at(0).texte, u"Où dort-il le jour ?"_s);
    edition.supprimerQuestion(0);
    edition.supprimerQuestion(9);
    QCOMPARE(edition.nombre(), 4);
    QCOMPARE(edition.questions().first(2), (QList<QuestionLue>{ouVit, queMange}));

    // Twenty at most, by hand or by import; the import says how many came in.
    QList<QuestionLue> importees(18, queMange);
    // Imported texts go through the same cleaning of line ends as typed ones. This question lands
    // at index 4, right after the four already there.
    importees[0].texte = u"Venue\nd'ailleurs"_s;
    // Of the 18 offered, 16 fit beside the four present. The import takes what it can and returns
    // that number rather than refuse the whole list.
    QCOMPARE(edition.ajouterQuestions(importees), 16);
    QCOMPARE(edition.nombre(), 20);
    QCOMPARE(edition.questions().at(4).texte, u"Venue d'ailleurs"_s);
    QVERIFY(!edition.peutAjouterQuestion());
    QCOMPARE(edition.ajouterQuestion(), -1);
    QCOMPARE(edition.ajouterQuestions({ouVit}), 0);
    QCOMPARE(edition.nombre(), 20);

    edition.remplacerQuestions({queMange});
    QCOMPARE(edition.questions(), QList<QuestionLue>{queMange});
}

// What the teacher did not change stays equal to what was read, however odd,
// so that saving keeps its characters.
void TestQuestionnaires::questionsNonTouchees()
{
    // Outer blanks, quotes, an answer made of one blank and a fractional right answer: all things
    // that a tidying step might alter. One changed character would make the question differ from
    // the original and be written anew.
    const QuestionLue etrange = question(u"  \"Le loup\", dit-il  "_s, {u" "_s, u"Oui"_s}, 1.5);
    const QuestionLue horsLimites = question(u"Q"_s, {u"A"_s}, 7);
    EditionQuestionnaire edition({etrange, horsLimites, ouVit});
    QCOMPARE(edition.questions(), (QList<QuestionLue>{etrange, horsLimites, ouVit}));

    // Moved there and back, the question is again at its first place, where the writer can match
    // it with the original.
    edition.deplacerQuestion(0, 2);
    edition.deplacerQuestion(2, 0);
    edition.changerReponse(2, 0, u"Dans les bois"_s);
    QCOMPARE(edition.questions().at(0), etrange);
    QCOMPARE(edition.questions().at(1), horsLimites);
    QVERIFY(edition.questions().at(2) != ouVit);
}

// One question checked as the third of its questionnaire; a warning is
// marked "(avertissement) ".
void TestQuestionnaires::verification_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<double>("bonne");
    // The expected messages are in order, since the test compares the whole list.
    QTest::addColumn<QStringList>("problemes");

    const QStringList deux = {u"Dans la forêt"_s, u"Dans la mer"_s};
    QTest::addRow("sound") << u"Où vit le loup ?"_s << deux << 2.0 << QStringList{};
    QTest::addRow("no text") << QString() << deux << 1.0 << QStringList{u"Question 3 : l'énoncé est vide."_s};
    QTest::addRow("blank text counts as none")
        << u" \t "_s << deux << 1.0 << QStringList{u"Question 3 : l'énoncé est vide."_s};
    QTest::addRow("text on two lines") << u"Où vit\nle loup ?"_s << deux << 1.0
                                       << QStringList{u"Question 3 : l'énoncé tient sur plusieurs lignes."_s};
    // Without answers and with right answer 0, two separate problems are reported. A right answer
    // of 0 is said to be not chosen, whereas 3 among two answers is said to be outside them.
    QTest::addRow("no answer") << u"Q"_s << QStringList{} << 0.0
                               << QStringList{u"Question 3 : il n'y a aucune réponse, il en faut au moins deux."_s,
                                              u"Question 3 : aucune bonne réponse n'est choisie."_s};
    QTest::addRow("one answer") << u"Q"_s << QStringList{u"Oui"_s} << 1.0
                                << QStringList{u"Question 3 : il n'y a qu'une réponse, il en faut au moins deux."_s};
    QTest::addRow("eleven answers") << u"Q"_s << [] {
        QStringList onze;
        for (int r = 1; r <= 11; ++r)
            onze << u"R%1"_s.arg(r);
        return onze;
    }() << 1.0 << QStringList{u"Question 3 : il y a 11 réponses, 10 au plus sont possibles."_s};
    QTest::addRow("blank answer named") << u"Q"_s << QStringList{u"Oui"_s, u"  "_s, u"Non"_s} << 1.0
                                        << QStringList{u"Question 3 : la réponse 2 est vide."_s};
    QTest::addRow("answer on two lines") << u"Q"_s << QStringList{u"Oui"_s, u"Non\r"_s} << 1.0
                                         << QStringList{u"Question 3 : la réponse 2 tient sur plusieurs lignes."_s};
    QTest::addRow("no right answer") << u"Q"_s << deux << 0.0
                                     << QStringList{u"Question 3 : aucune bonne réponse n'est choisie."_s};
    QTest::addRow("right answer beyond the answers")
        << u"Q"_s << deux << 3.0 << QStringList{u"Question 3 : la bonne réponse (3) n'est pas parmi les réponses."_s};
    QTest::addRow("negative right answer")
        << u"Q"_s << deux << -1.0 << QStringList{u"Question 3 : la bonne réponse (-1) n'est pas parmi les réponses."_s};
    // The number is shown with a decimal comma, as French writes it, although the file itself uses
    // a point.
    QTest::addRow("fractional right answer") << u"Q"_s << deux << 1.5
                                             << QStringList{u"Question 3 : le numéro de la bonne réponse (1,5) "
                                                            u"n'est pas un nombre entier."_s};
    QTest::addRow("identical answers, blanks and case aside: a warning")
        << u"Q"_s << QStringList{u"Dans la mer"_s, u"Dans le ciel"_s, u" dans la MER "_s} << 1.0
        << QStringList{u"(avertissement) Question 3 : les réponses 1 et 3 sont identiques."_s};
    // The pair 2 and 3 is not reported, since each answer is named only with the first one like
    // it. Three alike give two warnings instead of three.
    QTest::addRow("three alike: each with the first")
        << u"Q"_s << QStringList{u"Oui"_s, u"oui"_s, u"OUI"_s} << 1.0
        << QStringList{u"(avertissement) Question 3 : les réponses 1 et 2 sont identiques."_s,
                       u"(avertissement) Question 3 : les réponses 1 et 3 sont identiques."_s};
    // Two empty answers are equal too, but each is already reported as empty, and a warning about
    // the pair would add nothing.
    QTest::addRow("empty answers are not said identical")
        << u"Q"_s << QStringList{u"Oui"_s, QString(), QString()} << 1.0
        << QStringList{u"Question 3 : la réponse 2 est vide."_s, u"Question 3 : la réponse 3 est vide."_s};
    QTest::addRow("several at once, in order")
        << QString() << QStringList{u"Oui"_s, QString(), u"oui"_s} << 0.0
        << QStringList{u"Question 3 : l'énoncé est vide."_s, u"Question 3 : la réponse 2 est vide."_s,
                       u"Question 3 : aucune bonne réponse n'est choisie."_s,
                       u"(avertissement) Question 3 : les réponses 1 et 3 sont identiques."_s};
}

void TestQuestionnaires::verification()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, reponses);
    QFETCH(double, bonne);
    QFETCH(QStringList, problemes);

    QStringList vus;
    for (const Probleme &p : verifierQuestion(question(texte, reponses, bonne), 3)) {
        QCOMPARE(p.question, 3);
        vus << (p.bloquant ? QString() : u"(avertissement) "_s) + p.texte();
    }
    QCOMPARE(vus, problemes);
}

void TestQuestionnaires::verificationDuQuestionnaire()
{
    // Question 0 stands for the questionnaire as a whole. The stored message has neither capital
    // nor full stop; the text shown to the user adds them, as the next check shows.
    QCOMPARE(verifierQuestions({}), (QList<Probleme>{{0, true, u"le questionnaire n'a aucune question"_s}}));
    QCOMPARE(refusEnregistrement({}), u"Le questionnaire n'a aucune question."_s);

    // Twenty-one sound questions, so that the one problem found can only be their number.
    const QList<Probleme> trop = verifierQuestions(QList<QuestionLue>(21, ouVit));
    QCOMPARE(trop.size(), 1);
    QCOMPARE(trop.first().texte(), u"Le questionnaire a 21 questions, 20 au plus sont possibles."_s);

    // Each question's own, in order, numbered from 1; a warning does not stop a save.
    const QuestionLue doublon = question(u"Q"_s, {u"Oui"_s, u"oui"_s}, 1);
    const QuestionLue sansBonne = question(u"R"_s, {u"Oui"_s, u"Non"_s}, 0);
    // The only problem here is a warning about two like answers, and an empty string means that
    // the save may go on.
    QCOMPARE(refusEnregistrement({ouVit, doublon}), QString());
    const QList<Probleme> deux = verifierQuestions({doublon, sansBonne});
    QCOMPARE(deux.size(), 2);
    QCOMPARE(deux[0].question, 1);
    QCOMPARE(deux[1].question, 2);
    // The warning of question 1 is passed over, and only the first blocking problem is returned,
    // although the third question has several of its own.
    QCOMPARE(refusEnregistrement({doublon, sansBonne, question(QString(), {}, 0)}),
             u"Question 2 : aucune bonne réponse n'est choisie."_s);
}

// Every question unchanged: the file's text comes back character for character.
void TestQuestionnaires::memesCaracteres_data()
{
    QTest::addColumn<QString>("contenu");

    QTest::addRow("CR LF") << exemple(u"\r\n"_s);
    QTest::addRow("LF only") << exemple(u"\n"_s);
    QTest::addRow("lone CR") << exemple(u"\r"_s);
    QTest::addRow("2,Où vit...") << u"2,"_s + exemple(u"\r\n"_s).sliced(3);
    QTest::addRow("3,Dans la forêt") << exemple(u"\r\n"_s).replace(u"3\r\nDans"_s, u"3,Dans"_s);
    QTest::addRow("1,Que mange...") << exemple(u"\r\n"_s).replace(u"1\r\nQue"_s, u"1,Que"_s);
    QTest::addRow("all three on their lines") << exempleVirgules;
    QTest::addRow("text after the last record") << exemple(u"\r\n"_s) + u"3\r\nnotes : à revoir\r\n\r\n"_s;
    QTest::addRow("no final line end") << exemple(u"\r\n"_s).chopped(2);
    QTest::addRow("no answer (A = 0)") << u"1\r\nQuestion ouverte\r\n0\r\n1\r\n"_s;
    QTest::addRow("no answer, right number after a comma") << u"1\r\nQ\r\n0,3\r\n"_s;
    // 1e1 is read as 10. Written from the number it would become 10, so its return as 1e1 shows
    // that the characters are copied and not rebuilt.
    QTest::addRow("right answer beyond the answers") << u"1\r\nQ\r\n2\r\nOui\r\nNon\r\n1e1\r\n"_s;
    // A number may be in quotes with blanks inside and outside them, and 1.50 has a zero that the
    // value does not keep. All of it has to come back.
    QTest::addRow("fractional and negative right answers")
        << u"2\r\nQ\r\n2\r\nOui\r\nNon\r\n1.50\r\nR\r\n1\r\nA\r\n  \" -2 \"\t\r\n"_s;
    QTest::addRow("count written otherwise") << u" +2.0 \r\n"_s + exemple(u"\r\n"_s).sliced(3);
    QTest::addRow("no question, text after") << u"0\r\n\r\nDans la mer\r\nx"_s;
    QTest::addRow("mixed line ends") << u"1\nQ\r2\r\nA\nB\r1"_s;
}

void TestQuestionnaires::memesCaracteres()
{
    QFETCH(QString, contenu);
    const TexteOriginal original = originalDe(contenu);
    // The questions are those just read, each at its own place, so every record can be copied from
    // the original.
    QCOMPARE(ecrireQuestionnaire(original.questions, &original), contenu);
}

void TestQuestionnaires::ecritSansOriginal()
{
    // With no original to copy from, each field is alone on its line and ends with CR LF, whatever
    // the system.
    QCOMPARE(ecrireQuestionnaire({ouVit, queMange}), exemple(u"\r\n"_s));
    QCOMPARE(ecrireQuestionnaire({}), u"0\r\n"_s);
    // The writer does not judge what it is given: no answers, or a right answer of 10 for one
    // answer, are written as they stand. Refusing them is the task of the verification before a
    // save.
    QCOMPARE(ecrireQuestionnaire({question(u"Q"_s, {}, 0)}), u"1\r\nQ\r\n0\r\n0\r\n"_s);
    // A right answer's number as a whole number; one kept as read in its shortest form.
    QCOMPARE(ecrireQuestionnaire({question(u"Q"_s, {u"A"_s}, 10)}), u"1\r\nQ\r\n1\r\nA\r\n10\r\n"_s);
    QCOMPARE(ecrireQuestionnaire({question(u"Q"_s, {u"A"_s}, 1.5)}), u"1\r\nQ\r\n1\r\nA\r\n1.5\r\n"_s);
    QCOMPARE(ecrireQuestionnaire({question(u"Q"_s, {u"A"_s}, -2)}), u"1\r\nQ\r\n1\r\nA\r\n-2\r\n"_s);
}

void TestQuestionnaires::uneQuestionChangee_data()
{
    QTest::addColumn<QString>("contenu");
    QTest::addColumn<QList<QuestionLue>>("questions");
    // In the expected texts a question keeps its characters when it equals the original one at the
    // same place; otherwise it is written anew with CR LF. A separator is kept only between
    // neighbours that are both kept.
    QTest::addColumn<QString>("attendu");

    QuestionLue renard = ouVit;
    renard.texte = u"Où vit le renard ?"_s;
    QuestionLue soir = queMange;
    soir.texte = u"Que mange-t-il le soir ?"_s;
    const QuestionLue dort = question(u"Où dort-il ?"_s, {u"Dans un terrier"_s, u"Dans un nid"_s}, 1);
    const QString q1 = u"Où vit le loup ?\r\n3\r\nDans la forêt\r\nDans la mer\r\nDans le ciel\r\n1"_s;
    const QString q2 = u"Que mange-t-il ?\r\n2\r\nDe l'herbe\r\nDe la viande\r\n2"_s;
    const QString q1Renard = u"Où vit le renard ?\r\n3\r\nDans la forêt\r\nDans la mer\r\nDans le ciel\r\n1\r\n"_s;
    const QString q2Soir = u"Que mange-t-il le soir ?\r\n2\r\nDe l'herbe\r\nDe la viande\r\n2\r\n"_s;
    const QString q2Lf = u"Que mange-t-il ?\n2\nDe l'herbe\nDe la viande\n2"_s;
    const QString q1Lf = u"Où vit le loup ?\n3\nDans la forêt\nDans la mer\nDans le ciel\n1"_s;
    const QString dortEcrit = u"Où dort-il ?\r\n2\r\nDans un terrier\r\nDans un nid\r\n1\r\n"_s;

    QTest::addRow("second changed") << exemple(u"\r\n"_s) << QList<QuestionLue>{ouVit, soir}
                                    << u"2\r\n"_s + q1 + u"\r\n"_s + q2Soir;
    // The first question is kept with its inner comma after the 3, but the comma after its right
    // answer becomes a line end because the next question is written anew.
    QTest::addRow("second changed: the first's right number alone on its line")
        << exempleVirgules << QList<QuestionLue>{ouVit, soir}
        << u"2,Où vit le loup ?\r\n3,Dans la forêt\r\nDans la mer\r\nDans le ciel\r\n1\r\n"_s + q2Soir;
    QTest::addRow("first changed: the count alone on its line, the second kept")
        << exempleVirgules << QList<QuestionLue>{renard, queMange} << u"2\r\n"_s + q1Renard + q2 + u"\r\n"_s;
    // The count is still 2, yet its LF becomes CR LF since a rewritten question follows. The
    // second question is untouched and keeps its LF line ends, the last one included, so the file
    // ends up with both kinds.
    QTest::addRow("first changed in a LF file: new lines end with CR LF")
        << exemple(u"\n"_s) << QList<QuestionLue>{renard, queMange} << u"2\r\n"_s + q1Renard + q2Lf + u"\n"_s;
    // Three cases in one: the new count gets CR LF, the LF between the two kept questions stays,
    // and the one before the added question turns into CR LF.
    QTest::addRow("one added at the end of a LF file") << exemple(u"\n"_s) << QList<QuestionLue>{ouVit, queMange, dort}
                                                       << u"3\r\n"_s + q1Lf + u"\n"_s + q2Lf + u"\r\n"_s + dortEcrit;
    // Questions are matched by place, not by content. One inserted in front shifts the others, so
    // none is where it was and the LF line ends all give way to CR LF.
    QTest::addRow("one added before: the others move and are written anew")
        << exemple(u"\n"_s) << QList<QuestionLue>{dort, ouVit, queMange}
        << u"3\r\n"_s + dortEcrit + exemple(u"\r\n"_s).sliced(3);
    QTest::addRow("last removed, the text after the records kept")
        << exemple(u"\r\n"_s) + u"notes"_s << QList<QuestionLue>{ouVit} << u"1\r\n"_s + q1 + u"\r\nnotes"_s;
    QTest::addRow("no final line end, the last one changed")
        << exemple(u"\r\n"_s).chopped(2) << QList<QuestionLue>{ouVit, soir} << u"2\r\n"_s + q1 + u"\r\n"_s + q2Soir;
    QTest::addRow("swapped") << exemple(u"\n"_s) << QList<QuestionLue>{queMange, ouVit}
                             << u"2\r\n"_s + q2 + u"\r\n"_s + q1 + u"\r\n"_s;
    // The text after the records belongs to no question, so it stays even when the last of them
    // goes.
    QTest::addRow("all removed") << exemple(u"\r\n"_s) + u"notes"_s << QList<QuestionLue>{} << u"0\r\nnotes"_s;
}

void TestQuestionnaires::uneQuestionChangee()
{
    QFETCH(QString, contenu);
    QFETCH(QList<QuestionLue>, questions);
    QFETCH(QString, attendu);

    const TexteOriginal original = originalDe(contenu);
    const QString ecrit = ecrireQuestionnaire(questions, &original);
    QCOMPARE(ecrit, attendu);
    // The left side is an optional, and an empty one equals no list, so a text that the reader
    // refuses fails here as well.
    QCOMPARE(lireQuestionnaire(ecrit).questions, questions);
}

// Questions that look like numbers, commas, quotes, blanks, limits: written
// and read again, with or without an original, they are the same questions.
void TestQuestionnaires::allerRetour_data()
{
    QTest::addColumn<QList<QuestionLue>>("questions");

    QTest::addRow("worked example") << QList<QuestionLue>{ouVit, queMange};
    QTest::addRow("none") << QList<QuestionLue>{};
    // A text or an answer takes its whole line, so the comma in 1,5 does not cut it, and an answer
    // made of a single quote opens nothing. Only number fields give commas and quotes a meaning.
    QTest::addRow("texts like numbers and commas") << QList<QuestionLue>{
        question(u"2"_s, {u"1,5"_s, u"3"_s, u" 4 "_s}, 2), question(u"0,3"_s, {u","_s, u"\""_s}, 1)};
    QTest::addRow("blanks and empty texts kept")
        << QList<QuestionLue>{question(u"  Q  "_s, {QString(), u"\t"_s}, 1), question(QString(), {}, 0)};
    QTest::addRow("odd right answers") << QList<QuestionLue>{
        question(u"A"_s, {u"x"_s}, 1.5), question(u"B"_s, {u"x"_s}, -2), question(u"C"_s, {u"x"_s}, 1e20),
        question(u"D"_s, {u"x"_s}, 2.5e-7)};
    QTest::addRow("twenty of ten answers") << QList<QuestionLue>(20, question(u"Q"_s, QStringList(10, u"R"_s), 10));
}

void TestQuestionnaires::allerRetour()
{
    QFETCH(QList<QuestionLue>, questions);

    QCOMPARE(lireQuestionnaire(ecrireQuestionnaire(questions)).questions, questions);
    // None of these questions need match the original. What is checked is that neither its LF,
    // commas or lone CR nor the x after its last record disturb the questions written over it.
    for (const QString &contenu : {exemple(u"\n"_s), exempleVirgules, exemple(u"\r"_s) + u"x"_s}) {
        const TexteOriginal original = originalDe(contenu);
        QCOMPARE(lireQuestionnaire(ecrireQuestionnaire(questions, &original)).questions, questions);
    }
}

// Originals of every form the reader takes, and questions partly kept from
// them, partly changed, added or removed.
void TestQuestionnaires::allerRetourAuHasard()
{
    // A fixed seed gives the same sequence on every run, so the case number in a failure message
    // is enough to find the case again.
    QRandomGenerator hasard(24);
    const QStringList finsDeLigne = {u"\r\n"_s, u"\n"_s, u"\r"_s};
    // Each field followed by a line end of any kind, or for a number now and
    // then a comma; never a lone CR that an empty field would join to the next LF.
    QString texte;
    // Appends one field and its separator to texte. Only numbers may be followed by a comma, one
    // time in four, because in a text the comma would be part of the text.
    auto champ = [&](const QString &valeur, bool virguleAdmise) {
        QString fin = virguleAdmise && hasard.bounded(4) == 0 ? u","_s : finsDeLigne[hasard.bounded(3)];
        // After "A" and CR, an empty field ended by LF would give "A", CR, LF: one line end
        // instead of two, and the empty field would vanish. With CR LF the text is "A", CR, CR,
        // LF, which still reads as two fields.
        if (valeur.isEmpty() && texte.endsWith(u'\r') && fin == u"\n"_s)
            fin = u"\r\n"_s;
        texte += valeur + fin;
    };
    // Writes a number in one of the forms the reader takes: bare, with a blank on either side, in
    // quotes or with a plus sign.
    auto nombre = [&](double valeur) {
        static const QStringList formes = {u"%1"_s, u" %1"_s, u"%1 "_s, u"\"%1\""_s, u"+%1"_s};
        const QString chiffres = ecrireQuestionnaire({question(QString(), {}, valeur)}).section(u"\r\n"_s, 3, 3);
        // A negative number keeps its bare form, since a plus sign in front of it would give +-2,
        // which is not a number.
        return chiffres.startsWith(u'-') ? chiffres : formes[hasard.bounded(int(formes.size()))].arg(chiffres);
    };

    constexpr int cas = 3000;
    for (int n = 0; n < cas; ++n) {
        QList<QuestionLue> depart;
        for (int k = hasard.bounded(maxQuestions + 1); k > 0; --k)
            depart.append(questionAuHasard(hasard));
        // champ appends to this one string, so it has to be emptied before the count of the next
        // case is written.
        texte.clear();
        champ(nombre(depart.size()), true);
        for (const QuestionLue &q : depart) {
            champ(q.texte, false);
            champ(nombre(q.reponses.size()), true);
            for (const QString &r : q.reponses)
                champ(r, false);
            champ(nombre(q.bonne), true);
        }
        // One time in three the last separator is cut, one time in three text is added after the
        // records, and otherwise the text ends with its separator.
        const int fin = hasard.bounded(3);
        // The last field is a number and has a separator of at least one character, so the cut
        // never reaches a digit. From CR LF it leaves a lone CR, itself a valid line end.
        if (fin == 0)
            texte.chop(1); // no final line end, or half of a CR LF
        else if (fin == 1)
            texte += texteAuHasard(hasard) + u"\r\n"_s + texteAuHasard(hasard);

        const ResultatLecture lu = lireQuestionnaire(texte);
        QVERIFY2(lu.questions, qPrintable(u"cas %1 : %2"_s.arg(n).arg(lu.erreur.description())));
        const TexteOriginal original{texte, *lu.questions, lu.entete, lu.etendues};
        // QVERIFY2 is used for its message: it gives the number of the case, which a plain
        // comparison would not.
        QVERIFY2(ecrireQuestionnaire(original.questions, &original) == texte, qPrintable(u"cas %1"_s.arg(n)));

        QList<QuestionLue> questions = original.questions;
        for (QuestionLue &q : questions) {
            if (hasard.bounded(3) == 0)
                q = questionAuHasard(hasard);
        }
        // Inserting or removing shifts the questions behind, which mixes kept and rewritten
        // records in one text. The two guards keep the number of questions within the limit and
        // avoid drawing an index from an empty list.
        if (hasard.bounded(4) == 0 && questions.size() < maxQuestions)
            questions.insert(hasard.bounded(int(questions.size()) + 1), questionAuHasard(hasard));
        if (hasard.bounded(4) == 0 && !questions.isEmpty())
            questions.removeAt(hasard.bounded(int(questions.size())));
        QVERIFY2(lireQuestionnaire(ecrireQuestionnaire(questions, &original)).questions == questions,
                 qPrintable(u"cas %1"_s.arg(n)));
        // Written without an original, the same questions must be read back too, so the result
        // cannot depend on what was copied.
        QVERIFY2(lireQuestionnaire(ecrireQuestionnaire(questions)).questions == questions,
                 qPrintable(u"cas %1"_s.arg(n)));
    }
}

// Opened and saved with no change: the very bytes read, whatever they are.
void TestQuestionnaires::enregistrementSansChangement_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<Encodage>("encodage");

    QTest::addRow("Windows-1252 with accents, CR LF")
        << QByteArray("2\r\nO\xF9 vit le loup ?\r\n3\r\nDans la for\xEAt\r\nDans la mer\r\nDans le ciel\r\n1\r\n"
                      "Que mange-t-il ?\r\n2\r\nDe l'herbe\r\nDe la viande\r\n2\r\n")
        << Encodage::Windows1252;
    // Windows-1252 assigns no character to 81, 8D, 8F, 90 and 9D. They still have to pass through
    // the decoded text and come back as the same bytes, as must the 85 in the notes after the last
    // record.
    QTest::addRow("Windows-1252, every odd byte, commas, notes after")
        << QByteArray("1,\x81\x8D\x8F\x90\x9D \x80 \x9C ?\n2,Oui\rNon\r\n1,notes\x85") << Encodage::Windows1252;
    // The literal is split after the mark because a hexadecimal escape takes in all the
    // hexadecimal digits that follow, and the 1 would become part of it.
    QTest::addRow("UTF-8 with its byte order mark")
        << QByteArray("\xEF\xBB\xBF"
                      "1\r\nO\xC3\xB9 vit le loup ?\r\n2\r\nDans la for\xC3\xAAt\r\nDans la mer\r\n1")
        << Encodage::Utf8AvecBom;
    QTest::addRow("UTF-8, LF only") << QByteArray("1\nQui \xE2\x86\x92 quoi ?\n2\nOui\nNon\n2\n") << Encodage::Utf8;
}

void TestQuestionnaires::enregistrementSansChangement()
{
    QFETCH(QByteArray, octets);
    QFETCH(Encodage, encodage);

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"loup.qst"_s);
    QVERIFY(ecrire(chemin, octets));
    QString raison;
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY2(fichier, qPrintable(raison));
    QVERIFY(fichier->existe());
    QCOMPARE(fichier->encodage(), encodage);
    // octets gives the bytes a save would write without touching the disk, so a difference is
    // found here before the file is overwritten.
    QCOMPARE(fichier->octets(fichier->questions(), raison), octets);
    QVERIFY(!fichier->changeSurDisque());

    QVERIFY2(fichier->enregistrer(fichier->questions(), raison), qPrintable(raison));
    QCOMPARE(lire(chemin), octets);
    // The save has to renew what the object remembers of the file, or its own writing would look
    // like someone else's change.
    QVERIFY(!fichier->changeSurDisque());
}

// A change is written in the file's own encoding; what did not change keeps
// its bytes, a byte order mark included.
void TestQuestionnaires::changementGardeLeCodage_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QByteArray>("attendus");

    // The first question keeps its LF line ends and its bytes, and only the end of its record
    // becomes CR LF before the changed one. The new character œ is the single byte 9C here and the
    // two bytes C5 93 in the UTF-8 row.
    QTest::addRow("Windows-1252") << QByteArray(
                                         "2\nO\xF9 vit le loup ?\n2\nDans la for\xEAt\nDans la mer\n1\nQ\n2\nA\nB\n1\n")
                                  << QByteArray("2\nO\xF9 vit le loup ?\n2\nDans la for\xEAt\nDans la mer\n1\r\n"
                                                "Que mange-t-il ? \x9C"
                                                "uf\r\n2\r\nA\r\nB\r\n1\r\n");
    QTest::addRow("UTF-8 with its byte order mark")
        << QByteArray("\xEF\xBB\xBF"
                      "2\nO\xC3\xB9 vit le loup ?\n2\nDans la for\xC3\xAAt\nDans la mer\n1\nQ\n2\nA\nB\n1")
        << QByteArray("\xEF\xBB\xBF"
                      "2\nO\xC3\xB9 vit le loup ?\n2\nDans la for\xC3\xAAt\nDans la mer\n1\r\n"
                      "Que mange-t-il ? \xC5\x93uf\r\n2\r\nA\r\nB\r\n1\r\n");
}

void TestQuestionnaires::changementGardeLeCodage()
{
    QFETCH(QByteArray, octets);
    QFETCH(QByteArray, attendus);

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"loup.qst"_s);
    QVERIFY(ecrire(chemin, octets));
    QString raison;
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY2(fichier, qPrintable(raison));
    EditionQuestionnaire edition(fichier->questions());
    edition.changerTexte(1, u"Que mange-t-il ? œuf"_s);
    QVERIFY2(fichier->enregistrer(edition.questions(), raison), qPrintable(raison));
    QCOMPARE(lire(chemin), attendus);

    // The object now describes the written file: saved again, the same bytes;
    // opened again, the same questionnaire.
    QCOMPARE(fichier->questions(), edition.questions());
    // The next save starts from the text just written and no longer from the one first opened. The
    // first question must therefore be matched again and keep its LF line ends.
    QCOMPARE(fichier->octets(edition.questions(), raison), attendus);
    QVERIFY(!fichier->changeSurDisque());
    QCOMPARE(FichierQuestionnaire::ouvrir(chemin, raison)->questions(), edition.questions());
}

void TestQuestionnaires::codageDUnNouveauFichier_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<Encodage>("encodage");

    // A new file is Windows-1252 as long as each of its characters exists there, plain ASCII
    // included. The arrow does not, and turns the whole file into UTF-8 without a byte order mark.
    QTest::addRow("accents: Windows-1252") << u"Où est l'œuf ?"_s
                                           << QByteArray("1\r\nO\xF9 est l'\x9C"
                                                         "uf ?\r\n2\r\nOui\r\nNon\r\n1\r\n")
                                           << Encodage::Windows1252;
    QTest::addRow("plain letters: Windows-1252")
        << u"Q"_s << QByteArray("1\r\nQ\r\n2\r\nOui\r\nNon\r\n1\r\n") << Encodage::Windows1252;
    QTest::addRow("an arrow: UTF-8") << u"Où → ?"_s
                                     << QByteArray("1\r\nO\xC3\xB9 \xE2\x86\x92 ?\r\n2\r\nOui\r\nNon\r\n1\r\n")
                                     << Encodage::Utf8;
}

void TestQuestionnaires::codageDUnNouveauFichier()
{
    QFETCH(QString, texte);
    QFETCH(QByteArray, octets);
    QFETCH(Encodage, encodage);

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"loup.qst"_s);
    QString raison;
    // A path with no file is not an error: it opens as an empty questionnaire that does not exist
    // yet. Being still absent, it has not changed on disk either.
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY2(fichier, qPrintable(raison));
    QVERIFY(!fichier->existe());
    QVERIFY(fichier->questions().isEmpty());
    QVERIFY(!fichier->changeSurDisque());

    const QList<QuestionLue> questions{question(texte, {u"Oui"_s, u"Non"_s}, 1)};
    QVERIFY2(fichier->enregistrer(questions, raison), qPrintable(raison));
    QCOMPARE(lire(chemin), octets);
    QVERIFY(fichier->existe());
    QCOMPARE(fichier->encodage(), encodage);
    QVERIFY(!fichier->changeSurDisque());
}

// Plain ASCII is both encodings: a character that Windows-1252 lacks makes
// it UTF-8, as it would a new file, rather than refuse the save.
void TestQuestionnaires::fichierAsciiPasseEnUtf8()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"loup.qst"_s);
    QVERIFY(ecrire(chemin, "1\r\nQ\r\n2\r\nOui\r\nNon\r\n1\r\n"));
    QString raison;
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY2(fichier, qPrintable(raison));

    EditionQuestionnaire edition(fichier->questions());
    // The arrow is missing from Windows-1252. As the bytes read were all ASCII, nothing kept from
    // the file changes when it passes to UTF-8.
    edition.changerTexte(0, u"Où → ?"_s);
    QVERIFY2(fichier->enregistrer(edition.questions(), raison), qPrintable(raison));
    QCOMPARE(lire(chemin), QByteArray("1\r\nO\xC3\xB9 \xE2\x86\x92 ?\r\n2\r\nOui\r\nNon\r\n1\r\n"));
    QCOMPARE(fichier->encodage(), Encodage::Utf8);
}

void TestQuestionnaires::caractereIntraduisibleRefuse()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"loup.qst"_s);
    // The accents used here have the same bytes in Latin-1 and Windows-1252. As single bytes they
    // are not valid UTF-8, which settles the encoding and leaves no way to switch as with plain
    // ASCII.
    const QByteArray octets = ecrireQuestionnaire({ouVit, queMange, ouVit}).toLatin1();
    QVERIFY(ecrire(chemin, octets));
    QString raison;
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY2(fichier, qPrintable(raison));
    QCOMPARE(fichier->encodage(), Encodage::Windows1252);

    EditionQuestionnaire edition(fichier->questions());
    // Index 2 is the question that the message calls number 3.
    edition.changerReponse(2, 1, u"Du nord → au sud"_s);
    QVERIFY(!fichier->enregistrer(edition.questions(), raison));
    QCOMPARE(raison, u"le caractère « → » de la question 3 ne peut pas être enregistré dans ce fichier, "
                     u"qui est au codage Windows-1252"_s);
    QCOMPARE(lire(chemin), octets);
    // The folder is listed with its hidden files, so that a working file left behind by the
    // refused save would show.
    QCOMPARE(QDir(dossier.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"loup.qst"_s});
    // The refused save leaves the object as it was: it still describes the questions on disk and
    // not the edited ones.
    QCOMPARE(fichier->questions(), (QList<QuestionLue>{ouVit, queMange, ouVit}));
}

// Never a file that the pupil's reader would refuse or read otherwise.
void TestQuestionnaires::questionIlisibleRefusee()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"loup.qst"_s);
    QString raison;
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY(fichier);
    // The verification comes before any writing, and its message becomes the reason given. The
    // first question is sound, so the refusal names question 2.
    QVERIFY(!fichier->enregistrer({ouVit, question(u"Sur deux\nlignes"_s, {u"A"_s, u"B"_s}, 1)}, raison));
    QCOMPARE(raison, u"Question 2 : l'énoncé tient sur plusieurs lignes."_s);
    QVERIFY(!fichier->enregistrer(QList<QuestionLue>(21, ouVit), raison));
    QCOMPARE(raison, u"Le questionnaire a 21 questions, 20 au plus sont possibles."_s);
    // No file existed before, and two refused saves must not create even an empty one.
    QVERIFY(!QFileInfo::exists(chemin));
}

void TestQuestionnaires::fichierRefuse_data()
{
    QTest::addColumn<bool>("unDossier"); // a folder in the file's place
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("raison");

    QTest::addRow("reader's refusal, with its line")
        << false << QByteArray("2\r\nQ\r\n1\r\nA\r\n1\r\nR\r\nDans la mer\r\n")
        << u"ligne 7 : un nombre de réponses était attendu, trouvé « Dans la mer »"_s;
    QTest::addRow("empty file") << false << QByteArray()
                                << u"ligne 1 : un nombre de questions était attendu, trouvé la fin du fichier"_s;
    QTest::addRow("a folder in its place") << true << QByteArray() << u"c'est un dossier, pas un fichier"_s;
}

void TestQuestionnaires::fichierRefuse()
{
    QFETCH(bool, unDossier);
    QFETCH(QByteArray, octets);
    QFETCH(QString, raison);

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"loup.qst"_s);
    if (unDossier)
        QVERIFY(QDir().mkdir(chemin));
    else
        QVERIFY(ecrire(chemin, octets));
    QString vue;
    // Whatever the cause, no object is returned and the reason is filled in. A folder must be told
    // apart from an absent file, which would open as a new questionnaire.
    QVERIFY(!FichierQuestionnaire::ouvrir(chemin, vue));
    QCOMPARE(vue, raison);
}

void TestQuestionnaires::changeSurDisque()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"loup.qst"_s);
    const QByteArray octets = exemple(u"\r\n"_s).toLatin1();
    QVERIFY(ecrire(chemin, octets));
    QString raison;
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY(fichier);
    QVERIFY(!fichier->changeSurDisque());

    // Another window saved it: same size, other bytes.
    QByteArray autres = octets;
    // One letter changes and the size stays equal, so comparing sizes alone would miss it.
    autres.replace("mer", "Mer");
    QVERIFY(ecrire(chemin, autres));
    QVERIFY(fichier->changeSurDisque());
    // Once saved here, it is the file this object knows.
    QVERIFY(fichier->enregistrer(fichier->questions(), raison));
    QVERIFY(!fichier->changeSurDisque());
    QVERIFY(QFile::remove(chemin));
    // A file that has disappeared counts as changed, since this object has known it to exist.
    QVERIFY(fichier->changeSurDisque());

    // A new questionnaire that someone else wrote in the meantime.
    std::optional<FichierQuestionnaire> nouveau = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY(nouveau && !nouveau->existe());
    QVERIFY(!nouveau->changeSurDisque());
    QVERIFY(ecrire(chemin, octets));
    // For an object opened on an absent file, the change is that a file is now there.
    QVERIFY(nouveau->changeSurDisque());
}

void TestQuestionnaires::dossierQcmCree()
{
    QTemporaryDir dossier;
    // Only textes is made; the qcm folder inside it is left for the save to create. Opening does
    // not need it.
    QVERIFY(QDir(dossier.path()).mkdir(u"textes"_s));
    const QString chemin = dossier.filePath(u"textes/qcm/renard.qst"_s);
    QString raison;
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY2(fichier, qPrintable(raison));
    QVERIFY(!fichier->existe());
    QVERIFY2(fichier->enregistrer({ouVit}, raison), qPrintable(raison));
    QVERIFY(QFileInfo(dossier.filePath(u"textes/qcm"_s)).isDir());
    // Latin-1 serves to build the expected bytes because a new file with these accents is written
    // in Windows-1252, where they have the same codes.
    QCOMPARE(lire(chemin), ecrireQuestionnaire({ouVit}).toLatin1());
    QVERIFY(fichier->existe());

    // Only the questionnaire's own folder is made, never a whole path.
    const QString loin = dossier.filePath(u"ailleurs/qcm/renard.qst"_s);
    std::optional<FichierQuestionnaire> perdu = FichierQuestionnaire::ouvrir(loin, raison);
    QVERIFY(perdu);
    QVERIFY(!perdu->enregistrer({ouVit}, raison));
    QCOMPARE(raison, u"le dossier « %1 » n'existe pas"_s.arg(dossier.filePath(u"ailleurs"_s)));
    QVERIFY(!QFileInfo::exists(dossier.filePath(u"ailleurs"_s)));
}

void TestQuestionnaires::proprietaireEtGroupeGardes()
{
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another account");
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"loup.qst"_s);
    QVERIFY(ecrire(chemin, exemple(u"\r\n"_s).toLatin1()));
    // The two numbers differ so that a user and a group given in the wrong order would be noticed.
    // encodeName turns the path into the bytes the system call expects.
    QVERIFY(::chown(QFile::encodeName(chemin).constData(), 4242, 4243) == 0);
    QString raison;
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemin, raison);
    QVERIFY(fichier);
    // The test runs as root, so a new file put in the place of the old one would belong to root
    // unless the save gives it back to its owner and group.
    QVERIFY2(fichier->enregistrer({queMange}, raison), qPrintable(raison));

    // The word struct is needed because a function is also called stat and would hide the type.
    struct stat etat {};
    QVERIFY(::stat(QFile::encodeName(chemin).constData(), &etat) == 0);
    QCOMPARE(etat.st_uid, uid_t(4242));
    QCOMPARE(etat.st_gid, gid_t(4243));
    QCOMPARE(lire(chemin), ecrireQuestionnaire({queMange}).toLatin1());
}

// This main creates an application object without a graphical interface, so the tests run with no
// display. The include that follows is needed because the class with Q_OBJECT is declared in a
// source file and not in a header.
QTEST_GUILESS_MAIN(TestQuestionnaires)
#include "test_questionnaires.moc"
