#include "Accueil.h"
#include "EcrireFichier.h"
#include "EtapeQuestion.h"
#include "EtatLoup.h"
#include "FauxFenetre.h"
#include "FinQuestionnaire.h"
#include "OuvertureTexte.h"
#include "Releve.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

constexpr int huitHeures = 8 * 3600;

// A scripted window whose clock moves on while each reply is being typed.
class FenetreHorloge : public FauxFenetre
{
public:
    QList<int> attentes; // seconds spent in each reply dialog
    QString demander(const QString &invite, const QString &titre, const QString &defaut) override
    {
        if (!attentes.isEmpty())
            heure += attentes.takeFirst();
        return FauxFenetre::demander(invite, titre, defaut);
    }
};

// A click on "Question" at `t` seconds after the opening, answered after `attente` seconds.
void repondre(Etat &etat, FenetreHorloge &f, int t, const QString &reponse, int attente)
{
    f.heure = (etat.heuredebut + t) % (24 * 3600);
    f.attentes << attente;
    f.reponses << reponse;
    etapeQuestion(etat, f);
}

} // namespace

// The record of a questionnaire as the logic builds it, with the window's clock.
class TestReleve : public QObject
{
    Q_OBJECT

private slots:
    void termine();
    void inacheve_data();
    void inacheve();
    void rienSansQuestionnaire();
    void lectureAPresMinuit();
    void appuiLongSurEntree();
    void questionsCommeLeQuestionnaireLesMontre();
};

void TestReleve::termine()
{
    FenetreHorloge f;
    Etat etat = etatLoup(huitHeures);
    f.heure = huitHeures;
    commencerReleve(etat, f);
    repondre(etat, f, 45, u"7"_s, 10); // "?" : asked again
    repondre(etat, f, 60, u"2"_s, 5);  // F
    repondre(etat, f, 70, u"2"_s, 8);  // V, the last
    QVERIFY(f.resultats.isEmpty());
    f.heure = huitHeures + 90;
    finClick(etat, f);
    QCOMPARE(f.messages.constLast().texte, u"Travail terminé."_s);

    QCOMPARE(f.resultats.size(), 1);
    const Enregistrement &e = f.resultats.at(0);
    QCOMPARE(e.eleve, u"Julie"_s);
    QCOMPARE(e.texte, u"loup.txt"_s);
    QCOMPARE(e.date, QDate(2026, 12, 22));
    QCOMPARE(e.heure, huitHeures);
    QCOMPARE(e.questions, 2);
    QCOMPARE(e.justes, 1);
    QCOMPARE(e.erreurs, 1);
    QCOMPARE(e.divers, 1);
    QCOMPARE(e.reussite, 50);
    QCOMPARE(e.suivi, u"?FV"_s);
    QCOMPARE(e.tempsTravail, 90);
    QCOMPARE(e.tempsLecture, std::optional<int>(45));
    QCOMPARE(e.mots, 11);
    QCOMPARE(e.motsParMinute(), std::optional<int>(14)); // 11 words in 45 s
    QVERIFY(e.termine);
    QCOMPARE(e.details.size(), 2);
    const QList<ReponseNotee> q1 = {{u"7"_s, u"?"_s}, {u"2"_s, u"F"_s}};
    QCOMPARE(e.details.at(0).reponses, q1);
    QCOMPARE(e.details.at(0).secondes, 15);
    const QList<ReponseNotee> q2 = {{u"2"_s, u"V"_s}};
    QCOMPARE(e.details.at(1).reponses, q2);
    QCOMPARE(e.details.at(1).secondes, 8);
    QVERIFY(!etat.releve);
    // The record book reads back what the program writes.
    QCOMPARE(Enregistrement::depuisJson(e.versJson()), std::optional<Enregistrement>(e));

    // A new sign-in afterwards adds nothing.
    f.reponses << u"Paul"_s;
    accueil(etat, f, Reglages{u"Tuteur"_s, u"/nulle/part"_s});
    QCOMPARE(f.resultats.size(), 1);
}

