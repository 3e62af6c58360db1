#include "carnet/CarnetClasse.h"
#include "HacheRapide.h"
#include "carnet/CarnetFenetre.h"
#include "carnet/FenetreProgres.h"
#include "carnet/VueParEleve.h"
#include "carnet/VueParQuestion.h"
#include "ImprimantePage.h"
#include "QuestionNoteeEn.h"
#include "RecueilCarnet.h"
#include "ChargeurModules.h"
#include "DelegueAffichable.h"
#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "ExportCsv.h"
#include "FauxFenetre.h"
#include "FenetreDeTest.h"
#include "ListeFichiers.h"
#include "Pixels.h"
#include "Polices.h"
#include "TubeNomme.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineSeries>
#include <QMenu>
#include <QContextMenuEvent>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QPushButton>
#include <QStandardPaths>
#include <QPointer>
#include <QSemaphore>
#include <QSet>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTest>
#include <QThread>
#include <QTime>
#include <QToolTip>
#include <QTimer>

#include <atomic>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

int maintenant()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000;
}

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
    // An unfinished questionnaire counts the wrong replies given, as the track does.
    e.erreurs = termine ? questions - justes : int(suivi.count(u'F'));
    e.divers = int(suivi.count(u'?'));
    e.reussite = justes * 100 / questions;
    e.suivi = suivi;
    e.tempsTravail = 150;
    e.tempsLecture = lecture;
    e.mots = mots;
    e.termine = termine;
    // A question not reached has no reply.
    for (int q = 0; q < questions; ++q)
        e.details.append(q < suivi.size() ? noteeEn({{QString::number(q + 1), suivi.mid(q, 1)}}, 10 + q)
                                          : QuestionNotee{});
    return e;
}

QStringList colonne(const QTableView *table, int c)
{
    QStringList textes;
    for (int r = 0; r < table->model()->rowCount(); ++r)
        textes << table->model()->index(r, c).data().toString();
    return textes;
}

// Waits until the window has read the folder, as it does in the background.
bool lue(CarnetFenetre &vue)
{
    if (!vue.enLecture())
        return true;
    QSignalSpy fin(&vue, &CarnetFenetre::lectureFinie);
    return fin.wait(30000);
}

// A reading of a school's folder that takes its time: a first batch, then
// it waits for the test (or for being stopped) before the rest.
struct LecteurLent
{
    QList<Enregistrement> premiers, derniers;
    QSemaphore suite;
    std::atomic<int> appels = 0;
    std::atomic<bool> arretVu = false;
    std::atomic<bool> fini = false;

    ChargementCarnet::Lecteur lecteur()
    {
        return [this](const SuiviLecture &suivi) {
            ++appels;
            fini = false;
            suivi.progres(1200, 2700);
            suivi.lot(premiers);
            while (!suivi.arrete() && !suite.tryAcquire(1, 5)) {
            }
            if (suivi.arrete()) {
                arretVu = true;
            } else {
                suivi.lot(derniers);
                suivi.progres(2700, 2700);
            }
            fini = true;
            return DossierCarnet::Lecture{};
        };
    }
};

QStringList textesMenu(const QMenu *menu)
{
    QStringList textes;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator() && a->isVisible())
            textes << a->text();
    return textes;
}

} // namespace

// The class record book in the window: the records a pupil's round leaves,
// the teacher's menu item and window, the command line export.
class TestCarnetFenetre : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tourTermine();
    void tourAbandonne_data();
    void tourAbandonne();
    void carnetDesactive();
    void dossierImpossiblePuisRetrouve();
    void menuDuTuteurSeulement();
    void attenteGardeePourLaSeanceSuivante();
    void attenteDitePourLeTuteur();

    void cellules();
    void suiviEnCouleurs();
    void tri();
    void triAuClavier();
    void tableauAuClavier();
    void filtres();
    void detail();
    void nomsAffichesSansDeguisement();
    void courbe();
    void courbeSansModule();
    void fichiersIllisibles();
    void exporter();
    void imprimer_data();
    void imprimer();
    void imprimerToutesLesLignes();
    void supprimer();
    void ligneDeCommande();
    void ligneDeCommandeSansCarnet();
    void programmeSansLesModules();
    void detailUneLigneParQuestion();
    void vitesseInvraisemblableGrisee();

    void vuesDesOnglets();
    void progresAuDoubleClic();
    void imprimerLesVues();
    void ficheEnPdf();

    void lectureEnFond();
    void fermerArreteLaLecture();
    void recueilALaLecture_data();
    void recueilALaLecture();
    void filtresPeriodeEtEtat();

private:
    // Julie signs in, opens alpha.txt and gives these replies, up to the "Fin" button.
    void jusquALaFin(const Reglages &reglages, const QStringList &reponses);
    QList<Enregistrement> lus() const { return DossierCarnet(m_reglages.dossierCarnet()).lire().enregistrements; }
    // A record book of four records, and its window on a scripted window.
    CarnetFenetre &carnetConnu();
    // A class's term, 155 pupils "Nom 001"... of one text, read in the window
    // shown; returns their names in the order written.
    QStringList carnetDUnTrimestre();

    std::unique_ptr<CarnetClasse> m_carnet;
    std::unique_ptr<FauxFenetre> m_faux;
    std::unique_ptr<CarnetFenetre> m_fenetre;
    QList<Enregistrement> m_connus;
};

void TestCarnetFenetre::initTestCase()
{
    substituerPolices();
    QStandardPaths::setTestModeEnabled(true);
    ecrireAlpha();
    ecrire(m_reglages.dossierTextes() + u"/beta.txt"_s, "Deux mots\r\n");
    ecrire(m_reglages.dossierQuestionnaires() + u"/beta.qst"_s, "1\r\nCombien ?\r\n2\r\nUn\r\nDeux\r\n2\r\n");
}

void TestCarnetFenetre::init()
{
    QDir(m_reglages.dossierCarnet()).removeRecursively();
    QFile::remove(m_reglages.dossierCarnet());
    const QDir parent = QFileInfo(m_reglages.dossierCarnet()).dir();
    for (const QString &avis : parent.entryList({u".attente-*"_s}, QDir::Files | QDir::Hidden))
        QFile::remove(parent.filePath(avis));
}

void TestCarnetFenetre::cleanup()
{
    m_fenetre.reset();
    m_faux.reset();
    m_carnet.reset();
    fermer();
}

void TestCarnetFenetre::jusquALaFin(const Reglages &reglages, const QStringList &reponses)
{
    nouvelle(reglages);
    signer(u"Julie"_s);
    ouvrir(u"alpha.txt"_s);
    repondre(reponses);
    if (!QTest::currentTestFailed())
        QVERIFY2(m_form->controles().fin->isVisibleTo(m_form.get()), "every question answered");
}

void TestCarnetFenetre::tourTermine()
{
    const QDate jour = QDate::currentDate();
    const int avant = maintenant();
    jusquALaFin(m_reglages, {u"1"_s, u"5"_s, u"1"_s}); // V, ?, F
    QVERIFY(lus().isEmpty()); // not before the end box
    terminer();
    const int apres = maintenant();
    if (apres < avant)
        QSKIP("the clock passed midnight during the test");

    // The pupil saw only the end box.
    QCOMPARE(m_dialogues->messages.size(), 1);
    QCOMPARE(m_dialogues->messages.at(0).texte, u"Travail terminé."_s);

    const QList<Enregistrement> liste = lus();
    QCOMPARE(liste.size(), 1);
    const Enregistrement &e = liste.at(0);
    QCOMPARE(e.eleve, u"Julie"_s);
    QCOMPARE(e.texte, u"alpha.txt"_s);
    QCOMPARE(e.date, jour);
    QVERIFY(e.heure >= avant && e.heure <= apres);
    QCOMPARE(e.questions, 2);
    QCOMPARE(e.justes, 1);
    QCOMPARE(e.erreurs, 1);
    QCOMPARE(e.divers, 1);
    QCOMPARE(e.reussite, 50);
    QCOMPARE(e.suivi, u"V?F"_s);
    QVERIFY(e.tempsTravail >= 0 && e.tempsTravail <= apres - avant);
    QVERIFY(e.tempsLecture && *e.tempsLecture >= 0 && *e.tempsLecture <= apres - avant);
    QCOMPARE(e.mots, 4);
    QCOMPARE(e.motsParMinute(), motsParMinute(4, e.tempsLecture));
    QVERIFY(e.termine);
    QCOMPARE(e.details.size(), 2);
    const QList<ReponseNotee> q1 = {{u"1"_s, u"V"_s}};
    const QList<ReponseNotee> q2 = {{u"5"_s, u"?"_s}, {u"1"_s, u"F"_s}};
    QCOMPARE(e.details.at(0).reponses, q1);
    QCOMPARE(e.details.at(1).reponses, q2);
    QVERIFY(e.details.at(1).secondes <= apres - avant);

    // Closing afterwards adds no « inachevé ».
    m_form->close();
    QCOMPARE(lus().size(), 1);
}

void TestCarnetFenetre::tourAbandonne_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addRow("a new sign-in with F1") << u"F1"_s;
    QTest::addRow("\"&Ouvrir\" from the menu") << u"ouvrir"_s;
    QTest::addRow("another text") << u"texte"_s;
    QTest::addRow("F12") << u"F12"_s;
    QTest::addRow("the window closed") << u"fermer"_s;
}

void TestCarnetFenetre::tourAbandonne()
{
    QFETCH(QString, comment);
    Form1 &form = nouvelle(m_reglages);
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    signer(u"Léo"_s);
    ouvrir(u"alpha.txt"_s);
    repondre({u"2"_s}); // F
    QVERIFY(lus().isEmpty());

    if (comment == u"F1"_s) {
        m_dialogues->reponses << u"Paul"_s;
        QTest::keyClick(&form, Qt::Key_F1);
    } else if (comment == u"ouvrir"_s) {
        m_dialogues->reponses << u"Paul"_s;
        form.menu(ElementMenu::open)->trigger();
    } else if (comment == u"texte"_s) {
        form.controles().File1->setCurrentRow(1);
        form.File1_DblClick();
    } else if (comment == u"F12"_s) {
        QTest::keyClick(&form, Qt::Key_F12);
    } else {
        form.close();
    }

    const QList<Enregistrement> liste = lus();
    QCOMPARE(liste.size(), 1);
    const Enregistrement &e = liste.at(0);
    QCOMPARE(e.eleve, u"Léo"_s);
    QCOMPARE(e.texte, u"alpha.txt"_s);
    QCOMPARE(e.avancement(), u"inachevé"_s);
    QCOMPARE(e.questions, 2);
    QCOMPARE(e.suivi, u"F"_s);
    QCOMPARE(e.justes, 0);
    QCOMPARE(e.erreurs, 1);
    QCOMPARE(e.divers, 0);
    QCOMPARE(e.reussite, 0);
    QCOMPARE(e.mots, 4);
    QVERIFY(e.tempsLecture);
    QCOMPARE(e.details.size(), 2);
    const QList<ReponseNotee> q1 = {{u"2"_s, u"F"_s}};
    QCOMPARE(e.details.at(0).reponses, q1);
    QVERIFY(e.details.at(1).reponses.isEmpty());
    // No box for the pupil because of the record book.
    QVERIFY(m_dialogues->messages.isEmpty());
}

