#include "Accueil.h"
#include "FauxFenetre.h"
#include "HacheRapide.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {
const Reglages reglages{u"Tuteur"_s, u"/ecole/c"_s};
const QString dossierTextes = u"/ecole/c/velmo.zk/orvalis/textes"_s;

// The school's settings with a teacher's password.
Reglages avecMotDePasse(const QByteArray &motDePasse)
{
    Reglages avec{u"Tuteur"_s, u"/ecole/c"_s};
    avec.teacherPassword = hacheRapide(motDePasse);
    return avec;
}

using Reponse = FauxFenetre::ReponseMotDePasse;
} // namespace

class TestAccueil : public QObject
{
    Q_OBJECT

private slots:
    void nomDemandeJusquaEtreDonne();
    void banniere();
    void droits_data();
    void droits();
    void ecranApresAccueil();
    void exemplesDuTuteurEnPanne();
    void remiseAZeroPartielle();
    void listesSurLeDossierDesTextes();
    void dossierDesTextesIlisible_data();
    void dossierDesTextesIlisible();
    void eleveSansLeDernierDossierDuLecteur();
    void reglagesEnPanne();
    void motDePasse_data();
    void motDePasse();
    void attenteQuiDouble();
};

void TestAccueil::nomDemandeJusquaEtreDonne()
{
    Etat etat;
    FauxFenetre fenetre;
    fenetre.reponses = {QString(), QString(), u" "_s}; // Cancel, OK on an empty field, one blank
    accueil(etat, fenetre, reglages);
    QCOMPARE(etat.nom, u" "_s);
    QCOMPARE(fenetre.demandes.size(), 3);
    for (const FauxFenetre::Demande &demande : fenetre.demandes) {
        QCOMPARE(demande.invite, orvalis::banniere());
        QCOMPARE(demande.titre, u"Orvalis 3.0"_s);
        QCOMPARE(demande.defaut, QString());
    }
}

void TestAccueil::banniere()
{
    const QStringList lignes = orvalis::banniere().split(u'\r');
    QCOMPARE(lignes.size(), 14);
    QCOMPARE(lignes[0], u"Orvalis 3.0   (32 bits et noms longs)"_s);
    QCOMPARE(lignes[1], u"         Février 1999"_s);
    QCOMPARE(lignes[2], QString());
    // Who wrote it and where help is: nobody invented, no address that does not exist.
    QCOMPARE(lignes[3], u"      Les auteurs d'Orvalis"_s);
    QCOMPARE(lignes[4], u"      Programme de lecture pour la classe"_s);
    QCOMPARE(lignes[5], QString());
    QCOMPARE(lignes[6], u"Aide: menu « ? », commande « Manuel »"_s);
    QCOMPARE(lignes[7], u"Documentation: le fichier README.md d'Orvalis"_s);
    QCOMPARE(lignes.mid(8, 5), QStringList(5, QString()));
    QCOMPARE(lignes[13], u"Tapez votre nom:"_s); // no CR after it
    QVERIFY(!orvalis::banniere().contains(u'\n'));
}

void TestAccueil::droits_data()
{
    QTest::addColumn<QString>("teacherName");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("tuteur");
    QTest::addRow("teacher") << u"Tuteur"_s << u"Tuteur"_s << true;
    QTest::addRow("other case") << u"Tuteur"_s << u"tuteur"_s << false;
    QTest::addRow("trailing blank") << u"Tuteur"_s << u"Tuteur "_s << false;
    QTest::addRow("pupil") << u"Tuteur"_s << u"Julie"_s << false;
    QTest::addRow("teacher name from the settings") << u"Mme Rivière"_s << u"Mme Rivière"_s << true;
    QTest::addRow("default name is not special") << u"Mme Rivière"_s << u"Tuteur"_s << false;
}

