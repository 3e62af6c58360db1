/*
 * Plays the part of a pupil at the questionnaire, from the first question to the printed results
 * page, with a fake window that supplies queued replies and records what is drawn, said, asked and
 * printed. A reply passes through etapeQuestion, which leaves a one-letter verdict waiting in the
 * state; the letter joins the track when afficheSuivi draws the next question, or in finClick
 * after the last one. The right answers and the rate come from that track, and the results page is
 * built from the same state. Tests that follow a whole run must therefore answer, click the end
 * button and print in that order.
 */
#include "Accueil.h"
#include "EtapeQuestion.h"
#include "EtatLoup.h"
#include "FauxFenetre.h"
#include "FinQuestionnaire.h"
#include "Resultats.h"
#include "Suivi.h"
#include "TitreHorloge.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// Times here are plain seconds since midnight, so eight o'clock is 28,800 and a lesson time is a
// simple sum on top of it.
constexpr int huitHeures = 8 * 3600;

// The first value is the teacher's name, the second the root under which the results folder is
// made. Any other name counts as a pupil.
const Reglages reglagesEcole{u"Tuteur"_s, u"/ecole/c"_s};

// One question answered with `reponse`, 2 min 35 s after the text was opened.
void repondre(Etat &etat, FauxFenetre &fenetre, const QString &reponse)
{
    // 155 s is 2 × 60 + 35, shown as 02:35. The clock is set from the start time and not moved on,
    // so several replies in a row all show the same time.
    fenetre.heure = etat.heuredebut + 155;
    // The reply has to be queued before the step runs, because etapeQuestion opens the dialog and
    // marks the answer within the one call.
    fenetre.reponses << reponse;
    etapeQuestion(etat, fenetre);
}

// The wolf's questionnaire finished at 50 %, its rate left in the state.
Etat loupFiniACinquante(FauxFenetre &fenetre)
{
    // The wolf's text has two questions: the right answer is 1 for the first and 2 for the second.
    // Typing 1 twice gives one right out of two, hence 50 %.
    Etat etat = etatLoup(huitHeures);
    repondre(etat, fenetre, u"1"_s);
    repondre(etat, fenetre, u"1"_s);
    // The second verdict is still waiting at this point; finClick adds it to the track and works
    // out the final rate.
    finClick(etat, fenetre);
    return etat;
}

// Finds a piece by its exact text, not a whole line: the five blanks before the name are a piece
// of their own, so the name is looked up without them. The pointer leads into the list passed in,
// which must outlive it.
const Trace *traceDe(const QList<Trace> &traces, const QString &texte)
{
    for (const Trace &trace : traces)
        if (trace.texte == texte)
            return &trace;
    // Null tells the caller that no piece has this text.
    return nullptr;
}

// Turns one instruction of the results page into the text it prints, on a fresh window so that
// nothing from the previous instruction mixes in.
QString lignePage(const Instruction &instruction)
{
    FauxFenetre fenetre;
    fenetre.imprimer(instruction);
    // value(0) gives an empty string when the instruction prints nothing, where at(0) would stop
    // the run.
    return FauxFenetre::lignes(fenetre.surface.traces()).value(0);
}

} // namespace

// Qt Test runs the private slots one by one, and a slot named like a test with _data after it
// fills that test's table first, so the two names must change together. Since Q_OBJECT stands in a
// .cpp file, the moc output has to be included at the end of it.
class TestQuestionnaire : public QObject
{
    Q_OBJECT

private slots:
    void ecranDeQuestion();
    void notation_data();
    void notation();
    void derniereQuestionMontreFin();
    void zeroQuestionVaDroitAFin();
    void suivi_data();
    void suivi();
    void suiviTropLongNePassePasALaLigne();
    void suiviDe40000Lettres();
    void finQuestionnaire();
    void tauxGardeApresUneNouvelleConnexion();
    void zeroQuestionFinAuTauxDeLaPage();
    void pageResultats_data();
    void pageResultats();
    void pageImprimeeDeuxFois();
    void impressionEnPanneProposeUnPdf_data();
    void impressionEnPanneProposeUnPdf();
    void nomFichierResultats_data();
    void nomFichierResultats();
    void imprimanteArreteeLeDit();
    void reglagesDouteuxSansDialoguePdf();
    void titre_data();
    void titre();
    void titreGardeLeTexteApresOuvrir();
};