void TestCarnetFenetre::carnetDesactive()
{
    Reglages sans = m_reglages;
    sans.carnet = false;
    jusquALaFin(sans, {u"1"_s, u"2"_s});
    terminer();
    QVERIFY(!QFileInfo::exists(m_reglages.dossierCarnet()));
}

void TestCarnetFenetre::dossierImpossiblePuisRetrouve()
{
    // A file where the folder should be: nothing can be written there.
    ecrire(m_reglages.dossierCarnet(), "pas un dossier");
    jusquALaFin(m_reglages, {u"1"_s, u"2"_s});
    terminer();
    QCOMPARE(m_dialogues->messages.size(), 1); // only "Travail terminé."
    QCOMPARE(m_form->carnet().dossier().enAttente(), 1);
    QVERIFY(m_form->carnet().essaiProgramme());
    QCOMPARE(CarnetClasse::intervalleEssais, 30000);

    // The teacher's window says how many and why.
    FauxFenetre faux;
    {
        CarnetFenetre vue(m_form->carnet(), faux);
        QVERIFY(lue(vue));
        QVERIFY2(vue.ligneStatut()->text().contains(u"1 résultat(s) de cette séance n'ont pas pu être écrits"_s),
                 qPrintable(vue.ligneStatut()->text()));
        QVERIFY(vue.ligneStatut()->text().contains(u"le dossier n'existe pas ou plus"_s));
    }

    // Put right: the next chance writes it, within the same run.
    QVERIFY(QFile::remove(m_reglages.dossierCarnet()));
    CarnetFenetre vue(m_form->carnet(), faux);
    QVERIFY(lue(vue));
    QCOMPARE(m_form->carnet().dossier().enAttente(), 0);
    QVERIFY(!m_form->carnet().essaiProgramme());
    QCOMPARE(vue.table()->model()->rowCount(), 1);
    QVERIFY(!vue.ligneStatut()->text().contains(u"n'ont pas pu"_s));
    QCOMPARE(lus().at(0).suivi, u"VV"_s);
}

void TestCarnetFenetre::menuDuTuteurSeulement()
{
    Form1 &form = nouvelle(m_reglages);
    auto *file = form.menuBar()->findChild<QMenu *>(u"file"_s);
    signer(u"Julie"_s);
    const QStringList eleve = {u"&Ouvrir"_s, u"&Parcourir, éditer"_s, u"&Sauver"_s, u"&Quitter"_s};
    QCOMPARE(textesMenu(file), eleve);
    // The door itself stays shut to a pupil, menu or not.
    form.carnet_Click();
    QVERIFY(!form.findChild<CarnetFenetre *>());

    signer(u"Tuteur"_s);
    const QStringList tuteur = {u"&Ouvrir"_s, u"&Parcourir, éditer"_s, u"&Sauver"_s,
                                u"É&diter le questionnaire..."_s, u"Carnet de la &classe..."_s, u"&Quitter"_s};
    QCOMPARE(textesMenu(file), tuteur);
    QVERIFY(form.menu(ElementMenu::carnet)->isEnabled());

    form.montrerAuCentre();
    form.menu(ElementMenu::carnet)->trigger();
    auto *vue = form.findChild<CarnetFenetre *>();
    QVERIFY(vue);
    QVERIFY(vue->isVisible());
    QVERIFY(vue->width() <= 800 && vue->height() <= 600);
    QVERIFY(vue->minimumSizeHint().width() <= 800 && vue->minimumSizeHint().height() <= 600);
    QCOMPARE(vue->findChild<QPushButton *>(u"exporter"_s)->text(), u"&Exporter..."_s);
    QCOMPARE(vue->findChild<QPushButton *>(u"imprimer"_s)->text(), u"&Imprimer"_s);
    QCOMPARE(vue->findChild<QPushButton *>(u"supprimer"_s)->text(), u"&Supprimer"_s);
    // No password: the window says who else can read it, and how to stop that.
    QVERIFY(vue->sansMotDePasse()->isVisible());
    QCOMPARE(vue->sansMotDePasse()->text(),
             u"Sans mot de passe, quiconque tape le nom de l'enseignant voit les résultats de la classe. "
             u"Pour en donner un : orvalis --definir-mot-de-passe"_s);
    vue->close();

    Reglages protege = m_reglages;
    protege.teacherPassword = hacheRapide("craie verte");
    CarnetClasse carnet(protege, m_c.filePath(u"reserve"_s));
    FauxFenetre faux;
    CarnetFenetre avecMotDePasse(carnet, faux);
    QVERIFY(lue(avecMotDePasse));
    avecMotDePasse.show();
    QVERIFY(!avecMotDePasse.sansMotDePasse()->isVisible());

    // A pupil after the teacher: the item is gone again.
    m_dialogues->reponses << u"Paul"_s;
    form.open_Click();
    QCOMPARE(textesMenu(file), eleve);
}

void TestCarnetFenetre::attenteGardeePourLaSeanceSuivante()
{
    QTemporaryDir local;
    const QString reserve = local.filePath(u"carnet-en-attente"_s);
    ecrire(m_reglages.dossierCarnet(), "pas un dossier");
    {
        CarnetClasse carnet(m_reglages, reserve);
        carnet.noter(note(u"Ana"_s, u"a.txt"_s, QDate(2026, 12, 1), 0, 1, 1, 10, 10, u"V"_s));
        QCOMPARE(carnet.dossier().enAttente(), 1);
    } // the program ends
    QCOMPARE(DossierCarnet(reserve).lire().enregistrements.size(), 1);

    QVERIFY(QFile::remove(m_reglages.dossierCarnet()));
    CarnetClasse suivant(m_reglages, reserve);
    QCOMPARE(suivant.dossier().enAttente(), 0);
    QCOMPARE(lus().size(), 1);
    QCOMPARE(lus().at(0).eleve, u"Ana"_s);
    QVERIFY(DossierCarnet(reserve).lire().enregistrements.isEmpty());
}

// A pupil's machine whose records the folder refuses: the teacher's record
// book, on any machine, says so from the first refusal until they are written.
void TestCarnetFenetre::attenteDitePourLeTuteur()
{
    QTemporaryDir local;
    const QString reserve = local.filePath(u"eleve"_s);
    const QString dossier = QDir::toNativeSeparators(m_reglages.dossierCarnet());
    ecrire(m_reglages.dossierCarnet(), "pas un dossier");
    CarnetClasse tuteur(m_reglages, local.filePath(u"tuteur"_s));
    FauxFenetre faux;
    QString poste;
    {
        CarnetClasse eleve(m_reglages, reserve);
        poste = eleve.dossier().machine();
        eleve.noter(note(u"Ana"_s, u"a.txt"_s, QDate(2026, 12, 1), 0, 1, 1, 10, 10, u"V"_s));
        CarnetFenetre vue(tuteur, faux);
        QVERIFY(lue(vue));
        const QString attendu = u"Des résultats d'élèves n'ont pas pu être écrits dans « %1 » : le dossier n'existe "
                                u"pas ou plus ; 1 résultat(s) attendent sur le poste %2 depuis le "_s.arg(dossier, poste);
        QVERIFY2(vue.ligneStatut()->text().contains(attendu), qPrintable(vue.ligneStatut()->text()));
        QVERIFY(!vue.ligneStatut()->text().contains(u"de cette séance"_s)); // the teacher's own run wrote nothing
        eleve.noter(note(u"Bo"_s, u"b.txt"_s, QDate(2026, 12, 1), 60, 1, 1, 10, 10, u"V"_s));
        vue.recharger();
        QVERIFY(lue(vue));
        QVERIFY2(vue.ligneStatut()->text().contains(u"; 2 résultat(s) attendent sur le poste %1"_s.arg(poste)),
                 qPrintable(vue.ligneStatut()->text()));
    } // the pupil's program ends: they wait on her machine, and the notice stays
    {
        CarnetFenetre apres(tuteur, faux);
        QVERIFY(lue(apres));
        QVERIFY(apres.ligneStatut()->text().contains(u"2 résultat(s) attendent"_s));
    }

    QVERIFY(QFile::remove(m_reglages.dossierCarnet()));
    CarnetClasse suivant(m_reglages, reserve); // her next start writes them
    QCOMPARE(lus().size(), 2);
    CarnetFenetre vue(tuteur, faux);
    QVERIFY(lue(vue));
    QVERIFY2(!vue.ligneStatut()->text().contains(u"Des résultats d'élèves"_s), qPrintable(vue.ligneStatut()->text()));
    QCOMPARE(vue.table()->model()->rowCount(), 2);
}

CarnetFenetre &TestCarnetFenetre::carnetConnu()
{
    const QDate d(2026, 12, 1);
    m_connus = {
        note(u"Zoé"_s, u"loup.txt"_s, d, 9 * 3600, 3, 4, 60, 120, u"VVFV"_s),
        note(u"Ali"_s, u"phare.txt"_s, d.addDays(7), 10 * 3600 + 5 * 60 + 9, 1, 2, 30, 60, u"F?V"_s),
        note(u"Zoé"_s, u"phare.txt"_s, d.addDays(14), 8 * 3600, 2, 2, 40, 60, u"VV"_s),
        note(u"Zoé"_s, u"loup.txt"_s, d.addDays(21), 8 * 3600, 0, 2, std::nullopt, 120, u"F"_s, false),
    };
    DossierCarnet dossier(m_reglages.dossierCarnet());
    // Written out of order: the window sorts them by date.
    for (int n : {2, 0, 3, 1})
        dossier.noter(m_connus.at(n));
    m_connus = dossier.lire().enregistrements;
    trierParDate(m_connus);
    m_carnet = std::make_unique<CarnetClasse>(m_reglages);
    m_faux = std::make_unique<FauxFenetre>();
    m_fenetre = std::make_unique<CarnetFenetre>(*m_carnet, *m_faux);
    if (!lue(*m_fenetre))
        qWarning("the record book was not read");
    m_fenetre->show();
    return *m_fenetre;
}