void TestReleve::inacheve_data()
{
    QTest::addColumn<int>("reponses");
    QTest::addColumn<QString>("suivi");
    QTest::addColumn<int>("lecture"); // -1: never clicked
    QTest::addColumn<int>("reussite");
    QTest::addRow("left before any question") << 0 << QString() << -1 << 0;
    QTest::addRow("left after a wrong reply") << 1 << u"F"_s << 30 << 0;
    QTest::addRow("left after a wrong and a right reply") << 2 << u"FV"_s << 30 << 50;
}

void TestReleve::inacheve()
{
    QFETCH(int, reponses);
    QFETCH(QString, suivi);
    QFETCH(int, lecture);
    QFETCH(int, reussite);
    FenetreHorloge f;
    Etat etat = etatLoup(huitHeures);
    f.heure = huitHeures;
    commencerReleve(etat, f);
    if (reponses >= 1)
        repondre(etat, f, 30, u"3"_s, 6);
    if (reponses >= 2)
        repondre(etat, f, 40, u"2"_s, 4);
    // A new sign-in with F1.
    f.heure = huitHeures + 100;
    f.reponses << u"Paul"_s;
    accueil(etat, f, Reglages{u"Tuteur"_s, u"/nulle/part"_s});

    QCOMPARE(f.resultats.size(), 1);
    const Enregistrement &e = f.resultats.at(0);
    QVERIFY(!e.termine);
    QCOMPARE(e.avancement(), u"inachevé"_s);
    QCOMPARE(e.eleve, u"Julie"_s);
    QCOMPARE(e.suivi, suivi);
    QCOMPARE(e.justes, int(suivi.count(u'V')));
    QCOMPARE(e.erreurs, int(suivi.count(u'F')));
    QCOMPARE(e.divers, 0);
    QCOMPARE(e.reussite, reussite);
    QCOMPARE(e.tempsTravail, 100);
    QCOMPARE(e.tempsLecture.value_or(-1), lecture);
    QCOMPARE(e.motsParMinute().value_or(-1), lecture < 0 ? -1 : 22);
    QCOMPARE(e.details.size(), 2);
    QCOMPARE(e.details.at(0).reponses.size(), qMin(reponses, 1));
    QCOMPARE(e.details.at(0).secondes, reponses >= 1 ? 6 : 0);
    QCOMPARE(e.details.at(1).reponses.size(), reponses >= 2 ? 1 : 0);
    QCOMPARE(Enregistrement::depuisJson(e.versJson()), std::optional<Enregistrement>(e));

    // Leaving again records nothing more.
    abandonnerReleve(etat, f);
    QCOMPARE(f.resultats.size(), 1);
}

void TestReleve::rienSansQuestionnaire()
{
    FenetreHorloge f;
    Etat etat = etatLoup(huitHeures);
    repondre(etat, f, 30, u"1"_s, 6);
    abandonnerReleve(etat, f);
    terminerReleve(etat, f, huitHeures);
    QVERIFY(f.resultats.isEmpty());
}

void TestReleve::lectureAPresMinuit()
{
    FenetreHorloge f;
    const int debut = 24 * 3600 - 30;
    Etat etat = etatLoup(debut);
    f.heure = debut;
    commencerReleve(etat, f);
    repondre(etat, f, 45, u"1"_s, 20);
    abandonnerReleve(etat, f);
    QCOMPARE(f.resultats.at(0).tempsLecture, std::optional<int>(45));
    QCOMPARE(f.resultats.at(0).details.at(0).secondes, 20);
    QCOMPARE(f.resultats.at(0).tempsTravail, 65);
}

