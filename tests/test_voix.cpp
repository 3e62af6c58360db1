#include "aides/AidesLecture.h"
#include "ChargeurModules.h"
#include "ChargeurVoix.h"
#include "EcrireFichier.h"
#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "Polices.h"
#include "VoixQt.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextToSpeech>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

QString lire(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Whether the program's voice module is loaded in this process.
bool moduleVoixCharge()
{
    QFile carte(u"/proc/self/maps"_s);
    return carte.open(QIODevice::ReadOnly) && carte.readAll().contains("/liborvalis_voix.so");
}

} // namespace

// Reading aloud with the real engine: a speech-dispatcher of the test's own,
// on a private socket and configuration, whose output module hands each text
// to espeak-ng's French voice and writes the sound to a file, noting the text
// it was given. The file then takes as long to "play" as the sound lasts, so
// that one question can still be speaking when the next comes.
class TestVoix : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // First: it looks at whether the module is loaded yet.
    void moduleChargeAuBesoin();
    void questionEtReponsesDites();
    void uneNouvelleQuestionArreteLaPrecedente();
    void f5SurUneSelection();
    void texteDitParagrapheParParagraphe();
    void grandTexteSansAttendre_data();
    void grandTexteSansAttendre();
    void voixIndisponible_data();
    void voixIndisponible();
    void voixDuModule();
    void voixSansModule();

private:
    void signerEtOuvrir(const QString &nom, const QString &texte = u"loup.txt"_s);
    QString dits() const { return lire(m_dossier.filePath(u"dits.txt"_s)); }

    QTemporaryDir m_dossier;
    QProcess m_serveur;
    QString m_ini;
    QList<QTextToSpeech::State> m_etats;
};