void TestAccueil::droits()
{
    QFETCH(QString, teacherName);
    QFETCH(QString, nom);
    QFETCH(bool, tuteur);
    Etat etat;
    FauxFenetre fenetre;
    // The rights of the one signed in before are the opposite: both must be set.
    fenetre.menus[ElementMenu::save] = !tuteur;
    fenetre.menus[ElementMenu::edite] = !tuteur;
    fenetre.menusVisibles[ElementMenu::questionnaire] = !tuteur;
    fenetre.menusVisibles[ElementMenu::carnet] = !tuteur;
    fenetre.menusVisibles[ElementMenu::adaptations] = !tuteur;
    fenetre.reponses << nom;
    etat.tuteur = !tuteur;
    accueil(etat, fenetre, Reglages{teacherName, u"/ecole/c"_s});
    QCOMPARE(etat.tuteur, tuteur);
    QVERIFY(fenetre.demandesMotDePasse.isEmpty()); // without a password, the name alone
    QCOMPARE(fenetre.menus.value(ElementMenu::save), tuteur);
    QCOMPARE(fenetre.menus.value(ElementMenu::edite), tuteur);
    // The questionnaire editor, the record book and the reading aids' window are the teacher's;
    // a pupil's own aids, after those of the one before are taken off.
    QCOMPARE(fenetre.menusVisibles.value(ElementMenu::questionnaire), tuteur);
    QCOMPARE(fenetre.menusVisibles.value(ElementMenu::carnet), tuteur);
    QCOMPARE(fenetre.menusVisibles.value(ElementMenu::adaptations), tuteur);
    QCOMPARE(fenetre.aides, tuteur ? QStringList{QString()} : (QStringList{QString(), nom}));
    // A shared texts folder gets its examples from the teacher only.
    QCOMPARE(fenetre.exemplesDuTuteurDemandes, tuteur ? 1 : 0);
    if (tuteur) {
        QCOMPARE(fenetre.messages.size(), 1);
        QCOMPARE(fenetre.messages.first().texte,
                 u"Bonjour Tuteur ! Vous avez accès au fonctions d'édition et de sauvegarde."_s);
        QCOMPARE(fenetre.messages.first().titre, u"Orvalis: édition"_s);
    } else {
        QVERIFY(fenetre.messages.isEmpty());
    }
}

// The teacher hears why the examples are missing, after her greeting.
void TestAccueil::exemplesDuTuteurEnPanne()
{
    Etat etat;
    FauxFenetre fenetre;
    fenetre.problemeExemples = u"Le dossier « /ecole/c/velmo.zk/orvalis/textes » n'a pas pu être créé : "
                               u"le système a refusé sa création."_s;
    fenetre.reponses << u"Tuteur"_s;
    accueil(etat, fenetre, reglages);
    QCOMPARE(fenetre.messages.size(), 2);
    QCOMPARE(fenetre.messages.at(1).texte, fenetre.problemeExemples);
}

void TestAccueil::ecranApresAccueil()
{
    Etat etat;
    FauxFenetre fenetre;
    fenetre.imprimer({Element(u"une question"_s)});
    fenetre.legende(Controle::Question, u"Question  4"_s);
    fenetre.montrer(Controle::Picture1, true);
    fenetre.couleurFond(couleur::noir);
    fenetre.reponses << u"Julie"_s;
    accueil(etat, fenetre, reglages);

    QCOMPARE(fenetre.texteBoite, u"<------------- Double cliquer sur un fichier texte."_s);
    QVERIFY(fenetre.surface.traces().isEmpty());
    QCOMPARE(fenetre.surface.fond(), couleur::bleuClair);
    QCOMPARE(fenetre.legendes[Controle::Question], u"Questions"_s);
    const QHash<Controle, bool> attendu = {
        {Controle::File1, true},     {Controle::Text1, true},     {Controle::Drive1, false},
        {Controle::Dir1, false},     {Controle::fin, false},      {Controle::Question, false},
        {Controle::Picture1, false}, {Controle::Picture2, false},
    };
    QCOMPARE(fenetre.visibles, attendu);
    QCOMPARE(fenetre.menus.value(ElementMenu::imprésultats, true), false);
}

void TestAccueil::remiseAZeroPartielle()
{
    Etat etat;
    etat.numquestion = 3;
    etat.suivi = u"VF?"_s;
    etat.verdict = u"V"_s;
    etat.justes = 1;
    etat.lettre = u"?"_s;
    etat.saisie = u"2"_s;
    etat.modif = 1;
    etat.reussite = 50;
    etat.fichier = u"loup.txt"_s;
    etat.heuredebut = 1234;
    etat.nbquestions = 2;
    etat.question[1] = u"Où vit le loup ?"_s;
    FauxFenetre fenetre;
    fenetre.reponses << u"Paul"_s;
    accueil(etat, fenetre, reglages);

    QCOMPARE(etat.numquestion, 1);
    QCOMPARE(etat.suivi, QString());
    QCOMPARE(etat.verdict, QString());
    QCOMPARE(etat.justes, 0);
    QCOMPARE(etat.lettre, QString());
    QCOMPARE(etat.saisie, QString());
    QCOMPARE(etat.modif, 0);
    QCOMPARE(etat.nom, u"Paul"_s);
    // The rest stays as the last work left it.
    QCOMPARE(etat.reussite, std::optional<double>(50));
    QCOMPARE(etat.fichier, u"loup.txt"_s);
    QCOMPARE(etat.heuredebut, 1234);
    QCOMPARE(etat.nbquestions, 2.0);
    QCOMPARE(etat.question[1], u"Où vit le loup ?"_s);
}

