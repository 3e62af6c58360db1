#include "ImpressionVues.h"
#include "ParEleve.h"
#include "ParQuestion.h"
#include "ProgresEleve.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

Q_DECLARE_METATYPE(orvalis::Tendance)

namespace {

// A questionnaire of the class, as the pupils saw it.
struct QuestionPosee
{
    QString texte;
    QStringList choix;
    int bonne;
};

const QList<QuestionPosee> loup = {
    {u"Qui a faim ?"_s, {u"Le loup"_s, u"Le renard"_s, u"La poule"_s}, 1},
    {u"Où dort-il ?"_s, {u"Dans une grange"_s, u"Dans un arbre"_s, u"Dans un terrier"_s}, 1},
    {u"Quand sort-il ?"_s, {u"Le matin"_s, u"La nuit"_s}, 2},
};
const QList<QuestionPosee> phare = {
    {u"Qui garde le phare ?"_s, {u"Un marin"_s, u"Une gardienne"_s}, 2},
    {u"De quelle couleur est-il ?"_s, {u"Rouge"_s, u"Blanc"_s}, 1},
};

// One attempt: the replies typed to each question reached and the seconds
// spent on each; graded as the questionnaire grades them (a number not
// offered is "?" and asks again, a wrong one passes the question).
Enregistrement tentative(const QString &eleve, const QString &texte, int jour, const QList<QStringList> &saisies,
                         const QList<int> &secondes, std::optional<int> lecture)
{
    const QList<QuestionPosee> &questions = texte == u"loup.txt"_s ? loup : phare;
    Enregistrement e;
    e.eleve = eleve;
    e.texte = texte;
    e.date = QDate(2026, 12, jour);
    e.heure = 9 * 3600;
    e.questions = int(questions.size());
    e.mots = texte == u"loup.txt"_s ? 200 : 100;
    e.tempsLecture = lecture;
    e.tempsTravail = 120;
    for (qsizetype q = 0; q < questions.size(); ++q) {
        QuestionNotee note{{}, 0, questions.at(q).texte, questions.at(q).choix, questions.at(q).bonne};
        for (const QString &s : q < saisies.size() ? saisies.at(q) : QStringList()) {
            const int n = s.toInt();
            const QString verdict = n == note.bonne ? u"V"_s : n >= 1 && n <= note.choix.size() ? u"F"_s : u"?"_s;
            note.reponses.append({s, verdict});
            e.suivi += verdict;
        }
        note.secondes = q < secondes.size() ? secondes.at(q) : 0;
        e.details << note;
    }
    e.justes = int(e.suivi.count(u'V'));
    e.erreurs = int(e.suivi.count(u'F'));
    e.divers = int(e.suivi.count(u'?'));
    e.termine = saisies.size() == questions.size();
    e.reussite = e.justes * 100 / e.questions;
    return e;
}

// Four pupils, two texts. Driss left "loup" unfinished; Bruno clicked
// "Questions" after 5 seconds of "loup", a speed no child reads at.
QList<Enregistrement> classe()
{
    return {
        tentative(u"Ana"_s, u"loup.txt"_s, 1, {{u"1"_s}, {u"2"_s}, {u"2"_s}}, {10, 20, 8}, 60),
        tentative(u"Bruno"_s, u"loup.txt"_s, 1, {{u"1"_s}, {u"2"_s}, {u"1"_s}}, {12, 30, 6}, 5),
        tentative(u"Chloé"_s, u"loup.txt"_s, 1, {{u"3"_s}, {u"9"_s, u"1"_s}, {u"2"_s}}, {14, 16, 10}, 100),
        tentative(u"Driss"_s, u"loup.txt"_s, 2, {{u"1"_s}, {u"3"_s}}, {8, 25}, 80),
        tentative(u"Ana"_s, u"phare.txt"_s, 8, {{u"2"_s}, {u"1"_s}}, {9, 9}, 40),
        tentative(u"Bruno"_s, u"phare.txt"_s, 8, {{u"2"_s}, {u"2"_s}}, {9, 9}, 30),
        tentative(u"Chloé"_s, u"phare.txt"_s, 8, {{u"2"_s}, {u"1"_s}}, {9, 9}, 60),
        tentative(u"Driss"_s, u"phare.txt"_s, 8, {{u"1"_s}, {u"1"_s}}, {9, 9}, 40),
        tentative(u"Ana"_s, u"phare.txt"_s, 15, {{u"2"_s}, {u"1"_s}}, {9, 9}, 50),
        tentative(u"Chloé"_s, u"phare.txt"_s, 15, {{u"2"_s}, {u"2"_s}}, {9, 9}, 60),
        tentative(u"Chloé"_s, u"phare.txt"_s, 16, {{u"1"_s}, {u"2"_s}}, {9, 9}, 60),
    };
}

QList<QStringList> cellules(const QList<BilanQuestion> &bilans)
{
    QList<QStringList> lignes;
    for (const BilanQuestion &b : bilans)
        lignes << cellulesParQuestion(b);
    return lignes;
}

QList<QStringList> cellules(const QList<BilanEleve> &bilans)
{
    QList<QStringList> lignes;
    for (const BilanEleve &b : bilans)
        lignes << cellulesParEleve(b);
    return lignes;
}

} // namespace