void TestVoix::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    substituerPolices();
    QVERIFY(m_dossier.isValid());
    const QString serveur = QStandardPaths::findExecutable(u"speech-dispatcher"_s);
    const QString modules = u"/usr/lib/speech-dispatcher-modules"_s;
    if (serveur.isEmpty() || QStandardPaths::findExecutable(u"espeak-ng"_s).isEmpty()
        || QStandardPaths::findExecutable(u"soxi"_s).isEmpty() || !QFile::exists(modules + u"/sd_generic"_s))
        QSKIP("speech-dispatcher, espeak-ng ou sox manque (scripts/installer-dependances.sh)");

    const QByteArray d = m_dossier.path().toUtf8();
    QVERIFY(QDir().mkpath(m_dossier.filePath(u"conf/modules"_s)));
    ecrire(m_dossier.filePath(u"conf/speechd.conf"_s),
           "LogLevel 3\nLogDir \"" + d + "/journal\"\n"
           // The module plays nothing itself, yet the server opens an output:
           // libao's null driver, chosen in the server's own home below.
           "AudioOutputMethod \"libao\"\n"
           "AddModule \"fichier\" \"sd_generic\" \"fichier.conf\"\n"
           "DefaultModule fichier\nDefaultLanguage \"fr\"\n");
    ecrire(m_dossier.filePath(u"conf/modules/fichier.conf"_s),
           "GenericExecuteSynth \"printf 'dit: %s\\\\n' \\'$DATA\\' >> " + d + "/dits.txt; "
           "printf %s \\'$DATA\\' | espeak-ng -v $VOICE -s $RATE --stdin -w " + d + "/voix.wav"
           " && sleep $(soxi -D " + d + "/voix.wav) && printf 'fini\\\\n' >> " + d + "/dits.txt\"\n"
           "GenericCmdDependency \"espeak-ng\"\n"
           // Each message whole, not cut into sentences.
           "GenericMaxChunkLength 100000\n"
           "GenericDelimiters \"~\"\n"
           "GenericLanguage \"fr\" \"fr\" \"utf-8\"\n"
           "AddVoice \"fr\" \"MALE1\" \"fr\"\n");
    const QString socket = m_dossier.filePath(u"speechd.sock"_s);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, m_dossier.filePath(u"conf-utilisateur"_s));
    env.insert(u"XDG_RUNTIME_DIR"_s, m_dossier.path());
    env.insert(u"HOME"_s, m_dossier.path());
    ecrire(m_dossier.filePath(u".libao"_s), "default_driver=null\n");
    m_serveur.setProcessEnvironment(env);
    m_serveur.setProcessChannelMode(QProcess::MergedChannels);
    // It ends by itself 10 s after its last client, should the test die first.
    m_serveur.start(serveur, {u"-s"_s, u"-t"_s, u"10"_s, u"-C"_s, m_dossier.filePath(u"conf"_s), u"-S"_s, socket,
                              u"-m"_s, modules, u"-P"_s, m_dossier.filePath(u"speechd.pid"_s), u"-L"_s,
                              m_dossier.filePath(u"journal"_s)});
    QVERIFY(m_serveur.waitForStarted());
    QVERIFY(QDir().mkpath(m_dossier.filePath(u"journal"_s)));
    QTRY_VERIFY2_WITH_TIMEOUT(QFile::exists(socket), m_serveur.readAll().constData(), 10000);
    // The Qt plugin's client finds the server here rather than at the session's socket.
    qputenv("SPEECHD_ADDRESS", "unix_socket:" + socket.toUtf8());

    m_ini = m_dossier.filePath(u"orvalis.conf"_s);
    ecrire(m_ini, "[eleve1]\nnom=L\xC3\xA9" "a\nlectureVoix=oui\n");
    ecrire(m_reglages.dossierTextes() + u"/loup.txt"_s,
           "Le loup vit dans la for\xeat.\r\nIl a faim.\r\n");
    ecrire(m_reglages.dossierQuestionnaires() + u"/loup.qst"_s,
           "2\r\nO\xf9 vit le loup, dans la for\xeat ou dans la mer ? Il faut bien r\xe9" "fl\xe9" "chir avant de r\xe9pondre.\r\n"
           "3\r\nDans la for\xeat\r\nDans la mer\r\nDans le ciel\r\n1\r\n"
           "Que mange-t-il ?\r\n2\r\nDe l'herbe\r\nDe la viande\r\n2\r\n");
}

void TestVoix::cleanupTestCase()
{
    fermer();
    if (m_serveur.state() != QProcess::NotRunning) {
        m_serveur.terminate();
        if (!m_serveur.waitForFinished(5000)) {
            m_serveur.kill();
            m_serveur.waitForFinished();
        }
    }
}

void TestVoix::init()
{
    QFile::remove(m_dossier.filePath(u"dits.txt"_s));
    m_etats.clear();
    nouvelle();
    m_form->aides().placerFichierIni(m_ini);
    // The sound goes to a file here: no sound card is needed.
    m_form->aides().placerFabriqueVoix([] { return std::make_unique<VoixQt>(QString(), [] { return true; }); });
}

void TestVoix::cleanup()
{
    fermer();
}

void TestVoix::signerEtOuvrir(const QString &nom, const QString &texte)
{
    signer(nom);
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    ouvrir(texte);
    if (QTest::currentTestFailed())
        return;

    AidesLecture &aides = m_form->aides();
    QCOMPARE(aides.voix().indisponible(), QString());
    auto *voix = dynamic_cast<VoixQt *>(&aides.voix());
    QVERIFY(voix && voix->moteur());
    QCOMPARE(voix->moteur()->locale().language(), QLocale::French);
    connect(voix->moteur(), &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State e) { m_etats << e; });
}

