#include "Adaptations.h"
#include "MorceauxADire.h"
#include "Reglages.h"
#include "TexteADire.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

QByteArray lireOctets(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(illisible)");
}

bool ecrireOctets(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

Adaptation adaptation(Police police, int taille, double interligne, int espace, bool voix)
{
    return {police, taille, interligne, espace, voix};
}

} // namespace

class TestAdaptations : public QObject
{
    Q_OBJECT

private slots:
    void lireFichierEcritALaMain_data();
    void lireFichierEcritALaMain();
    void nomCompareExactement_data();
    void nomCompareExactement();
    void octetsEnregistres();
    void autresReglagesGardes_data();
    void autresReglagesGardes();
    void nomsRelusTelsQuels_data();
    void nomsRelusTelsQuels();
    void enregistrementImpossible();
    void clesConnuesDesReglages_data();
    void clesConnuesDesReglages();
    void exempleDeReglages();
    void texteDUneQuestion_data();
    void texteDUneQuestion();
    void morceaux_data();
    void morceaux();
    void morceauxDUnGrandTexte();
};

void TestAdaptations::lireFichierEcritALaMain_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<Adaptation>("parDefaut");
    QTest::addColumn<QStringList>("noms");
    QTest::addColumn<Adaptation>("premier");

    const Adaptation neutre;
    QTest::addRow("no section: nothing changes") << QByteArray("[General]\nteacherName=Tuteur\n") << neutre
                                                 << QStringList() << neutre;
    QTest::addRow("one pupil, every key")
        << QByteArray("[eleve1]\nnom=L\xC3\xA9" "a Dupr\xC3\xA9\npolice=Andika\ntaille=16\ninterligne=1.5\n"
                      "espaceMots=4\nlectureVoix=oui\n")
        << neutre << QStringList{u"Léa Dupré"_s} << adaptation(Police::Andika, 16, 1.5, 4, true);
    QTest::addRow("missing keys come from the default")
        << QByteArray("[adaptations]\ntaille=20\nlectureVoix=oui\n[eleve1]\nnom=Noam\npolice=opendyslexic\n")
        << adaptation(Police::Fenetre, 20, 1, 0, true) << QStringList{u"Noam"_s}
        << adaptation(Police::OpenDyslexic, 20, 1, 0, true);
    QTest::addRow("values out of range are ignored")
        << QByteArray("[eleve1]\nnom=Ana\npolice=Wingdings\ntaille=40\ninterligne=3\nespaceMots=-2\nlectureVoix=peut-etre\n")
        << neutre << QStringList{u"Ana"_s} << neutre;
    QTest::addRow("a decimal comma for the spacing") << QByteArray("[eleve1]\nnom=Ana\ninterligne=\"1,5\"\n")
                                                     << neutre << QStringList{u"Ana"_s}
                                                     << adaptation(Police::Fenetre, 12, 1.5, 0, false);
    QTest::addRow("sections in number order, a nameless one skipped")
        << QByteArray("[eleve10]\nnom=Dix\n[eleve2]\nnom=Deux\n[eleve3]\ntaille=14\n[eleve1]\nnom=Un\ntaille=18\n")
        << neutre << QStringList{u"Un"_s, u"Deux"_s, u"Dix"_s} << adaptation(Police::Fenetre, 18, 1, 0, false);
    QTest::addRow("a quoted name with a comma and blanks")
        << QByteArray("[eleve1]\nnom=\" Martin, Zo\xC3\xA9 \"\ntaille=14\n") << neutre
        << QStringList{u" Martin, Zoé "_s} << adaptation(Police::Fenetre, 14, 1, 0, false);
    QTest::addRow("an unquoted comma") << QByteArray("[eleve1]\nnom=Martin, Zoé\n") << neutre
                                       << QStringList{u"Martin, Zoé"_s} << neutre;
}

void TestAdaptations::lireFichierEcritALaMain()
{
    QFETCH(QByteArray, contenu);
    QFETCH(Adaptation, parDefaut);
    QFETCH(QStringList, noms);
    QFETCH(Adaptation, premier);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, contenu));

    const Adaptations a = Adaptations::lire(ini);
    QCOMPARE(a.parDefaut, parDefaut);
    QStringList lus;
    for (const auto &e : a.eleves)
        lus << e.nom;
    QCOMPARE(lus, noms);
    if (!noms.isEmpty())
        QCOMPARE(a.eleves.first().adaptation, premier);
}