// A pupil leaning on Enter answers "0" ("?") again and again: the details
// keep the first replies and the one that passes the question, as many as a
// record holds; the finished track has them all, and the record book still
// reads the record.
void TestReleve::appuiLongSurEntree()
{
    FenetreHorloge f;
    Etat etat = etatLoup(huitHeures);
    f.heure = huitHeures;
    commencerReleve(etat, f);
    constexpr int appuis = Enregistrement::reponsesMax + 50;
    for (int n = 0; n < appuis; ++n)
        repondre(etat, f, 30 + n, u"0"_s, 1);
    repondre(etat, f, 30 + appuis, u"1"_s, 1); // V
    repondre(etat, f, 31 + appuis, u"2"_s, 1); // V
    f.heure = huitHeures + 40 + appuis;
    finClick(etat, f);

    QCOMPARE(f.resultats.size(), 1);
    const Enregistrement &e = f.resultats.at(0);
    QCOMPARE(e.divers, appuis);
    QCOMPARE(e.suivi, QString(appuis, u'?') + u"VV"_s);
    QCOMPARE(e.details.at(0).reponses.size(), Enregistrement::reponsesMax);
    QCOMPARE(e.details.at(0).reponses.constLast(), (ReponseNotee{u"1"_s, u"V"_s}));
    QCOMPARE(e.details.at(0).secondes, Enregistrement::reponsesMax); // a second each
    QCOMPARE(e.details.at(1).reponses.size(), 1);
    QCOMPARE(Enregistrement::depuisJson(e.versJson()), std::optional<Enregistrement>(e));
}

// Each question is kept as its screen shows it, from the questionnaire read
// when the text opens: the answers it lists, never those an earlier and
// longer questionnaire left in the tables, and the right one's number when
// it is one of them.
void TestReleve::questionsCommeLeQuestionnaireLesMontre()
{
    QTemporaryDir dossier;
    ecrire(dossier.filePath(u"hibou.txt"_s), "Le hibou dort le jour.\r\n");
    const QByteArray longue(300, 'a');
    ecrire(dossier.filePath(u"qcm/hibou.qst"_s),
           "3\r\nO\xf9 dort-il ?\r\n2\r\nDans un arbre\r\nDans une grange\r\n2\r\n"
           "Qui le r\xe9veille ?\r\n1\r\n" + longue + "\r\n4\r\n"
           "Quand ?\r\n0\r\n0\r\n");
    FenetreHorloge f;
    f.dossierDesFichiers = dossier.path();
    Etat etat = etatLoup(huitHeures); // the wolf's questionnaire of three answers was read before
    f.heure = huitHeures;
    choisirFichier(etat, f, u"hibou.txt"_s);
    ouvrirTexte(etat, f);
    QVERIFY(etat.releve);
    repondre(etat, f, 30, u"2"_s, 6); // V
    repondre(etat, f, 40, u"1"_s, 8); // F: the right one is not among the answers
    abandonnerReleve(etat, f);

    QCOMPARE(f.resultats.size(), 1);
    const Enregistrement &e = f.resultats.at(0);
    QCOMPARE(e.texte, u"hibou.txt"_s);
    QCOMPARE(e.details.size(), 3);
    const QuestionNotee &q1 = e.details.at(0);
    QCOMPARE(q1.texte, u"Où dort-il ?"_s);
    QCOMPARE(q1.choix, (QStringList{u"Dans un arbre"_s, u"Dans une grange"_s}));
    QCOMPARE(q1.bonne, 2);
    QCOMPARE(q1.reponses, QList<ReponseNotee>{(ReponseNotee{u"2"_s, u"V"_s})});
    // A right answer that the question does not give; a line longer than a
    // record keeps, cut.
    const QuestionNotee &q2 = e.details.at(1);
    QCOMPARE(q2.texte, u"Qui le réveille ?"_s);
    QCOMPARE(q2.choix, QStringList{QString(Enregistrement::choixLongueurMax, u'a')});
    QCOMPARE(q2.bonne, 0);
    QCOMPARE(q2.reponses, QList<ReponseNotee>{(ReponseNotee{u"1"_s, u"F"_s})});
    QCOMPARE(e.details.at(2).texte, u"Quand ?"_s);
    QVERIFY(e.details.at(2).choix.isEmpty());
    QCOMPARE(Enregistrement::depuisJson(e.versJson()), std::optional<Enregistrement>(e));
}

QTEST_GUILESS_MAIN(TestReleve)
#include "test_releve.moc"