void TestVoix::moduleChargeAuBesoin()
{
    // The window's own voice, as the program makes it; two windows at once,
    // beside the fixture's, each with its own scripted dialogs.
    auto fenetre = [this](const QString &nom) {
        auto dialogues = std::make_unique<DialoguesScriptes>();
        dialogues->reponses << nom;
        auto form = std::make_unique<Form1>(m_reglages, std::move(dialogues));
        form->aides().placerFichierIni(m_ini);
        form->Form_Load();
        return form;
    };
    QVERIFY(!moduleVoixCharge());
    const auto paul = fenetre(u"Paul"_s); // no reading aids
    QCOMPARE(paul->aides().adaptation().lectureVoix, false);
    QVERIFY(!moduleVoixCharge());
    paul->aides().dire(u"rien"_s);
    QVERIFY(!moduleVoixCharge());
    const auto lea = fenetre(u"Léa"_s); // read to: the voice is made at sign-in
    QCOMPARE(lea->aides().adaptation().lectureVoix, true);
    QVERIFY(moduleVoixCharge());
}

void TestVoix::questionEtReponsesDites()
{
    signerEtOuvrir(u"Léa"_s);
    m_dialogues->reponses << u"1"_s;
    // The pupil answers once the question has been said; then the verdict is.
    m_dialogues->avantDeRepondre = [this] {
        QVERIFY(QTest::qWaitFor([this] { return dits().endsWith(u"Réponse 3 : Dans le ciel.\nfini\n"_s); }, 30000));
    };
    m_form->Question_Click();
    const QString attendu = u"dit: Où vit le loup, dans la forêt ou dans la mer ? Il faut bien réfléchir avant de répondre. "
                            "Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer. Réponse 3 : Dans le ciel.\nfini\n"
                            "dit: C'est exact!.... BRAVO.\nfini\n"_s;
    QTRY_COMPARE_WITH_TIMEOUT(dits(), attendu, 30000);
    QTRY_COMPARE(m_etats, (QList{QTextToSpeech::Speaking, QTextToSpeech::Ready, QTextToSpeech::Speaking,
                                 QTextToSpeech::Ready}));
    QVERIFY(QFileInfo(m_dossier.filePath(u"voix.wav"_s)).size() > 10000); // espeak-ng spoke
}

void TestVoix::uneNouvelleQuestionArreteLaPrecedente()
{
    signerEtOuvrir(u"Léa"_s);
    m_dialogues->reponses << u"1"_s << u"1"_s; // right, then wrong
    // The pupil answers while the question is still being said: the verdict
    // stops it, and a new question stops the verdict.
    m_dialogues->avantDeRepondre = [this] {
        QVERIFY(QTest::qWaitFor(
            [this] { return dits().endsWith(u"Dans le ciel.\n"_s) || dits().endsWith(u"De la viande.\n"_s); }, 30000));
    };
    m_form->Question_Click();
    auto *moteur = dynamic_cast<VoixQt &>(m_form->aides().voix()).moteur();
    QVERIFY(moteur);
    QTRY_VERIFY_WITH_TIMEOUT(dits().endsWith(u"dit: C'est exact!.... BRAVO.\n"_s), 10000);
    m_form->Question_Click(); // while the verdict may still be said
    QTRY_VERIFY_WITH_TIMEOUT(dits().endsWith(u"dit: ERREUR !\nfini\n"_s), 30000);
    QCOMPARE(dits().remove(u"fini\n"_s),
             u"dit: Où vit le loup, dans la forêt ou dans la mer ? Il faut bien réfléchir avant de répondre. "
             "Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer. Réponse 3 : Dans le ciel.\n"
             "dit: C'est exact!.... BRAVO.\n"
             "dit: Que mange-t-il ? Réponse 1 : De l'herbe. Réponse 2 : De la viande.\n"
             "dit: ERREUR !\n"_s);
    // Neither question was said to its end: each was stopped.
    QVERIFY(!dits().contains(u"Dans le ciel.\nfini\n"_s));
    QVERIFY(!dits().contains(u"De la viande.\nfini\n"_s));
    QTRY_COMPARE(m_etats.last(), QTextToSpeech::Ready);
}