// The record book's views of a class, worked out from its records alone:
// "Par question", "Par élève", a pupil's progress, and all three on paper.
class TestVuesCarnet : public QObject
{
    Q_OBJECT

private slots:
    void parQuestionDUnTexte();
    void parQuestionAnciensEtChanges();
    void parEleveDeLaClasse();
    void tendances_data();
    void tendances();
    void progresSansInacheveNiInvraisemblable();
    void vuesSurPlusieursPages_data();
    void vuesSurPlusieursPages();
    void fichesUneParPage();
    void ficheTropLongue();
};

void TestVuesCarnet::parQuestionDUnTexte()
{
    // The unfinished attempt's replies count for the questions it reached;
    // "phare" is another text.
    const QList<BilanQuestion> bilans = parQuestion(classe(), u"loup.txt"_s);
    QCOMPARE(cellules(bilans), (QList<QStringList>{
        {u"Q2 Où dort-il ?"_s, u"0 %"_s, u"4"_s, u"23 s"_s,
         u"2 « Dans un arbre » (2 fois), 3 « Dans un terrier » (1 fois)"_s},
        {u"Q3 Quand sort-il ?"_s, u"67 %"_s, u"3"_s, u"8 s"_s, u"1 « Le matin » (1 fois)"_s},
        {u"Q1 Qui a faim ?"_s, u"75 %"_s, u"4"_s, u"11 s"_s, u"3 « La poule » (1 fois)"_s},
    }));
    QCOMPARE(bilans.at(0).justesDUnCoup, 0); // Chloé's "9" came first, her "1" after
    QCOMPARE(bilans.at(0).secondes, 22.75);
    QVERIFY(parQuestion(classe(), u"absent.txt"_s).isEmpty());
}

