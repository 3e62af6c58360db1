#include "DossierCarnet.h"
#include "Enregistrement.h"
#include "ExportCsv.h"
#include "ImpressionCarnet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/mount.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

Enregistrement exemple(const QString &eleve, const QString &texte, int heure)
{
    Enregistrement e;
    e.eleve = eleve;
    e.texte = texte;
    e.date = QDate(2026, 12, 22);
    e.heure = heure;
    e.questions = 3;
    e.justes = 2;
    e.erreurs = 1;
    e.divers = 1;
    e.reussite = 66;
    e.suivi = u"V?FV"_s;
    e.tempsTravail = 125;
    e.tempsLecture = 45;
    e.mots = 90;
    e.termine = true;
    e.details = {{{{u"1"_s, u"V"_s}}, 7}, {{{u"9"_s, u"?"_s}, {u"2"_s, u"F"_s}}, 12}, {{{u"3"_s, u"V"_s}}, 4}};
    return e;
}

// Child process: writes `nombre` records (for ever when 0) and prints each
// number once its record is written.
int ecrivain(const QString &dossier, const QString &nom, int nombre)
{
    DossierCarnet carnet(dossier, nom);
    for (int n = 0; nombre == 0 || n < nombre; ++n) {
        Enregistrement e = exemple(nom, QString::number(n), 3600 + n % 1000);
        // Records of every size, so that writes are caught at many points.
        e.details.append({{{QString(n % 97 * 40, u'x'), u"?"_s}}, n});
        carnet.noter(e);
        if (carnet.enAttente() != 0) {
            std::fprintf(stderr, "%s\n", qPrintable(carnet.raison()));
            return 1;
        }
        std::printf("%d\n", n);
        std::fflush(stdout);
    }
    return 0;
}

// A tmpfs of its own, for a full or read-only disk; needs root.
class PetitDisque
{
public:
    explicit PetitDisque(const QString &point) : m_point(point)
    {
        QDir().mkpath(point);
        m_monte = ::geteuid() == 0
            && ::mount("tmpfs", QFile::encodeName(point).constData(), "tmpfs", 0, "size=64k") == 0;
    }
    ~PetitDisque()
    {
        if (m_monte)
            ::umount2(QFile::encodeName(m_point).constData(), MNT_DETACH);
    }
    bool monte() const { return m_monte; }
    bool lectureSeule(bool ro)
    {
        const unsigned long drapeaux = MS_REMOUNT | (ro ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(m_point).constData(), "tmpfs", drapeaux, "size=64k") == 0;
    }

private:
    QString m_point;
    bool m_monte = false;
};

QSet<QString> numeros(const QList<Enregistrement> &liste, const QString &eleve)
{
    QSet<QString> n;
    for (const Enregistrement &e : liste)
        if (e.eleve == eleve)
            n.insert(e.texte);
    return n;
}

} // namespace

class TestCarnet : public QObject
{
    Q_OBJECT

private slots:
    void allerRetourJson();
    void jsonIncompletRefuse();
    void compterMots_data();
    void compterMots();
    void compterMotsChaqueCaractere();
    void motsParMinute_data();
    void motsParMinute();
    void csv();
    void csvGuillemets_data();
    void csvGuillemets();
    void tableauImprime();
    void tableauEtroit_data();
    void tableauEtroit();
    void pages_data();
    void pages();
    void ecrireEtRelire();
    void fichiersIgnores();
    void supprimer();
    void ecrivainsSimultanes();
    void ecrivainTue_data();
    void ecrivainTue();
    void dossierDisparu();
    void reserveEntreDeuxSeances();
    void disquePlein();
    void lectureSeule();
};

void TestCarnet::allerRetourJson()
{
    Enregistrement e = exemple(u"Zoé ; \"la\""_s, u"loup.txt"_s, 8 * 3600 + 5 * 60 + 9);
    const std::optional<Enregistrement> relu = Enregistrement::depuisJson(e.versJson());
    QVERIFY(relu);
    QCOMPARE(*relu, e);
    e.tempsLecture.reset();
    e.termine = false;
    QCOMPARE(*Enregistrement::depuisJson(e.versJson()), e);
}

