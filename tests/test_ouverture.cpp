/*
 * Tests the opening of a text and of its multiple-choice questionnaire against real files in a
 * temporary folder and a fake window that records what it is told to show. Each test writes its
 * files, picks one by name with choisirFichier, opens it with ouvrirTexte, then compares the state
 * and the fake window with what a pupil or teacher should get. The state is filled beforehand with
 * leftovers from another questionnaire, so a refused file can be told from a loaded one. Malformed
 * files, pipes and devices are expected to give one message and leave the question control hidden.
 */
#include "FauxFenetre.h"
#include "OuvertureTexte.h"
#include "TubeNomme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// The two-question example, as a classroom file: Windows-1252 and CR LF.
const QByteArray qcmLoup = "2\r\nO\xF9 vit le loup ?\r\n3\r\nDans la for\xEAt\r\nDans la mer\r\nDans le ciel\r\n1\r\n"
                           "Que mange-t-il ?\r\n2\r\nDe l'herbe\r\nDe la viande\r\n2\r\n";
const QByteArray texteLoup = "Le loup vit dans la for\xEAt.\r\nIl a tr\xE8s faim.\r\n";

QByteArray questionnaireDe(int questions, int reponses)
{
    QByteArray contenu = QByteArray::number(questions) + "\r\n";
    for (int q = 1; q <= questions; ++q) {
        contenu += "Question " + QByteArray::number(q) + "\r\n" + QByteArray::number(reponses) + "\r\n";
        for (int r = 1; r <= reponses; ++r)
            contenu += "R\xE9ponse " + QByteArray::number(r) + "\r\n";
        contenu += "1\r\n";
    }
    return contenu;
}

} // namespace

// Qt Test runs the private slots as tests, calling init() before each one and before each data
// row. A slot whose name ends in _data only supplies the rows for the slot it is named after.
class TestOuverture : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void eleveOuvreUnTexte();
    void texteVide();
    void modeEdition();
    void questionnaireSansEgardALaCasse();
    void fichiers_data();
    void fichiers();
    void texteIntrouvable();
    void grandTexte();
    void tubeNommeRefuseSansAttendre_data();
    void tubeNommeRefuseSansAttendre();
    void peripheriqueRefuse();

private:
    void ecrire(const QString &nom, const QByteArray &contenu);
    void ouvrir(const QString &nom);

    // Held by pointer so that init() can replace it; destroying the old object also removes its
    // folder from disk.
    std::unique_ptr<QTemporaryDir> m_dossier;
    Etat m_etat;
    std::unique_ptr<FauxFenetre> m_fenetre;
};

void TestOuverture::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(QDir(m_dossier->path()).mkpath(u"qcm"_s));
    // The state outlives a test because all tests run on one object, so it is reset here before
    // the known values go in.
    m_etat = Etat();
    m_etat.nom = u"Julie"_s;
    m_etat.numquestion = 1;
    // What an earlier questionnaire left in the tables.
    m_etat.question[1] = u"ancienne question"_s;
    // Differs from the question count of each file that loads in these tests (1, 2 or 20), so
    // finding 5 afterwards proves that nothing was loaded.
    m_etat.nbquestions = 5;
    m_fenetre = std::make_unique<FauxFenetre>();
    m_fenetre->dossierDesFichiers = m_dossier->path();
    // Hidden at the start, so a test that finds it visible knows the opening itself showed it.
    m_fenetre->montrer(Controle::Question, false);
    // Nine hours in seconds, 32400; eleveOuvreUnTexte expects this value back as the start time.
    m_fenetre->heure = 9 * 3600;
}

// Writes the bytes untouched: without the Text flag Qt leaves line ends alone, which the CR, LF
// and CR LF cases depend on. A name under qcm/ needs the subfolder made by init().
void TestOuverture::ecrire(const QString &nom, const QByteArray &contenu)
{
    QFile fichier(m_dossier->filePath(nom));
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(contenu);
}