// Checks the first question as it stood when the dialog opened: the dialog's own text, the spoken
// text, and the surface behind it, which the fake window copied at that moment.
void TestQuestionnaire::ecranDeQuestion()
{
    Etat etat = etatLoup(huitHeures);
    FauxFenetre fenetre;
    // Puts another text in the box first, so that the check on texteBoite further down proves that
    // the question step brings the pupil's text back.
    fenetre.afficherTexte(u"le manuel"_s);
    repondre(etat, fenetre, u"1"_s);

    QCOMPARE(fenetre.demandes.size(), 1);
    const FauxFenetre::Demande &demande = fenetre.demandes.first();
    QCOMPARE(demande.invite, u"Où vit le loup ?\r 1- Dans la forêt\r 2- Dans la mer\r 3- Dans le ciel\r"_s);
    QCOMPARE(demande.titre, u"Question n° 1 de 2    Utilisateur: Julie"_s);
    QCOMPARE(demande.defaut, u"0"_s);
    // What the reply dialog reads aloud, for a pupil whose aids say so.
    QCOMPARE(demande.aDire,
             u"Où vit le loup ? Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer. Réponse 3 : Dans le ciel."_s);
    // The rate is blank and not 0, because no question has been passed and the state holds no rate
    // yet.
    QCOMPARE(FauxFenetre::lignes(demande.surface),
             (QStringList{u"Temps= 02:35  Suivi: "_s, QString(70, u'_'), u"Réussite:  %  Justes:  0  /  0 "_s,
                          u"     Julie"_s, u"     Question numéro: 1 "_s, QString(47, u'_'), u"Où vit le loup ?"_s,
                          u" 1 -Dans la forêt"_s, u" 2 -Dans la mer"_s, u" 3 -Dans le ciel"_s, QString(47, u'_')}));

    // Lines: 0 time, 1 rule, 2 rate, 3 blank, 4 name, 5 blank, 6 number...
    const Trace *nom = traceDe(demande.surface, u"Julie"_s);
    // QVERIFY leaves the test when the piece is missing, so the lines below do not read through a
    // null pointer.
    QVERIFY(nom);
    QCOMPARE((QPoint(nom->x, nom->y)), QPoint(50, 4 * 17));
    QCOMPARE(nom->couleur, couleur::vertClair);
    QCOMPARE(nom->police, timesNewRoman);
    QCOMPARE(traceDe(demande.surface, u"     Question numéro:"_s)->couleur, couleur::magentaClair);
    QCOMPARE(traceDe(demande.surface, u"Où vit le loup ?"_s)->couleur, couleur::blanc);
    QCOMPARE(traceDe(demande.surface, u"Où vit le loup ?"_s)->y, 8 * 17);
    // The text is back beside the questions, even after the manual.
    QCOMPARE(fenetre.texteBoite, etat.texte);
    // As a screen reader reads the surface: pieces in their order, a blank
    // where a zone left a gap, the track's letters together.
    etat.suivi = u"V?F"_s;
    etat.verdict.clear();
    // Question 4 means three questions passed. The track V?F holds one V, so the rate is 100 / 3
    // cut down to 33; the ? does not count as a question passed.
    etat.numquestion = 4;
    afficheSuivi(etat, fenetre);
    QCOMPARE(fenetre.surface.lignes(), (QStringList{u"Temps= 02:35 Suivi: V?F"_s, QString(70, u'_'),
                                                    u"Réussite:  33  %  Justes:  1  /  3 "_s}));
}

// Covers how a typed reply is read and marked against question 1. A reply within the answers gives
// V or F and moves on to question 2; one outside them gives ? and leaves the number at 1.
void TestQuestionnaire::notation_data()
{
    QTest::addColumn<QString>("reponse");
    QTest::addColumn<double>("bonne");
    QTest::addColumn<double>("nbreponses");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<int>("numquestion");
    QTest::addColumn<QString>("messageAffiche");
    QTest::addColumn<int>("bips");
    QTest::addColumn<QString>("annonce"); // what a screen reader is told

    const QString bravo = u"    C'est exact!....  BRAVO."_s;
    const QString erreur = u"               ERREUR !"_s;
    const QString exact = u"C'est exact!.... BRAVO."_s;
    const QString faux = u"ERREUR !"_s;
    const QString reposee = u"Numéro non proposé : la question sera posée de nouveau."_s;
    QTest::addRow("right") << u"1"_s << 1.0 << 3.0 << u"V"_s << 2 << bravo << 0 << exact;
    QTest::addRow("wrong") << u"2"_s << 1.0 << 3.0 << u"F"_s << 2 << erreur << 1 << faux;
    QTest::addRow("cancel") << QString() << 1.0 << 3.0 << u"?"_s << 1 << QString() << 0 << reposee;
    QTest::addRow("default 0") << u"0"_s << 1.0 << 3.0 << u"?"_s << 1 << QString() << 0 << reposee;
    QTest::addRow("above the answers") << u"4"_s << 1.0 << 3.0 << u"?"_s << 1 << QString() << 0 << reposee;
    QTest::addRow("negative") << u"-1"_s << 1.0 << 3.0 << u"?"_s << 1 << QString() << 0 << reposee;
    // The leading number counts and the letters after it are dropped: read as 2, the reply is
    // within the answers and wrong. Read as 0, it would give ? instead of F.
    QTest::addRow("2 then letters") << u"2abc"_s << 1.0 << 3.0 << u"F"_s << 2 << erreur << 1 << faux;
    QTest::addRow("2 between blanks") << u" 2 "_s << 2.0 << 3.0 << u"V"_s << 2 << bravo << 0 << exact;
    // The reply is not rounded: 1.5 lies between 1 and 3 but differs from 1, so it is an error and
    // not a right answer.
    QTest::addRow("1.5 is wrong") << u"1.5"_s << 1.0 << 3.0 << u"F"_s << 2 << erreur << 1 << faux;
    // Two separate tests meet here. 5 equals the right answer, so BRAVO shows; 5 is also above the
    // 3 answers, so the verdict is still ? and the question comes back. The announcement tells
    // both, in that order.
    QTest::addRow("right number outside the answers")
        << u"5"_s << 5.0 << 3.0 << u"?"_s << 1 << bravo << 0 << exact + u' ' + reposee;
    // With no answers at all, even 1 is above the range, so the result is the same as in the row
    // before.
    QTest::addRow("no answers, right number typed")
        << u"1"_s << 1.0 << 0.0 << u"?"_s << 1 << bravo << 0 << exact + u' ' + reposee;
}