// Records written before the questions were kept, and a questionnaire
// changed in between: the newest words, the numbers typed as they are.
void TestVuesCarnet::parQuestionAnciensEtChanges()
{
    Enregistrement ancien = tentative(u"Ana"_s, u"loup.txt"_s, 1, {{u"3"_s}, {u"1"_s}, {u"2"_s}}, {5, 5, 5}, 60);
    for (QuestionNotee &q : ancien.details)
        q = QuestionNotee{q.reponses, q.secondes, QString(), QStringList(), 0};
    QCOMPARE(cellules(parQuestion({ancien}, u"loup.txt"_s)).at(0),
             (QStringList{u"Q1"_s, u"0 %"_s, u"1"_s, u"5 s"_s, u"3 (1 fois)"_s}));

    Enregistrement nouveau = tentative(u"Bruno"_s, u"loup.txt"_s, 9, {{u"1"_s}, {u"1"_s}, {u"2"_s}}, {5, 5, 5}, 60);
    nouveau.details[0].texte = u"Qui a très faim ?"_s;
    for (const QList<Enregistrement> &ordre : {QList{ancien, nouveau}, QList{nouveau, ancien}})
        QCOMPARE(parQuestion(ordre, u"loup.txt"_s).at(0).intitule, u"Q1 Qui a très faim ?"_s);

    // Four wrong answers, three shown, the most chosen first, equal ones as first met.
    QList<Enregistrement> erreurs;
    for (const QString &s : {u"2"_s, u"3"_s, u"3"_s, u"4"_s, u"5"_s, u"5"_s, u"5"_s}) {
        Enregistrement e = tentative(u"X"_s, u"loup.txt"_s, 1, {{s}, {u"1"_s}, {u"2"_s}}, {1, 1, 1}, 60);
        e.details[0].choix << u"Le chat"_s << u"Le chien"_s; // five answers
        e.details[0].reponses[0].verdict = u"F"_s;
        erreurs << e;
    }
    QCOMPARE(parQuestion(erreurs, u"loup.txt"_s).at(0).erreurs,
             (QList<BilanQuestion::Erreur>{{u"5 « Le chien »"_s, 3}, {u"3 « La poule »"_s, 2},
                                           {u"2 « Le renard »"_s, 1}}));
}

void TestVuesCarnet::parEleveDeLaClasse()
{
    QCOMPARE(tetesParEleve(), (QStringList{u"Élève"_s, u"Textes faits"_s, u"Dernière réussite"_s,
                                           u"Réussite moyenne"_s, u"Mots par minute"_s, u"Tendance"_s}));
    // Bruno's 5-second reading is left out of his speed, Driss's unfinished
    // "loup" out of his texts and rates (its reading counts).
    QList<Enregistrement> melange = classe();
    std::reverse(melange.begin(), melange.end());
    QCOMPARE(cellules(parEleve(melange)), (QList<QStringList>{
        {u"Ana"_s, u"2"_s, u"100 %"_s, u"89 %"_s, u"157"_s, u"en progrès"_s},
        {u"Bruno"_s, u"2"_s, u"50 %"_s, u"42 %"_s, u"200"_s, QString()},
        {u"Chloé"_s, u"2"_s, u"0 %"_s, u"54 %"_s, u"105"_s, u"en baisse"_s},
        {u"Driss"_s, u"1"_s, u"50 %"_s, u"50 %"_s, u"150"_s, QString()},
    }));
    // Nothing finished, no speed to believe: empty cells, not zeros.
    Enregistrement seul = classe().at(3);
    seul.tempsLecture = 2;
    QCOMPARE(cellules(parEleve({seul})),
             (QList<QStringList>{{u"Driss"_s, u"0"_s, QString(), QString(), QString(), QString()}}));
}

void TestVuesCarnet::tendances_data()
{
    QTest::addColumn<QList<int>>("reussites");
    QTest::addColumn<Tendance>("attendue");
    QTest::addRow("none") << QList<int>{} << Tendance::Inconnue;
    QTest::addRow("two rates: nothing before the last two") << QList<int>{50, 80} << Tendance::Inconnue;
    QTest::addRow("ten points up") << QList<int>{50, 60, 60} << Tendance::EnProgres;
    QTest::addRow("less than ten up") << QList<int>{40, 45, 50} << Tendance::Stable;
    QTest::addRow("one bad day after good ones") << QList<int>{80, 80, 90, 60} << Tendance::Stable;
    QTest::addRow("two bad days") << QList<int>{100, 100, 80, 85} << Tendance::EnBaisse;
    QTest::addRow("ten points down") << QList<int>{70, 60, 60} << Tendance::EnBaisse;
}

void TestVuesCarnet::tendances()
{
    QFETCH(QList<int>, reussites);
    QFETCH(Tendance, attendue);
    QCOMPARE(tendance(reussites), attendue);
}