// Goes through both steps in the user's order, since the choice must be made before the opening.
// The title check confirms that the chosen name reached the window.
void TestOuverture::ouvrir(const QString &nom)
{
    choisirFichier(m_etat, *m_fenetre, nom);
    QCOMPARE(m_fenetre->titreFenetre, nom);
    ouvrirTexte(m_etat, *m_fenetre);
}

void TestOuverture::eleveOuvreUnTexte()
{
    ecrire(u"loup.txt"_s, texteLoup);
    ecrire(u"qcm/loup.qst"_s, qcmLoup);
    ouvrir(u"loup.txt"_s);

    QCOMPARE(m_etat.chemin, m_dossier->filePath(u"loup.txt"_s));
    QCOMPARE(m_etat.cheminqcm, m_dossier->filePath(u"qcm/loup.qst"_s));
    QCOMPARE(m_etat.heuredebut, 9 * 3600);
    // Windows-1252 bytes have become Unicode and each CR LF a single LF; the last line end is
    // kept.
    QCOMPARE(m_etat.texte, u"Le loup vit dans la forêt.\nIl a très faim.\n"_s);
    QCOMPARE(m_fenetre->texteBoite, m_etat.texte);
    QCOMPARE(m_fenetre->lignes(), (QStringList{u" Lire le texte"_s, u"puis répondre aux questions."_s}));
    QCOMPARE(m_fenetre->surface.traces().first().y, 17);
    QVERIFY(!m_fenetre->visibles[Controle::File1]);
    QVERIFY(m_fenetre->visibles[Controle::Question]);
    QVERIFY(m_fenetre->messages.isEmpty());

    QCOMPARE(m_etat.nbquestions, 2.0);
    QCOMPARE(m_etat.numquestion, 1);
    QCOMPARE(m_etat.question[1], u"Où vit le loup ?"_s);
    // Tables are indexed from 1: question[1] is the first question and reponse[1][2] its second
    // answer.
    QCOMPARE(m_etat.nbreponses[1], 3.0);
    QCOMPARE(m_etat.reponse[1][2], u"Dans la mer"_s);
    QCOMPARE(m_etat.bonne[1], 1.0);
    QCOMPARE(m_etat.reponse[2][2], u"De la viande"_s);
    QCOMPARE(m_etat.bonne[2], 2.0);
}

void TestOuverture::texteVide()
{
    ecrire(u"vide.txt"_s, QByteArray());
    ecrire(u"qcm/vide.qst"_s, qcmLoup);
    // Fills the box first, so that finding it empty afterwards shows the opening cleared it.
    m_fenetre->afficherTexte(u"<------------- Double cliquer sur un fichier texte."_s);
    ouvrir(u"vide.txt"_s);
    QCOMPARE(m_fenetre->texteBoite, QString());
    QCOMPARE(m_etat.nbquestions, 2.0);
    QVERIFY(m_fenetre->visibles[Controle::Question]);
}

void TestOuverture::modeEdition()
{
    // The teacher opens the questionnaire file itself: shown as text, nothing loaded.
    ecrire(u"qcm/loup.qst"_s, qcmLoup);
    m_fenetre->dossierDesFichiers = m_dossier->filePath(u"qcm"_s);
    m_etat.modif = 1;
    // Values a loaded questionnaire might reset; editing must leave both alone.
    m_etat.numquestion = 4;
    m_etat.suivi = u"VF"_s;
    ouvrir(u"loup.qst"_s);

    QCOMPARE(m_fenetre->lignes(), QStringList{u"Ouverture de "_s + m_dossier->filePath(u"qcm/loup.qst"_s)});
    QVERIFY(m_fenetre->visibles[Controle::File1]);
    QVERIFY(!m_fenetre->visibles[Controle::Question]);
    QVERIFY(m_fenetre->texteBoite.startsWith(u"2\nOù vit le loup ?\n3\n"_s));
    QCOMPARE(m_etat.question[1], u"ancienne question"_s);
    QCOMPARE(m_etat.numquestion, 4);
    QCOMPARE(m_etat.suivi, u"VF"_s);
    QVERIFY(m_fenetre->messages.isEmpty());
}