QStringList TestCarnetFenetre::carnetDUnTrimestre()
{
    DossierCarnet dossier(m_reglages.dossierCarnet());
    QStringList noms;
    for (int n = 1; n <= 155; ++n) {
        noms << u"Nom %1"_s.arg(n, 3, 10, QLatin1Char('0'));
        dossier.noter(note(noms.last(), u"loup.txt"_s, QDate(2026, 9, 1).addDays(n / 3), 8 * 3600 + n, 3, 4, 60,
                           120, u"VVFV"_s));
    }
    m_carnet = std::make_unique<CarnetClasse>(m_reglages);
    m_faux = std::make_unique<FauxFenetre>();
    m_fenetre = std::make_unique<CarnetFenetre>(*m_carnet, *m_faux);
    if (!lue(*m_fenetre))
        m_fenetre.reset(); // the test's QVERIFY says so
    else
        m_fenetre->show();
    return noms;
}

void TestCarnetFenetre::cellules()
{
    CarnetFenetre &vue = carnetConnu();
    const QTableView *t = vue.table();
    QStringList entetes;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        entetes << t->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(entetes, (QStringList{u"Élève"_s, u"Texte"_s, u"Date"_s, u"Réussite"_s, u"Justes / Questions"_s,
                                   u"Temps de travail"_s, u"Mots par minute"_s, u"Suivi"_s, u"État"_s}));
    QCOMPARE(colonne(t, 0), (QStringList{u"Zoé"_s, u"Ali"_s, u"Zoé"_s, u"Zoé"_s}));
    QCOMPARE(colonne(t, 1), (QStringList{u"loup.txt"_s, u"phare.txt"_s, u"phare.txt"_s, u"loup.txt"_s}));
    QCOMPARE(colonne(t, 2), (QStringList{u"01/12/2026 09:00"_s, u"08/12/2026 10:05"_s, u"15/12/2026 08:00"_s,
                                         u"22/12/2026 08:00"_s}));
    QCOMPARE(colonne(t, 3), (QStringList{u"75 %"_s, u"50 %"_s, u"100 %"_s, u"inachevé, 1 question sur 2"_s}));
    QCOMPARE(colonne(t, 4), (QStringList{u"3 / 4"_s, u"1 / 2"_s, u"2 / 2"_s, u"0 / 2"_s}));
    QCOMPARE(colonne(t, 5), (QStringList{u"02:30"_s, u"02:30"_s, u"02:30"_s, u"02:30"_s}));
    QCOMPARE(colonne(t, 6), (QStringList{u"120"_s, u"120"_s, u"90"_s, QString()}));
    QCOMPARE(colonne(t, 7), (QStringList{u"VVFV"_s, u"F?V"_s, u"VV"_s, u"F"_s}));
    QCOMPARE(colonne(t, 8), (QStringList{u"terminé"_s, u"terminé"_s, u"terminé"_s, u"inachevé"_s}));
    QVERIFY2(vue.ligneStatut()->text().startsWith(u"4 résultats dans le carnet"_s), qPrintable(vue.ligneStatut()->text()));
    QVERIFY(vue.illisibles()->isHidden());
}

void TestCarnetFenetre::suiviEnCouleurs()
{
    CarnetFenetre &vue = carnetConnu();
    QVERIFY(QTest::qWaitForWindowExposed(&vue));
    QTableView *t = vue.table();
    t->setColumnWidth(CarnetFenetre::Suivi, 80);
    t->scrollTo(t->model()->index(1, CarnetFenetre::Suivi));
    const QImage image = t->viewport()->grab().toImage();
    const qreal echelle = image.devicePixelRatio();
    auto cellule = [&](int ligne) {
        const QRect r = t->visualRect(t->model()->index(ligne, CarnetFenetre::Suivi));
        return QRect(r.topLeft() * echelle, r.size() * echelle);
    };
    // "F?V": red, magenta and green letters on black.
    QVERIFY(compterTeinte(image, cellule(1), 0xFF0000) > 5);
    QVERIFY(compterTeinte(image, cellule(1), 0xFF00FF) > 5);
    QVERIFY(compterTeinte(image, cellule(1), 0x00FF00) > 5);
    QVERIFY(compterTeinte(image, cellule(1), 0x000000) > 50);
    // "VV": no red.
    QCOMPARE(compterTeinte(image, cellule(2), 0xFF0000), 0);
    QVERIFY(compterTeinte(image, cellule(2), 0x00FF00) > 5);
}

void TestCarnetFenetre::tri()
{
    CarnetFenetre &vue = carnetConnu();
    QTableView *t = vue.table();
    QHeaderView *entete = t->horizontalHeader();
    auto cliquer = [&](int c) {
        QTest::mouseClick(entete->viewport(), Qt::LeftButton, {},
                          QPoint(entete->sectionViewportPosition(c) + entete->sectionSize(c) / 2, entete->height() / 2));
    };
    cliquer(CarnetFenetre::Reussite);
    QCOMPARE(colonne(t, 3), (QStringList{u"inachevé, 1 question sur 2"_s, u"50 %"_s, u"75 %"_s, u"100 %"_s}));
    cliquer(CarnetFenetre::Reussite);
    QCOMPARE(colonne(t, 3), (QStringList{u"100 %"_s, u"75 %"_s, u"50 %"_s, u"inachevé, 1 question sur 2"_s}));
    // Numbers sort as numbers: 90 before 120; none first.
    cliquer(CarnetFenetre::MotsMinute);
    QCOMPARE(colonne(t, 6), (QStringList{QString(), u"90"_s, u"120"_s, u"120"_s}));
    cliquer(CarnetFenetre::Eleve);
    QCOMPARE(colonne(t, 0), (QStringList{u"Ali"_s, u"Zoé"_s, u"Zoé"_s, u"Zoé"_s}));
    cliquer(CarnetFenetre::Date);
    QCOMPARE(colonne(t, 2).first(), u"01/12/2026 09:00"_s);
}

// Without a mouse: the table's menu (Shift+F10 or the Menu key) has one
// item a column, with its access key; choosing one sorts as a click on its
// heading does, the two last ones set the order.
void TestCarnetFenetre::triAuClavier()
{
    CarnetFenetre &vue = carnetConnu();
    vue.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&vue));
    QTableView *t = vue.table();
    t->setFocus(Qt::TabFocusReason);
    auto menuOuvert = [] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()); };
    auto touche = [&](char lettre) {
        QMenu *menu = menuOuvert();
        QVERIFY(menu);
        QTest::keyClick(menu, lettre);
        QVERIFY(!menuOuvert());
    };

    QTest::keyClick(t, Qt::Key_F10, Qt::ShiftModifier);
    QMenu *menu = menuOuvert();
    QVERIFY(menu);
    QStringList colonnes;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            colonnes << QString(a->text()).remove(u'&');
    QStringList entetes;
    for (int c = 0; c < t->model()->columnCount(); ++c)
        entetes << t->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(colonnes, (entetes + QStringList{u"Croissant"_s, u"Décroissant"_s}));
    QList<QKeySequence> touches;
    for (const QAction *a : menu->actions())
        if (!a->isSeparator())
            touches << QKeySequence::mnemonic(a->text());
    const QSet<QKeySequence> uniques(touches.begin(), touches.end());
    QCOMPARE(uniques.size(), touches.size());
    // The table is sorted by date, oldest first, when it opens.
    QVERIFY(menu->actions().at(1 + CarnetFenetre::Date)->isChecked());
    touche('r');
    QCOMPARE(colonne(t, 3), (QStringList{u"inachevé, 1 question sur 2"_s, u"50 %"_s, u"75 %"_s, u"100 %"_s}));

    // The Menu key, as the system sends it: a context menu from the keyboard.
    auto cleMenu = [t] {
        const QPoint point = t->visualRect(t->currentIndex()).center();
        QContextMenuEvent evenement(QContextMenuEvent::Keyboard, point, t->viewport()->mapToGlobal(point));
        QApplication::sendEvent(t->viewport(), &evenement);
    };
    cleMenu();
    QVERIFY(menuOuvert() && menuOuvert()->actions().at(1 + CarnetFenetre::Reussite)->isChecked());
    touche('r'); // again: the other way
    QCOMPARE(colonne(t, 3), (QStringList{u"100 %"_s, u"75 %"_s, u"50 %"_s, u"inachevé, 1 question sur 2"_s}));
    cleMenu();
    QVERIFY(menuOuvert() && menuOuvert()->actions().constLast()->isChecked());
    touche('c');
    QCOMPARE(colonne(t, 3), (QStringList{u"inachevé, 1 question sur 2"_s, u"50 %"_s, u"75 %"_s, u"100 %"_s}));
    cleMenu();
    touche('m');
    QCOMPARE(colonne(t, 6), (QStringList{QString(), u"90"_s, u"120"_s, u"120"_s}));
    cleMenu();
    touche('n');
    QCOMPARE(colonne(t, 6), (QStringList{u"120"_s, u"120"_s, u"90"_s, QString()}));
    QCOMPARE(t->horizontalHeader()->sortIndicatorSection(), int(CarnetFenetre::MotsMinute));
    QCOMPARE(t->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
}