void TestCarnet::jsonIncompletRefuse()
{
    QJsonObject o = exemple(u"Léo"_s, u"a.txt"_s, 0).versJson();
    o.remove(u"justes"_s);
    QVERIFY(!Enregistrement::depuisJson(o));
    o = exemple(u"Léo"_s, u"a.txt"_s, 0).versJson();
    o.insert(u"etat"_s, u"fini"_s);
    QVERIFY(!Enregistrement::depuisJson(o));
}

void TestCarnet::compterMots_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("mots");
    QTest::addRow("empty") << QString() << 0;
    QTest::addRow("blanks only") << u"  \r\n\t "_s << 0;
    QTest::addRow("two lines") << u"Le loup\r\nvit dans la forêt."_s << 6;
    QTest::addRow("an elision is one word") << u"l'herbe et l'eau"_s << 3;
    QTest::addRow("a lone dash is not a word") << u"Il dit - non ! 12 fois"_s << 5;
    QTest::addRow("letters beyond Latin-1") << u"œuf Œuvre ŝ"_s << 3;
    QTest::addRow("non-breaking and em spaces part words") << u"10\u00A0€ \u2003loup\u2003gris"_s << 3;
    QTest::addRow("punctuation runs beyond Latin-1") << u"« — » … “loup”"_s << 1;
    QTest::addRow("blank at the end, word at the end") << u"loup \n"_s << 1;
}

void TestCarnet::compterMots()
{
    QFETCH(QString, texte);
    QFETCH(int, mots);
    QCOMPARE(orvalis::compterMots(texte), mots);
}

// Every UTF-16 code unit counts as QChar classes it: alone, and between two
// letters.
void TestCarnet::compterMotsChaqueCaractere()
{
    for (int u = 0; u < 0x10000; ++u) {
        const QChar c{char16_t(u)};
        const int seul = orvalis::compterMots(QString(c));
        const int entre = orvalis::compterMots(u"a"_s + c + u"b"_s);
        QVERIFY2(seul == (!c.isSpace() && c.isLetterOrNumber()) && entre == (c.isSpace() ? 2 : 1),
                 qPrintable(u"U+%1"_s.arg(u, 4, 16, QChar(u'0'))));
    }
}

void TestCarnet::motsParMinute_data()
{
    QTest::addColumn<int>("mots");
    QTest::addColumn<int>("secondes");
    QTest::addColumn<int>("attendu"); // -1: none
    QTest::addRow("90 words in 45 s") << 90 << 45 << 120;
    QTest::addRow("rounded down") << 100 << 70 << 85;
    QTest::addRow("a reading time of 0 gives none") << 100 << 0 << -1;
    QTest::addRow("no reading time gives none") << 100 << -1 << -1;
    QTest::addRow("no word") << 0 << 30 << 0;
}

void TestCarnet::motsParMinute()
{
    QFETCH(int, mots);
    QFETCH(int, secondes);
    QFETCH(int, attendu);
    const std::optional<int> lecture = secondes < 0 ? std::nullopt : std::optional<int>(secondes);
    const std::optional<int> mpm = orvalis::motsParMinute(mots, lecture);
    QCOMPARE(mpm.value_or(-1), attendu);
}

