#include "Reglages.h"
#include "TubeNomme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

class TestReglages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lire_data();
    void lire();
    void dossiersFixes();
    void carnet_data();
    void carnet();
    void enPanne_data();
    void enPanne();
    void tubeNommeSansAttendre();

private:
    QTemporaryDir m_maison;
};

namespace {

enum class Sorte { Contenu, Dossier, Illisible, LienCasse };

} // namespace

// The test gives itself settings and data folders of its own, so that the
// defaults are known wherever and however it runs.
void TestReglages::initTestCase()
{
    QVERIFY(m_maison.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_maison.filePath(u"config"_s)));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_maison.filePath(u"donnees"_s)));
}

void TestReglages::lire_data()
{
    const QString driveCParDefaut = m_maison.filePath(u"donnees/orvalis/c"_s);
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("teacherName");
    QTest::addColumn<QString>("driveC");
    QTest::addRow("no file") << QByteArray() << u"Tuteur"_s << driveCParDefaut;
    QTest::addRow("teacher name only") << QByteArray("[General]\nteacherName=Mme Rivi\xC3\xA8re\n")
                                       << u"Mme Rivière"_s << driveCParDefaut;
    QTest::addRow("drive only, trailing slash dropped")
        << QByteArray("[General]\ndriveC=/ecole/c/\n") << u"Tuteur"_s << u"/ecole/c"_s;
    QTest::addRow("both, a quoted blank kept") << QByteArray("[General]\nteacherName=\"Tuteur \"\ndriveC=/ecole/c\n")
                                               << u"Tuteur "_s << u"/ecole/c"_s;
}

void TestReglages::lire()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, teacherName);
    QFETCH(QString, driveC);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    if (!contenu.isEmpty()) {
        QFile fichier(ini);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
    }
    const Reglages reglages = Reglages::lire(ini);
    QCOMPARE(reglages.teacherName, teacherName);
    QCOMPARE(reglages.driveC, driveC);
    QCOMPARE(reglages.probleme, QString());
    QVERIFY(reglages.estTuteur(teacherName));
}

void TestReglages::dossiersFixes()
{
    QCOMPARE(Reglages::fichierParDefaut(), m_maison.filePath(u"config/orvalis/orvalis.conf"_s));
    const Reglages reglages{u"Tuteur"_s, u"/ecole/c"_s};
    QCOMPARE(reglages.dossierTextes(), u"/ecole/c/velmo.zk/orvalis/textes"_s);
    QCOMPARE(reglages.dossierQuestionnaires(), u"/ecole/c/velmo.zk/orvalis/textes/qcm"_s);
    QCOMPARE(reglages.fichierManuel(), u"/ecole/c/velmo.zk/orvalis/manuel.txt"_s);
}

void TestReglages::carnet_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<bool>("actif");
    QTest::addRow("missing key: on") << QByteArray("[General]\nteacherName=Tuteur\n") << true;
    QTest::addRow("carnet=false: off") << QByteArray("[General]\ncarnet=false\n") << false;
    QTest::addRow("carnet=true: on") << QByteArray("[General]\ncarnet=true\n") << true;
}

void TestReglages::carnet()
{
    QFETCH(QByteArray, contenu);
    QFETCH(bool, actif);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    QFile fichier(ini);
    QVERIFY(fichier.open(QIODevice::WriteOnly));
    fichier.write(contenu);
    fichier.close();
    QCOMPARE(Reglages::lire(ini).carnet, actif);
    QVERIFY2(Reglages::lire(ini).probleme.isEmpty(), qPrintable(Reglages::lire(ini).probleme)); // a known key
    const Reglages reglages{u"Tuteur"_s, u"/ecole/c"_s};
    QCOMPARE(reglages.dossierCarnet(), u"/ecole/c/velmo.zk/orvalis/carnet"_s);
}

void TestReglages::enPanne_data()
{
    QTest::addColumn<int>("sorte");
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("raison"); // part of the message beside the file's path
    const QByteArray ecole("[General]\nteacherName=Mme Martin\n");
    QTest::addRow("key spelled with a capital")
        << int(Sorte::Contenu) << QByteArray("[General]\nTeacherName=Mme Martin\n") << u"« TeacherName »"_s;
    QTest::addRow("unknown key beside a known one")
        << int(Sorte::Contenu) << ecole + "imprimante=salle 2\n" << u"« imprimante »"_s;
    QTest::addRow("key in a group nobody declared")
        << int(Sorte::Contenu) << ecole + "[eleves]\nJulie=1\n" << u"« eleves/Julie »"_s;
    QTest::addRow("value that is not UTF-8")
        << int(Sorte::Contenu) << QByteArray("[General]\nteacherName=Mme Rivi\xE8re\n")
        << u"« teacherName »"_s;
    QTest::addRow("a folder") << int(Sorte::Dossier) << ecole << u"dossier"_s;
    QTest::addRow("unreadable") << int(Sorte::Illisible) << ecole << u"lecture"_s;
    QTest::addRow("broken link") << int(Sorte::LienCasse) << ecole << u"n'existe pas"_s;
}

void TestReglages::enPanne()
{
    QFETCH(int, sorte);
    QFETCH(QByteArray, contenu);
    QFETCH(QString, raison);
    QTemporaryDir dossier;
    const QString ini = dossier.filePath(u"orvalis.conf"_s);
    switch (Sorte(sorte)) {
    case Sorte::Contenu:
    case Sorte::Illisible: {
        QFile fichier(ini);
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(contenu);
        fichier.close();
        if (Sorte(sorte) == Sorte::Illisible) {
            if (::geteuid() == 0)
                QSKIP("root reads any file, whatever its permissions");
            QVERIFY(QFile::setPermissions(ini, {}));
        }
        break;
    }
    case Sorte::Dossier:
        QVERIFY(QDir().mkpath(ini));
        break;
    case Sorte::LienCasse:
        QVERIFY(QFile::link(dossier.filePath(u"parti.conf"_s), ini));
        break;
    }

    const Reglages reglages = Reglages::lire(ini);
    QVERIFY2(reglages.probleme.contains(ini) && reglages.probleme.contains(raison), qPrintable(reglages.probleme));
    QVERIFY(reglages.probleme.contains(u"Personne n'a les droits de l'enseignant"_s));
    for (const QString &nom : {u"Tuteur"_s, u"Mme Martin"_s})
        QVERIFY2(!reglages.estTuteur(nom), qPrintable(nom));
    QCOMPARE(reglages.teacherName, QString());
}

void TestReglages::tubeNommeSansAttendre()
{
    QTemporaryDir dossier;
    const TubeNomme tube(dossier.filePath(u"orvalis.conf"_s));
    QVERIFY(tube.ok());
    Reglages reglages;
    QVERIFY2(tube.revientSansAttendre([&] { reglages = Reglages::lire(tube.chemin()); }),
             "reading the settings waited for a writer at the other end of the pipe");
    QVERIFY2(reglages.probleme.contains(tube.chemin()) && reglages.probleme.contains(u"tube nommé"_s),
             qPrintable(reglages.probleme));
    QVERIFY(!reglages.estTuteur(u"Tuteur"_s));
}

QTEST_GUILESS_MAIN(TestReglages)
#include "test_reglages.moc"