// Tab and Ctrl+Tab leave the table for the next control, Shift+Tab and
// Ctrl+Shift+Tab for the one before; the arrows move within the table; each
// filter's label takes the keyboard to it.
void TestCarnetFenetre::tableauAuClavier()
{
    CarnetFenetre &vue = carnetConnu();
    vue.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&vue));
    QTableView *t = vue.table();
    t->setFocus(Qt::TabFocusReason);
    QCOMPARE(t->currentIndex().row(), 3); // the newest record
    QTest::keyClick(t, Qt::Key_Up);
    QCOMPARE(t->currentIndex().row(), 2);
    QCOMPARE(vue.focusWidget(), t);
    QTest::keyClick(t, Qt::Key_Right);
    QCOMPARE(t->currentIndex().column(), 1);
    QCOMPARE(vue.focusWidget(), t);

    QTest::keyClick(t, Qt::Key_Tab);
    QCOMPARE(vue.focusWidget(), vue.onglets()->tabBar());
    QTest::keyClick(vue.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(vue.focusWidget(), t);
    QCOMPARE(t->currentIndex().row(), 2);
    QTest::keyClick(t, Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(vue.focusWidget(), vue.onglets()->tabBar());
    QTest::keyClick(vue.focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(t, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(vue.focusWidget(), vue.filtreEtat());

    // The detail's table too: Tab goes on to the buttons.
    vue.detail()->setFocus(Qt::TabFocusReason);
    QVERIFY(vue.detail()->rowCount() > 1);
    QTest::keyClick(vue.detail(), Qt::Key_Tab);
    QCOMPARE(vue.focusWidget(), vue.findChild<QPushButton *>(u"exporter"_s));

    QTest::keyClick(&vue, Qt::Key_T, Qt::AltModifier);
    QCOMPARE(vue.focusWidget(), vue.filtreTexte());
    QTest::keyClick(&vue, Qt::Key_L, Qt::AltModifier);
    QCOMPARE(vue.focusWidget(), vue.filtreEleve());
}

void TestCarnetFenetre::filtres()
{
    CarnetFenetre &vue = carnetConnu();
    QComboBox *eleve = vue.filtreEleve();
    QComboBox *texte = vue.filtreTexte();
    QStringList eleves, textes;
    for (int n = 0; n < eleve->count(); ++n)
        eleves << eleve->itemText(n);
    for (int n = 0; n < texte->count(); ++n)
        textes << texte->itemText(n);
    QCOMPARE(eleves, (QStringList{u"Tous les élèves"_s, u"Ali"_s, u"Zoé"_s}));
    QCOMPARE(textes, (QStringList{u"Tous les textes"_s, u"loup.txt"_s, u"phare.txt"_s}));

    eleve->setCurrentIndex(2);
    QCOMPARE(colonne(vue.table(), 2), (QStringList{u"01/12/2026 09:00"_s, u"15/12/2026 08:00"_s, u"22/12/2026 08:00"_s}));
    texte->setCurrentIndex(1);
    QCOMPARE(colonne(vue.table(), 2), (QStringList{u"01/12/2026 09:00"_s, u"22/12/2026 08:00"_s}));
    eleve->setCurrentIndex(0);
    QCOMPARE(colonne(vue.table(), 0), (QStringList{u"Zoé"_s, u"Zoé"_s}));
    texte->setCurrentIndex(2);
    QCOMPARE(colonne(vue.table(), 0), (QStringList{u"Ali"_s, u"Zoé"_s}));
    // Kept across a new reading of the folder.
    vue.recharger();
    QVERIFY(lue(vue));
    QCOMPARE(texte->currentText(), u"phare.txt"_s);
    QCOMPARE(vue.table()->model()->rowCount(), 2);
}

void TestCarnetFenetre::detail()
{
    CarnetFenetre &vue = carnetConnu();
    QTableView *t = vue.table();
    QCOMPARE(vue.detail()->rowCount(), 2); // the newest record, chosen at opening
    t->selectRow(1); // Ali: F?V on two questions
    const QTableWidget *d = vue.detail();
    QCOMPARE(d->rowCount(), 2);
    QCOMPARE(d->columnCount(), 1);
    QCOMPARE(d->item(0, 0)->text(), u"Q1 — réponse 1 (faux), 10 s"_s);
    QCOMPARE(d->item(1, 0)->text(), u"Q2 — réponse 2 (hors des choix), 11 s"_s);
    t->selectRow(0); // Zoé, four questions
    QCOMPARE(d->rowCount(), 4);
}

// What a table, a list or a chart shows of a text, through its delegate.
QString montre(const QAbstractItemView *vue, const QModelIndex &index)
{
    const auto *delegue = qobject_cast<const QStyledItemDelegate *>(vue->itemDelegateForIndex(index));
    return delegue ? delegue->displayText(index.data(), QLocale()) : u"(pas de délégué)"_s;
}

// A name or a file name that holds a direction control shows it, in the
// table, the filter, the detail and the chart's title; the record keeps it.
void TestCarnetFenetre::nomsAffichesSansDeguisement()
{
    const QString nom = u"Léa\u202E <b>x</b>"_s;
    Enregistrement e = note(nom, u"loup\u202Etxt.exe"_s, QDate(2026, 12, 1), 9 * 3600, 1, 1, 60, 120, u"V"_s);
    e.details.first().reponses.first().saisie = u"1\u2067"_s;
    DossierCarnet(m_reglages.dossierCarnet()).noter(e);
    m_carnet = std::make_unique<CarnetClasse>(m_reglages);
    m_faux = std::make_unique<FauxFenetre>();
    m_fenetre = std::make_unique<CarnetFenetre>(*m_carnet, *m_faux);
    QVERIFY(lue(*m_fenetre));
    m_fenetre->show();
    const QTableView *t = m_fenetre->table();
    QCOMPARE(colonne(t, 0), QStringList{nom});
    QCOMPARE(montre(t, t->model()->index(0, 0)), u"Léa\uFFFD <b>x</b>"_s);
    QCOMPARE(montre(t, t->model()->index(0, 1)), u"loup\uFFFDtxt.exe"_s);
    QTableWidget *d = m_fenetre->detail();
    QCOMPARE(montre(d, d->model()->index(0, 0)), u"Q1 — réponse 1\uFFFD (juste), 10 s"_s);
    QComboBox *filtre = m_fenetre->filtreEleve();
    QCOMPARE(montre(filtre->view(), filtre->model()->index(1, 0)), u"Léa\uFFFD <b>x</b>"_s);
    filtre->setCurrentIndex(1);
    QCOMPARE(colonne(t, 0), QStringList{nom}); // the filter still finds the record
    // The closed list, as its style draws it.
    struct Sonde : ListeDeroulanteAffichable
    {
        using ListeDeroulanteAffichable::initStyleOption;
    } liste;
    liste.addItem(nom);
    QStyleOptionComboBox option;
    liste.initStyleOption(&option);
    QCOMPARE(option.currentText, u"Léa\uFFFD <b>x</b>"_s);
    QCOMPARE(liste.currentText(), nom);
    QChart *c = m_fenetre->courbe();
    QVERIFY(c);
    QCOMPARE(c->title(), u"Progrès de Léa\uFFFD &lt;b&gt;x&lt;/b&gt;"_s);
}

void TestCarnetFenetre::courbe()
{
    CarnetFenetre &vue = carnetConnu();
    QChart *c = vue.courbe();
    QVERIFY(c->series().isEmpty());
    QCOMPARE(c->title(), u"Choisissez un élève pour voir ses progrès."_s);

    vue.filtreEleve()->setCurrentText(u"Zoé"_s);
    QCOMPARE(c->title(), u"Progrès de Zoé"_s);
    QCOMPARE(c->series().size(), 3);
    auto *reussite = qobject_cast<QLineSeries *>(c->series().at(0));
    auto *vitesse = qobject_cast<QLineSeries *>(c->series().at(1));
    QCOMPARE(reussite->name(), u"Réussite (%)"_s);
    QCOMPARE(vitesse->name(), u"Mots par minute"_s);
    auto x = [](int jour, int heure) {
        return qreal(QDateTime(QDate(2026, 12, jour), QTime(heure, 0)).toMSecsSinceEpoch());
    };
    // Her unfinished attempt of the 22nd is not plotted.
    const QList<QPointF> taux = {{x(1, 9), 75}, {x(15, 8), 100}};
    QCOMPARE(reussite->points(), taux);
    // No reading time, no point.
    const QList<QPointF> mots = {{x(1, 9), 120}, {x(15, 8), 90}};
    QCOMPARE(vitesse->points(), mots);
}

void TestCarnetFenetre::courbeSansModule()
{
    QTemporaryDir vide;
    ChargeurModules::placerDossier(vide.path());
    CarnetFenetre &vue = carnetConnu();
    ChargeurModules::placerDossier(QString());
    // The window opens all the same, the chart's tab says why it is empty.
    QVERIFY(!vue.courbe());
    QVERIFY(!vue.findChild<QWidget *>(u"courbe"_s));
    QCOMPARE(vue.onglets()->count(), 4);
    QCOMPARE(vue.onglets()->tabText(1), u"Progrès de l'élève"_s);
    auto *absente = qobject_cast<QLabel *>(vue.onglets()->widget(1));
    QVERIFY(absente);
    QVERIFY2(absente->text().startsWith(u"La courbe des progrès n'est pas disponible : "
                                        "le module des courbes n'a pas pu être chargé ("_s),
             qPrintable(absente->text()));
    QVERIFY(absente->text().contains(vide.path()));
    // The rest of the window works.
    vue.filtreEleve()->setCurrentText(u"Zoé"_s);
    QCOMPARE(colonne(vue.table(), 0), (QStringList{u"Zoé"_s, u"Zoé"_s, u"Zoé"_s}));
    QCOMPARE(vue.detail()->rowCount(), 2);
}

// Files planted in the folder: the window opens at once and says how many
// are left aside and which, their names shown as they are.
void TestCarnetFenetre::fichiersIllisibles()
{
    const QDir dossier(m_reglages.dossierCarnet());
    DossierCarnet(dossier.path()).noter(note(u"Ana"_s, u"a.txt"_s, QDate(2026, 12, 1), 0, 1, 1, 10, 10, u"V"_s));
    const TubeNomme tube(dossier.filePath(u"tube"_s));
    QVERIFY(tube.ok());
    QVERIFY(QFile::link(u"tube"_s, dossier.filePath(u"zz.json"_s)));
    QVERIFY(dossier.mkdir(u"x.json"_s));
    ecrire(dossier.filePath(u"a\u202Eb.json"_s), "{\"version\": 1");

    m_carnet = std::make_unique<CarnetClasse>(m_reglages);
    m_faux = std::make_unique<FauxFenetre>();
    m_fenetre = std::make_unique<CarnetFenetre>(*m_carnet, *m_faux);
    QVERIFY(lue(*m_fenetre));
    m_fenetre->show();
    QCOMPARE(colonne(m_fenetre->table(), 0), QStringList{u"Ana"_s});
    const QString etat = m_fenetre->ligneStatut()->text();
    QVERIFY2(etat.contains(u"\n3 fichier(s) du carnet illisible(s), laissé(s) de côté."_s), qPrintable(etat));
    const QLabel *illisibles = m_fenetre->illisibles();
    QVERIFY(illisibles->isVisible());
    QCOMPARE(illisibles->textFormat(), Qt::PlainText);
    QCOMPARE(illisibles->text(), u"Fichiers laissés de côté : a\uFFFDb.json, x.json, zz.json."_s);
    const QString infobulle = illisibles->toolTip();
    QVERIFY2(infobulle.contains(u"x.json : c'est un dossier<br>zz.json : c'est un lien symbolique"_s),
             qPrintable(infobulle));

    // More than a line holds: the first names, and how many others.
    for (const QString &nom : {u"b1"_s, u"b2"_s, u"b3"_s, u"b4"_s})
        ecrire(dossier.filePath(nom + u".json"_s), "[]");
    QTest::mouseClick(m_fenetre->findChild<QPushButton *>(u"actualiser"_s), Qt::LeftButton);
    QVERIFY(lue(*m_fenetre));
    QCOMPARE(illisibles->text(),
             u"Fichiers laissés de côté : a\uFFFDb.json, b1.json, b2.json, b3.json, b4.json et 2 autre(s)."_s);

    // None left: the line goes.
    for (const QString &nom : dossier.entryList({u"*.json"_s}, QDir::AllEntries | QDir::System))
        if (!nom.startsWith(u"2"_s) && !QFile::remove(dossier.filePath(nom)))
            QVERIFY(dossier.rmdir(nom));
    QTest::mouseClick(m_fenetre->findChild<QPushButton *>(u"actualiser"_s), Qt::LeftButton);
    QVERIFY(lue(*m_fenetre));
    QVERIFY(illisibles->isHidden());
    QCOMPARE(colonne(m_fenetre->table(), 0), QStringList{u"Ana"_s});
}

void TestCarnetFenetre::exporter()
{
    CarnetFenetre &vue = carnetConnu();
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"classe.csv"_s);
    QString propose;
    vue.choisirCsv = [&](const QString &nom) {
        propose = nom;
        return chemin;
    };
    QTest::mouseClick(vue.findChild<QPushButton *>(u"exporter"_s), Qt::LeftButton);
    QVERIFY2(propose.endsWith(u"/carnet-2026-12-22.csv"_s), qPrintable(propose));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray octets = f.readAll();
    QCOMPARE(octets, carnetEnCsv(m_connus));
    QVERIFY(octets.contains("\r\nAli;phare.txt;2026-12-08;10:05:09;2;1;1;1;50;F?V;0:02:30;0:00:30;60;120;termin\xC3\xA9\r\n"));
    QVERIFY(octets.endsWith("\r\nZo\xC3\xA9;loup.txt;2026-12-22;08:00:00;2;0;1;0;0;F;0:02:30;;120;;inachev\xC3\xA9\r\n"));

    // The rows shown only, once filtered.
    vue.filtreEleve()->setCurrentText(u"Ali"_s);
    QTest::mouseClick(vue.findChild<QPushButton *>(u"exporter"_s), Qt::LeftButton);
    f.close();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), carnetEnCsv({m_connus.at(1)}));

    // Cancelled: nothing written; impossible: a French message.
    vue.choisirCsv = [&](const QString &) { return dossier.filePath(u"absent/x.csv"_s); };
    QTest::mouseClick(vue.findChild<QPushButton *>(u"exporter"_s), Qt::LeftButton);
    QCOMPARE(m_faux->messages.size(), 1);
    QVERIFY(m_faux->messages.at(0).texte.startsWith(u"Le carnet n'a pas pu être exporté :"_s));
}

