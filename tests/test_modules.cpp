#include "ChargeurModules.h"
#include "InterfaceCourbe.h"
#include "InterfaceImpression.h"
#include "InterfaceVoix.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// The module `nom` as the interface `I`, as the loader of that module asks for it.
template <class I>
const void *interface(const QString &nom, QString &erreur)
{
    return ChargeurModules::module<I>(nom, erreur);
}
using Interface = const void *(*)(const QString &, QString &);

QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

Q_DECLARE_METATYPE(Interface)

// The modules of the build folder, found and asked for their interface as the
// program does it.
class TestModules : public QObject
{
    Q_OBJECT

private slots:
    void chaqueModuleOffreSonInterface_data();
    void chaqueModuleOffreSonInterface();
    void fichierRefuse_data();
    void fichierRefuse();
};

void TestModules::chaqueModuleOffreSonInterface_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<Interface>("demander");
    QTest::addRow("impression") << u"impression"_s << &interface<InterfaceImpression>;
    QTest::addRow("courbe") << u"courbe"_s << &interface<InterfaceCourbe>;
    QTest::addRow("voix") << u"voix"_s << &interface<InterfaceVoix>;
}

void TestModules::chaqueModuleOffreSonInterface()
{
    QFETCH(QString, nom);
    QFETCH(Interface, demander);
    QString erreur;
    const void *module = demander(nom, erreur);
    QVERIFY2(module, qPrintable(erreur));
    QCOMPARE(erreur, QString());
    // Loaded once, kept: the same object each time.
    QCOMPARE(demander(nom, erreur), module);
}

void TestModules::fichierRefuse_data()
{
    // What lies in the folder as liborvalis_voix.so (nothing when null), and
    // what the refusal says, %1 standing for the file's path.
    QTest::addColumn<QByteArray>("fichier");
    QTest::addColumn<QString>("raison");
    QTest::addRow("no file") << QByteArray() << u"%1"_s;
    QTest::addRow("not a shared library") << QByteArray("pas un module") << u"%1"_s;
    // Another module's interface, as a module built for another version of
    // the voice's would be.
    QTest::addRow("another interface") << contenu(ChargeurModules::dossier() + u"/liborvalis_courbe.so"_s)
                                       << u"%1 n'offre pas l'interface "_s + QLatin1StringView(ORVALIS_IID_VOIX);
}

void TestModules::fichierRefuse()
{
    QFETCH(QByteArray, fichier);
    QFETCH(QString, raison);
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"liborvalis_voix.so"_s);
    if (!fichier.isNull()) {
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(fichier), fichier.size());
    }
    ChargeurModules::placerDossier(dossier.path());
    const auto remettre = qScopeGuard([] { ChargeurModules::placerDossier(QString()); });
    QString erreur;
    QVERIFY(!ChargeurModules::module<InterfaceVoix>(u"voix"_s, erreur));
    QVERIFY2(erreur.contains(raison.arg(chemin)), qPrintable(erreur));
}

QTEST_GUILESS_MAIN(TestModules)
#include "test_modules.moc"