void TestAdaptations::nomCompareExactement_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("taille");
    QTest::addRow("the same name") << u"Léa"_s << 20;
    QTest::addRow("another case") << u"léa"_s << 14;
    QTest::addRow("without the accent") << u"Lea"_s << 14;
    QTest::addRow("a trailing blank") << u"Léa "_s << 14;
    QTest::addRow("nobody") << QString() << 14;
}

void TestAdaptations::nomCompareExactement()
{
    QFETCH(QString, nom);
    QFETCH(int, taille);
    Adaptations a;
    a.parDefaut.taille = 14;
    a.placer(u"Léa"_s, adaptation(Police::Andika, 20, 2, 0, false));
    QCOMPARE(a.pour(nom).taille, taille);
}

void TestAdaptations::octetsEnregistres()
{
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"sous-dossier/orvalis.conf"_s);
    Adaptations a;
    a.placer(u"Léa"_s, adaptation(Police::Andika, 16, 1.5, 4, true));
    a.placer(u"Noam"_s, adaptation(Police::LiberationSans, 28, 2, 0, false));
    a.placer(u"Léa"_s, adaptation(Police::OpenDyslexic, 18, 1, 2, true)); // changed, keeps its place
    QString raison;
    QVERIFY2(a.enregistrer(ini, raison), qPrintable(raison));
    QCOMPARE(lireOctets(ini),
             QByteArray("[adaptations]\npolice=Comic Sans MS\ntaille=12\ninterligne=1\nespaceMots=0\nlectureVoix=non\n"
                        "\n[eleve1]\nnom=L\xC3\xA9" "a\npolice=OpenDyslexic\ntaille=18\ninterligne=1\nespaceMots=2\nlectureVoix=oui\n"
                        "\n[eleve2]\nnom=Noam\npolice=Liberation Sans\ntaille=28\ninterligne=2\nespaceMots=0\nlectureVoix=non\n"));
    QCOMPARE(Adaptations::lire(ini), a);

    QVERIFY(a.retirer(u"Léa"_s));
    QVERIFY(!a.retirer(u"Léa"_s));
    QVERIFY(a.enregistrer(ini, raison));
    QCOMPARE(lireOctets(ini),
             QByteArray("[adaptations]\npolice=Comic Sans MS\ntaille=12\ninterligne=1\nespaceMots=0\nlectureVoix=non\n"
                        "\n[eleve1]\nnom=Noam\npolice=Liberation Sans\ntaille=28\ninterligne=2\nespaceMots=0\nlectureVoix=non\n"));
}

void TestAdaptations::autresReglagesGardes_data()
{
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QByteArray>("apres");
    const QByteArray nous = "[adaptations]\npolice=Comic Sans MS\ntaille=12\ninterligne=1\nespaceMots=0\nlectureVoix=non\n"
                            "\n[eleve1]\nnom=Ana\npolice=Andika\ntaille=12\ninterligne=1\nespaceMots=0\nlectureVoix=non\n";
    QTest::addRow("comments and quotes kept")
        << QByteArray("; mes r\xC3\xA9glages\n[General]\nteacherName=\"Tuteur \"\ndriveC=/ecole/c\n")
        << QByteArray("; mes r\xC3\xA9glages\n[General]\nteacherName=\"Tuteur \"\ndriveC=/ecole/c\n\n") + nous;
    QTest::addRow("old sections replaced, what follows them kept")
        << QByteArray("[General]\nteacherName=Tuteur\n\n[eleve1]\nnom=Vieux\n[eleve7]\nnom=Autre\n[Autre]\nx=1\n")
        << QByteArray("[General]\nteacherName=Tuteur\n\n[Autre]\nx=1\n\n") + nous;
    QByteArray crlf = nous;
    crlf.replace("\n", "\r\n");
    QTest::addRow("CR LF line ends")
        << QByteArray("[General]\r\nteacherName=Tuteur\r\n")
        << QByteArray("[General]\r\nteacherName=Tuteur\r\n\r\n") + crlf;
}