void TestCarnetFenetre::imprimer_data()
{
    QTest::addColumn<bool>("enPanne");
    QTest::addRow("on the default printer") << false;
    QTest::addRow("no printer: the PDF offer") << true;
}

// A document's pages as the print surface shows them, one list of lines a
// page, on a sheet of A4 turned on its side in the page's 12 pt font.
static QList<QStringList> pagesEnLignes(const Document &document)
{
    QList<QStringList> pages;
    for (const Page &page : document.pages(Feuille{37, 105})) {
        FauxFenetre surface;
        for (const Instruction &i : page)
            surface.imprimer(i);
        pages << surface.lignes();
    }
    return pages;
}

void TestCarnetFenetre::imprimer()
{
    QFETCH(bool, enPanne);
    CarnetFenetre &vue = carnetConnu();
    m_faux->imprimanteEnPanne = enPanne;
    m_faux->confirmations << true;
    m_faux->fichiersPdf << u"/tmp/carnet.pdf"_s;
    vue.filtreTexte()->setCurrentText(u"phare.txt"_s);
    QTest::mouseClick(vue.findChild<QPushButton *>(u"imprimer"_s), Qt::LeftButton);
    Document document;
    if (enPanne) {
        QCOMPARE(m_faux->documentsImprimes.size(), 0);
        QCOMPARE(m_faux->questionsPosees.size(), 1);
        QVERIFY(m_faux->questionsPosees.at(0).endsWith(u"Voulez-vous les enregistrer dans un fichier PDF ?"_s));
        QCOMPARE(m_faux->documentsPdf.at(0).first, u"/tmp/carnet.pdf"_s);
        document = m_faux->documentsPdf.at(0).second;
    } else {
        QCOMPARE(m_faux->documentsImprimes.size(), 1);
        document = m_faux->documentsImprimes.at(0);
    }
    QVERIFY(document.paysage);
    QCOMPARE(document.titre, u"Orvalis: carnet de la classe"_s);
    const QList<QStringList> pages = pagesEnLignes(document);
    QCOMPARE(pages.size(), 1);
    const QStringList lignes = pages.at(0);
    QVERIFY2(lignes.contains(u"Texte : phare.txt"_s), qPrintable(lignes.join(u'|')));
    QCOMPARE(lignes.mid(2), (QStringList{
        u"                                             Justes / Temps de Mots par"_s,
        u"Élève  Texte      Date             Réussite Questions  travail   minute Suivi  État"_s,
        QString(86, u'-'),
        u"Ali    phare.txt  08/12/2026 10:05     50 %     1 / 2    02:30      120 F?V    terminé"_s,
        u"Zoé    phare.txt  15/12/2026 08:00    100 %     2 / 2    02:30       90 VV     terminé"_s,
        u"Page 1 sur 1"_s.rightJustified(86),
    }));
}

// The 155 records of a class's term: every row printed, over as many pages
// as they need, each with the column heads and its number.
void TestCarnetFenetre::imprimerToutesLesLignes()
{
    const QStringList noms = carnetDUnTrimestre();
    QVERIFY(m_fenetre);
    QTest::mouseClick(m_fenetre->findChild<QPushButton *>(u"imprimer"_s), Qt::LeftButton);
    QCOMPARE(m_faux->documentsImprimes.size(), 1);
    const QList<QStringList> pages = pagesEnLignes(m_faux->documentsImprimes.at(0));
    // 37 lines: the title, a blank, three lines of heads, 30 rows, a blank, the number.
    QCOMPARE(pages.size(), 6);
    QStringList imprimes;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList &lignes = pages.at(p);
        QCOMPARE(lignes.at(0), u"Orvalis: carnet de la classe - 22/12/2026"_s);
        QVERIFY2(lignes.at(1).trimmed().startsWith(u"Justes /"_s), qPrintable(lignes.at(1)));
        QVERIFY2(lignes.at(2).startsWith(u"Élève "_s), qPrintable(lignes.at(2)));
        QVERIFY2(lignes.last().endsWith(u"Page %1 sur 6"_s.arg(p + 1)), qPrintable(lignes.last()));
        for (const QString &ligne : lignes)
            if (ligne.startsWith(u"Nom "_s))
                imprimes << ligne.left(7);
    }
    QCOMPARE(imprimes, noms);
}