void TestOuverture::questionnaireSansEgardALaCasse()
{
    // Copied from Windows: LOUP.TXT beside qcm/loup.qst.
    ecrire(u"LOUP.TXT"_s, texteLoup);
    ecrire(u"qcm/loup.qst"_s, qcmLoup);
    ouvrir(u"LOUP.TXT"_s);
    QVERIFY2(m_fenetre->messages.isEmpty(), qPrintable(m_fenetre->messages.value(0).texte));
    QCOMPARE(m_etat.nbquestions, 2.0);
}

void TestOuverture::fichiers_data()
{
    QTest::addColumn<QByteArray>("texte");
    QTest::addColumn<QByteArray>("questionnaire");
    QTest::addColumn<QString>("texteAffiche");
    // The number of questions expected after loading; a negative value sends fichiers() down the
    // refusal checks.
    QTest::addColumn<int>("questions"); // -1: refused
    QTest::addColumn<QString>("ligneEnDefaut");

    const QByteArray texte = "Un texte.\r\n";
    const QString affiche = u"Un texte.\n"_s;
    QTest::addRow("well formed") << texte << qcmLoup << affiche << 2 << QString();
    QTest::addRow("empty questionnaire") << texte << QByteArray() << affiche << -1 << u"ligne 1 "_s;
    QTest::addRow("only blank lines") << texte << QByteArray("\r\n\r\n\r\n") << affiche << -1 << u"ligne 1 "_s;
    // The length is given because the array starts with a zero byte, where a plain C string would
    // end.
    QTest::addRow("binary") << texte << QByteArray("\x00\x01\x02\xFF\x00", 5) << affiche << -1 << u"ligne 1 "_s;
    QTest::addRow("21 questions") << texte << questionnaireDe(21, 2) << affiche << -1 << u"ligne 1 "_s;
    QTest::addRow("20 questions") << texte << questionnaireDe(20, 10) << affiche << 20 << QString();
    QTest::addRow("11 answers") << texte << questionnaireDe(1, 11) << affiche << -1 << u"ligne 3 "_s;
    QTest::addRow("count 40000") << texte << QByteArray("40000\r\n") << affiche << -1 << u"ligne 1 "_s;
    QTest::addRow("count -1") << texte << QByteArray("-1\r\n") << affiche << -1 << u"ligne 1 "_s;
    // A leading plus sign, quotes and a fraction are all accepted as numbers, here even 1.5 as the
    // right answer.
    QTest::addRow("signed, quoted and fractional numbers")
        << texte << QByteArray("+1\r\nQ ?\r\n\"2\"\r\nA\r\nB\r\n1.5\r\n") << affiche << 1 << QString();
    QTest::addRow("truncated in a question") << texte << qcmLoup.left(qcmLoup.indexOf("Que mange")) << affiche << -1
                                             << u"ligne 8 "_s;
    QTest::addRow("truncated in the answers") << texte << qcmLoup.left(qcmLoup.indexOf("De la viande")) << affiche
                                              << -1 << u"ligne 11 "_s;
    QTest::addRow("truncated before the right answer")
        << texte << qcmLoup.left(qcmLoup.lastIndexOf("2\r\n")) << affiche << -1 << u"ligne 12 "_s;
    QTest::addRow("a word where the answer count goes")
        << texte << QByteArray("1\r\nQ ?\r\nDans la mer\r\n") << affiche << -1 << u"ligne 3 "_s;
    QByteArray lf = qcmLoup, cr = qcmLoup;
    lf.replace("\r\n", "\n");
    cr.replace("\r\n", "\r");
    QTest::addRow("lone LF line ends") << QByteArray("Un\ntexte.\n") << lf << u"Un\ntexte.\n"_s << 2 << QString();
    QTest::addRow("lone CR line ends") << QByteArray("Un\rtexte.\r") << cr << u"Un\ntexte.\n"_s << 2 << QString();
    // These two bytes have no character in the code page and must come through as the code points
    // of equal value, not be dropped or replaced.
    QTest::addRow("bytes undefined in Windows-1252")
        << QByteArray("a\x81z\x8D\r\n") << qcmLoup << u"a\u0081z\u008D\n"_s << 2 << QString();
    // The mark switches decoding to UTF-8, so the bytes C3 AA give one letter, and the mark itself
    // must not appear in the text.
    QTest::addRow("UTF-8 with a byte order mark")
        << QByteArray("\xEF\xBB\xBFLa for\xC3\xAAt.\n") << qcmLoup << u"La forêt.\n"_s << 2 << QString();
    QTest::addRow("binary text") << QByteArray("a\0b\r\n", 5) << qcmLoup << u"a\u0000b\n"_s << 2 << QString();
}