void TestAdaptations::autresReglagesGardes()
{
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, apres);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, avant));
    Adaptations a;
    a.placer(u"Ana"_s, adaptation(Police::Andika, 12, 1, 0, false));
    QString raison;
    QVERIFY2(a.enregistrer(ini, raison), qPrintable(raison));
    QCOMPARE(lireOctets(ini), apres);
}

void TestAdaptations::nomsRelusTelsQuels_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("ligne");
    QTest::addRow("accents") << u"Zoé Müller"_s << QByteArray("nom=Zo\xC3\xA9 M\xC3\xBCller");
    QTest::addRow("blanks at both ends") << u" Léo "_s << QByteArray("nom=\" L\xC3\xA9o \"");
    QTest::addRow("comma") << u"Martin, Léa"_s << QByteArray("nom=\"Martin, L\xC3\xA9" "a\"");
    QTest::addRow("quote and backslash") << u"Ana \"la\" \\ B"_s << QByteArray("nom=\"Ana \\\"la\\\" \\\\ B\"");
    QTest::addRow("semicolon, equals, hash") << u"a;b=c#d"_s << QByteArray("nom=\"a;b=c#d\"");
    QTest::addRow("at sign first") << u"@Théo"_s << QByteArray("nom=\"@Th\xC3\xA9o\"");
}

void TestAdaptations::nomsRelusTelsQuels()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, ligne);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    Adaptations a;
    a.placer(nom, adaptation(Police::Andika, 14, 1, 0, false));
    QString raison;
    QVERIFY(a.enregistrer(ini, raison));
    QVERIFY2(lireOctets(ini).contains("\n" + ligne + "\n"), lireOctets(ini).constData());
    const Adaptations relues = Adaptations::lire(ini);
    QCOMPARE(relues.eleves.size(), 1);
    QCOMPARE(relues.eleves.first().nom, nom);
    QCOMPARE(relues.pour(nom).taille, 14);
}

void TestAdaptations::enregistrementImpossible()
{
    QTemporaryDir dossier;
    // A folder where the file should be: nothing can be written there.
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(QDir().mkpath(ini));
    Adaptations a;
    a.placer(u"Ana"_s, Adaptation{});
    QString raison;
    QVERIFY(!a.enregistrer(ini, raison));
    QVERIFY2(raison.contains(ini), qPrintable(raison));
}

void TestAdaptations::clesConnuesDesReglages_data()
{
    QTest::addColumn<QByteArray>("ajout");
    QTest::addColumn<bool>("tuteur");
    QTest::addRow("every key we write") << QByteArray() << true;
    QTest::addRow("a misspelt key in a pupil's section") << QByteArray("\n[eleve3]\nnom=Ana\ntaile=14\n") << false;
    QTest::addRow("a name in the default section") << QByteArray("\n[adaptations]\nnom=Ana\n") << false;
    QTest::addRow("a section that is not numbered") << QByteArray("\n[eleveA]\nnom=Ana\n") << false;
}

void TestAdaptations::clesConnuesDesReglages()
{
    // The settings reader gives nobody the teacher's rights over a key it does
    // not know: each key of ours must be one it knows.
    QFETCH(QByteArray, ajout);
    QFETCH(bool, tuteur);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, "[General]\nteacherName=Mme Lune\n"));
    Adaptations a;
    a.parDefaut = adaptation(Police::Andika, 14, 1.5, 2, true);
    a.placer(u"Léa"_s, adaptation(Police::OpenDyslexic, 20, 2, 4, true));
    a.placer(u"Noam"_s, Adaptation{});
    QString raison;
    QVERIFY(a.enregistrer(ini, raison));
    QFile fichier(ini);
    QVERIFY(fichier.open(QIODevice::Append));
    fichier.write(ajout);
    fichier.close();
    const Reglages reglages = Reglages::lire(ini);
    QVERIFY2(reglages.probleme.isEmpty() == tuteur, qPrintable(reglages.probleme));
    QCOMPARE(reglages.estTuteur(u"Mme Lune"_s), tuteur);
}