void TestCarnetFenetre::supprimer()
{
    CarnetFenetre &vue = carnetConnu();
    QTableView *t = vue.table();
    t->selectionModel()->select(t->model()->index(1, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    t->selectionModel()->select(t->model()->index(3, 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // "Non": nothing removed.
    m_faux->confirmations << false;
    QTest::mouseClick(vue.findChild<QPushButton *>(u"supprimer"_s), Qt::LeftButton);
    QCOMPARE(m_faux->questionsPosees.size(), 1);
    QCOMPARE(m_faux->questionsPosees.at(0),
             u"Supprimer ces 2 résultats du carnet ?\r\rAli, phare.txt, 08/12/2026 10:05\r"
             u"Zoé, loup.txt, 22/12/2026 08:00\r\rIls seront effacés pour toutes les machines."_s);
    QCOMPARE(lus().size(), 4);
    // "Oui": gone from the folder and from the table.
    m_faux->confirmations << true;
    QTest::mouseClick(vue.findChild<QPushButton *>(u"supprimer"_s), Qt::LeftButton);
    QVERIFY(lue(vue));
    QCOMPARE(lus().size(), 2);
    QCOMPARE(colonne(t, 0), (QStringList{u"Zoé"_s, u"Zoé"_s}));
    QCOMPARE(colonne(t, 2), (QStringList{u"01/12/2026 09:00"_s, u"15/12/2026 08:00"_s}));
    QVERIFY(!QFile::exists(m_reglages.dossierCarnet() + u'/' + m_connus.at(1).id + u".json"_s));
}

void TestCarnetFenetre::ligneDeCommande()
{
    carnetConnu();
    // A link to a pipe planted among the records: the export still ends.
    QTemporaryDir ailleurs;
    const TubeNomme tube(ailleurs.filePath(u"tube"_s));
    QVERIFY(tube.ok());
    QVERIFY(QFile::link(tube.chemin(), m_reglages.dossierCarnet() + u"/zz.json"_s));
    QTemporaryDir dossier;
    ecrire(dossier.filePath(u"config/orvalis/orvalis.conf"_s),
           "[General]\ndriveC=" + QFile::encodeName(m_c.path()) + "\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, dossier.filePath(u"config"_s));
    env.insert(u"XDG_CACHE_HOME"_s, dossier.filePath(u"cache"_s)); // the export's cache, not the user's
    QProcess orvalis;
    orvalis.setProcessEnvironment(env);
    const QString csv = dossier.filePath(u"classe.csv"_s);
    orvalis.start(QStringLiteral(ORVALIS_PROGRAMME), {u"--exporter-carnet"_s, csv});
    QVERIFY(orvalis.waitForFinished(30000));
    QCOMPARE(orvalis.exitStatus(), QProcess::NormalExit);
    const QString erreurs = QString::fromUtf8(orvalis.readAllStandardError());
    QVERIFY2(orvalis.exitCode() == 0, qPrintable(erreurs));
    QCOMPARE(erreurs, u"orvalis : 1 fichier(s) illisible(s) du carnet laissé(s) de côté.\n"
                      u"  zz.json : c'est un lien symbolique, qui n'est pas suivi\n"_s);
    QFile f(csv);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), carnetEnCsv(m_connus));
}

void TestCarnetFenetre::ligneDeCommandeSansCarnet()
{
    QTemporaryDir dossier;
    ecrire(dossier.filePath(u"config/orvalis/orvalis.conf"_s), "[General]\ndriveC=/nulle/part/ici\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(u"DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    env.insert(u"XDG_CONFIG_HOME"_s, dossier.filePath(u"config"_s));
    env.insert(u"XDG_CACHE_HOME"_s, dossier.filePath(u"cache"_s)); // the export's cache, not the user's
    QProcess orvalis;
    orvalis.setProcessEnvironment(env);
    orvalis.start(QStringLiteral(ORVALIS_PROGRAMME), {u"--exporter-carnet"_s, dossier.filePath(u"x.csv"_s)});
    QVERIFY(orvalis.waitForFinished(30000));
    QVERIFY(orvalis.exitCode() != 0);
    QVERIFY(QString::fromUtf8(orvalis.readAllStandardError()).contains(u"le carnet ne peut pas être lu"_s));
    QVERIFY(!QFile::exists(dossier.filePath(u"x.csv"_s)));
}

// Qt Charts, Qt OpenGL, Qt TextToSpeech, Qt PrintSupport and libcups come
// with the modules, at their first use: the program itself does not ask for
// them, so the name dialog does not wait for their loading.
void TestCarnetFenetre::programmeSansLesModules()
{
    QProcess readelf;
    readelf.start(u"readelf"_s, {u"-d"_s, QStringLiteral(ORVALIS_PROGRAMME)});
    if (!readelf.waitForStarted())
        QSKIP("readelf (binutils) manque");
    QVERIFY(readelf.waitForFinished(30000));
    QCOMPARE(readelf.exitCode(), 0);
    QStringList besoins;
    for (const QByteArray &ligne : readelf.readAllStandardOutput().split('\n'))
        if (ligne.contains("(NEEDED)"))
            besoins << QString::fromUtf8(ligne.mid(ligne.indexOf('[') + 1)).chopped(1);
    QVERIFY2(besoins.contains(u"libQt6Widgets.so.6"_s), qPrintable(besoins.join(u' ')));
    for (const QString &absente : {u"libQt6Charts"_s, u"libQt6OpenGL"_s, u"libQt6TextToSpeech"_s,
                                   u"libQt6PrintSupport"_s, u"libcups"_s})
        for (const QString &b : std::as_const(besoins))
            QVERIFY2(!b.startsWith(absente), qPrintable(b));
}

// A round of the questionnaire, then its detail in the teacher's window: a
// line a question, with its text and the answers chosen as the pupil saw
// them; a long line wraps within the window rather than running off it.
void TestCarnetFenetre::detailUneLigneParQuestion()
{
    jusquALaFin(m_reglages, {u"1"_s, u"5"_s, u"1"_s}); // V, ?, F
    terminer();
    fermer();
    m_carnet = std::make_unique<CarnetClasse>(m_reglages);
    m_faux = std::make_unique<FauxFenetre>();
    m_fenetre = std::make_unique<CarnetFenetre>(*m_carnet, *m_faux);
    QVERIFY(lue(*m_fenetre));
    m_fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fenetre.get()));
    QTableWidget *d = m_fenetre->detail();
    QCOMPARE(d->rowCount(), 2);
    const QString q1 = d->item(0, 0)->text(), q2 = d->item(1, 0)->text();
    QVERIFY2(
        QRegularExpression(u"^Q1 Qui parle \\? — réponse 1 « Le chat » \\(juste\\), \\d+ s$"_s).match(q1).hasMatch(),
        qPrintable(q1));
    const QRegularExpression deuxReponses(
        u"^Q2 Où \\? — réponse 5 \\(hors des choix\\), puis 1 « Ici » \\(faux\\), \\d+ s$"_s);
    QVERIFY2(deuxReponses.match(q2).hasMatch(), qPrintable(q2));
    QCOMPARE(d->accessibleName(), u"Détail du résultat choisi"_s);
    QCOMPARE(m_fenetre->size(), QSize(780, 560));
    const int ligne = d->fontMetrics().lineSpacing();
    QVERIFY(d->rowHeight(0) < 3 * ligne);

    Enregistrement e = note(u"Zoé"_s, u"loup.txt"_s, QDate(2026, 12, 23), 9 * 3600, 1, 1, 60, 120, u"V"_s);
    e.details[0].texte = u"Pourquoi le loup, qui avait si faim depuis des jours et des jours, "_s.repeated(4);
    e.details[0].choix = {u"Parce qu'il avait vu la cigogne passer au-dessus de la rivière"_s};
    e.details[0].bonne = 1;
    DossierCarnet(m_reglages.dossierCarnet()).noter(e);
    m_fenetre->recharger();
    QVERIFY(lue(*m_fenetre));
    m_fenetre->table()->selectRow(int(colonne(m_fenetre->table(), 0).indexOf(u"Zoé"_s)));
    QCOMPARE(d->rowCount(), 1);
    QVERIFY(d->item(0, 0)->text().endsWith(
        u"« Parce qu'il avait vu la cigogne passer au-dessus de la rivière » (juste), 10 s"_s));
    QApplication::processEvents();
    QVERIFY2(d->rowHeight(0) >= 3 * ligne, qPrintable(QString::number(d->rowHeight(0))));
    QVERIFY(d->columnWidth(0) <= d->viewport()->width());
    QCOMPARE(d->horizontalScrollBar()->maximum(), 0);
}

// A reading speed that a child cannot reach is drawn in the grey of a
// disabled text, with the reason as its tooltip; a plausible one in the
// table's own colour.
void TestCarnetFenetre::vitesseInvraisemblableGrisee()
{
    const QDate d(2026, 12, 1);
    DossierCarnet dossier(m_reglages.dossierCarnet());
    dossier.noter(note(u"Ali"_s, u"loup.txt"_s, d, 9 * 3600, 1, 1, 2, 120, u"V"_s));            // 3600 a minute
    dossier.noter(note(u"Zoé"_s, u"loup.txt"_s, d.addDays(1), 9 * 3600, 1, 1, 60, 120, u"V"_s)); // 120
    dossier.noter(note(u"Léo"_s, u"loup.txt"_s, d.addDays(2), 9 * 3600, 1, 1, 60, 120, u"V"_s)); // chosen at opening
    m_carnet = std::make_unique<CarnetClasse>(m_reglages);
    m_faux = std::make_unique<FauxFenetre>();
    m_fenetre = std::make_unique<CarnetFenetre>(*m_carnet, *m_faux);
    QVERIFY(lue(*m_fenetre));
    m_fenetre->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_fenetre.get()));
    QTableView *t = m_fenetre->table();
    QCOMPARE(colonne(t, CarnetFenetre::MotsMinute), (QStringList{u"3600"_s, u"120"_s, u"120"_s}));
    QCOMPARE(t->model()->index(0, CarnetFenetre::MotsMinute).data(Qt::ToolTipRole).toString(),
             u"Lecture de moins de 10 secondes : le texte n'a sans doute pas été lu."_s);
    QVERIFY(!t->model()->index(1, CarnetFenetre::MotsMinute).data(Qt::ToolTipRole).isValid());

    const QImage image = t->viewport()->grab().toImage();
    const qreal echelle = image.devicePixelRatio();
    // The darkest pixel of a cell: its text's colour where a stroke is whole.
    auto plusSombre = [&](int ligne) {
        const QRect r = t->visualRect(t->model()->index(ligne, CarnetFenetre::MotsMinute));
        const QRect zone = QRect(r.topLeft() * echelle, r.size() * echelle) & image.rect();
        int gris = 255;
        for (int y = zone.top(); y <= zone.bottom(); ++y)
            for (int x = zone.left(); x <= zone.right(); ++x)
                gris = std::min(gris, qGray(image.pixel(x, y)));
        return gris;
    };
    const QPalette palette = t->palette();
    const int grise = qGray(palette.color(QPalette::Disabled, QPalette::Text).rgb());
    const int normale = qGray(palette.color(QPalette::Active, QPalette::Text).rgb());
    QVERIFY2(grise - normale > 60, qPrintable(u"%1 %2"_s.arg(grise).arg(normale)));
    QVERIFY2(std::abs(plusSombre(0) - grise) <= 16, qPrintable(u"%1 %2"_s.arg(plusSombre(0)).arg(grise)));
    QVERIFY2(std::abs(plusSombre(1) - normale) <= 16, qPrintable(u"%1 %2"_s.arg(plusSombre(1)).arg(normale)));
}

// The cells of a table widget, row by row.
static QList<QStringList> lignesDe(const QTableWidget *table)
{
    QList<QStringList> lignes;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList cellules;
        for (int c = 0; c < table->columnCount(); ++c)
            cellules << (table->item(r, c) ? table->item(r, c)->text() : QString());
        lignes << cellules;
    }
    return lignes;
}

// "Par question" and "Par élève" show the rows the filters show, worked out
// when their tab is opened and again when a filter changes.
void TestCarnetFenetre::vuesDesOnglets()
{
    CarnetFenetre &vue = carnetConnu();
    QCOMPARE(vue.onglets()->tabText(2), u"Par question"_s);
    QCOMPARE(vue.onglets()->tabText(3), u"Par élève"_s);
    QCOMPARE(vue.onglets()->currentIndex(), 0); // the detail, as before

    vue.onglets()->setCurrentIndex(2);
    VueParQuestion *questions = vue.parQuestion();
    QCOMPARE(questions->message()->text(),
             u"Choisissez un texte pour voir ce que la classe a répondu à chacune de ses questions."_s);
    QVERIFY(questions->table()->isHidden());
    // Ali's first reply to question 2 was a number not offered; these
    // records kept no question words, only numbers.
    vue.filtreTexte()->setCurrentText(u"phare.txt"_s);
    QVERIFY(questions->table()->isVisible());
    QCOMPARE(lignesDe(questions->table()), (QList<QStringList>{
        {u"Q1"_s, u"50 %"_s, u"2"_s, u"10 s"_s, u"1 (1 fois)"_s},
        {u"Q2"_s, u"50 %"_s, u"2"_s, u"11 s"_s, QString()},
    }));

    // Zoé's unfinished "loup" counts in no rate.
    vue.filtreTexte()->setCurrentIndex(0);
    vue.onglets()->setCurrentIndex(3);
    QCOMPARE(lignesDe(vue.parEleve()->table()), (QList<QStringList>{
        {u"Ali"_s, u"1"_s, u"50 %"_s, u"50 %"_s, u"120"_s, QString()},
        {u"Zoé"_s, u"2"_s, u"100 %"_s, u"88 %"_s, u"105"_s, QString()},
    }));
    vue.filtreEleve()->setCurrentText(u"Ali"_s);
    QCOMPARE(vue.parEleve()->table()->rowCount(), 1);
    // Every view within the window's 780 x 560.
    QCOMPARE(vue.size(), QSize(780, 560));
    QVERIFY(vue.parEleve()->table()->viewport()->height() > 3 * vue.parEleve()->table()->rowHeight(0));
}