void TestCarnet::csv()
{
    Enregistrement tard = exemple(u"Léa"_s, u"phare.txt"_s, 10 * 3600);
    Enregistrement tot = exemple(u"Tom"_s, u"loup.txt"_s, 8 * 3600 + 5 * 60 + 9);
    tot.tempsLecture.reset();
    tot.termine = false;
    tot.suivi = u"V"_s;
    const QByteArray attendu =
        "\xEF\xBB\xBF"
        "\xC3\x89l\xC3\xA8ve;Texte;Date;Heure;Questions;Justes;Erreurs;Divers;R\xC3\xA9ussite;Suivi;"
        "Temps de travail;Temps de lecture;Mots;Mots par minute;\xC3\x89tat\r\n"
        "Tom;loup.txt;2026-12-22;08:05:09;3;2;1;1;66;V;02:05;;90;;inachev\xC3\xA9\r\n"
        "L\xC3\xA9\x61;phare.txt;2026-12-22;10:00:00;3;2;1;1;66;V?FV;02:05;00:45;90;120;termin\xC3\xA9\r\n";
    QCOMPARE(carnetEnCsv({tard, tot}), attendu);

    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"carnet.csv"_s);
    QString raison;
    QVERIFY(ecrireCsv({tard, tot}, chemin, raison));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), attendu);
    QVERIFY(!ecrireCsv({}, dossier.filePath(u"absent/carnet.csv"_s), raison));
    QVERIFY2(raison.contains(u"ne peut pas être créé"_s), qPrintable(raison));
}

void TestCarnet::csvGuillemets_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QByteArray>("champ");
    QTest::addRow("plain") << u"Ana"_s << QByteArray("Ana;");
    QTest::addRow("semicolon") << u"A;B"_s << QByteArray("\"A;B\";");
    QTest::addRow("quotes doubled") << u"le \"chef\""_s << QByteArray("\"le \"\"chef\"\"\";");
    QTest::addRow("line end") << u"A\nB"_s << QByteArray("\"A\nB\";");
    QTest::addRow("carriage return") << u"A\rB"_s << QByteArray("\"A\rB\";");
    // Names that a spreadsheet would take for a formula stay text.
    QTest::addRow("formula with =") << u"=HYPERLINK(\"x\")"_s << QByteArray("\"'=HYPERLINK(\"\"x\"\")\";");
    QTest::addRow("formula with +") << u"+1+2"_s << QByteArray("'+1+2;");
    QTest::addRow("formula with -") << u"-3"_s << QByteArray("'-3;");
    QTest::addRow("formula with @") << u"@SUM(A1)"_s << QByteArray("'@SUM(A1);");
    QTest::addRow("a dash inside is plain") << u"Anne-Lise"_s << QByteArray("Anne-Lise;");
}

void TestCarnet::csvGuillemets()
{
    QFETCH(QString, nom);
    QFETCH(QByteArray, champ);
    const QByteArray csv = carnetEnCsv({exemple(nom, u"t.txt"_s, 0)});
    const QByteArray ligne = csv.mid(csv.indexOf("\r\n") + 2);
    QVERIFY2(ligne.startsWith(champ + "t.txt;"), ligne.constData());
}

// The printed table: the window's column heads, one line a record, every
// column as wide as its head and its longest cell.
void TestCarnet::tableauImprime()
{
    Enregistrement inacheve = exemple(u"Marc-Antoine\tLefebvre"_s, u"phare.txt"_s, 10 * 3600 + 5 * 60 + 9);
    inacheve.justes = 10;
    inacheve.questions = 10;
    inacheve.reussite = 100;
    inacheve.tempsLecture.reset();
    inacheve.termine = false;
    inacheve.suivi.clear();
    const TableauTexte tableau = tableauEnTexte({exemple(u"Zoé"_s, u"loup.txt"_s, 8 * 3600), inacheve}, 105);
    const QStringList tetes = {
        u"                                                             Justes / Temps de Mots par"_s,
        u"Élève                  Texte      Date             Réussite Questions  travail   minute Suivi  État"_s,
        QString(103, u'-'),
    };
    QCOMPARE(tableau.tetes, tetes);
    // A tab typed into a name would break the line: a blank.
    const QStringList lignes = {
        u"Zoé                    loup.txt   22/12/2026 08:00     66 %     2 / 3    02:05      120 V?FV   terminé"_s,
        u"Marc-Antoine Lefebvre  phare.txt  22/12/2026 10:05    100 %   10 / 10    02:05                 inachevé"_s,
    };
    QCOMPARE(tableau.lignes, lignes);
}