// Her chart leaves out what the views leave out, and shows the class's
// average on the same texts, each point naming its text.
void TestVuesCarnet::progresSansInacheveNiInvraisemblable()
{
    auto x = [](int jour) { return qreal(QDateTime(QDate(2026, 12, jour), QTime(9, 0)).toMSecsSinceEpoch()); };
    const QList<Enregistrement> tous = classe();
    const DonneesCourbe driss = progresEleve(u"Driss"_s, {tous.at(3), tous.at(7)}, tous);
    QCOMPARE(driss.reussite, (QList<QPointF>{{x(8), 50}}));
    QCOMPARE(driss.vitesse, (QList<QPointF>{{x(2), 150}, {x(8), 150}}));
    // "phare": 100, 50, 100, 50, 100, 50 and 0 over the class.
    QCOMPARE(driss.moyenneClasse.size(), 1);
    QCOMPARE(driss.moyenneClasse.at(0).x(), x(8));
    QCOMPARE(driss.moyenneClasse.at(0).y(), 450.0 / 7);
    QCOMPARE(driss.etiquettesReussite, QStringList{u"phare.txt, 08/12/2026 09:00 : 50 %"_s});
    QCOMPARE(driss.etiquettesVitesse, (QStringList{u"loup.txt, 02/12/2026 09:00 : 150 mots par minute"_s,
                                                   u"phare.txt, 08/12/2026 09:00 : 150 mots par minute"_s}));
    QCOMPARE(driss.etiquettesMoyenne, QStringList{u"Moyenne de la classe sur phare.txt : 64 %"_s});

    const DonneesCourbe bruno = progresEleve(u"Bruno"_s, {tous.at(1), tous.at(5)}, tous);
    QCOMPARE(bruno.reussite, (QList<QPointF>{{x(1), 33}, {x(8), 50}}));
    QCOMPARE(bruno.vitesse, (QList<QPointF>{{x(8), 200}})); // not the 2,400 of his 5 seconds
    QCOMPARE(bruno.maxVitesse, 200);
}

void TestVuesCarnet::vuesSurPlusieursPages_data()
{
    QTest::addColumn<QString>("vue");
    QTest::addColumn<int>("lignesParPage");
    QTest::addColumn<int>("pagesAttendues");
    QTest::addColumn<QStringList>("tetes");
    QTest::addColumn<QStringList>("premieres"); // the rows of page 1
    // Title of two lines, a blank, three lines of heads, a blank and the number: 8 fixed.
    QTest::addRow("par question, two a page") << u"question"_s << 10 << 2
        << QStringList{u"                       Justes du          Temps Erreurs les plus"_s,
                       u"Question            premier coup Réponses moyen choisies"_s}
        << QStringList{u"Q2 Où dort-il ?              0 %        4  23 s 2 « Dans un arbre » (2 fois), 3 « Dans un…"_s,
                       u"Q3 Quand sort-il ?          67 %        3   8 s 1 « Le matin » (1 fois)"_s};
    QTest::addRow("par élève, three a page") << u"eleve"_s << 11 << 2
        << QStringList{u"       Textes Dernière Réussite Mots par"_s,
                       u"Élève   faits réussite  moyenne   minute Tendance"_s}
        << QStringList{u"Ana         2    100 %     89 %      157 en progrès"_s,
                       u"Bruno       2     50 %     42 %      200"_s,
                       u"Chloé       2      0 %     54 %      105 en baisse"_s};
}

void TestVuesCarnet::vuesSurPlusieursPages()
{
    QFETCH(QString, vue);
    QFETCH(int, lignesParPage);
    QFETCH(int, pagesAttendues);
    QFETCH(QStringList, tetes);
    QFETCH(QStringList, premieres);
    const QStringList haut = {u"Orvalis: carnet de la classe - 24/12/2026"_s, u"La classe"_s};
    const QList<QStringList> pages = vue == u"question"_s
        ? pagesParQuestion(haut, parQuestion(classe(), u"loup.txt"_s), 90, lignesParPage)
        : pagesParEleve(haut, parEleve(classe()), 90, lignesParPage);
    QCOMPARE(pages.size(), pagesAttendues);
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList &page = pages.at(p);
        QCOMPARE(page.size(), lignesParPage);
        QCOMPARE(page.mid(0, 3), (QStringList{haut.at(0), haut.at(1), QString()}));
        QCOMPARE(page.mid(3, 2), tetes);
        QVERIFY2(page.at(5).startsWith(u"------"_s), qPrintable(page.at(5)));
        QCOMPARE(page.last().trimmed(), u"Page %1 sur %2"_s.arg(p + 1).arg(pagesAttendues));
        QVERIFY(page.last().size() >= tetes.at(1).size()); // on the right of the table
    }
    QCOMPARE(pages.at(0).mid(6, premieres.size()), premieres);
    // The sheet is 90 characters across: the free columns gave up width.
    for (const QString &ligne : pages.at(0))
        QVERIFY2(ligne.size() <= 90, qPrintable(ligne));
}