// Marks one reply for each row, then checks the state, the drawn verdict, the pictures, the button
// and the announcement together, since they must all tell the same result.
void TestQuestionnaire::notation()
{
    QFETCH(QString, reponse);
    QFETCH(double, bonne);
    QFETCH(double, nbreponses);
    QFETCH(QString, verdict);
    QFETCH(int, numquestion);
    QFETCH(QString, messageAffiche);
    QFETCH(int, bips);
    QFETCH(QString, annonce);

    Etat etat = etatLoup(huitHeures);
    // The tables are indexed by question number from 1, so index 1 is the question being asked.
    // Both values are replaced before the reply, as the marking reads them.
    etat.bonne[1] = bonne;
    etat.nbreponses[1] = nbreponses;
    FauxFenetre fenetre;
    repondre(etat, fenetre, reponse);

    // The reply is kept as typed, blanks and letters included, even when only its leading number
    // was used.
    QCOMPARE(etat.saisie, reponse);
    QCOMPARE(etat.verdict, verdict);
    QCOMPARE(etat.suivi, QString()); // the letter joins the track at the next question
    QCOMPARE(etat.numquestion, numquestion);
    QCOMPARE(fenetre.bips, bips);
    QCOMPARE(fenetre.surface.fond(), couleur::noir);
    QCOMPARE(fenetre.lignes(), messageAffiche.isEmpty() ? QStringList() : QStringList{messageAffiche});
    if (!messageAffiche.isEmpty()) {
        const Trace &trace = fenetre.surface.traces().first();
        QCOMPARE(trace.y, (messageAffiche.contains(u"BRAVO"_s) ? 6 : 5) * 17);
        QCOMPARE(trace.couleur, messageAffiche.contains(u"BRAVO"_s) ? couleur::vertClair : couleur::rougeClair);
        QCOMPARE(trace.police, comicSansMs);
    }
    QCOMPARE(fenetre.visibles[Controle::Picture1], messageAffiche.contains(u"BRAVO"_s));
    QCOMPARE(fenetre.visibles[Controle::Picture2], messageAffiche.contains(u"ERREUR"_s));
    // Font and ink belong to the surface and last until changed. The verdict is drawn in another
    // font and colour, so both must be put back or the next text would take them over.
    QCOMPARE(fenetre.surface.face(), timesNewRoman);
    QCOMPARE(fenetre.surface.encre(), couleur::blanc);
    QCOMPARE(fenetre.titreFenetre, u"Orvalis: loup.txt      Utilisateur: Julie       02:35 s"_s);
    // The button names the question to come: 2 after a V or an F, 1 again after a ?.
    QCOMPARE(fenetre.legendes[Controle::Question], u"Question  %1"_s.arg(numquestion));
    QVERIFY(fenetre.visibles[Controle::Question]);
    // Told once, as the verdict shows.
    QCOMPARE(fenetre.annonces.size(), 1);
    QCOMPARE(fenetre.annonces.first().texte, annonce);
    QCOMPARE(FauxFenetre::lignes(fenetre.annonces.first().surface),
             messageAffiche.isEmpty() ? QStringList() : QStringList{messageAffiche});
}

// After the last reply the end button takes the place of the question button, and the end time is
// noted at the reply, not at the click on the end button.
void TestQuestionnaire::derniereQuestionMontreFin()
{
    Etat etat = etatLoup(huitHeures);
    FauxFenetre fenetre;
    repondre(etat, fenetre, u"1"_s);
    repondre(etat, fenetre, u"1"_s); // wrong: the meat was right
    // One past the last of the two questions: this is how the state says that the questionnaire is
    // over.
    QCOMPARE(etat.numquestion, 3);
    QCOMPARE(etat.heurefin, huitHeures + 155);
    QVERIFY(fenetre.visibles[Controle::fin]);
    QVERIFY(!fenetre.visibles[Controle::Question]);
    QVERIFY(!fenetre.visibles[Controle::Picture1]);
    QVERIFY(!fenetre.visibles[Controle::Picture2]);
    QCOMPARE(fenetre.lignes(), QStringList{u"               ERREUR !"_s}); // stays until the next screen
    // The first letter joined the track when question 2 was shown. No further question comes to
    // carry the second one over, so it waits in verdict for finClick.
    QCOMPARE(etat.suivi, u"V"_s);
    QCOMPARE(etat.verdict, u"F"_s);
}

// With no question to ask, the step goes to the end screen at once without opening a dialog, and
// the end time is still noted.
void TestQuestionnaire::zeroQuestionVaDroitAFin()
{
    Etat etat = etatLoup(huitHeures); // tables left by an earlier questionnaire
    etat.nbquestions = 0;
    FauxFenetre fenetre;
    fenetre.heure = huitHeures + 30;
    etapeQuestion(etat, fenetre);
    QVERIFY(fenetre.demandes.isEmpty());
    QVERIFY(fenetre.visibles[Controle::fin]);
    QVERIFY(!fenetre.visibles[Controle::Question]);
    QCOMPARE(etat.heurefin, huitHeures + 30);
}

// Each row gives the track, the waiting verdict and the question number before drawing, then the
// track and the rate line after it. The rate is the count of V × 100 / (question number − 1), cut
// down to a whole number.
void TestQuestionnaire::suivi_data()
{
    QTest::addColumn<QString>("suiviAvant");
    QTest::addColumn<QString>("verdict");
    QTest::addColumn<int>("numquestion");
    QTest::addColumn<std::optional<double>>("reussiteAvant");
    QTest::addColumn<QString>("suiviApres");
    QTest::addColumn<QString>("ligneTaux");

    QTest::addRow("first question after start-up")
        << QString() << QString() << 1 << std::optional<double>() << QString()
        << u"Réussite:  %  Justes:  0  /  0 "_s;
    // The waiting V makes VVF?VV, with four V. Question 6 means five passed, so 4 × 100 / 5 = 80
    // replaces the earlier 75.
    QTest::addRow("four right out of five")
        << u"VVF?V"_s << u"V"_s << 6 << std::optional<double>(75) << u"VVF?VV"_s
        << u"Réussite:  80  %  Justes:  4  /  5 "_s;
    // 2 × 100 / 3 is 66.67 and shows as 66: the rate is cut, not rounded.
    QTest::addRow("rate cut down")
        << u"VF"_s << u"V"_s << 4 << std::optional<double>() << u"VFV"_s << u"Réussite:  66  %  Justes:  2  /  3 "_s;
    // Still at question 1, so there would be a division by zero; the rate is left as it was, here
    // 50, while the count reads 0 / 0.
    QTest::addRow("only out of range, rate kept")
        << u"??"_s << u"?"_s << 1 << std::optional<double>(50) << u"???"_s
        << u"Réussite:  50  %  Justes:  0  /  0 "_s;
    // Question 11 of 10 is past the end, so the waiting F stays out of the track. One V out of ten
    // passed gives 10 %.
    QTest::addRow("end screen appends nothing")
        << u"VF"_s << u"F"_s << 11 << std::optional<double>() << u"VF"_s << u"Réussite:  10  %  Justes:  1  /  10 "_s;
}