// A double-click on a pupil, or Return, opens her progress: the chart of
// her finished rates, with the class beside.
void TestCarnetFenetre::progresAuDoubleClic()
{
    CarnetFenetre &vue = carnetConnu();
    vue.onglets()->setCurrentIndex(3);
    QTableWidget *table = vue.parEleve()->table();
    QTRY_VERIFY(table->isVisible());
    const QPoint zoe = table->visualRect(table->model()->index(1, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, zoe);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, zoe);
    FenetreProgres *progres = vue.fenetreProgres();
    QVERIFY(progres);
    QVERIFY(progres->isVisible());
    QCOMPARE(progres->windowTitle(), u"Orvalis: progrès de Zoé"_s);
    QCOMPARE(progres->resume()->text(),
             u"Textes faits : 2 ; réussite moyenne : 88 % ; dernière : 100 % ; mots par minute : 105."_s);
    QChart *c = progres->courbe();
    QVERIFY(c);
    QCOMPARE(c->series().size(), 3);
    QCOMPARE(qobject_cast<QLineSeries *>(c->series().at(0))->points().size(), 2);
    auto *moyenne = qobject_cast<QLineSeries *>(c->series().at(2));
    QCOMPARE(moyenne->name(), u"Moyenne de la classe (%)"_s);
    QCOMPARE(moyenne->pen().style(), Qt::DashLine);
    // Her 75 on "loup" was the class's only finished "loup"; "phare": Ali's 50 and her 100.
    QCOMPARE(moyenne->points().at(0).y(), 75.0);
    QCOMPARE(moyenne->points().at(1).y(), 75.0);
    // Each point names its text under the pointer.
    auto *reussite = qobject_cast<QLineSeries *>(c->series().at(0));
    emit reussite->hovered(reussite->points().at(1), true);
    QTRY_COMPARE(QToolTip::text(), u"phare.txt, 15/12/2026 08:00 : 100 %"_s);
    emit moyenne->hovered(moyenne->points().at(0), true);
    QTRY_COMPARE(QToolTip::text(), u"Moyenne de la classe sur loup.txt : 75 %"_s);
    // Her window has its own keys.
    QVERIFY(progres->findChild<QPushButton *>(u"imprimerFiche"_s));
    QCOMPARE(progres->findChild<QPushButton *>(u"imprimerFiche"_s)->text(), u"&Imprimer la fiche de l'élève"_s);

    progres->close();
    QTRY_VERIFY(!vue.fenetreProgres());
    table->setFocus();
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Return);
    QVERIFY(vue.fenetreProgres());
    QCOMPARE(vue.fenetreProgres()->eleve(), u"Ali"_s);
    QVERIFY(vue.isVisible()); // Return did not close the record book
}

// "Imprimer" prints the view of the tab shown, over as many pages as it
// needs, each with its title and its number.
void TestCarnetFenetre::imprimerLesVues()
{
    const QStringList noms = carnetDUnTrimestre();
    QVERIFY(m_fenetre);
    auto *imprimer = m_fenetre->findChild<QPushButton *>(u"imprimer"_s);

    m_fenetre->onglets()->setCurrentIndex(3);
    QTest::mouseClick(imprimer, Qt::LeftButton);
    QCOMPARE(m_faux->documentsImprimes.size(), 1);
    Document document = m_faux->documentsImprimes.at(0);
    QCOMPARE(document.titre, u"Orvalis: carnet de la classe, par élève"_s);
    QList<QStringList> pages = pagesEnLignes(document);
    // 37 lines: two of title, a blank, three of heads, 29 rows, a blank, the number.
    QCOMPARE(pages.size(), 6);
    QStringList imprimes;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList &lignes = pages.at(p);
        QCOMPARE(lignes.mid(0, 2), (QStringList{u"Orvalis: carnet de la classe - 22/12/2026"_s, u"Par élève"_s}));
        QVERIFY2(lignes.at(3).startsWith(u"Élève "_s), qPrintable(lignes.at(3)));
        QVERIFY2(lignes.last().endsWith(u"Page %1 sur 6"_s.arg(p + 1)), qPrintable(lignes.last()));
        for (const QString &ligne : lignes)
            if (ligne.startsWith(u"Nom "_s)) {
                imprimes << ligne.left(7);
                QVERIFY2(ligne.simplified().endsWith(u"1 75 % 75 % 120"_s), qPrintable(ligne));
            }
    }
    QCOMPARE(imprimes, noms);

    // "Par question" needs a text; then one page on its side, the text named.
    m_fenetre->onglets()->setCurrentIndex(2);
    QTest::mouseClick(imprimer, Qt::LeftButton);
    QCOMPARE(m_faux->documentsImprimes.size(), 1);
    QCOMPARE(m_faux->messages.size(), 1);
    QCOMPARE(m_faux->messages.at(0).texte, u"Choisissez d'abord un texte pour imprimer ses questions."_s);
    m_fenetre->filtreTexte()->setCurrentText(u"loup.txt"_s);
    QTest::mouseClick(imprimer, Qt::LeftButton);
    QCOMPARE(m_faux->documentsImprimes.size(), 2);
    document = m_faux->documentsImprimes.at(1);
    QVERIFY(document.paysage);
    pages = pagesEnLignes(document);
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.at(0).mid(0, 3), (QStringList{u"Orvalis: carnet de la classe - 22/12/2026"_s,
                                                 u"Par question, la plus difficile d'abord"_s,
                                                 u"Texte : loup.txt"_s}));
    QCOMPARE(pages.at(0).at(6).simplified(), u"Q3 0 % 155 12 s 3 (155 fois)"_s);
    QVERIFY2(pages.at(0).last().endsWith(u"Page 1 sur 1"_s), qPrintable(pages.at(0).last()));

    // The detail's tab shown: the table, as before.
    m_fenetre->onglets()->setCurrentIndex(0);
    QTest::mouseClick(imprimer, Qt::LeftButton);
    QCOMPARE(m_faux->documentsImprimes.at(2).titre, u"Orvalis: carnet de la classe"_s);
}

// The fiche with no printer: a PDF, one page, her name, her rows and the
// class beside, as pdftotext reads it.
void TestCarnetFenetre::ficheEnPdf()
{
    CarnetFenetre &vue = carnetConnu();
    vue.ouvrirProgres(u"Zoé"_s);
    FenetreProgres *progres = vue.fenetreProgres();
    QVERIFY(progres);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"fiche.pdf"_s);
    m_faux->imprimanteEnPanne = true;
    m_faux->confirmations << true;
    m_faux->fichiersPdf << chemin;
    QTest::mouseClick(progres->findChild<QPushButton *>(u"imprimerFiche"_s), Qt::LeftButton);
    QCOMPARE(m_faux->documentsImprimes.size(), 0);
    QCOMPARE(m_faux->nomsPdfProposes, QStringList{u"fiche-Zoé-2026-12-22.pdf"_s});
    QCOMPARE(m_faux->documentsPdf.size(), 1);
    QCOMPARE(m_faux->documentsPdf.at(0).first, chemin);
    const Document document = m_faux->documentsPdf.at(0).second;
    QVERIFY(!document.paysage);
    QString raison;
    QVERIFY2(ecrireDansPdf(document, chemin, false, raison), qPrintable(raison));
    QProcess pdftotext;
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, chemin, u"-"_s});
    QVERIFY(pdftotext.waitForFinished(30000));
    QCOMPARE(pdftotext.exitCode(), 0);
    QStringList lignes;
    for (const QString &ligne : QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\n'))
        if (!ligne.trimmed().isEmpty())
            lignes << ligne.simplified();
    QCOMPARE(lignes.filter(u"Page "_s), QStringList{u"Page 1 sur 1"_s}); // one page
    // Her figures on two lines, within the sheet's width.
    QCOMPARE(lignes.mid(0, 4), (QStringList{u"Orvalis: carnet de la classe - 22/12/2026"_s, u"Élève : Zoé"_s,
                                            u"Textes faits : 2 ; réussite moyenne : 88 % ; dernière : 100 % ;"_s,
                                            u"mots par minute : 105"_s}));
    // Her unfinished "loup" of the 22nd has neither a rate nor a reading time: no row.
    QCOMPARE(lignes.mid(7), (QStringList{
        u"01/12/2026 loup.txt 75 % 75 % 120 #######|.."_s,
        u"15/12/2026 phare.txt 100 % 75 % 90 #######|##"_s,
        u"Page 1 sur 1"_s,
    }));
}