// A sheet narrower than the table: the pupil, text and track columns give
// way, the widest first; the other columns stay whole.
void TestCarnet::tableauEtroit_data()
{
    QTest::addColumn<int>("colonnes");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("texte");
    // 21 + 9 + 5 characters of free text, 56 of dates and numbers, 11 blanks.
    QTest::addRow("the table just fits: nothing cut") << 102 << u"Marc-Antoine Lefebvre"_s << u"phare.txt"_s;
    QTest::addRow("the longest name is cut first") << 95 << u"Marc-Antoine…"_s << u"phare.txt"_s;
    QTest::addRow("then the name and the text, down to their heads") << 82 << u"Marc…"_s << u"phar…"_s;
}

void TestCarnet::tableauEtroit()
{
    QFETCH(int, colonnes);
    QFETCH(QString, eleve);
    QFETCH(QString, texte);
    const TableauTexte tableau = tableauEnTexte({exemple(u"Zoé"_s, u"loup.txt"_s, 8 * 3600),
                                                 exemple(u"Marc-Antoine Lefebvre"_s, u"phare.txt"_s, 9 * 3600)},
                                                colonnes);
    for (const QStringList *lignes : {&tableau.tetes, &tableau.lignes})
        for (const QString &ligne : *lignes)
            QVERIFY2(ligne.size() <= colonnes, qPrintable(ligne));
    const QString &ligne = tableau.lignes.at(1);
    QVERIFY2(ligne.startsWith(eleve + u"  "_s), qPrintable(ligne));
    QVERIFY2(ligne.contains(u"  "_s + texte + u"  22/12/2026 09:00     66 %     2 / 3    02:05      120 V?FV   terminé"_s),
             qPrintable(ligne));
    QVERIFY(tableau.tetes.at(1).startsWith(u"Élève "_s));
}

// Every row once, in order, over as many pages as they need; on each page
// the title, the heads, and "Page N sur M" on its last line.
void TestCarnet::pages_data()
{
    QTest::addColumn<int>("rangees");
    QTest::addColumn<int>("lignesParPage");
    QTest::addColumn<int>("nombre");
    // 37 lines: an A4 sheet on its side in 12 pt; 2 title lines, a blank,
    // 3 lines of heads, a blank and the page number leave 29 rows.
    QTest::addRow("155 rows on 37 lines: 6 pages") << 155 << 37 << 6;
    QTest::addRow("29 rows fill one page") << 29 << 37 << 1;
    QTest::addRow("30 rows: a second page") << 30 << 37 << 2;
    QTest::addRow("no row: one page of heads") << 0 << 37 << 1;
    QTest::addRow("a sheet too short still takes a row a page") << 3 << 5 << 3;
}

void TestCarnet::pages()
{
    QFETCH(int, rangees);
    QFETCH(int, lignesParPage);
    QFETCH(int, nombre);
    const QStringList haut = {u"Orvalis: carnet de la classe - 22/12/2026"_s, u"Texte : loup.txt"_s};
    const QStringList tetes = {u"     Justes /"_s, u"Élève Questions"_s, u"---------------"_s};
    QStringList lignes;
    for (int n = 1; n <= rangees; ++n)
        lignes << u"élève %1"_s.arg(n);
    const QList<QStringList> pages = paginer(haut, tetes, lignes, lignesParPage);
    QCOMPARE(pages.size(), nombre);
    QStringList relues;
    for (int n = 0; n < pages.size(); ++n) {
        const QStringList &page = pages.at(n);
        if (lignesParPage >= 9)
            QCOMPARE(page.size(), lignesParPage);
        QCOMPARE(page.mid(0, 2), haut);
        QCOMPARE(page.at(2), QString());
        QCOMPARE(page.mid(3, 3), tetes);
        QCOMPARE(page.last(), u"Page %1 sur %2"_s.arg(n + 1).arg(nombre).rightJustified(15));
        for (const QString &ligne : page.mid(6, page.size() - 7))
            if (!ligne.isEmpty())
                relues << ligne;
    }
    QCOMPARE(relues, lignes);
}