void TestAdaptations::exempleDeReglages()
{
    // The example settings file, its reading aids' lines uncommented.
    QFile exemple(QStringLiteral(ORVALIS_EXEMPLES) + u"/orvalis.conf.exemple"_s);
    QVERIFY(exemple.open(QIODevice::ReadOnly));
    QByteArray octets = exemple.readAll();
    octets.replace("\n;[", "\n[");
    static const QRegularExpression cle(u"\n;([A-Za-z]+=)"_s);
    const QByteArray decommente = QString::fromUtf8(octets).replace(cle, u"\n\\1"_s).toUtf8();
    QVERIFY(decommente.contains("\n[eleve1]\nnom=L\xC3\xA9" "a\n"));
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QVERIFY(ecrireOctets(ini, decommente));
    const Reglages reglages = Reglages::lire(ini);
    QVERIFY2(reglages.probleme.isEmpty(), qPrintable(reglages.probleme));
    QVERIFY(reglages.estTuteur(u"Tuteur"_s));
    const Adaptations a = Adaptations::lire(ini);
    QCOMPARE(a.parDefaut, Adaptation{});
    QCOMPARE(a.pour(u"Léa"_s), adaptation(Police::Andika, 18, 1.5, 4, true));
}

void TestAdaptations::texteDUneQuestion_data()
{
    QTest::addColumn<double>("nbreponses");
    QTest::addColumn<QString>("texte");
    QTest::addRow("three answers") << 3.0 << u"Où vit le loup ? Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer ! Réponse 3 : Dans le ciel."_s;
    QTest::addRow("no answer") << 0.0 << u"Où vit le loup ?"_s;
    QTest::addRow("a count beyond the table")
        << 40.0 << u"Où vit le loup ? Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer ! Réponse 3 : Dans le ciel. "
                   "Réponse 4 : Réponse 5 : Réponse 6 : Réponse 7 : Réponse 8 : Réponse 9 : Réponse 10 :"_s;
}

void TestAdaptations::texteDUneQuestion()
{
    QFETCH(double, nbreponses);
    QFETCH(QString, texte);
    Etat etat;
    etat.question[2] = u"Où vit le loup ?"_s;
    etat.nbreponses[2] = nbreponses;
    etat.reponse[2][1] = u"Dans la forêt"_s;
    etat.reponse[2][2] = u"Dans la mer !"_s;
    etat.reponse[2][3] = u" Dans le ciel "_s;
    QCOMPARE(texteADire(etat, 2), texte);
    QCOMPARE(texteADire(etat, 0), QString());
}

