#include "Reglages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

class TestReglages : public QObject
{
    Q_OBJECT

private slots:
    void lire_data();
    void lire();
    void dossiersFixes();
    void carnet_data();
    void carnet();
};

void TestReglages::lire_data()
{
    // The test runs with its own XDG folders, so the defaults are predictable.
    const QString driveCParDefaut = qEnvironmentVariable("XDG_DATA_HOME") + u"/orvalis/c"_s;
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
}

void TestReglages::dossiersFixes()
{
    QCOMPARE(Reglages::fichierParDefaut(), qEnvironmentVariable("XDG_CONFIG_HOME") + u"/orvalis/orvalis.conf"_s);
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
    const Reglages reglages{u"Tuteur"_s, u"/ecole/c"_s};
    QCOMPARE(reglages.dossierCarnet(), u"/ecole/c/velmo.zk/orvalis/carnet"_s);
}

QTEST_GUILESS_MAIN(TestReglages)
#include "test_reglages.moc"