void TestCarnet::ecrireEtRelire()
{
    QTemporaryDir racine;
    const QString dossier = racine.filePath(u"carnet"_s);
    DossierCarnet carnet(dossier, u"poste 1"_s);
    const QList<Enregistrement> notes = {exemple(u"Ana"_s, u"a.txt"_s, 100), exemple(u"Bo"_s, u"b.txt"_s, 50)};
    for (const Enregistrement &e : notes)
        carnet.noter(e);
    QCOMPARE(carnet.enAttente(), 0);
    QVERIFY(carnet.raison().isEmpty());
    const DossierCarnet::Lecture lu = carnet.lire();
    QCOMPARE(lu.illisibles, 0);
    QCOMPARE(lu.enregistrements.size(), 2);
    for (Enregistrement e : lu.enregistrements) {
        QVERIFY2(e.id.contains(u"-poste_1-"_s), qPrintable(e.id));
        QVERIFY(QFile::exists(dossier + u'/' + e.id + u".json"_s));
        e.id.clear();
        QVERIFY(notes.contains(e));
    }
    // In file name order, which is the order of the date and time.
    QCOMPARE(lu.enregistrements.at(0).eleve, u"Bo"_s);
}

void TestCarnet::fichiersIgnores()
{
    QTemporaryDir dossier;
    DossierCarnet carnet(dossier.path());
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    QFile partiel(dossier.filePath(u".20261222-000000-x.json.tmp"_s));
    QVERIFY(partiel.open(QIODevice::WriteOnly));
    partiel.write("{\"eleve\": \"Ju");
    partiel.close();
    QFile abime(dossier.filePath(u"20261222-000001-y.json"_s));
    QVERIFY(abime.open(QIODevice::WriteOnly));
    abime.write("{\"eleve\": \"Ju");
    abime.close();
    const DossierCarnet::Lecture lu = carnet.lire();
    QCOMPARE(lu.enregistrements.size(), 1);
    QCOMPARE(lu.illisibles, 1);
}

void TestCarnet::supprimer()
{
    QTemporaryDir dossier;
    DossierCarnet carnet(dossier.path());
    for (const QString &nom : {u"Ana"_s, u"Bo"_s, u"Cy"_s})
        carnet.noter(exemple(nom, u"a.txt"_s, 0));
    QList<Enregistrement> lu = carnet.lire().enregistrements;
    QString raison;
    QVERIFY(carnet.supprimer({lu.at(0).id, lu.at(2).id}, raison));
    lu = carnet.lire().enregistrements;
    QCOMPARE(lu.size(), 1);
    // Removed meanwhile from another machine: nothing to do.
    QVERIFY(carnet.supprimer({lu.at(0).id, lu.at(0).id}, raison));
    QVERIFY(carnet.lire().enregistrements.isEmpty());
}

void TestCarnet::ecrivainsSimultanes()
{
    QTemporaryDir racine;
    const QString dossier = racine.filePath(u"carnet"_s);
    constexpr int ecrivains = 6, parEcrivain = 150;
    QList<QProcess *> enfants;
    for (int k = 0; k < ecrivains; ++k) {
        auto *p = new QProcess(this);
        p->start(QCoreApplication::applicationFilePath(),
                 {u"--ecrivain"_s, dossier, u"poste%1"_s.arg(k), QString::number(parEcrivain)});
        enfants << p;
    }
    for (QProcess *p : std::as_const(enfants)) {
        QVERIFY(p->waitForFinished(90000));
        QCOMPARE(p->exitStatus(), QProcess::NormalExit);
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        delete p;
    }
    const DossierCarnet::Lecture lu = DossierCarnet(dossier).lire();
    QCOMPARE(lu.illisibles, 0);
    QCOMPARE(lu.enregistrements.size(), ecrivains * parEcrivain);
    QSet<QString> tous;
    for (int n = 0; n < parEcrivain; ++n)
        tous.insert(QString::number(n));
    for (int k = 0; k < ecrivains; ++k)
        QCOMPARE(numeros(lu.enregistrements, u"poste%1"_s.arg(k)), tous);
    // Each record whole: its last question's reply is the one written.
    for (const Enregistrement &e : lu.enregistrements)
        QCOMPARE(e.details.constLast().reponses.constFirst().saisie.size(), e.texte.toInt() % 97 * 40);
    QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).size(), ecrivains * parEcrivain);
}

