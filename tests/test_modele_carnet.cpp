/*
 * Checks how a class's record book is shown, filtered, charted, printed and loaded, using
 * hand-made records and no window. A small builder makes the records, a fixed December set feeds
 * many of the tests, and two helpers flatten a model column or a list of records into strings that
 * compare in one step. Most tests follow one path: records go into the model, the filter built
 * over it sorts and narrows them, and the visible rows are compared with literal French text.
 * Others call the chart, detail, page and sentence functions directly, and the last drives an
 * asynchronous load through its signals. Each test builds its own objects, so none depends on
 * another having run.
 */
#include "AvisAttente.h"
#include "ChargementCarnet.h"
#include "DetailEnregistrement.h"
#include "FiltreCarnet.h"
#include "ImpressionCarnet.h"
#include "ModeleCarnet.h"
#include "ProgresEleve.h"
#include "QuestionNoteeEn.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

// The detail test passes this type through Qt Test's data table, which stores values by meta type.
// The macro has to stand at global scope, so it cannot move into the unnamed namespace below.
Q_DECLARE_METATYPE(QuestionNotee)

namespace {

// A record of `questions` questions, the first `justes` right, its track
// given; two and a half minutes of work.
Enregistrement note(const QString &eleve, const QString &texte, QDate date, int heure, int justes, int questions,
                    std::optional<int> lecture, int mots, const QString &suivi, bool termine = true)
{
    Enregistrement e;
    e.eleve = eleve;
    e.texte = texte;
    e.date = date;
    e.heure = heure;
    e.questions = questions;
    e.justes = justes;
    // The counts of F and ? come from the track, while the right answers and the number of
    // questions come from the caller. "F?V" gives 1 and 1. Nothing ties the V marks to `justes`,
    // so a caller has to keep the two in agreement.
    e.erreurs = int(suivi.count(u'F'));
    e.divers = int(suivi.count(u'?'));
    // The product comes before the integer division: 3 * 100 / 4 is 75, whereas 3 / 4 * 100 would
    // be 0. The result is cut, not rounded, so 2 of 3 gives 66. The test on zero avoids dividing
    // by it for an empty questionnaire.
    e.reussite = questions > 0 ? justes * 100 / questions : 0;
    e.suivi = suivi;
    e.tempsTravail = 150;
    e.tempsLecture = lecture;
    e.mots = mots;
    e.termine = termine;
    // One detail for each question, whatever the track says: question 1 gets the single reply "1",
    // marked right, in 10 s, question 2 the reply "2" in 11 s. The detail test relies on that
    // first line.
    for (int q = 0; q < questions; ++q)
        e.details.append(noteeEn({{QString::number(q + 1), u"V"_s}}, 10 + q));
    return e;
}

// Four records of a class's December, oldest first.
QList<Enregistrement> decembre()
{
    // Tests pick these records by position, so their order matters. Zoé has places 0, 2 and 3 and
    // Ali place 1. The last is both unfinished and without a reading time, which makes it the odd
    // one out for rates, speeds and states.
    const QDate d(2026, 12, 1);
    return {
        note(u"Zoé"_s, u"loup.txt"_s, d, 9 * 3600, 3, 4, 60, 120, u"VVFV"_s),
        note(u"Ali"_s, u"phare.txt"_s, d.addDays(7), 10 * 3600 + 5 * 60 + 9, 1, 2, 30, 60, u"F?V"_s),
        note(u"Zoé"_s, u"phare.txt"_s, d.addDays(14), 8 * 3600, 2, 2, 40, 60, u"VV"_s),
        note(u"Zoé"_s, u"loup.txt"_s, d.addDays(21), 8 * 3600, 0, 2, std::nullopt, 120, u"F"_s, false),
    };
}

// Works on the model and on the filter alike, reading rows in the order that object shows them. A
// cell with no value becomes an empty string, so this helper cannot tell a missing value from an
// empty one.
QStringList colonne(const QAbstractItemModel &modele, int c, int role = Qt::DisplayRole)
{
    QStringList textes;
    for (int r = 0; r < modele.rowCount(); ++r)
        textes << modele.index(r, c).data(role).toString();
    return textes;
}

// Reduces records to their pupils, which is enough to check an order when each record has a
// different pupil.
QStringList eleves(const QList<Enregistrement> &lignes)
{
    QStringList noms;
    for (const Enregistrement &e : lignes)
        noms << e.eleve;
    return noms;
}

} // namespace

// The record book's model, without a window: the table's cells, its sorting
// and filters, the chart's series, a record's detail, the printed pages and
// the status line's sentence about what waits.
class TestModeleCarnet : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs each private slot as a test. A slot whose name ends in `_data` is not run as
    // one: it fills the table for its namesake, which then runs once for each row. Helpers
    // therefore stay out of this section.
    void cellules();
    void remplacerGardeLeTri();
    void triSurLesValeurs_data();
    void triSurLesValeurs();
    void filtres_data();
    void filtres();
    void courbe();
    void detail_data();
    void detail();
    void pagesImprimees();
    void phraseEnAttente_data();
    void phraseEnAttente();
    void inacheve_data();
    void inacheve();
    void vitesseGrisee_data();
    void vitesseGrisee();

    void ajouterTrieLesLignesArrivees();
    void clesDeTri_data();
    void clesDeTri();
    void periodes_data();
    void periodes();
    void filtresPeriodeEtat_data();
    void filtresPeriodeEtat();
    void chargementRendChaqueLot();
};