void TestQuestionnaire::suivi()
{
    QFETCH(QString, suiviAvant);
    QFETCH(QString, verdict);
    QFETCH(int, numquestion);
    QFETCH(std::optional<double>, reussiteAvant);
    QFETCH(QString, suiviApres);
    QFETCH(QString, ligneTaux);

    Etat etat = etatLoup(huitHeures);
    // Ten questions keep the rows up to question 6 within the questionnaire and make 11 the first
    // number past the end.
    etat.nbquestions = 10;
    etat.suivi = suiviAvant;
    etat.verdict = verdict;
    etat.numquestion = numquestion;
    etat.reussite = reussiteAvant;
    FauxFenetre fenetre;
    // One hour, one minute and five seconds after the start shows as 01:05: the time has minutes
    // and seconds, and whole hours drop out.
    fenetre.heure = huitHeures + 3600 + 65;
    afficheSuivi(etat, fenetre);

    QCOMPARE(etat.suivi, suiviApres);
    const QStringList lignes = fenetre.lignes();
    QCOMPARE(lignes.value(0), u"Temps= 01:05  Suivi: "_s + suiviApres);
    QCOMPARE(lignes.value(1), QString(70, u'_'));
    QCOMPARE(lignes.value(2), ligneTaux);
    QCOMPARE(etat.justes, int(suiviApres.count(u'V')));

    // Each letter in its colour, one after the other on the first line.
    const QList<Trace> &traces = fenetre.surface.traces();
    const QHash<QString, int> couleurs = {
        {u"V"_s, couleur::vertClair}, {u"F"_s, couleur::rougeClair}, {u"?"_s, couleur::magentaClair}};
    for (int k = 0; k < suiviApres.size(); ++k) {
        // The first line starts with three pieces for the time and the label, so the letters begin
        // at index 3.
        const Trace &lettre = traces.at(3 + k);
        QCOMPARE(lettre.texte, QString(suiviApres.at(k)));
        QCOMPARE(lettre.couleur, couleurs.value(lettre.texte));
        // The text before the track takes 21 columns of 10 pixels, hence 210 for the first letter
        // and 10 more for each one after it.
        QCOMPARE((QPoint(lettre.x, lettre.y)), QPoint(210 + 10 * k, 0));
    }
    QCOMPARE(fenetre.surface.encre(), couleur::blanc);
}

// A track wider than the window must stay on the first line, or the rule and the rate under it
// would be pushed down. The 21 is the length of the text before the track.
void TestQuestionnaire::suiviTropLongNePassePasALaLigne()
{
    Etat etat = etatLoup(huitHeures);
    etat.suivi = QString(300, u'?');
    FauxFenetre fenetre;
    afficheSuivi(etat, fenetre);
    QCOMPARE(fenetre.lignes().value(0).size(), 21 + 300);
    QCOMPARE(fenetre.lignes().value(1), QString(70, u'_'));
}