void TestOuverture::fichiers()
{
    QFETCH(QByteArray, texte);
    QFETCH(QByteArray, questionnaire);
    QFETCH(QString, texteAffiche);
    QFETCH(int, questions);
    QFETCH(QString, ligneEnDefaut);

    ecrire(u"essai.txt"_s, texte);
    ecrire(u"qcm/essai.qst"_s, questionnaire);
    ouvrir(u"essai.txt"_s);

    // Checked before the branch because the text must be shown even when its questionnaire is
    // refused.
    QCOMPARE(m_fenetre->texteBoite, texteAffiche);
    if (questions >= 0) {
        // value(0) gives a default message when the list is empty, so building the failure text is
        // valid even when the check passes.
        QVERIFY2(m_fenetre->messages.isEmpty(), qPrintable(m_fenetre->messages.value(0).texte));
        QCOMPARE(m_etat.nbquestions, double(questions));
        QVERIFY(m_fenetre->visibles[Controle::Question]);
        return;
    }
    // Refused: said in French with the file and the line; nothing changed.
    QCOMPARE(m_fenetre->messages.size(), 1);
    const QString message = m_fenetre->messages.first().texte;
    QVERIFY2(message.contains(m_dossier->filePath(u"qcm/essai.qst"_s)), qPrintable(message));
    QVERIFY2(message.contains(ligneEnDefaut), qPrintable(message));
    QVERIFY2(message.contains(u"attendu"_s), qPrintable(message));
    QVERIFY(!m_fenetre->visibles[Controle::Question]);
    QCOMPARE(m_etat.nbquestions, 5.0);
    QCOMPARE(m_etat.question[1], u"ancienne question"_s);
}

void TestOuverture::texteIntrouvable()
{
    ecrire(u"qcm/loup.qst"_s, qcmLoup);
    ouvrir(u"loup.txt"_s); // listed a moment ago, deleted since
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY(m_fenetre->messages.first().texte.contains(m_dossier->filePath(u"loup.txt"_s)));
    QVERIFY(!m_fenetre->visibles[Controle::Question]);
    QVERIFY(m_fenetre->visibles[Controle::File1]); // another text can be chosen
    QCOMPARE(m_fenetre->listes, QStringList{u"fichiers "_s + m_dossier->path()}); // read again, without it

    // The recorded lists and messages are emptied so that the checks below see only the second
    // opening, where the text exists and the questionnaire does not.
    m_fenetre->listes.clear();
    QFile::remove(m_dossier->filePath(u"qcm/loup.qst"_s));
    ecrire(u"loup.txt"_s, texteLoup);
    m_fenetre->messages.clear();
    ouvrir(u"loup.txt"_s);
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY(m_fenetre->messages.first().texte.contains(m_dossier->filePath(u"qcm/loup.qst"_s)));
    QCOMPARE(m_fenetre->texteBoite, u"Le loup vit dans la forêt.\nIl a très faim.\n"_s);
    QVERIFY(!m_fenetre->visibles[Controle::Question]);
    QCOMPARE(m_fenetre->listes, QStringList()); // the text was there: the list stays as it is
}