void TestAdaptations::morceaux_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("longueur");
    QTest::addColumn<QStringList>("morceaux");

    QTest::addRow("a short text in one piece")
        << u"Le loup a faim. Il court."_s << 300 << QStringList{u"Le loup a faim. Il court."_s};
    QTest::addRow("a question and its answers in one piece")
        << u"Où vit le loup ? Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer."_s << 300
        << QStringList{u"Où vit le loup ? Réponse 1 : Dans la forêt. Réponse 2 : Dans la mer."_s};
    QTest::addRow("each paragraph a piece, blanks run together")
        << u"Le loup\nIl court  dans\tla forêt.\u2029\u2029  Fin  "_s << 300
        << QStringList{u"Le loup"_s, u"Il court dans la forêt."_s, u"Fin"_s};
    QTest::addRow("CR LF paragraphs") << u"Un.\r\n\r\nDeux.\r\n"_s << 300 << QStringList{u"Un."_s, u"Deux."_s};
    QTest::addRow("a line that goes on in lower case")
        << u"Le loup vivait\r\ndans la forêt.\r\nIl avait faim\n  et froid."_s << 300
        << QStringList{u"Le loup vivait dans la forêt."_s, u"Il avait faim et froid."_s};
    QTest::addRow("a line that goes on, cut there")
        << u"Le loup vivait\r\ndans la forêt"_s << 18 << QStringList{u"Le loup vivait"_s, u"dans la forêt"_s};
    QTest::addRow("as many sentences as fit")
        << u"Le loup a faim. Il court vite. Il mange un lapin."_s << 40
        << QStringList{u"Le loup a faim. Il court vite."_s, u"Il mange un lapin."_s};
    QTest::addRow("no sentence end: cut at a blank")
        << u"le loup court dans la forêt profonde"_s << 20
        << QStringList{u"le loup court dans"_s, u"la forêt profonde"_s};
    QTest::addRow("a mark after an ordinary blank stays with its word")
        << u"Oh là là quel froid ! Il neige"_s << 20 << QStringList{u"Oh là là quel"_s, u"froid ! Il neige"_s};
    QTest::addRow("a thin space binds the mark")
        << u"Quel froid\u202F! Il neige\u00A0? Oui."_s << 11
        << QStringList{u"Quel"_s, u"froid !"_s, u"Il neige ?"_s, u"Oui."_s};
    QTest::addRow("guillemets: the sentence goes on in lower case")
        << u"« Viens ici ! » dit-il. Le loup part."_s << 30
        << QStringList{u"« Viens ici ! » dit-il."_s, u"Le loup part."_s};
    QTest::addRow("guillemets: a sentence ends after the closing one")
        << u"« Viens ici ! » Le loup part."_s << 25 << QStringList{u"« Viens ici ! »"_s, u"Le loup part."_s};
    QTest::addRow("an opening guillemet stays with its word")
        << u"Il dit « bonjour » puis part"_s << 14 << QStringList{u"Il dit"_s, u"« bonjour »"_s, u"puis part"_s};
    QTest::addRow("ellipsis") << u"Il attend… Rien ne vient."_s << 20
                              << QStringList{u"Il attend…"_s, u"Rien ne vient."_s};
    QTest::addRow("points of suspension going on in lower case")
        << u"Il attend... et rien ne vient"_s << 20 << QStringList{u"Il attend... et rien"_s, u"ne vient"_s};
    QTest::addRow("a word longer than a piece")
        << u"anticonstitutionnellement"_s << 10
        << QStringList{u"anticonsti"_s, u"tutionnell"_s, u"ement"_s};
    QTest::addRow("a surrogate pair is never split")
        << u"abcd😀efg"_s << 5 << QStringList{u"abcd"_s, u"😀efg"_s};
    QTest::addRow("only blanks") << u"  \n\u2029 \u00A0 "_s << 300 << QStringList{};
    QTest::addRow("nothing") << QString() << 300 << QStringList{};
}

void TestAdaptations::morceaux()
{
    QFETCH(QString, texte);
    QFETCH(int, longueur);
    QFETCH(QStringList, morceaux);

    MorceauxADire decoupe(texte, longueur);
    QStringList dits;
    while (decoupe.reste() && dits.size() <= morceaux.size())
        dits << decoupe.suivant();
    QCOMPARE(dits, morceaux);
    QCOMPARE(decoupe.suivant(), QString());
}

void TestAdaptations::morceauxDUnGrandTexte()
{
    // 10 MB: paragraphs of sentences, then one paragraph of a single word
    // repeated with no sentence end at all.
    QString texte;
    const QString phrase = u"Le renard court dans la forêt, le loup le suit de loin sans bruit\u202F! "_s;
    while (texte.size() < 5'000'000) {
        for (int n = 0; n < 12; ++n)
            texte += phrase;
        texte += u"\r\n"_s;
    }
    while (texte.size() < 10'000'000)
        texte += u"encore "_s;

    MorceauxADire decoupe(texte);
    qsizetype nombre = 0, longueurMax = 0, caracteres = 0;
    QString debut;
    while (decoupe.reste()) {
        const QString morceau = decoupe.suivant();
        QVERIFY(!morceau.isEmpty());
        if (nombre == 0)
            debut = morceau;
        ++nombre;
        longueurMax = std::max(longueurMax, morceau.size());
        caracteres += morceau.size() + 1;
    }
    QCOMPARE(longueurMax, MorceauxADire::longueurParDefaut);
    QVERIFY(debut.startsWith(u"Le renard court dans la forêt, le loup le suit de loin sans bruit ! Le renard"_s));
    QVERIFY(debut.endsWith(u"sans bruit !"_s));
    // Nothing lost, and pieces that are not tiny either: about one for every
    // 300 characters (four sentences), one for each paragraph.
    QCOMPARE(caracteres, texte.simplified().size() + 1);
    QVERIFY2(nombre < texte.size() / 200, qPrintable(QString::number(nombre)));
}

QTEST_GUILESS_MAIN(TestAdaptations)
#include "test_adaptations.moc"