void TestVoix::f5SurUneSelection()
{
    signerEtOuvrir(u"Léa"_s);
    QPlainTextEdit *text1 = m_form->controles().Text1;
    QTextCursor curseur(text1->document());
    curseur.setPosition(3);
    curseur.setPosition(25, QTextCursor::KeepAnchor);
    text1->setTextCursor(curseur);
    text1->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(text1, Qt::Key_F5);
    QTRY_COMPARE_WITH_TIMEOUT(dits(), u"dit: loup vit dans la forêt\nfini\n"_s, 30000);
}

void TestVoix::texteDitParagrapheParParagraphe()
{
    signerEtOuvrir(u"Léa"_s);
    QPlainTextEdit *text1 = m_form->controles().Text1;
    text1->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));
    QTest::keyClick(text1, Qt::Key_F5);
    // Each piece once the one before has been said.
    QTRY_COMPARE_WITH_TIMEOUT(dits(), u"dit: Le loup vit dans la forêt.\nfini\ndit: Il a faim.\nfini\n"_s, 30000);
    QTRY_COMPARE(m_etats, (QList{QTextToSpeech::Speaking, QTextToSpeech::Ready, QTextToSpeech::Speaking,
                                 QTextToSpeech::Ready}));
}

void TestVoix::grandTexteSansAttendre_data()
{
    QTest::addColumn<bool>("question"); // what stops it: a question, or F5 on a selection
    QTest::addColumn<QString>("ensuite");
    QTest::addRow("F5 again") << false << u"dit: renard court dans la\nfini\n"_s;
    QTest::addRow("a question") << true
                                << u"dit: Où vit le loup, dans la forêt ou dans la mer ? Il faut bien réfléchir avant de "
                                   "répondre. Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer. Réponse 3 : Dans le ciel.\n"
                                   "fini\ndit: C'est exact!.... BRAVO.\nfini\n"_s;
}

void TestVoix::grandTexteSansAttendre()
{
    QFETCH(bool, question);
    QFETCH(QString, ensuite);
    // 10 MB in paragraphs of many sentences.
    const QString grand = m_reglages.dossierTextes() + u"/grand.txt"_s;
    const auto enlever = qScopeGuard([&] {
        QFile::remove(grand);
        QFile::remove(m_reglages.dossierQuestionnaires() + u"/grand.qst"_s);
    });
    {
        QByteArray paragraphe;
        for (int n = 0; n < 20; ++n)
            paragraphe += "Le renard court dans la for\xeat et le loup le suit de loin sans bruit. ";
        paragraphe += "\r\n";
        QByteArray contenu;
        contenu.reserve(10'000'000 + paragraphe.size());
        while (contenu.size() < 10'000'000)
            contenu += paragraphe;
        ecrire(grand, contenu);
        QVERIFY(QFile::copy(m_reglages.dossierQuestionnaires() + u"/loup.qst"_s,
                            m_reglages.dossierQuestionnaires() + u"/grand.qst"_s));
    }
    signerEtOuvrir(u"Léa"_s, u"grand.txt"_s);
    auto &voix = dynamic_cast<VoixQt &>(m_form->aides().voix());
    QPlainTextEdit *text1 = m_form->controles().Text1;
    text1->setFocus();
    QVERIFY(QTest::qWaitForWindowActive(m_form.get()));

    // The window's own events go on while the text is said.
    QTimer tic;
    int ticsEnParlant = 0;
    connect(&tic, &QTimer::timeout, this, [&] { ticsEnParlant += voix.moteur()->state() == QTextToSpeech::Speaking; });
    tic.start(20);
    QTest::keyClick(text1, Qt::Key_F5);
    QVERIFY(voix.morceauxEnAttente()); // the service was given a piece, not the text
    QTRY_VERIFY_WITH_TIMEOUT(ticsEnParlant >= 3, 20000);
    const QString premier = dits();
    QVERIFY2(premier.startsWith(u"dit: Le renard court dans la forêt et le loup le suit de loin sans bruit. Le renard"_s),
             qPrintable(premier.left(200)));
    QVERIFY2(premier.endsWith(u" sans bruit.\n"_s) && premier.size() <= 5 + MorceauxADire::longueurParDefaut + 1,
             qPrintable(premier));

    // Stopped at once, and what was left of the text with it.
    if (question) {
        m_dialogues->reponses << u"1"_s;
        m_dialogues->avantDeRepondre = [this] {
            QVERIFY(QTest::qWaitFor([this] { return dits().endsWith(u"Dans le ciel.\nfini\n"_s); }, 30000));
        };
        m_form->Question_Click();
    } else {
        QTextCursor curseur(text1->document());
        curseur.setPosition(3);
        curseur.setPosition(23, QTextCursor::KeepAnchor);
        text1->setTextCursor(curseur);
        QTest::keyClick(text1, Qt::Key_F5);
    }
    QVERIFY(!voix.morceauxEnAttente());
    QTRY_COMPARE_WITH_TIMEOUT(dits(), premier + ensuite, 30000);
    QTRY_COMPARE(m_etats.last(), QTextToSpeech::Ready);
    QVERIFY(!voix.morceauxEnAttente());
    QCOMPARE(dits(), premier + ensuite);
}