void TestQuestionnaire::suiviDe40000Lettres()
{
    // 39,981 replies out of range, then the 20 questions passed: far more
    // replies than a 16-bit counter can count.
    Etat etat = etatLoup(huitHeures);
    etat.nbquestions = 20;
    etat.numquestion = 20;
    // 39,981 + 18 letters make 39,999, and the waiting V brings the track to 40,000 with 19 right.
    // At question 20, nineteen are passed, hence 100 %.
    etat.suivi = QString(39'981, u'?') + QString(18, u'V');
    etat.verdict = u"V"_s;
    FauxFenetre fenetre;
    afficheSuivi(etat, fenetre);

    QCOMPARE(etat.suivi.size(), 40'000);
    QCOMPARE(etat.justes, 19);
    // 40,000 does not fit in 16 signed bits and becomes 40,000 − 65,536 = −25,536. The count of
    // right answers must not be taken from this field.
    QCOMPARE(etat.i, int16_t(40'000)); // as a 16-bit conversion of the count gives
    QCOMPARE(fenetre.lignes().value(2), u"Réussite:  100  %  Justes:  19  /  19 "_s);
    const QList<Trace> &traces = fenetre.surface.traces();
    const auto lettres = std::count_if(traces.begin(), traces.end(), [](const Trace &t) { return t.y == 0; });
    // Three pieces before the track, then one for each letter: none is lost or moved to another
    // line.
    QCOMPARE(lettres, 3 + 40'000);
    QCOMPARE(traces.at(3 + 39'999).texte, u"V"_s);
    QCOMPARE(traces.at(3 + 39'999).couleur, couleur::vertClair);

    // The last question right, then "Fin" and the results page.
    etat.verdict = u"V"_s;
    // Past the last question, the waiting V is added by finClick, giving 40,001 letters and 20
    // right answers.
    etat.numquestion = 21;
    finClick(etat, fenetre);
    QCOMPARE(etat.suivi.size(), 40'001);
    QCOMPARE(etat.justes, 20);
    QCOMPARE(etat.reussite, std::optional<double>(100));
    QStringList lignes;
    // The orvalis:: is needed: within this class the plain name would find the test slot
    // pageResultats and hide the function.
    for (const Instruction &instruction : orvalis::pageResultats(etat, QDate(2026, 12, 22), huitHeures))
        lignes << lignePage(instruction);
    QVERIFY(lignes.contains(u" Réponses justes: 20 sur 20 "_s));
    QVERIFY(lignes.contains(u"          Divers: 39981 "_s));
}

// Follows a whole run with one reply out of range. The 7 gives ? and question 1 is asked again,
// then both answers are right, so three replies give a rate of 2 out of 2.
void TestQuestionnaire::finQuestionnaire()
{
    Etat etat = etatLoup(huitHeures);
    FauxFenetre fenetre;
    repondre(etat, fenetre, u"7"_s);
    repondre(etat, fenetre, u"1"_s);
    repondre(etat, fenetre, u"2"_s);
    fenetre.afficherTexte(u"le manuel"_s);
    // 200 s is 03:20. The end screen shows the clock at the click, not the 02:35 of the last
    // reply.
    fenetre.heure = huitHeures + 200;
    finClick(etat, fenetre);

    QCOMPARE(etat.suivi, u"?VV"_s);
    QCOMPARE(etat.reussite, std::optional<double>(100));
    QCOMPARE(fenetre.texteBoite, etat.texte);
    QCOMPARE(fenetre.surface.fond(), couleur::bleu);
    QCOMPARE(fenetre.messages.size(), 1);
    const FauxFenetre::Message &message = fenetre.messages.first();
    QCOMPARE(message.texte, u"Travail terminé."_s);
    QCOMPARE(message.titre, u"Fin de questionnaire"_s);
    // The surface is read from the message, as it stood while the pupil had the message in front
    // of them.
    QCOMPARE(FauxFenetre::lignes(message.surface),
             (QStringList{u"Temps= 03:20  Suivi: ?VV"_s, QString(70, u'_'), u"Réussite:  100  %  Justes:  2  /  2 "_s,
                          u"    Résultats de: "_s, u"             Julie"_s, QString(67, u'_')}));
    QCOMPARE(message.surface.first().couleur, couleur::cyanClair);
    QCOMPARE(traceDe(message.surface, u"    Résultats de: "_s)->couleur, couleur::rougeClair);
    QCOMPARE(traceDe(message.surface, u"Julie"_s)->couleur, couleur::vertClair);
    QCOMPARE(traceDe(message.surface, QString(67, u'_'))->couleur, couleur::blanc);
    // The end screen told as it shows: three verdicts, then the summary.
    QCOMPARE(fenetre.annonces.size(), 4);
    QCOMPARE(fenetre.annonces.last().texte,
             u"Résultats de Julie. Réussite : 100 %. Réponses justes : 2 sur 2. Erreurs : 0. Divers : 1. "
             u"Temps : 03:20."_s);
    QCOMPARE(fenetre.annonces.last().surface, message.surface);
    QVERIFY(!fenetre.visibles[Controle::fin]);
    QVERIFY(!fenetre.visibles[Controle::Question]);
    // Printing the results is offered once the questionnaire is finished; a new login takes it
    // away again.
    QCOMPARE(fenetre.menus[ElementMenu::imprésultats], true);
}

// A new login clears the track and the count of right answers but leaves the last rate in the
// state, so the next pupil's first question shows 50 % beside 0 / 0.
void TestQuestionnaire::tauxGardeApresUneNouvelleConnexion()
{
    FauxFenetre fenetre;
    Etat etat = loupFiniACinquante(fenetre);
    QCOMPARE(etat.reussite, std::optional<double>(50));

    Reglages reglages{u"Tuteur"_s, u"/nulle/part"_s};
    fenetre.reponses << u"Paul"_s;
    accueil(etat, fenetre, reglages);
    QCOMPARE(fenetre.menus[ElementMenu::imprésultats], false);
    // Back at question 1 no question is passed, so nothing replaces the old rate before the screen
    // is drawn.
    etat.numquestion = 1;
    repondre(etat, fenetre, u"1"_s);
    QCOMPARE(FauxFenetre::lignes(fenetre.demandes.last().surface).value(2), u"Réussite:  50  %  Justes:  0  /  0 "_s);
}

// Keeps the end screen and the printed page in agreement for a questionnaire without questions:
// both must say 0 %, although the state came in with 50 from the pupil before.
void TestQuestionnaire::zeroQuestionFinAuTauxDeLaPage()
{
    // An earlier pupil's questionnaire leaves its rate...
    FauxFenetre fenetre;
    Etat etat = loupFiniACinquante(fenetre);
    QCOMPARE(etat.reussite, std::optional<double>(50));

    // ...and the next one has no question: nothing is computed, yet the end
    // screen shows the rate the printed page shows.
    fenetre.reponses << u"Paul"_s;
    accueil(etat, fenetre, Reglages{u"Tuteur"_s, u"/nulle/part"_s});
    etat.nbquestions = 0;
    etat.numquestion = 1;
    etat.heuredebut = huitHeures + 600;
    // The first pupil's end message is still recorded; without clearing it, the count and first()
    // below would look at the wrong one.
    fenetre.messages.clear();
    // No dialog opens for zero questions, so the call serves to set the clock and reach the end
    // button; the queued empty reply is not needed.
    repondre(etat, fenetre, QString());
    QVERIFY(fenetre.visibles[Controle::fin]);
    finClick(etat, fenetre);
    QCOMPARE(fenetre.messages.size(), 1);
    QCOMPARE(FauxFenetre::lignes(fenetre.messages.first().surface).value(2), u"Réussite:  0  %  Justes:  0  /  0 "_s);
    QStringList page;
    for (const Instruction &instruction : orvalis::pageResultats(etat, QDate(2026, 12, 22), huitHeures))
        page << lignePage(instruction);
    // On a failure the message shows the whole page, its lines joined by bars.
    QVERIFY2(page.contains(u"        Réussite: 0 %"_s), qPrintable(page.join(u'|')));
}

// The page counts the letters of the track itself: V for right, F for errors, ? for the rest. Its
// rate is worked out from the number of questions.
void TestQuestionnaire::pageResultats_data()
{
    QTest::addColumn<double>("nbquestions");
    QTest::addColumn<QString>("suivi");
    QTest::addColumn<QStringList>("comptes");

    QTest::addRow("8 right, 2 wrong, 3 out of range")
        << 10.0 << u"VV?VFV?VVF?VV"_s
        << QStringList{u" Réponses justes: 8 sur 10 "_s, u"         Erreurs: 2 "_s, u"          Divers: 3 "_s,
                       u"        Réussite: 80 %"_s};
    // 2 × 100 / 3 is cut to 66, as on the screen, so that paper and screen show the same rate.
    QTest::addRow("2 of 3 gives 66")
        << 3.0 << u"VFV"_s
        << QStringList{u" Réponses justes: 2 sur 3 "_s, u"         Erreurs: 1 "_s, u"          Divers: 0 "_s,
                       u"        Réussite: 66 %"_s};
    QTest::addRow("0 questions, rate 0")
        << 0.0 << QString()
        << QStringList{u" Réponses justes: 0 sur 0 "_s, u"         Erreurs: 0 "_s, u"          Divers: 0 "_s,
                       u"        Réussite: 0 %"_s};
}

void TestQuestionnaire::pageResultats()
{
    QFETCH(double, nbquestions);
    QFETCH(QString, suivi);
    QFETCH(QStringList, comptes);

    Etat etat;
    etat.nom = u"Julie"_s;
    etat.fichier = u"loup.txt"_s;
    etat.nbquestions = nbquestions;
    etat.suivi = suivi;
    // Normally set while the track is drawn or finished. The state is built by hand here, so the
    // count must be made to match the track.
    etat.justes = int(suivi.count(u'V'));
    etat.heuredebut = huitHeures;
    // The work took 1 h 05 min 30 s and the page prints 05:30, without the hour, like the clock on
    // the screen.
    etat.heurefin = huitHeures + 3600 + 5 * 60 + 30;

    QStringList lignes;
    for (const Instruction &instruction : orvalis::pageResultats(etat, QDate(2026, 12, 22), 8 * 3600 + 5 * 60 + 9))
        lignes << lignePage(instruction);
    const QString trait(28, u'_');
    // Eleven lines of heading, the four counts of the row and four closing lines make the 19 lines
    // that the printing tests expect. The date reads month, day, year.
    QCOMPARE(lignes, (QStringList{trait, u"Orvalis:"_s, u"12-22-2026    08:05:09"_s, trait, u"Texte: loup.txt"_s,
                                  texteNombre(nbquestions) + u"  questions"_s, trait, u"       Résultats de:"_s,
                                  u"        Julie"_s, trait, u"Temps de travail: 05:30 s"_s}
                      + comptes + QStringList{trait, u" V=juste    F=faux   ?=autre"_s, suivi, trait}));
}

// Printing must not change the state: a second copy made a day later has to match the first, apart
// from the line with the date and time.
void TestQuestionnaire::pageImprimeeDeuxFois()
{
    Etat etat = etatLoup(huitHeures);
    FauxFenetre fenetre;
    repondre(etat, fenetre, u"1"_s);
    repondre(etat, fenetre, u"2"_s);
    finClick(etat, fenetre);
    fenetre.heure = huitHeures + 600;
    imprimerResultats(etat, fenetre, reglagesEcole);
    fenetre.date = fenetre.date.addDays(1);
    imprimerResultats(etat, fenetre, reglagesEcole);

    QCOMPARE(fenetre.pagesImprimees.size(), 2);
    const Page premiere = fenetre.pagesImprimees[0], seconde = fenetre.pagesImprimees[1];
    QCOMPARE(premiere.size(), 19);
    for (int ligne = 0; ligne < 19; ++ligne) {
        if (ligne == 2)
            QCOMPARE_NE(lignePage(premiere[ligne]), lignePage(seconde[ligne]));
        else
            QCOMPARE(lignePage(premiere[ligne]), lignePage(seconde[ligne]));
    }
    // Announced on the surface where the end screen left off, without clearing it.
    const QStringList lignes = fenetre.lignes();
    QCOMPARE(lignes.first(), u"Temps= 02:35  Suivi: VV"_s);
    // Each printing adds its notice under what is already there, so two copies leave two notices
    // at the bottom.
    QCOMPARE(lignes.mid(lignes.size() - 2), (QStringList{u"Impression des résultats..."_s, u"Impression des résultats..."_s}));
    QVERIFY(fenetre.questionsPosees.isEmpty());
}

// A pupil's PDF goes into the results folder without a dialog, never over
// another file; the teacher chooses hers in the file dialog.
void TestQuestionnaire::impressionEnPanneProposeUnPdf_data()
{
    const QString dossier = u"/ecole/c/velmo.zk/orvalis/resultats/"_s;
    // The printing tests set the clock 600 s after eight, which gives 08-10-00 in the file name.
    const QString julie = dossier + u"Julie - loup - 2026-12-22 08-10-00"_s;
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<QStringList>("existants");
    QTest::addColumn<QString>("fichierChoisi"); // the teacher's reply to the dialog
    QTest::addColumn<bool>("disqueEnPanne");
    QTest::addColumn<int>("dialogues");
    QTest::addColumn<QString>("ecrit");         // "" when no PDF is written
    QTest::addColumn<QString>("message");       // "" when none

    QTest::addRow("pupil: no dialog, the results folder")
        << u"Julie"_s << true << QStringList{} << QString() << false << 0 << julie + u".pdf"_s
        << u"Les résultats sont enregistrés dans le fichier :\r"_s + julie + u".pdf"_s;
    // The file already there takes the plain name, so the new one gets (2). The search goes on
    // upwards while names are taken, as the next row shows with (3).
    QTest::addRow("pupil: an existing file is kept, the new one numbered")
        << u"Julie"_s << true << QStringList{julie + u".pdf"_s} << QString() << false << 0
        << julie + u" (2).pdf"_s << u"Les résultats sont enregistrés dans le fichier :\r"_s + julie + u" (2).pdf"_s;
    QTest::addRow("pupil: numbered after the last one taken")
        << u"Julie"_s << true << QStringList{julie + u".pdf"_s, julie + u" (2).pdf"_s} << QString() << false << 0
        << julie + u" (3).pdf"_s << u"Les résultats sont enregistrés dans le fichier :\r"_s + julie + u" (3).pdf"_s;
    QTest::addRow("pupil: a name that cannot stand in a file name")
        << u"../Zoé: 1/2"_s << true << QStringList{} << QString() << false << 0
        << dossier + u"___Zoé_ 1_2 - loup - 2026-12-22 08-10-00.pdf"_s
        << u"Les résultats sont enregistrés dans le fichier :\r"_s + dossier + u"___Zoé_ 1_2 - loup - 2026-12-22 08-10-00.pdf"_s;
    QTest::addRow("pupil: PDF refused")
        << u"Julie"_s << false << QStringList{} << QString() << false << 0 << QString() << QString();
    // The message names the file that was tried and gives the disk's reason, and no PDF counts as
    // written.
    QTest::addRow("pupil: failing disk, said")
        << u"Julie"_s << true << QStringList{} << QString() << true << 0 << QString()
        << u"Le fichier « "_s + julie + u".pdf » n'a pas pu être enregistré :\rLe disque est plein."_s;
    // The file chosen in the dialog exists already and is written under that very name, with no
    // number added, unlike a pupil's.
    QTest::addRow("teacher: the dialog, the file chosen replaced")
        << u"Tuteur"_s << true << QStringList{u"/tmp/classe.pdf"_s} << u"/tmp/classe.pdf"_s << false << 1
        << u"/tmp/classe.pdf"_s << QString();
    QTest::addRow("teacher: dialog cancelled")
        << u"Tuteur"_s << true << QStringList{} << QString() << false << 1 << QString() << QString();
    QTest::addRow("teacher: PDF refused, no dialog")
        << u"Tuteur"_s << false << QStringList{} << QString() << false << 0 << QString() << QString();
}

// Prints on a broken printer, then follows the offer of a PDF through consent, choice of the file
// and writing. The question comes once in each row, whoever prints.
void TestQuestionnaire::impressionEnPanneProposeUnPdf()
{
    QFETCH(QString, nom);
    QFETCH(bool, accepte);
    QFETCH(QStringList, existants);
    QFETCH(QString, fichierChoisi);
    QFETCH(bool, disqueEnPanne);
    QFETCH(int, dialogues);
    QFETCH(QString, ecrit);
    QFETCH(QString, message);

    const Reglages reglages{u"Tuteur"_s, u"/ecole/c"_s};
    const bool tuteur = reglages.estTuteur(nom);
    Etat etat = etatLoup(huitHeures);
    etat.nom = nom;
    etat.tuteur = tuteur;
    FauxFenetre fenetre;
    fenetre.heure = huitHeures + 600;
    fenetre.imprimanteEnPanne = true;
    // The answers are queued before printing, as the whole exchange takes place within the one
    // call.
    fenetre.confirmations << accepte;
    fenetre.fichiersPdf << fichierChoisi;
    fenetre.fichiersExistants = existants;
    fenetre.disqueEnPanne = disqueEnPanne;
    imprimerResultats(etat, fenetre, reglages);

    QCOMPARE(fenetre.questionsPosees.size(), 1);
    QCOMPARE(fenetre.questionsPosees.first(),
             u"Les résultats n'ont pas pu être imprimés :\rAucune imprimante n'est installée.\r\r"
             u"Voulez-vous les enregistrer dans un fichier PDF ?"_s);
    // Counts the file dialogs opened: one for a teacher who accepts the PDF, none in the other
    // cases.
    QCOMPARE(fenetre.nomsPdfProposes.size(), dialogues);
    QCOMPARE(fenetre.pdfsEnregistres.size(), ecrit.isEmpty() ? 0 : 1);
    if (!ecrit.isEmpty()) {
        QCOMPARE(fenetre.pdfsEnregistres.first().first, ecrit);
        QCOMPARE(fenetre.pdfsEnregistres.first().second.size(), 19);
    }
    // Every file that was there is still there.
    for (const QString &existant : existants)
        QVERIFY(fenetre.fichiersExistants.contains(existant));
    // A pupil's consent is enough for the folder to be made, even in the row where the disk then
    // fails. The teacher's path makes no folder, since the dialog gives the place.
    if (!tuteur && accepte)
        QCOMPARE(fenetre.dossiersCrees, QStringList{u"/ecole/c/velmo.zk/orvalis/resultats"_s});
    else
        QVERIFY(fenetre.dossiersCrees.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(fenetre.messages.size(), 1);
        QCOMPARE(fenetre.messages.first().texte, message);
    } else if (tuteur || !accepte) {
        QVERIFY(fenetre.messages.isEmpty());
    }
}

// A name is built from pupil, text, date and time, then a number from the second file on. The two
// first parts come from outside, so the rows cover what must not reach a file name unchanged.
void TestQuestionnaire::nomFichierResultats_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("attendu");
    QTest::addRow("name, text without extension, date and time")
        << u"Zoé"_s << u"renard.txt"_s << 1 << u"Zoé - renard - 2026-12-22 08-05-09.pdf"_s;
    QTest::addRow("second file") << u"Zoé"_s << u"renard.txt"_s << 2 << u"Zoé - renard - 2026-12-22 08-05-09 (2).pdf"_s;
    QTest::addRow("blanks around the name dropped")
        << u"  Zoé "_s << u"renard.txt"_s << 1 << u"Zoé - renard - 2026-12-22 08-05-09.pdf"_s;
    // Path separators and reserved characters become an underscore one for one, in the text's name
    // as well as the pupil's.
    QTest::addRow("separators and reserved characters")
        << u"a/b\\c:d*e?f\"g<h>i|j"_s << u"re/nard.txt"_s << 1 << u"a_b_c_d_e_f_g_h_i_j - re_nard - 2026-12-22 08-05-09.pdf"_s;
    QTest::addRow("control characters") << u"Zo\té\n\x01"_s << u"renard.txt"_s << 1
                                        << u"Zo_é__ - renard - 2026-12-22 08-05-09.pdf"_s;
    // .renard.txt first loses its extension, then its leading dot becomes an underscore, giving
    // _renard. The two dots before Zoé become two underscores.
    QTest::addRow("leading dots: no hidden file, no way up")
        << u"..Zoé"_s << u".renard.txt"_s << 1 << u"__Zoé - _renard - 2026-12-22 08-05-09.pdf"_s;
    // Nothing is left once the blanks are dropped, so élève stands in and the file name still has
    // its first part.
    QTest::addRow("a name of blanks") << u"   "_s << u"renard.txt"_s << 1 << u"élève - renard - 2026-12-22 08-05-09.pdf"_s;
    // The name is cut to 60 characters, which leaves room for the text, the date and a number.
    QTest::addRow("a very long name cut")
        << QString(300, u'z') << u"renard.txt"_s << 1 << QString(60, u'z') + u" - renard - 2026-12-22 08-05-09.pdf"_s;
}

void TestQuestionnaire::nomFichierResultats()
{
    QFETCH(QString, nom);
    QFETCH(QString, fichier);
    QFETCH(int, numero);
    QFETCH(QString, attendu);
    QCOMPARE(orvalis::nomFichierResultats(nom, fichier, QDate(2026, 12, 22), 8 * 3600 + 5 * 60 + 9, numero), attendu);
}

// A stopped printer holds the page: it is printed, and the pupil is told where it waits.
void TestQuestionnaire::imprimanteArreteeLeDit()
{
    Etat etat = etatLoup(huitHeures);
    FauxFenetre fenetre;
    fenetre.avisImprimante = u"La page attend dans la file d'attente de l'imprimante « Salle 2 »."_s;
    imprimerResultats(etat, fenetre, reglagesEcole);
    // The page counts as printed although it waits in the queue, so no PDF is offered; the
    // printer's notice is passed on word for word.
    QCOMPARE(fenetre.pagesImprimees.size(), 1);
    QVERIFY(fenetre.questionsPosees.isEmpty());
    QCOMPARE(fenetre.messages.size(), 1);
    QCOMPARE(fenetre.messages.first().texte, fenetre.avisImprimante);
    QCOMPARE(fenetre.messages.first().titre, u"Orvalis: impression"_s);
}

// Settings that cannot be trusted give nobody the teacher's rights: the
// teacher's name, too, gets no file dialog.
void TestQuestionnaire::reglagesDouteuxSansDialoguePdf()
{
    Reglages reglages{u"Tuteur"_s, u"/ecole/c"_s};
    // A problem noted in the settings is what takes the teacher's rights away; the name itself
    // still matches.
    reglages.probleme = u"Le fichier de réglages ne peut pas être lu."_s;
    Etat etat = etatLoup(huitHeures);
    etat.nom = u"Tuteur"_s;
    FauxFenetre fenetre;
    fenetre.heure = huitHeures + 600;
    fenetre.imprimanteEnPanne = true;
    fenetre.confirmations << true;
    // A dialog reply is ready in the queue, so a dialog opened by mistake would save to this path
    // and the check on the file name would fail.
    fenetre.fichiersPdf << u"/tmp/classe.pdf"_s;
    imprimerResultats(etat, fenetre, reglages);
    QVERIFY(fenetre.nomsPdfProposes.isEmpty());
    QCOMPARE(fenetre.pdfsEnregistres.size(), 1);
    QCOMPARE(fenetre.pdfsEnregistres.first().first,
             u"/ecole/c/velmo.zk/orvalis/resultats/Tuteur - loup - 2026-12-22 08-10-00.pdf"_s);
}

void TestQuestionnaire::titre_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<int>("heuredebut");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("maintenant");
    QTest::addColumn<QString>("titre");

    // With a start time of 0, the time elapsed at 08:05:09 is 8 h 05 min 09 s, of which the title
    // shows 05:09.
    QTest::addRow("empty start counts from midnight")
        << QString() << 0 << QString() << 8 * 3600 + 5 * 60 + 9
        << u"Orvalis:        05:09 s          Utilisateur: "_s;
    QTest::addRow("one hour five minutes thirty")
        << u"loup.txt"_s << huitHeures << u"Julie"_s << huitHeures + 3600 + 330
        << u"Orvalis: loup.txt       05:30 s          Utilisateur: Julie"_s;
}

void TestQuestionnaire::titre()
{
    QFETCH(QString, fichier);
    QFETCH(int, heuredebut);
    QFETCH(QString, nom);
    QFETCH(int, maintenant);
    QFETCH(QString, titre);
    Etat etat;
    etat.fichier = fichier;
    etat.heuredebut = heuredebut;
    etat.nom = nom;
    QCOMPARE(titreHorloge(etat, maintenant), titre);
}

// A new login changes the name in the title but keeps the text and its start time: 65 s after the
// start gives 01:05 with the new name.
void TestQuestionnaire::titreGardeLeTexteApresOuvrir()
{
    Etat etat = etatLoup(huitHeures);
    FauxFenetre fenetre;
    fenetre.reponses << u"Paul"_s;
    accueil(etat, fenetre, Reglages{u"Tuteur"_s, u"/nulle/part"_s});
    QCOMPARE(titreHorloge(etat, huitHeures + 65), u"Orvalis: loup.txt       01:05 s          Utilisateur: Paul"_s);
}

// Runs with a core application and no graphical one, so the tests need no screen; this holds as
// long as they draw on the fake window.
QTEST_GUILESS_MAIN(TestQuestionnaire)
#include "test_questionnaire.moc"