void TestCarnet::ecrivainTue_data()
{
    QTest::addColumn<int>("apres");
    // Killed after a random number of records, at a random point of the next.
    for (int n = 0; n < 6; ++n)
        QTest::addRow("kill %d", n) << int(QRandomGenerator::global()->bounded(1, 120));
}

void TestCarnet::ecrivainTue()
{
    QFETCH(int, apres);
    QTemporaryDir racine;
    const QString dossier = racine.filePath(u"carnet"_s);
    QProcess enfant;
    enfant.start(QCoreApplication::applicationFilePath(), {u"--ecrivain"_s, dossier, u"poste"_s, u"0"_s});
    QVERIFY(enfant.waitForStarted());
    int ecrits = 0;
    QByteArray sortie;
    while (ecrits < apres) {
        QVERIFY(enfant.waitForReadyRead(30000));
        sortie += enfant.readAllStandardOutput();
        ecrits = int(sortie.count('\n'));
    }
    enfant.kill(); // SIGKILL
    QVERIFY(enfant.waitForFinished());
    sortie += enfant.readAllStandardOutput();
    ecrits = int(sortie.count('\n'));

    const DossierCarnet::Lecture lu = DossierCarnet(dossier).lire();
    QCOMPARE(lu.illisibles, 0);
    const QSet<QString> trouves = numeros(lu.enregistrements, u"poste"_s);
    QCOMPARE(trouves.size(), lu.enregistrements.size());
    // Every record reported written is there whole; at most the one being
    // written when the writer died is there too, or missing.
    QVERIFY2(trouves.size() == ecrits || trouves.size() == ecrits + 1,
             qPrintable(u"%1 written, %2 found"_s.arg(ecrits).arg(trouves.size())));
    for (int n = 0; n < trouves.size(); ++n)
        QVERIFY(trouves.contains(QString::number(n)));
}

void TestCarnet::dossierDisparu()
{
    QTemporaryDir racine;
    const QString parent = racine.filePath(u"partage/velmo.zk/orvalis"_s);
    const QString dossier = parent + u"/carnet"_s;
    DossierCarnet carnet(dossier);
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    carnet.noter(exemple(u"Bo"_s, u"b.txt"_s, 1));
    QCOMPARE(carnet.enAttente(), 2);
    QVERIFY2(carnet.raison().contains(u"le dossier n'existe pas ou plus"_s), qPrintable(carnet.raison()));
    // An unmounted share is not replaced by a local folder.
    QVERIFY(!QFileInfo::exists(racine.filePath(u"partage"_s)));
    QVERIFY(!carnet.lire().erreur.isEmpty());

    QVERIFY(QDir().mkpath(parent));
    QVERIFY(carnet.reessayer());
    QCOMPARE(carnet.enAttente(), 0);
    QVERIFY(carnet.raison().isEmpty());
    const QList<Enregistrement> lu = carnet.lire().enregistrements;
    QCOMPARE(lu.size(), 2);
    QCOMPARE(lu.at(0).eleve, u"Ana"_s);

    // Gone again in the middle of the run, then back.
    QVERIFY(QDir(racine.filePath(u"partage"_s)).removeRecursively());
    carnet.noter(exemple(u"Cy"_s, u"c.txt"_s, 2));
    QCOMPARE(carnet.enAttente(), 1);
    QVERIFY(QDir().mkpath(parent));
    carnet.noter(exemple(u"Di"_s, u"d.txt"_s, 3));
    QCOMPARE(carnet.enAttente(), 0);
    QCOMPARE(carnet.lire().enregistrements.size(), 2);
}