void TestModeleCarnet::cellules()
{
    ModeleCarnet modele;
    // The tester is attached while the model is still empty, so it watches the signals of the
    // replacement as well as the final state. In this mode a broken model contract fails the test
    // instead of only logging a message.
    QAbstractItemModelTester controle(&modele, QAbstractItemModelTester::FailureReportingMode::QtTest);
    modele.remplacer(decembre());
    QStringList tetes;
    for (int c = 0; c < modele.columnCount(); ++c)
        tetes << modele.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(tetes, (QStringList{u"Élève"_s, u"Texte"_s, u"Date"_s, u"Réussite"_s, u"Justes / Questions"_s,
                                 u"Temps de travail"_s, u"Mots par minute"_s, u"Suivi"_s, u"État"_s}));
    QCOMPARE(colonne(modele, ModeleCarnet::Eleve), (QStringList{u"Zoé"_s, u"Ali"_s, u"Zoé"_s, u"Zoé"_s}));
    QCOMPARE(colonne(modele, ModeleCarnet::Date), (QStringList{u"01/12/2026 09:00"_s, u"08/12/2026 10:05"_s,
                                                             u"15/12/2026 08:00"_s, u"22/12/2026 08:00"_s}));
    // The first three cells are shares: 3 of 4 is 75 %. The last record is unfinished with the
    // track "F", so one question out of two was passed and the cell says so in place of a rate.
    QCOMPARE(colonne(modele, ModeleCarnet::Reussite),
             (QStringList{u"75 %"_s, u"50 %"_s, u"100 %"_s, u"inachevé, 1 question sur 2"_s}));
    QCOMPARE(colonne(modele, ModeleCarnet::Justes), (QStringList{u"3 / 4"_s, u"1 / 2"_s, u"2 / 2"_s, u"0 / 2"_s}));
    QCOMPARE(colonne(modele, ModeleCarnet::Temps), QStringList(4, u"02:30"_s));
    // Words times 60 over the reading seconds: 60 words in 30 s give 120, and 60 words in 40 s
    // give 90. The last record has no reading time, hence an empty cell and not a zero.
    QCOMPARE(colonne(modele, ModeleCarnet::MotsMinute), (QStringList{u"120"_s, u"120"_s, u"90"_s, QString()}));
    QCOMPARE(colonne(modele, ModeleCarnet::Suivi), (QStringList{u"VVFV"_s, u"F?V"_s, u"VV"_s, u"F"_s}));
    QCOMPARE(colonne(modele, ModeleCarnet::EtatColonne),
             (QStringList{u"terminé"_s, u"terminé"_s, u"terminé"_s, u"inachevé"_s}));
    // Figures line up on their right, the rest as the view likes.
    const QModelIndex ali = modele.index(1, 0);
    for (int c = 0; c < ModeleCarnet::NombreColonnes; ++c) {
        const bool chiffre = c == ModeleCarnet::Reussite || c == ModeleCarnet::Justes || c == ModeleCarnet::Temps
            || c == ModeleCarnet::MotsMinute;
        const QVariant alignement = ali.siblingAtColumn(c).data(Qt::TextAlignmentRole);
        // Compared both ways: a text column that sets an alignment fails just as a figure column
        // that lacks one. An invalid value leaves the choice to the view.
        QCOMPARE(alignement.isValid(), chiffre);
        if (chiffre)
            QCOMPARE(alignement.value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    }
    // The pupils and texts to choose from, each once.
    QCOMPARE(modele.eleves(), (QStringList{u"Ali"_s, u"Zoé"_s}));
    QCOMPARE(modele.textes(), (QStringList{u"loup.txt"_s, u"phare.txt"_s}));
}

// A new reading of the folder keeps the order the teacher chose.
void TestModeleCarnet::remplacerGardeLeTri()
{
    ModeleCarnet modele;
    FiltreCarnet filtre(modele);
    QAbstractItemModelTester controle(&filtre, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The sort is asked for before there is a single row, so the records have to be put in order
    // as they arrive, without a second call to `sort`.
    filtre.sort(ModeleCarnet::Reussite, Qt::DescendingOrder);
    modele.remplacer(decembre());
    QCOMPARE(colonne(filtre, ModeleCarnet::Reussite),
             (QStringList{u"100 %"_s, u"75 %"_s, u"50 %"_s, u"inachevé, 1 question sur 2"_s}));
    QList<Enregistrement> moins = decembre();
    // Place 2 holds the 100 % record, the top row under this sort. The three others must keep
    // their descending order once it is gone.
    moins.removeAt(2);
    modele.remplacer(moins);
    QCOMPARE(colonne(filtre, ModeleCarnet::Reussite),
             (QStringList{u"75 %"_s, u"50 %"_s, u"inachevé, 1 question sur 2"_s}));
    modele.remplacer({});
    QCOMPARE(filtre.rowCount(), 0);
    // Asking for a row that does not exist gives an empty result, which the caller can test, here
    // on a table with no rows at all.
    QVERIFY(!filtre.enregistrement(0));
}

void TestModeleCarnet::triSurLesValeurs_data()
{
    QTest::addColumn<int>("colonne");
    QTest::addColumn<Qt::SortOrder>("ordre");
    QTest::addColumn<QStringList>("attendus");
    // Three records whose cells sort one way as text and another as values:
    // "02/11/2027" comes before "15/11/2026", "9 %" after "50 %", "1 / 1"
    // before "2 / 3", "100:00" before "20:00".
    const QStringList parDate = {u"bob"_s, u"Ali"_s, u"Zoé"_s};
    // As text the order would be Ali "01/12/2026", Zoé "02/11/2027", bob "15/11/2026". As moments,
    // bob's November 2026 comes first and Zoé's November 2027 last.
    QTest::addRow("dates as moments") << int(ModeleCarnet::Date) << Qt::AscendingOrder << parDate;
    QTest::addRow("dates, newest first") << int(ModeleCarnet::Date) << Qt::DescendingOrder
                                         << QStringList{u"Zoé"_s, u"Ali"_s, u"bob"_s};
    QTest::addRow("success as a number") << int(ModeleCarnet::Reussite) << Qt::AscendingOrder
                                         << QStringList{u"Zoé"_s, u"Ali"_s, u"bob"_s};
    // The shares are 0/2, 2/3 and 1/1, that is 0, about 0.67 and 1. Sorting by the count of right
    // answers alone would put bob's 2 after Ali's 1.
    QTest::addRow("right answers as a share") << int(ModeleCarnet::Justes) << Qt::AscendingOrder
                                              << QStringList{u"Zoé"_s, u"bob"_s, u"Ali"_s};
    QTest::addRow("work time as seconds") << int(ModeleCarnet::Temps) << Qt::AscendingOrder
                                          << QStringList{u"Zoé"_s, u"Ali"_s, u"bob"_s};
    // Zoé has no reading time and sorts below any figure. Then come bob with 90 words in 60 s and
    // Ali with 120 words in 60 s.
    QTest::addRow("words per minute, none first") << int(ModeleCarnet::MotsMinute) << Qt::AscendingOrder
                                                  << QStringList{u"Zoé"_s, u"bob"_s, u"Ali"_s};
    // A comparison by character code would put the capitals first and give Ali, Zoé, bob. Ignoring
    // case puts bob between them.
    QTest::addRow("names whatever their case") << int(ModeleCarnet::Eleve) << Qt::AscendingOrder
                                               << QStringList{u"Ali"_s, u"bob"_s, u"Zoé"_s};
}

void TestModeleCarnet::triSurLesValeurs()
{
    QFETCH(int, colonne);
    QFETCH(Qt::SortOrder, ordre);
    QFETCH(QStringList, attendus);
    Enregistrement bob = note(u"bob"_s, u"a.txt"_s, QDate(2026, 11, 15), 8 * 3600, 2, 3, 60, 90, u"VFV"_s);
    // The rates are set by hand so that they disagree with the right answers: by rate the order is
    // Zoé, Ali, bob, by share Zoé, bob, Ali. A column sorted on the other one's value would then
    // fail.
    bob.reussite = 100;
    bob.tempsTravail = 6000; // "100:00"
    Enregistrement ali = note(u"Ali"_s, u"a.txt"_s, QDate(2026, 12, 1), 9 * 3600, 1, 1, 60, 120, u"V"_s);
    ali.tempsTravail = 1200; // "20:00"
    ali.reussite = 50;
    Enregistrement zoe = note(u"Zoé"_s, u"a.txt"_s, QDate(2027, 11, 2), 9 * 3600, 0, 2, std::nullopt, 60, u"FF"_s);
    zoe.reussite = 9;
    zoe.tempsTravail = 59;

    ModeleCarnet modele;
    FiltreCarnet filtre(modele);
    // The order of arrival, Ali, Zoé, bob, matches none of the expected orders, so a sort that did
    // nothing would fail each case.
    modele.remplacer({ali, zoe, bob});
    filtre.sort(colonne, ordre);
    QCOMPARE(eleves(filtre.lignes()), attendus);
}

void TestModeleCarnet::filtres_data()
{
    // A default-constructed string leaves that filter open. The rows cover neither filter, each
    // one alone, and both together, where a record has to satisfy the two at once.
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("dates");
    QTest::addRow("all") << QString() << QString()
                         << QStringList{u"01/12/2026 09:00"_s, u"08/12/2026 10:05"_s, u"15/12/2026 08:00"_s,
                                        u"22/12/2026 08:00"_s};
    QTest::addRow("one pupil") << u"Zoé"_s << QString()
                               << QStringList{u"01/12/2026 09:00"_s, u"15/12/2026 08:00"_s, u"22/12/2026 08:00"_s};
    QTest::addRow("one pupil, one text") << u"Zoé"_s << u"loup.txt"_s
                                         << QStringList{u"01/12/2026 09:00"_s, u"22/12/2026 08:00"_s};
    QTest::addRow("one text") << QString() << u"phare.txt"_s
                              << QStringList{u"08/12/2026 10:05"_s, u"15/12/2026 08:00"_s};
    // Choosing a pupil is sensitive to case, unlike sorting by pupil: "zoé" does not find the
    // records of "Zoé" and leaves an empty table.
    QTest::addRow("a name no record has") << u"zoé"_s << QString() << QStringList();
}

void TestModeleCarnet::filtres()
{
    QFETCH(QString, eleve);
    QFETCH(QString, texte);
    QFETCH(QStringList, dates);
    ModeleCarnet modele;
    FiltreCarnet filtre(modele);
    QAbstractItemModelTester controle(&filtre, QAbstractItemModelTester::FailureReportingMode::QtTest);
    modele.remplacer(decembre());
    filtre.changer(eleve, texte);
    QCOMPARE(colonne(filtre, ModeleCarnet::Date), dates);
    // The records behind the rows shown, in the same order.
    QStringList datesDesLignes;
    // The list given to printing has to agree with the cells on screen, so the dates are read a
    // second time from the records themselves.
    for (const Enregistrement &e : filtre.lignes())
        datesDesLignes << e.dateHeure();
    QCOMPARE(datesDesLignes, dates);
    // The size is one past the last row shown. Three or fewer rows may be visible while the model
    // still holds four records, so this also checks that the row is counted in the filter and not
    // in the model.
    QVERIFY(!filtre.enregistrement(int(dates.size())));
    // `first()` must not be called on an empty list, which the row with no match would do.
    if (!dates.isEmpty())
        QCOMPARE(filtre.enregistrement(0)->dateHeure(), dates.first());
}

void TestModeleCarnet::courbe()
{
    const QList<Enregistrement> tous = decembre();
    // No pupil chosen is `std::nullopt`, even with records at hand: the title then asks for a
    // choice. It differs from a chosen pupil with no records, checked at the end of this test.
    const DonneesCourbe personne = progresEleve(std::nullopt, tous);
    QCOMPARE(personne.titre, u"Choisissez un élève pour voir ses progrès."_s);
    QVERIFY(!personne.eleveChoisi);
    QVERIFY(personne.reussite.isEmpty());
    QVERIFY(!personne.debut.isValid());

    // Zoé's records, handed newest first: the series run oldest first.
    const QList<Enregistrement> zoe = {tous.at(3), tous.at(0), tous.at(2)};
    const DonneesCourbe d = progresEleve(u"Zoé"_s, zoe);
    QCOMPARE(d.titre, u"Progrès de Zoé"_s);
    QVERIFY(d.eleveChoisi);
    // Points are placed on the time axis in milliseconds since the epoch. The expected values go
    // through the same local-time conversion, so the test does not depend on the machine's time
    // zone.
    auto x = [](int jour, int heure) {
        return qreal(QDateTime(QDate(2026, 12, jour), QTime(heure, 0)).toMSecsSinceEpoch());
    };
    // The unfinished attempt of the 22nd has no rate: it is not plotted.
    QCOMPARE(d.reussite, (QList<QPointF>{{x(1, 9), 75}, {x(15, 8), 100}}));
    // No reading time, no point.
    QCOMPARE(d.vitesse, (QList<QPointF>{{x(1, 9), 120}, {x(15, 8), 90}}));
    QCOMPARE(d.maxVitesse, 120);
    // The axis leaves an hour on each side: the first record is at 9:00 on the 1st and the last at
    // 8:00 on the 22nd. That last record has no point in either series, yet it still stretches the
    // axis.
    QCOMPARE(d.debut, QDateTime(QDate(2026, 12, 1), QTime(8, 0)));
    QCOMPARE(d.fin, QDateTime(QDate(2026, 12, 22), QTime(9, 0)));

    // A name shows its direction controls; a speed no child reads at (4
    // words a minute) is left out, and the axis stays at 10.
    Enregistrement lent = tous.at(0);
    // U+202E is the right-to-left override, which would turn round the display of whatever follows
    // it in the title. It is shown as U+FFFD, while the name passed on to the function keeps the
    // original character.
    lent.eleve = u"Léa\u202E"_s;
    // With the 60 s of reading kept from the copied record, 4 words make 4 words a minute.
    lent.mots = 4;
    const DonneesCourbe lea = progresEleve(lent.eleve, {lent});
    QCOMPARE(lea.titre, u"Progrès de Léa\uFFFD"_s);
    QVERIFY(lea.vitesse.isEmpty());
    // With no speed left to plot, the top of the axis stays at 10 instead of falling to zero,
    // which would leave the axis without a height.
    QCOMPARE(lea.maxVitesse, 10);
    // Chosen, with no record shown: an empty chart, no time axis.
    const DonneesCourbe vide = progresEleve(u"Zoé"_s, {});
    QVERIFY(vide.eleveChoisi);
    QVERIFY(vide.reussite.isEmpty());
    QVERIFY(!vide.debut.isValid());
}

void TestModeleCarnet::detail_data()
{
    QTest::addColumn<QuestionNotee>("question");
    QTest::addColumn<QString>("ligne");
    // Shared by the rows that have a question text. Choices are numbered from 1, so reply 2 is the
    // second entry, "Dans un arbre".
    const QString ou = u"Où dort-il ?"_s;
    const QStringList lieux = {u"Dans une grange"_s, u"Dans un arbre"_s};
    QTest::addRow("wrong, then right")
        << QuestionNotee{{{u"2"_s, u"F"_s}, {u"1"_s, u"V"_s}}, 14, ou, lieux, 1}
        << u"Q3 Où dort-il ? — réponse 2 « Dans un arbre » (faux), puis 1 « Dans une grange » (juste), 14 s"_s;
    // With two choices the valid numbers are 1 and 2. The replies 12 and 0 fall outside on either
    // side, so no choice is quoted for them.
    QTest::addRow("a number the question does not give")
        << QuestionNotee{{{u"12"_s, u"?"_s}, {u"0"_s, u"?"_s}, {u"1"_s, u"V"_s}}, 9, ou, lieux, 1}
        << u"Q3 Où dort-il ? — réponse 12 (hors des choix), puis 0 (hors des choix), "
           u"puis 1 « Dans une grange » (juste), 9 s"_s;
    // A null string and one made of blanks read the same, "vide". Without that word the sentence
    // would have a gap where the reply belongs.
    QTest::addRow("nothing typed")
        << QuestionNotee{{{QString(), u"?"_s}, {u" \t"_s, u"?"_s}, {u"2"_s, u"F"_s}}, 20, ou, lieux, 1}
        << u"Q3 Où dort-il ? — réponse vide (hors des choix), puis vide (hors des choix), "
           u"puis 2 « Dans un arbre » (faux), 20 s"_s;
    // Two treatments meet here. To find the choice, inner blanks are ignored too, so "0 1" counts
    // as 01 and picks choice 1. For display only the ends are trimmed, so the reader still sees "0
    // 1".
    QTest::addRow("blanks around the number, as grading ignores them")
        << QuestionNotee{{{u" 2\n"_s, u"F"_s}, {u"0 1"_s, u"V"_s}}, 7, ou, lieux, 1}
        << u"Q3 Où dort-il ? — réponse 2 « Dans un arbre » (faux), puis 0 1 « Dans une grange » (juste), 7 s"_s;
    // "juste" and "faux" follow the recorded mark, V or F, and not a fresh reading of the reply.
    // "1.0" is therefore right as recorded, but no choice is quoted since the reply is not a plain
    // whole number.
    QTest::addRow("a reply that is more than a number, shown as typed")
        << QuestionNotee{{{u"2 ou 1"_s, u"F"_s}, {u"1.0"_s, u"V"_s}}, 7, ou, lieux, 1}
        << u"Q3 Où dort-il ? — réponse 2 ou 1 (faux), puis 1.0 (juste), 7 s"_s;
    // With neither text nor choices, the line keeps the number, the replies as typed, their marks
    // and the time, and quotes nothing.
    QTest::addRow("written before the questions were kept")
        << QuestionNotee{{{u"2"_s, u"F"_s}, {u"1"_s, u"V"_s}}, 14, QString(), {}, 0}
        << u"Q3 — réponse 2 (faux), puis 1 (juste), 14 s"_s;
    // An empty list of replies gives "pas de réponse" and no time, since "0 s" would look like a
    // measurement.
    QTest::addRow("not reached") << QuestionNotee{{}, 0, ou, lieux, 1} << u"Q3 Où dort-il ? — pas de réponse"_s;
    QTest::addRow("not reached, written before") << QuestionNotee{} << u"Q3 — pas de réponse"_s;
    // Each inserted text holds a marker of the kind `QString::arg` replaces. Chained calls would
    // fill the %1 of the question with a later value, so the texts must come out exactly as they
    // went in.
    QTest::addRow("texts that look like place holders")
        << QuestionNotee{{{u"%1"_s, u"?"_s}, {u"1"_s, u"V"_s}}, 5, u"50 %1 ?"_s, {u"%2"_s}, 1}
        << u"Q3 50 %1 ? — réponse %1 (hors des choix), puis 1 « %2 » (juste), 5 s"_s;
}

void TestModeleCarnet::detail()
{
    QFETCH(QuestionNotee, question);
    QFETCH(QString, ligne);
    QCOMPARE(ligneDetail(question, 3), ligne);
    // A line a question, numbered from 1.
    Enregistrement e = note(u"Ali"_s, u"phare.txt"_s, QDate(2026, 12, 8), 0, 1, 3, 30, 60, u"V"_s);
    // Index 2 is the third question, numbered Q3, so the same expected line serves for the direct
    // call above and for the whole list below.
    e.details[2] = question;
    const QStringList lignes = lignesDetail(e);
    // The track "V" reaches only the first question, yet there are three lines: the list follows
    // the details, not the track.
    QCOMPARE(lignes.size(), 3);
    QCOMPARE(lignes.at(0), u"Q1 — réponse 1 (juste), 10 s"_s);
    QCOMPARE(lignes.at(2), ligne);
}

// The rows of one text, as the window prints them on a sheet of A4 on its
// side in the page's 12 pt font.
void TestModeleCarnet::pagesImprimees()
{
    ModeleCarnet modele;
    FiltreCarnet filtre(modele);
    modele.remplacer(decembre());
    filtre.sort(ModeleCarnet::Date, Qt::AscendingOrder);
    // Sort and filter are both set on the filter object, and the printing takes its rows from
    // there. Two records remain, Ali's of the 8th and Zoé's of the 15th.
    filtre.changer(QString(), u"phare.txt"_s);
    const QStringList haut = hautDuCarnet(QDate(2026, 12, 22), std::nullopt, u"phare.txt"_s);
    QCOMPARE(haut, (QStringList{u"Orvalis: carnet de la classe - 22/12/2026"_s, u"Texte : phare.txt"_s}));
    QCOMPARE(hautDuCarnet(QDate(2026, 12, 22), u"Zoé"_s, std::nullopt).at(1), u"Élève : Zoé"_s);
    // The last two numbers are the limits of the sheet: 105 characters across and 37 lines down.
    // The table needs 86 of those characters, so nothing has to be shortened.
    const QList<QStringList> pages = pagesDuCarnet(haut, filtre.lignes(), 105, 37);
    QCOMPARE(pages.size(), 1);
    const QStringList page = pages.at(0);
    // Two rows fill a small part of the sheet, but the page is still 37 lines long, which keeps
    // the page number on its last line.
    QCOMPARE(page.size(), 37);
    QCOMPARE(page.mid(0, 3), haut + QStringList{QString()});
    // The headings take two lines where a title is too long for its column. Figures are set to the
    // right and texts to the left, and the rule spans 86 characters: 79 up to the last column,
    // plus the 7 of "terminé".
    QCOMPARE(page.mid(3, 6), (QStringList{
        u"                                             Justes / Temps de Mots par"_s,
        u"Élève  Texte      Date             Réussite Questions  travail   minute Suivi  État"_s,
        QString(86, u'-'),
        u"Ali    phare.txt  08/12/2026 10:05     50 %     1 / 2    02:30      120 F?V    terminé"_s,
        u"Zoé    phare.txt  15/12/2026 08:00    100 %     2 / 2    02:30       90 VV     terminé"_s,
        QString(),
    }));
    // The page number ends where the table ends, at 86 characters, and not at the 105 the sheet
    // allows.
    QCOMPARE(page.last(), u"Page 1 sur 1"_s.rightJustified(86));
}

void TestModeleCarnet::phraseEnAttente_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("raison");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<QString>("phrase");
    QTest::addRow("every half minute")
        << 1 << u"le dossier n'existe pas ou plus"_s << 30
        << u"1 résultat(s) de cette séance n'ont pas pu être écrits (le dossier n'existe pas ou plus) ; "
           u"nouvel essai toutes les 30 secondes et à la fermeture du programme."_s;
    QTest::addRow("another interval") << 2 << u"disque plein"_s << 45
                                      << u"2 résultat(s) de cette séance n'ont pas pu être écrits (disque plein) ; "
                                         u"nouvel essai toutes les 45 secondes et à la fermeture du programme."_s;
    // The title is a printf-style format, so %%3 prints as %3. The reason holds a real %3, which
    // chained `arg` calls would replace with the 30 seconds and so corrupt the path shown.
    QTest::addRow("a reason holding %%3") << 3 << u"« /srv/%3 » refusé"_s << 30
                                         << u"3 résultat(s) de cette séance n'ont pas pu être écrits (« /srv/%3 » "
                                            u"refusé) ; nouvel essai toutes les 30 secondes et à la fermeture du "
                                            u"programme."_s;
}

void TestModeleCarnet::phraseEnAttente()
{
    QFETCH(int, nombre);
    QFETCH(QString, raison);
    QFETCH(int, secondes);
    QFETCH(QString, phrase);
    // The qualifier is needed: inside this class the plain name finds the test slot, which takes
    // no arguments and hides the function under test.
    QCOMPARE(orvalis::phraseEnAttente(nombre, raison, secondes), phrase);
}

// An unfinished questionnaire shows how far it went, not a score, and sorts
// below every finished one, 0 % included.
void TestModeleCarnet::inacheve_data()
{
    // Questions passed are counted as the V and F marks in the track. The ? marks are left out,
    // since after such a reply the same question is still waiting.
    QTest::addColumn<QString>("suivi");
    QTest::addColumn<int>("justes");
    QTest::addColumn<QString>("reussite");
    QTest::addRow("left before any reply") << QString() << 0 << u"inachevé, 0 question sur 7"_s;
    QTest::addRow("one right reply") << u"V"_s << 1 << u"inachevé, 1 question sur 7"_s;
    QTest::addRow("a number not given passes no question") << u"?F"_s << 0 << u"inachevé, 1 question sur 7"_s;
    // "VVFV?VF" holds four V and two F, so 6 questions passed. It is also the row that shows the
    // plural, which 0 and 1 do not take.
    QTest::addRow("six passed") << u"VVFV?VF"_s << 4 << u"inachevé, 6 questions sur 7"_s;
}

void TestModeleCarnet::inacheve()
{
    QFETCH(QString, suivi);
    QFETCH(int, justes);
    QFETCH(QString, reussite);
    const QDate d(2026, 12, 1);
    Enregistrement e = note(u"Zoé"_s, u"loup.txt"_s, d, 9 * 3600, justes, 7, 60, 120, suivi, false);
    e.reussite = 100; // as a rate over the questions passed once was
    QCOMPARE(ModeleCarnet::texte(e, ModeleCarnet::Reussite), reussite);
    QCOMPARE(ModeleCarnet::texte(e, ModeleCarnet::EtatColonne), u"inachevé"_s);
    // The printed table must use the same wording as the screen. A width of 200 characters leaves
    // room for the whole sentence.
    QCOMPARE(tableauEnTexte({e}, 200).lignes.at(0).contains(reussite), true);

    ModeleCarnet modele;
    FiltreCarnet filtre(modele);
    // The unfinished record arrives between 0 % and 100 % and carries a stored rate of 100. Sorted
    // by that rate it would land beside Léo, and left where it came it would follow Ali, so only a
    // key of its own puts it first.
    modele.remplacer({note(u"Ali"_s, u"loup.txt"_s, d, 0, 0, 2, 60, 120, u"FF"_s), e,
                      note(u"Léo"_s, u"loup.txt"_s, d, 0, 2, 2, 60, 120, u"VV"_s)});
    filtre.sort(ModeleCarnet::Reussite, Qt::AscendingOrder);
    QCOMPARE(colonne(filtre, ModeleCarnet::Reussite), (QStringList{reussite, u"0 %"_s, u"100 %"_s}));
}

// A reading speed a child cannot reach is greyed, and its tooltip says why;
// the other cells and the plausible speeds are not.
void TestModeleCarnet::vitesseGrisee_data()
{
    QTest::addColumn<int>("lecture"); // -1: "Questions" never clicked
    QTest::addColumn<int>("mots");
    QTest::addColumn<QString>("raison");
    QTest::addRow("120 words a minute") << 60 << 120 << QString();
    // Both limits are inclusive: 20 words in 60 s give exactly 20, and 100 words in 15 s, in the
    // next row, give exactly 400. Neither is greyed.
    QTest::addRow("20 words a minute, the slowest believed") << 60 << 20 << QString();
    QTest::addRow("400 words a minute, the fastest believed") << 15 << 100 << QString();
    QTest::addRow("no reading time") << -1 << 120 << QString();
    // 102 words in 1 s make 6120 words a minute, which is also above 400. The expected reason is
    // the short reading, so that check has to come before the one on speed.
    QTest::addRow("Questions clicked at once")
        << 1 << 102 << u"Lecture de moins de 10 secondes : le texte n'a sans doute pas été lu."_s;
    // 201 words in 30 s give 402, just over the limit, with a reading long enough not to meet the
    // 10-second reason first.
    QTest::addRow("402 words a minute")
        << 30 << 201 << u"Plus de 400 mots par minute : le texte n'a sans doute pas été lu en entier."_s;
    QTest::addRow("19 words a minute")
        << 60 << 19 << u"Moins de 20 mots par minute : l'élève a sans doute fait autre chose pendant la lecture."_s;
}

void TestModeleCarnet::vitesseGrisee()
{
    QFETCH(int, lecture);
    QFETCH(int, mots);
    QFETCH(QString, raison);
    ModeleCarnet modele;
    // The table column is a plain int, so -1 stands for no reading time and is turned back into an
    // empty optional here.
    modele.remplacer({note(u"Zoé"_s, u"loup.txt"_s, QDate(2026, 12, 1), 9 * 3600, 1, 1,
                           lecture < 0 ? std::nullopt : std::optional(lecture), mots, u"V"_s)});
    const QModelIndex vitesse = modele.index(0, ModeleCarnet::MotsMinute);
    QCOMPARE(vitesse.data(ModeleCarnet::roleGrise).toBool(), !raison.isEmpty());
    QCOMPARE(vitesse.data(Qt::ToolTipRole).toString(), raison);
    // A plausible speed must give no tooltip value at all, not an empty string: the string
    // comparison above would accept either.
    QCOMPARE(vitesse.data(Qt::ToolTipRole).isValid(), !raison.isEmpty());
    // The figure itself is still shown, and nothing else is greyed.
    QCOMPARE(vitesse.data().toString().isEmpty(), lecture < 0);
    for (int c = 0; c < modele.columnCount(); ++c)
        if (c != ModeleCarnet::MotsMinute)
            QVERIFY(!modele.index(0, c).data(ModeleCarnet::roleGrise).toBool());
}

// Records arriving in batches, in no particular order: each row sorted in
// where the column puts it, the current row following its record.
void TestModeleCarnet::ajouterTrieLesLignesArrivees()
{
    const QList<Enregistrement> tous = decembre();
    ModeleCarnet modele;
    FiltreCarnet filtre(modele);
    QAbstractItemModelTester controle(&filtre, QAbstractItemModelTester::FailureReportingMode::QtTest);
    filtre.sort(ModeleCarnet::Date, Qt::AscendingOrder);
    modele.ajouter({tous.at(2)});
    // A persistent index is updated by Qt as rows are inserted or moved. A plain `QModelIndex`
    // would go on saying row 0 and could not show whether the record was followed.
    const QPersistentModelIndex courant = filtre.index(0, 0);
    // Through the proxy, the rows sorted in all at once; straight into the model, one by one.
    filtre.ajouter({tous.at(3), tous.at(0)});
    // An empty batch is allowed and must change nothing: the row count and the model tester would
    // show a stray insertion.
    filtre.ajouter({});
    modele.ajouter({tous.at(1)});
    QCOMPARE(modele.rowCount(), 4);
    QCOMPARE(colonne(filtre, ModeleCarnet::Date), (QStringList{u"01/12/2026 09:00"_s, u"08/12/2026 10:05"_s,
                                                             u"15/12/2026 08:00"_s, u"22/12/2026 08:00"_s}));
    // The records of the 1st and the 8th were sorted in above it, so the record of the 15th has
    // moved from row 0 to row 2.
    QCOMPARE(courant.row(), 2);
    QCOMPARE(filtre.enregistrement(courant.row())->dateHeure(), u"15/12/2026 08:00"_s);
    // The names to choose from count the records appended.
    QCOMPARE(modele.eleves(), (QStringList{u"Ali"_s, u"Zoé"_s}));
    // Emptied, then filled again: the keys of the names are made anew.
    modele.remplacer({tous.at(1)});
    modele.ajouter({tous.at(0)});
    filtre.sort(ModeleCarnet::Eleve, Qt::AscendingOrder);
    QCOMPARE(eleves(filtre.lignes()), (QStringList{u"Ali"_s, u"Zoé"_s}));
}

void TestModeleCarnet::clesDeTri_data()
{
    QTest::addColumn<int>("colonne");
    QTest::addColumn<Qt::SortOrder>("ordre");
    QTest::addColumn<QStringList>("attendus");
    // Five records, "name day", handed in the order they arrived, not by
    // date: a 1/2 unfinished attempt (its score is none), two records on
    // the 2nd, "Zoé" at 8:00 and "zoé" at 9:00, one without a reading time.
    QTest::addRow("an unfinished attempt before every score")
        << int(ModeleCarnet::Reussite) << Qt::AscendingOrder
        << QStringList{u"Ali 3"_s, u"Zoé 2"_s, u"zoé 2"_s, u"bob 4"_s, u"Ali 5"_s};
    // Turning the order round does not turn the ties round: Zoé at 8:00 still comes before zoé at
    // 9:00, both at 50 %. Simply reading the ascending list backwards would fail here.
    QTest::addRow("scores, the unfinished attempt last")
        << int(ModeleCarnet::Reussite) << Qt::DescendingOrder
        << QStringList{u"Ali 5"_s, u"bob 4"_s, u"Zoé 2"_s, u"zoé 2"_s, u"Ali 3"_s};
    // The speeds are none for bob, then 100 words in 120 s for 50, twice 100 words in 60 s for
    // 100, and 100 words in 30 s for 200.
    QTest::addRow("no reading time before every speed")
        << int(ModeleCarnet::MotsMinute) << Qt::AscendingOrder
        << QStringList{u"bob 4"_s, u"Ali 3"_s, u"Zoé 2"_s, u"zoé 2"_s, u"Ali 5"_s};
    // "Zoé" and "zoé" count as the same name, so the time decides between them. The one at 9:00
    // arrives first, so keeping the order of arrival would not be enough.
    QTest::addRow("names whatever their case, each one's oldest first")
        << int(ModeleCarnet::Eleve) << Qt::AscendingOrder
        << QStringList{u"Ali 3"_s, u"Ali 5"_s, u"bob 4"_s, u"Zoé 2"_s, u"zoé 2"_s};
    QTest::addRow("names backwards, each one's oldest first still")
        << int(ModeleCarnet::Eleve) << Qt::DescendingOrder
        << QStringList{u"Zoé 2"_s, u"zoé 2"_s, u"bob 4"_s, u"Ali 3"_s, u"Ali 5"_s};
    QTest::addRow("unfinished first") << int(ModeleCarnet::EtatColonne) << Qt::AscendingOrder
                                      << QStringList{u"Ali 3"_s, u"Zoé 2"_s, u"zoé 2"_s, u"bob 4"_s, u"Ali 5"_s};
    // Compared letter by letter, a track that begins another comes first: "F", then "FV" twice,
    // "FVVV" and "VV".
    QTest::addRow("tracks by letter") << int(ModeleCarnet::Suivi) << Qt::AscendingOrder
                                      << QStringList{u"Ali 3"_s, u"Zoé 2"_s, u"zoé 2"_s, u"bob 4"_s, u"Ali 5"_s};
}

void TestModeleCarnet::clesDeTri()
{
    QFETCH(int, colonne);
    QFETCH(Qt::SortOrder, ordre);
    QFETCH(QStringList, attendus);
    const QDate d(2026, 11, 30); // d.addDays(n): the nth of December
    QList<Enregistrement> arrives = {
        note(u"Ali 5"_s, u"a.txt"_s, d.addDays(5), 0, 2, 2, 30, 100, u"VV"_s),
        note(u"zoé 2"_s, u"a.txt"_s, d.addDays(2), 9 * 3600, 1, 2, 60, 100, u"FV"_s),
        note(u"Ali 3"_s, u"a.txt"_s, d.addDays(3), 0, 1, 2, 120, 100, u"F"_s, false),
        note(u"Zoé 2"_s, u"a.txt"_s, d.addDays(2), 8 * 3600, 1, 2, 60, 100, u"FV"_s),
        note(u"bob 4"_s, u"a.txt"_s, d.addDays(4), 0, 3, 4, std::nullopt, 100, u"FVVV"_s),
    };
    // The ties the column leaves are told apart by the day, not by the names' numbers.
    for (Enregistrement &e : arrives)
        e.eleve = e.eleve.section(u' ', 0, 0);
    ModeleCarnet modele;
    FiltreCarnet filtre(modele);
    // Two records come by replacement and three by appending, so sorting has to work on keys made
    // in both ways together.
    modele.remplacer(arrives.mid(0, 2));
    modele.ajouter(arrives.mid(2));
    filtre.sort(colonne, ordre);
    QStringList vus;
    for (const Enregistrement &e : filtre.lignes())
        vus << u"%1 %2"_s.arg(e.eleve).arg(e.date.day());
    QCOMPARE(vus, attendus);
}

void TestModeleCarnet::periodes_data()
{
    using Periode = FiltreCarnet::Periode;
    QTest::addColumn<Periode>("periode");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<QDate>("du");
    QTest::addColumn<QDate>("au");
    QTest::addColumn<QDate>("premier");
    QTest::addColumn<QDate>("dernier");
    const QDate mercredi(2026, 12, 16);
    // Invalid dates at both ends mean no bound. The two chosen dates are filled in only by the
    // rows that use `Periode::Dates`.
    QTest::addRow("the whole period") << Periode::Toute << mercredi << QDate() << QDate() << QDate() << QDate();
    QTest::addRow("a week from its Monday") << Periode::Semaine << mercredi << QDate() << QDate()
                                            << QDate(2026, 12, 14) << QDate(2026, 12, 20);
    // Weeks run from Monday to Sunday, so Sunday the 20th closes the week begun on the 14th and
    // does not open a new one.
    QTest::addRow("a week seen on its Sunday") << Periode::Semaine << QDate(2026, 12, 20) << QDate() << QDate()
                                               << QDate(2026, 12, 14) << QDate(2026, 12, 20);
    QTest::addRow("a week over the new year") << Periode::Semaine << QDate(2027, 1, 1) << QDate() << QDate()
                                              << QDate(2026, 12, 28) << QDate(2027, 1, 3);
    QTest::addRow("a leap February") << Periode::Mois << QDate(2028, 2, 10) << QDate() << QDate()
                                     << QDate(2028, 2, 1) << QDate(2028, 2, 29);
    QTest::addRow("the school year from September") << Periode::AnneeScolaire << mercredi << QDate() << QDate()
                                                    << QDate(2026, 9, 1) << QDate(2027, 8, 31);
    QTest::addRow("the school year on its first day") << Periode::AnneeScolaire << QDate(2026, 9, 1) << QDate()
                                                      << QDate() << QDate(2026, 9, 1) << QDate(2027, 8, 31);
    // The school year changes on the 1st of September: 31 August 2026 still belongs to the year
    // begun in 2025, and the next day, in the row above, opens a new one.
    QTest::addRow("the school year on its last day") << Periode::AnneeScolaire << QDate(2026, 8, 31) << QDate()
                                                     << QDate() << QDate(2025, 9, 1) << QDate(2026, 8, 31);
    QTest::addRow("dates chosen") << Periode::Dates << mercredi << QDate(2026, 12, 8) << QDate(2026, 12, 15)
                                  << QDate(2026, 12, 8) << QDate(2026, 12, 15);
    // Ends given in the wrong order are swapped. Kept as given, from the 15th to the 8th, the
    // period could contain no day.
    QTest::addRow("dates chosen the wrong way round") << Periode::Dates << mercredi << QDate(2026, 12, 15)
                                                      << QDate(2026, 12, 8) << QDate(2026, 12, 8)
                                                      << QDate(2026, 12, 15);
}

void TestModeleCarnet::periodes()
{
    QFETCH(FiltreCarnet::Periode, periode);
    QFETCH(QDate, aujourdhui);
    QFETCH(QDate, du);
    QFETCH(QDate, au);
    QFETCH(QDate, premier);
    QFETCH(QDate, dernier);
    const FiltreCarnet::Intervalle jours = FiltreCarnet::intervalle(periode, aujourdhui, du, au);
    QCOMPARE(jours.du, premier);
    QCOMPARE(jours.au, dernier);
    // The whole period has no first day to step back from, so the checks at the edges run only for
    // bounded periods. Both ends belong to the period, and the day on either side does not.
    if (premier.isValid()) {
        QVERIFY(jours.contient(premier) && jours.contient(dernier));
        QVERIFY(!jours.contient(premier.addDays(-1)) && !jours.contient(dernier.addDays(1)));
    }
}

void TestModeleCarnet::filtresPeriodeEtat_data()
{
    using Etat = FiltreCarnet::Etat;
    // An invalid date leaves that end open, so a period may have a start and no end.
    QTest::addColumn<QDate>("du");
    QTest::addColumn<QDate>("au");
    QTest::addColumn<Etat>("etat");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QStringList>("dates");
    QTest::addRow("everything") << QDate() << QDate() << Etat::Tous << QString()
                                << QStringList{u"01/12/2026 09:00"_s, u"08/12/2026 10:05"_s, u"15/12/2026 08:00"_s,
                                               u"22/12/2026 08:00"_s};
    QTest::addRow("the days at both ends kept") << QDate(2026, 12, 8) << QDate(2026, 12, 15) << Etat::Tous << QString()
                                                << QStringList{u"08/12/2026 10:05"_s, u"15/12/2026 08:00"_s};
    QTest::addRow("finished only") << QDate() << QDate() << Etat::Termines << QString()
                                   << QStringList{u"01/12/2026 09:00"_s, u"08/12/2026 10:05"_s, u"15/12/2026 08:00"_s};
    QTest::addRow("unfinished only") << QDate() << QDate() << Etat::Inacheves << QString()
                                     << QStringList{u"22/12/2026 08:00"_s};
    // Each condition removes something: the date drops Zoé's record of the 1st, the state drops
    // the one of the 22nd, and the name drops Ali's. Only the 15th is left.
    QTest::addRow("one pupil's finished ones from a day")
        << QDate(2026, 12, 2) << QDate() << Etat::Termines << u"Zoé"_s << QStringList{u"15/12/2026 08:00"_s};
    QTest::addRow("a period with none") << QDate(2027, 1, 1) << QDate(2027, 1, 31) << Etat::Tous << QString()
                                        << QStringList();
}

void TestModeleCarnet::filtresPeriodeEtat()
{
    QFETCH(QDate, du);
    QFETCH(QDate, au);
    QFETCH(FiltreCarnet::Etat, etat);
    QFETCH(QString, eleve);
    QFETCH(QStringList, dates);
    ModeleCarnet modele;
    FiltreCarnet filtre(modele);
    QAbstractItemModelTester controle(&filtre, QAbstractItemModelTester::FailureReportingMode::QtTest);
    modele.remplacer(decembre());
    filtre.sort(ModeleCarnet::Date, Qt::AscendingOrder);
    filtre.changer(eleve, QString());
    // Pupil, period and state are set by separate calls and have to add up. A setter that cleared
    // what an earlier one had set would show too many rows.
    filtre.changerPeriode({du, au});
    filtre.changerEtat(etat);
    QCOMPARE(colonne(filtre, ModeleCarnet::Date), dates);
}

// A reading that hands its records one at a time: every one arrives, once,
// in the order read, before the end; the progress ends on the last count.
void TestModeleCarnet::chargementRendChaqueLot()
{
    const QList<Enregistrement> tous = decembre();
    constexpr int tours = 500;
    // The reading function keeps a reference to `tous`, which must outlive the loader. It is
    // declared first and so destroyed last.
    ChargementCarnet chargement([&tous](const SuiviLecture &suivi) {
        for (int n = 0; n < tours; ++n) {
            Enregistrement e = tous.at(n % tous.size());
            // The four records are reused in turn, so the number given here is what tells the 500
            // apart and reveals one lost, repeated or out of place.
            e.id = QString::number(n);
            suivi.lot({e});
            suivi.progres(n + 1, tours);
        }
        DossierCarnet::Lecture lecture;
        // What could not be read travels in the final result and not in a batch. It is checked
        // from the argument of the `finie` signal.
        lecture.illisibles = {{u"x.json"_s, u"c'est un dossier"_s}};
        lecture.enregistrements = {tous.at(0)}; // returned rather than handed over
        return lecture;
    });
    QStringList recus;
    bool finAvantLot = false;
    QSignalSpy fin(&chargement, &ChargementCarnet::finie);
    QSignalSpy progres(&chargement, &ChargementCarnet::progres);
    connect(&chargement, &ChargementCarnet::lot, this, [&](const QList<Enregistrement> &lot) {
        // The spy on `finie` already holds an entry if the end was announced too early. The flag
        // keeps that fact, even if later batches look normal.
        finAvantLot = finAvantLot || !fin.isEmpty();
        for (const Enregistrement &e : lot)
            recus << e.id;
    });
    QVERIFY(!chargement.enCours());
    chargement.demarrer();
    QVERIFY(chargement.enCours());
    // `wait` runs the event loop until the signal comes, for at most 30 seconds, so a load that
    // never ends fails the test instead of blocking it.
    QVERIFY(fin.wait(30000));
    QVERIFY(!chargement.enCours());
    QStringList attendus;
    for (int n = 0; n < tours; ++n)
        attendus << QString::number(n);
    // The record returned with the result must come out through the batch signal as well, after
    // the 500 handed over, which makes 501 in total.
    attendus << tous.at(0).id;
    QCOMPARE(recus, attendus);
    QVERIFY(!finAvantLot);
    QCOMPARE(fin.size(), 1);
    QCOMPARE(fin.at(0).at(0).value<DossierCarnet::Lecture>().illisibles.size(), 1);
    // The number of progress signals is left free, so steps may be merged. What counts is that
    // some arrive and that the last says 500 of 500.
    QVERIFY(!progres.isEmpty());
    QCOMPARE(progres.last(), (QList<QVariant>{tours, tours}));
}

// Starts the tests with a core application: no display is needed, but there is an event loop,
// which the loading test waits on. The generated file included after it is needed because the
// `Q_OBJECT` class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestModeleCarnet)

#include "test_modele_carnet.moc"