void TestVuesCarnet::fichesUneParPage()
{
    const QStringList haut = {u"Orvalis: carnet de la classe - 24/12/2026"_s};
    const QList<Enregistrement> tous = classe();
    const QList<QStringList> pages = fichesEleves(haut, {u"Driss"_s, u"Ana"_s}, tous, tous, 80, 20);
    QCOMPARE(pages.size(), 2);
    QCOMPARE(pages.at(0).size(), 20);
    // Her figures on as many lines as the 80 characters need.
    QCOMPARE(pages.at(0).mid(0, 11), (QStringList{
        haut.at(0),
        u"Élève : Driss"_s,
        u"Textes faits : 1 ; réussite moyenne : 50 % ; dernière : 50 % ;"_s,
        u"mots par minute : 150"_s,
        QString(),
        u"                               Moyenne de Mots par Réussite #"_s,
        u"Date       Texte      Réussite  la classe   minute classe |"_s,
        QString(61, u'-'),
        u"02/12/2026 loup.txt   inachevé                 150"_s,
        u"08/12/2026 phare.txt      50 %       64 %      150 #####|...."_s,
        QString(),
    }));
    QCOMPARE(pages.at(0).last().trimmed(), u"Page 1 sur 2"_s);
    QCOMPARE(pages.at(1).at(1), u"Élève : Ana"_s);
    QCOMPARE(pages.at(1).mid(2, 2), (QStringList{u"Textes faits : 2 ; réussite moyenne : 89 % ; dernière : 100 % ;"_s,
                                                 u"mots par minute : 157 ; tendance : en progrès"_s}));
    QCOMPARE(pages.at(1).last().trimmed(), u"Page 2 sur 2"_s);

    QCOMPARE(barreReussite(100, 50, 10), u"####|#####"_s);
    QCOMPARE(barreReussite(0, 0, 10), u"|........."_s);
    QCOMPARE(barreReussite(30, std::nullopt, 10), u"###......."_s);
}

// More records than a page holds: the newest, and how many are left out.
void TestVuesCarnet::ficheTropLongue()
{
    QList<Enregistrement> siens;
    for (int jour = 1; jour <= 20; ++jour)
        siens << tentative(u"Ana"_s, u"phare.txt"_s, jour, {{u"2"_s}, {u"1"_s}}, {9, 9}, 40);
    const QList<QStringList> pages = fichesEleves({u"Titre"_s}, {u"Ana"_s}, siens, siens, 120, 16);
    QCOMPARE(pages.size(), 1);
    const QStringList &page = pages.at(0);
    QCOMPARE(page.size(), 16);
    // Title, name, figures, blank, three lines of heads, 6 rows, the note, a blank, the number.
    QVERIFY2(page.at(7).startsWith(u"15/12/2026"_s), qPrintable(page.at(7)));
    QVERIFY2(page.at(12).startsWith(u"20/12/2026"_s), qPrintable(page.at(12)));
    QCOMPARE(page.at(13), u"(Les 14 résultats plus anciens ne tiennent pas sur la page.)"_s);
    QCOMPARE(page.last().trimmed(), u"Page 1 sur 1"_s);
}

QTEST_GUILESS_MAIN(TestVuesCarnet)
#include "test_vues_carnet.moc"