void TestCarnet::reserveEntreDeuxSeances()
{
    QTemporaryDir racine;
    const QString parent = racine.filePath(u"partage/velmo.zk/orvalis"_s);
    const QString dossier = parent + u"/carnet"_s;
    const QString reserve = racine.filePath(u"local/carnet-en-attente"_s);
    {
        DossierCarnet seance(dossier);
        seance.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
        seance.noter(exemple(u"Bo"_s, u"b.txt"_s, 1));
        QCOMPARE(seance.enAttente(), 2);
        QVERIFY(seance.mettreDeCote(reserve));
        QCOMPARE(seance.enAttente(), 0);
    }
    const QList<Enregistrement> mises = DossierCarnet(reserve).lire().enregistrements;
    QCOMPARE(mises.size(), 2);

    // The next run, with the share back.
    QVERIFY(QDir().mkpath(parent));
    DossierCarnet suivante(dossier);
    suivante.reprendre(reserve);
    suivante.reprendre(reserve); // twice: no duplicate
    QCOMPARE(suivante.enAttente(), 2);
    QVERIFY(suivante.reessayer());
    QCOMPARE(suivante.lire().enregistrements, mises); // same names, same contents
    QVERIFY(DossierCarnet(reserve).lire().enregistrements.isEmpty());
}

void TestCarnet::disquePlein()
{
    QTemporaryDir racine;
    PetitDisque disque(racine.filePath(u"disque"_s));
    if (!disque.monte())
        QSKIP("a small tmpfs needs root and mount");
    const QString dossier = racine.filePath(u"disque/carnet"_s);
    DossierCarnet carnet(dossier);
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    QCOMPARE(carnet.enAttente(), 0);

    // Fill the disk to the last byte.
    QFile plein(racine.filePath(u"disque/plein"_s));
    QVERIFY(plein.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray bloc(512, 'x');
    while (plein.write(bloc) == bloc.size()) {
    }
    plein.close();

    carnet.noter(exemple(u"Bo"_s, u"b.txt"_s, 1));
    QCOMPARE(carnet.enAttente(), 1);
    QVERIFY2(carnet.raison().contains(u"le disque est plein"_s), qPrintable(carnet.raison()));
    QCOMPARE(QDir(dossier).entryList(QDir::Files | QDir::Hidden).size(), 1); // no temporary file left
    QCOMPARE(carnet.lire().enregistrements.size(), 1);

    QVERIFY(plein.remove());
    QVERIFY(carnet.reessayer());
    const QList<Enregistrement> lu = carnet.lire().enregistrements;
    QCOMPARE(lu.size(), 2);
    QCOMPARE(lu.at(1).eleve, u"Bo"_s);
}

void TestCarnet::lectureSeule()
{
    QTemporaryDir racine;
    PetitDisque disque(racine.filePath(u"disque"_s));
    if (!disque.monte())
        QSKIP("a small tmpfs needs root and mount");
    const QString dossier = racine.filePath(u"disque/carnet"_s);
    QVERIFY(QDir().mkpath(dossier));
    QVERIFY(disque.lectureSeule(true));
    DossierCarnet carnet(dossier);
    carnet.noter(exemple(u"Ana"_s, u"a.txt"_s, 0));
    QCOMPARE(carnet.enAttente(), 1);
    QVERIFY2(carnet.raison().contains(u"le dossier est en lecture seule"_s), qPrintable(carnet.raison()));
    QVERIFY(disque.lectureSeule(false));
    QVERIFY(carnet.reessayer());
    QCOMPARE(carnet.lire().enregistrements.size(), 1);
}

int main(int argc, char *argv[])
{
    if (argc == 5 && qstrcmp(argv[1], "--ecrivain") == 0)
        return ecrivain(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), atoi(argv[4]));
    QCoreApplication application(argc, argv);
    TestCarnet test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_carnet.moc"