// The file list, then the folder list, then drive c:, which the window
// chains to its own current folder (tested on the real widgets).
void TestAccueil::listesSurLeDossierDesTextes()
{
    Etat etat;
    FauxFenetre fenetre;
    fenetre.reponses << u"Julie"_s;
    accueil(etat, fenetre, reglages);
    QCOMPARE(fenetre.listes, (QStringList{u"fichiers "_s + dossierTextes, u"dossiers "_s + dossierTextes,
                                          u"lecteur c:"_s}));
}

void TestAccueil::dossierDesTextesIlisible_data()
{
    QTest::addColumn<QString>("lecteur");
    QTest::addRow("teacher left on a folder of drive c:") << u"c:"_s;
    QTest::addRow("teacher left on another drive") << u"/media/cle"_s;
}

void TestAccueil::dossierDesTextesIlisible()
{
    // The teacher browsed elsewhere; now the texts folder cannot be read, so
    // the file list stays where the teacher left it, and the drive takes it
    // to c:'s last folder: neither may be shown to whoever signs in.
    QFETCH(QString, lecteur);
    const QString dossierDuTuteur = u"/ecole/c/prive"_s;
    Etat etat;
    FauxFenetre fenetre;
    fenetre.dossierDesFichiers = lecteur == u"c:"_s ? dossierDuTuteur : u"/media/cle/copies"_s;
    fenetre.fichiersApres[u"lecteur c:"_s] = lecteur == u"c:"_s ? fenetre.dossierDesFichiers : dossierDuTuteur;
    fenetre.dossiersIlisibles << dossierTextes;
    fenetre.reponses << u"Julie"_s;
    accueil(etat, fenetre, reglages);

    QCOMPARE(fenetre.listes, (QStringList{u"fichiers "_s + dossierTextes, u"dossiers "_s + dossierTextes,
                                          u"lecteur c:"_s, u"vider"_s}));
    QVERIFY(fenetre.listeFichiersVide);
    QCOMPARE(fenetre.dossierDesFichiers, QString());
    QVERIFY(fenetre.visibles[Controle::File1]);
}

void TestAccueil::eleveSansLeDernierDossierDuLecteur()
{
    // The teacher browsed a folder of drive c:, then another drive: the
    // drive's change takes the file list back to that folder, so a pupil's
    // list is set to the texts folder once more.
    Etat etat;
    FauxFenetre fenetre;
    fenetre.fichiersApres[u"lecteur c:"_s] = u"/ecole/c/prive"_s;
    fenetre.reponses << u"Julie"_s;
    accueil(etat, fenetre, reglages);
    QCOMPARE(fenetre.listes, (QStringList{u"fichiers "_s + dossierTextes, u"dossiers "_s + dossierTextes,
                                          u"lecteur c:"_s, u"fichiers "_s + dossierTextes}));
    QCOMPARE(fenetre.dossierDesFichiers, dossierTextes);
    QVERIFY(!fenetre.listeFichiersVide);
}

void TestAccueil::reglagesEnPanne()
{
    // Settings that cannot be trusted: the default name gets no rights either.
    Reglages enPanne(u"Tuteur"_s, u"/ecole/c"_s);
    enPanne.probleme = u"Les réglages ne peuvent pas être utilisés."_s;
    Etat etat;
    FauxFenetre fenetre;
    fenetre.reponses << u"Tuteur"_s;
    etat.tuteur = true;
    accueil(etat, fenetre, enPanne);
    QVERIFY(!etat.tuteur);
    QCOMPARE(fenetre.menus.value(ElementMenu::save), false);
    QCOMPARE(fenetre.menus.value(ElementMenu::edite), false);
    QVERIFY(fenetre.messages.isEmpty());
}

void TestAccueil::motDePasse_data()
{
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<QList<Reponse>>("motsDePasse");
    QTest::addColumn<QString>("signe");
    QTest::addColumn<bool>("tuteur");
    QTest::addColumn<QStringList>("messages");

    const QString bonjour = u"Bonjour Tuteur ! Vous avez accès au fonctions d'édition et de sauvegarde."_s;
    const QString incorrect = u"Mot de passe incorrect."_s;
    QTest::addRow("right password")
        << QStringList{u"Tuteur"_s} << QList<Reponse>{{u"craie verte"_s}} << u"Tuteur"_s << true
        << QStringList{bonjour};
    QTest::addRow("wrong password, then a pupil signs in")
        << QStringList{u"Tuteur"_s, u"Julie"_s} << QList<Reponse>{{u"craie"_s}} << u"Julie"_s << false
        << QStringList{incorrect};
    QTest::addRow("empty password is a wrong one")
        << QStringList{u"Tuteur"_s, u"Julie"_s} << QList<Reponse>{{QString()}} << u"Julie"_s << false
        << QStringList{incorrect};
    QTest::addRow("cancel goes back to the name, without a word")
        << QStringList{u"Tuteur"_s, u"Tuteur"_s} << QList<Reponse>{{std::nullopt}, {u"craie verte"_s}}
        << u"Tuteur"_s << true << QStringList{bonjour};
    QTest::addRow("a wrong password never gives the rights, even to the teacher's name")
        << QStringList{u"Tuteur"_s, u"Tuteur"_s, u"Léo"_s}
        << QList<Reponse>{{u"Craie verte"_s}, {u"craie verte "_s, 1000}} << u"Léo"_s << false
        << QStringList{incorrect, incorrect};
    QTest::addRow("a pupil's name asks nothing more")
        << QStringList{u"Julie"_s} << QList<Reponse>{} << u"Julie"_s << false << QStringList{};
}