void TestVoix::voixIndisponible_data()
{
    QTest::addColumn<QString>("moteur");
    QTest::addColumn<bool>("son");
    QTest::addColumn<QString>("raison");
    QTest::addRow("no engine plugin") << u"moteur-absent"_s << true << u"qt6-speech-speechd-plugin"_s;
    QTest::addRow("no sound output") << QString() << false << u"aucune sortie son"_s;
}

void TestVoix::voixIndisponible()
{
    QFETCH(QString, moteur);
    QFETCH(bool, son);
    QFETCH(QString, raison);
    VoixQt voix(moteur, [son] { return son; });
    QVERIFY2(voix.indisponible().contains(raison), qPrintable(voix.indisponible()));
    QVERIFY(voix.indisponible().startsWith(u"La lecture à voix haute n'est pas possible"_s));
    voix.dire(u"rien"_s); // silently nothing
    QVERIFY(!voix.moteur());
}

void TestVoix::voixDuModule()
{
    const std::unique_ptr<Voix> voix = ChargeurVoix::creer(QString(), [] { return true; });
    QCOMPARE(voix->indisponible(), QString());
    voix->dire(u"Le loup a faim."_s);
    QTRY_COMPARE_WITH_TIMEOUT(dits(), u"dit: Le loup a faim.\nfini\n"_s, 30000);

    // The module's voice says why it cannot speak, as VoixQt does.
    const std::unique_ptr<Voix> sansSon = ChargeurVoix::creer(QString(), [] { return false; });
    QVERIFY2(sansSon->indisponible().contains(u"aucune sortie son"_s), qPrintable(sansSon->indisponible()));
}

void TestVoix::voixSansModule()
{
    QTemporaryDir vide;
    ChargeurModules::placerDossier(vide.path());
    const std::unique_ptr<Voix> voix = ChargeurVoix::creer(QString(), [] { return true; });
    ChargeurModules::placerDossier(QString());
    const QString raison = voix->indisponible();
    QVERIFY2(raison.startsWith(u"La lecture à voix haute n'est pas possible sur cet ordinateur : "
                               "le module de lecture à voix haute d'Orvalis n'a pas pu être chargé ("_s),
             qPrintable(raison));
    QVERIFY(raison.contains(vide.path()));
    voix->dire(u"rien"_s); // silently nothing
    voix->taire();
    QCOMPARE(voix->indisponible(), raison);
}

QTEST_MAIN(TestVoix)
#include "test_voix.moc"