void TestOuverture::grandTexte()
{
    QByteArray ligne = "Le renard court dans la for\xEAt et le loup le suit de loin, sans bruit.\r\n";
    QByteArray grand;
    // The loop may pass 50 MiB by less than one line, which the extra room covers without a
    // reallocation.
    grand.reserve(50 * 1024 * 1024 + ligne.size());
    while (grand.size() < 50 * 1024 * 1024)
        grand += ligne;
    ecrire(u"grand.txt"_s, grand);
    ecrire(u"qcm/grand.qst"_s, qcmLoup);
    ouvrir(u"grand.txt"_s);
    // In Windows-1252 one byte gives one character, so only the CR of each line end is lost.
    QCOMPARE(m_fenetre->texteBoite.size(), grand.size() - grand.count('\r'));
    QVERIFY(m_fenetre->texteBoite.startsWith(u"Le renard court dans la forêt"_s));
    QVERIFY(m_fenetre->visibles[Controle::Question]);
}

void TestOuverture::tubeNommeRefuseSansAttendre_data()
{
    QTest::addColumn<QString>("tube");
    QTest::addColumn<bool>("texteMontre");
    // A text swapped for a pipe between listing and double-click, and a
    // questionnaire that is one.
    QTest::addRow("text") << u"loup.txt"_s << false;
    QTest::addRow("questionnaire") << u"qcm/loup.qst"_s << true;
}

void TestOuverture::tubeNommeRefuseSansAttendre()
{
    QFETCH(QString, tube);
    QFETCH(bool, texteMontre);
    // Writes only the file that is not the pipe, leaving the other name free for the pipe to take.
    if (texteMontre)
        ecrire(u"loup.txt"_s, texteLoup);
    else
        ecrire(u"qcm/loup.qst"_s, qcmLoup);
    const TubeNomme pipe(m_dossier->filePath(tube));
    QVERIFY(pipe.ok());

    choisirFichier(m_etat, *m_fenetre, u"loup.txt"_s);
    // Opening a pipe for reading normally blocks until a writer appears, so the call is run under
    // a check that it returns.
    QVERIFY2(pipe.revientSansAttendre([this] { ouvrirTexte(m_etat, *m_fenetre); }),
             "opening waited for a writer at the other end of the pipe");
    QCOMPARE(m_fenetre->messages.size(), 1);
    const QString message = m_fenetre->messages.first().texte;
    QVERIFY2(message.contains(pipe.chemin()) && message.contains(u"tube nommé"_s), qPrintable(message));
    QCOMPARE(m_fenetre->texteBoite, texteMontre ? u"Le loup vit dans la forêt.\nIl a très faim.\n"_s : QString());
    QVERIFY(!m_fenetre->visibles[Controle::Question]);
    // The state tells a box holding a file from one left by a failed opening; a refused
    // questionnaire still counts as the former.
    QCOMPARE(m_etat.boite, texteMontre ? ContenuBoite::Fichier : ContenuBoite::EchecOuverture);
}

void TestOuverture::peripheriqueRefuse()
{
    // A link to a device, as a text: refused before any read.
    QVERIFY(QFile::link(u"/dev/null"_s, m_dossier->filePath(u"loup.txt"_s)));
    ecrire(u"qcm/loup.qst"_s, qcmLoup);
    ouvrir(u"loup.txt"_s);
    QCOMPARE(m_fenetre->messages.size(), 1);
    QVERIFY2(m_fenetre->messages.first().texte.contains(u"périphérique"_s),
             qPrintable(m_fenetre->messages.first().texte));
    QVERIFY(!m_fenetre->visibles[Controle::Question]);
}

// Runs without a GUI application, as the window is a fake. The moc file is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestOuverture)
#include "test_ouverture.moc"
