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
    void initTestCase();
    void lire_data();
    void lire();
    void dossiersFixes();

private:
    QTemporaryDir m_maison;
};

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
}

void TestReglages::dossiersFixes()
{
    QCOMPARE(Reglages::fichierParDefaut(), m_maison.filePath(u"config/orvalis/orvalis.conf"_s));
    const Reglages reglages{u"Tuteur"_s, u"/ecole/c"_s};
    QCOMPARE(reglages.dossierTextes(), u"/ecole/c/velmo.zk/orvalis/textes"_s);
    QCOMPARE(reglages.dossierQuestionnaires(), u"/ecole/c/velmo.zk/orvalis/textes/qcm"_s);
    QCOMPARE(reglages.fichierManuel(), u"/ecole/c/velmo.zk/orvalis/manuel.txt"_s);
}

QTEST_GUILESS_MAIN(TestReglages)
#include "test_reglages.moc"