void TestAccueil::motDePasse()
{
    QFETCH(QStringList, noms);
    QFETCH(QList<Reponse>, motsDePasse);
    QFETCH(QString, signe);
    QFETCH(bool, tuteur);
    QFETCH(QStringList, messages);

    Etat etat;
    FauxFenetre fenetre;
    fenetre.reponses = noms;
    fenetre.motsDePasse = motsDePasse;
    accueil(etat, fenetre, avecMotDePasse("craie verte"));

    QCOMPARE(etat.nom, signe);
    QCOMPARE(etat.tuteur, tuteur);
    QCOMPARE(fenetre.demandes.size(), noms.size()); // every name was asked for
    QCOMPARE(fenetre.demandesMotDePasse.size(), motsDePasse.size());
    for (const FauxFenetre::DemandeMotDePasse &demande : fenetre.demandesMotDePasse) {
        QCOMPARE(demande.invite, u"Mot de passe de l'enseignant :"_s);
        QCOMPARE(demande.titre, u"Orvalis 3.0"_s);
    }
    QStringList montres;
    for (const FauxFenetre::Message &message : fenetre.messages)
        montres << message.texte;
    QCOMPARE(montres, messages);
    QCOMPARE(fenetre.menus.value(ElementMenu::save), tuteur);
    QCOMPARE(fenetre.menus.value(ElementMenu::edite), tuteur);
    QCOMPARE(fenetre.menusVisibles.value(ElementMenu::questionnaire), tuteur);
    QCOMPARE(fenetre.menusVisibles.value(ElementMenu::carnet), tuteur);
    QCOMPARE(fenetre.menusVisibles.value(ElementMenu::adaptations), tuteur);
}

void TestAccueil::attenteQuiDouble()
{
    // Each wrong try in a row makes the next wait twice as long, up to a
    // minute; the count outlives "&Ouvrir", and the right password ends it.
    const Reglages ecole = avecMotDePasse("craie verte");
    Etat etat;
    FauxFenetre fenetre;
    QList<qint64> attendues;
    qint64 instant = 5000;
    for (int essai = 0; essai < 9; ++essai) {
        fenetre.reponses << u"Tuteur"_s;
        fenetre.motsDePasse << Reponse{u"faux"_s, instant};
        attendues << EssaisMotDePasse::delai(essai);
        instant += EssaisMotDePasse::delai(essai + 1);
    }
    fenetre.reponses << u"Julie"_s;
    accueil(etat, fenetre, ecole);
    QList<qint64> montrees;
    for (const FauxFenetre::DemandeMotDePasse &demande : fenetre.demandesMotDePasse)
        montrees << demande.attente;
    QCOMPARE(attendues, (QList<qint64>{0, 1000, 2000, 4000, 8000, 16000, 32000, 60000, 60000}));
    QCOMPARE(montrees, attendues);
    QVERIFY(!etat.tuteur);

    // "&Ouvrir", then the right password typed 10 s too early: not even checked.
    fenetre = FauxFenetre();
    fenetre.maintenant = instant - 60000;
    fenetre.reponses << u"Tuteur"_s << u"Tuteur"_s;
    fenetre.motsDePasse << Reponse{u"craie verte"_s, instant - 10000} << Reponse{u"craie verte"_s, instant};
    accueil(etat, fenetre, ecole);
    QCOMPARE(fenetre.demandesMotDePasse.size(), 2);
    QCOMPARE(fenetre.demandesMotDePasse.first().attente, 60000);
    QCOMPARE(fenetre.demandesMotDePasse.last().attente, 10000);
    QVERIFY(etat.tuteur);

    // The count starts again: one wrong try waits one second.
    fenetre = FauxFenetre();
    fenetre.maintenant = instant;
    fenetre.reponses << u"Tuteur"_s << u"Tuteur"_s << u"Julie"_s;
    fenetre.motsDePasse << Reponse{u"faux"_s, instant} << Reponse{u"faux"_s, instant + 1000};
    accueil(etat, fenetre, ecole);
    QCOMPARE(fenetre.demandesMotDePasse.last().attente, 1000);
}

QTEST_GUILESS_MAIN(TestAccueil)
#include "test_accueil.moc"