// The window opens before the folder is read, fills as the records arrive
// and says how far the reading is; the event loop runs all along.
void TestCarnetFenetre::lectureEnFond()
{
    const QDate d(2026, 12, 1);
    LecteurLent lent;
    for (int n = 0; n < 4; ++n) {
        Enregistrement e = note(u"Élève %1"_s.arg(n), u"loup.txt"_s, d.addDays(n), 9 * 3600, 1, 2, 60, 120, u"VF"_s);
        e.id = u"r%1"_s.arg(n);
        (n == 1 || n == 2 ? lent.premiers : lent.derniers) << e;
    }
    CarnetClasse carnet(m_reglages);
    FauxFenetre faux;
    CarnetFenetre vue(carnet, faux, nullptr, lent.lecteur());
    vue.show();
    QVERIFY(vue.enLecture());
    QTableView *t = vue.table();
    QTRY_COMPARE(t->model()->rowCount(), 2);
    QTRY_COMPARE(vue.ligneStatut()->text(), u"Lecture du carnet : 1 200 résultats sur 2 700..."_s);
    // A timer keeps ticking, as the main window's clock does.
    int tics = 0;
    QTimer horloge;
    connect(&horloge, &QTimer::timeout, this, [&tics] { ++tics; });
    horloge.start(1);
    QTRY_VERIFY(tics >= 3);
    QVERIFY(vue.enLecture());
    // The teacher chooses a row before the end: it stays hers as rows come in before and after it.
    t->selectRow(1);
    QCOMPARE(t->currentIndex().siblingAtColumn(CarnetFenetre::Date).data().toString(), u"03/12/2026 09:00"_s);

    QSignalSpy fin(&vue, &CarnetFenetre::lectureFinie);
    lent.suite.release();
    QVERIFY(fin.wait(30000));
    QVERIFY(!vue.enLecture());
    QCOMPARE(colonne(t, CarnetFenetre::Date), (QStringList{u"01/12/2026 09:00"_s, u"02/12/2026 09:00"_s,
                                                         u"03/12/2026 09:00"_s, u"04/12/2026 09:00"_s}));
    QCOMPARE(t->currentIndex().row(), 2);
    QCOMPARE(t->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(t->selectionModel()->selectedRows().at(0).row(), 2);
    QCOMPARE(vue.ligneStatut()->text(),
             u"4 résultats dans le carnet « %1 ».\n4 résultats affichés sur 4."_s.arg(
                 QDir::toNativeSeparators(m_reglages.dossierCarnet())));
    QCOMPARE(vue.filtreEleve()->count(), 5);

    // "Actualiser" while reading: the reading under way stops, a new one starts from nothing.
    QTest::mouseClick(vue.findChild<QPushButton *>(u"actualiser"_s), Qt::LeftButton);
    QTRY_COMPARE(t->model()->rowCount(), 2);
    QCOMPARE(lent.appels.load(), 2);
    lent.arretVu = false;
    QTest::mouseClick(vue.findChild<QPushButton *>(u"actualiser"_s), Qt::LeftButton);
    QVERIFY(lent.arretVu);
    QTRY_COMPARE(lent.appels.load(), 3);
    lent.suite.release();
    QVERIFY(fin.wait(30000));
    QCOMPARE(t->model()->rowCount(), 4); // the stopped reading's rows are not there twice
}

// Closing the window while the folder is read stops the reading: its
// thread has ended by the time the window is gone, nothing crashes.
void TestCarnetFenetre::fermerArreteLaLecture()
{
    LecteurLent lent;
    lent.premiers = {note(u"Ana"_s, u"a.txt"_s, QDate(2026, 12, 1), 0, 1, 1, 10, 10, u"V"_s)};
    CarnetClasse carnet(m_reglages);
    FauxFenetre faux;
    QPointer<CarnetFenetre> vue = new CarnetFenetre(carnet, faux, nullptr, lent.lecteur());
    vue->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy fin(vue.data(), &CarnetFenetre::lectureFinie);
    vue->show();
    QTRY_COMPARE(vue->table()->model()->rowCount(), 1);
    QVERIFY(!lent.fini);
    vue->close();
    QVERIFY(lent.arretVu);
    QVERIFY(lent.fini);
    QTRY_VERIFY(vue.isNull());
    QVERIFY(fin.isEmpty());

    // Destroyed while it reads, without being closed first.
    lent.arretVu = false;
    auto autre = std::make_unique<CarnetFenetre>(carnet, faux, nullptr, lent.lecteur());
    QTRY_COMPARE(lent.appels.load(), 2);
    autre.reset();
    QVERIFY(lent.arretVu);
    QVERIFY(lent.fini);
}

// The period and the state: each with its label and key, the dates shown
// only when chosen, the whole within the window; the status line counts
// the rows shown.
void TestCarnetFenetre::filtresPeriodeEtEtat()
{
    CarnetFenetre &vue = carnetConnu(); // today is 22/12/2026, a Tuesday
    QComboBox *periode = vue.filtrePeriode();
    QComboBox *etat = vue.filtreEtat();
    QStringList periodes, etats;
    for (int n = 0; n < periode->count(); ++n)
        periodes << periode->itemText(n);
    for (int n = 0; n < etat->count(); ++n)
        etats << etat->itemText(n);
    QCOMPARE(periodes, (QStringList{u"Toute la période"_s, u"Cette semaine"_s, u"Ce mois"_s,
                                    u"Cette année scolaire"_s, u"Dates choisies..."_s}));
    QCOMPARE(etats, (QStringList{u"Tous les états"_s, u"Terminés"_s, u"Inachevés"_s}));
    auto compte = [&vue] { return vue.ligneStatut()->text().section(u'\n', 1, 1); };
    QCOMPARE(compte(), u"4 résultats affichés sur 4."_s);
    QVERIFY(vue.du()->isHidden() && vue.au()->isHidden());

    periode->setCurrentIndex(1);
    QCOMPARE(colonne(vue.table(), 2), QStringList{u"22/12/2026 08:00"_s});
    QCOMPARE(compte(), u"1 résultat affiché sur 4."_s);
    periode->setCurrentIndex(3);
    QCOMPARE(vue.table()->model()->rowCount(), 4);
    periode->setCurrentIndex(4);
    QVERIFY(vue.du()->isVisible() && vue.au()->isVisible());
    QCOMPARE(vue.du()->date(), QDate(2026, 9, 1));
    QCOMPARE(vue.au()->date(), QDate(2026, 12, 22));
    vue.du()->setDate(QDate(2026, 12, 8));
    vue.au()->setDate(QDate(2026, 12, 15));
    QCOMPARE(colonne(vue.table(), 2), (QStringList{u"08/12/2026 10:05"_s, u"15/12/2026 08:00"_s}));
    QCOMPARE(compte(), u"2 résultats affichés sur 4."_s);
    etat->setCurrentIndex(2);
    QCOMPARE(vue.table()->model()->rowCount(), 0);
    QCOMPARE(compte(), u"0 résultat affiché sur 4."_s);
    periode->setCurrentIndex(0);
    QVERIFY(vue.du()->isHidden());
    QCOMPARE(colonne(vue.table(), 2), QStringList{u"22/12/2026 08:00"_s});
    etat->setCurrentIndex(1);
    QCOMPARE(vue.table()->model()->rowCount(), 3);
    // Kept across a new reading of the folder.
    vue.recharger();
    QVERIFY(lue(vue));
    QCOMPARE(etat->currentIndex(), 1);
    QCOMPARE(compte(), u"3 résultats affichés sur 4."_s);

    // With the dates shown, the filters' lines hold within the window, none over another, none cut.
    periode->setCurrentIndex(4);
    vue.layout()->activate();
    QList<QWidget *> lignes;
    for (QWidget *w : vue.findChildren<QWidget *>())
        if (w->parentWidget() == &vue && w->isVisible()
            && (qobject_cast<QComboBox *>(w) || qobject_cast<QDateEdit *>(w)
                || (qobject_cast<QLabel *>(w) && qobject_cast<QLabel *>(w)->buddy())))
            lignes << w;
    QCOMPARE(lignes.size(), 12);
    for (QWidget *w : lignes) {
        QVERIFY2(vue.rect().contains(w->geometry()), qPrintable(w->objectName()));
        QVERIFY2(w->width() >= w->minimumSizeHint().width(), qPrintable(w->objectName()));
        for (QWidget *autre : lignes)
            QVERIFY2(w == autre || !w->geometry().intersects(autre->geometry()),
                     qPrintable(w->objectName() + u" / "_s + autre->objectName()));
    }
    QVERIFY(vue.table()->geometry().top() > vue.du()->geometry().bottom());

    // Each label's key leads to its field.
    vue.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&vue));
    QTest::keyClick(&vue, Qt::Key_R, Qt::AltModifier);
    QCOMPARE(vue.focusWidget(), periode);
    QTest::keyClick(&vue, Qt::Key_D, Qt::AltModifier);
    QCOMPARE(vue.focusWidget(), vue.du());
    QTest::keyClick(&vue, Qt::Key_U, Qt::AltModifier);
    QCOMPARE(vue.focusWidget(), vue.au());
    QTest::sendKeyEvent(QTest::Click, &vue, Qt::Key_Eacute, u"é"_s, Qt::AltModifier);
    QCOMPARE(vue.focusWidget(), etat);
}

// The teacher's window gathers a closed month of loose records into one file
// as it reads, and shows each record once; with recording off it writes nothing.
void TestCarnetFenetre::recueilALaLecture_data()
{
    QTest::addColumn<bool>("actif");
    QTest::addRow("carnet on") << true;
    QTest::addRow("carnet=false") << false;
}

void TestCarnetFenetre::recueilALaLecture()
{
    QFETCH(bool, actif);
    DossierCarnet dossier(m_reglages.dossierCarnet());
    for (int n = 0; n < seuilRecueil; ++n)
        dossier.noter(note(u"Élève %1"_s.arg(n % 27), u"loup.txt"_s, QDate(2026, 11, 2).addDays(n % 20), 9 * 3600 + n,
                           1, 1, 60, 120, u"V"_s));
    dossier.noter(note(u"Zoé"_s, u"loup.txt"_s, QDate(2026, 12, 1), 9 * 3600, 1, 1, 60, 120, u"V"_s));
    Reglages reglages = m_reglages;
    reglages.carnet = actif;
    CarnetClasse carnet(reglages);
    FauxFenetre faux;
    faux.date = QDate(2026, 12, 22);
    CarnetFenetre vue(carnet, faux);
    QVERIFY(lue(vue));
    QCOMPARE(vue.table()->model()->rowCount(), seuilRecueil + 1);

    // The gathering follows the reading, in its thread, once the table is full.
    const auto compter = [d = QDir(m_reglages.dossierCarnet())](const QString &motif) {
        return d.entryList({motif}, QDir::Files).size();
    };
    if (actif) {
        QTRY_COMPARE(compter(u"recueil-2026-11-*.recueil"_s), 1);
        QTRY_COMPARE(compter(u"*.json"_s), 1); // December's, a month not closed
    } else {
        QTest::qWait(300); // a gathering of these takes a few milliseconds
        QCOMPARE(compter(u"*.recueil"_s), 0);
        QCOMPARE(compter(u"*.json"_s), seuilRecueil + 1);
    }
    // Read again, from the gathered file: the same records, each once.
    vue.recharger();
    QVERIFY(lue(vue));
    QCOMPARE(vue.table()->model()->rowCount(), seuilRecueil + 1);
}

QTEST_MAIN(TestCarnetFenetre)
#include "test_carnet_fenetre.moc"
