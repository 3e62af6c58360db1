#include "DialoguesScriptes.h"
#include "EnvironnementFenetre.h"
#include "Form1.h"
#include "Polices.h"
#include "Voix.h"
#include "aides/AidesLecture.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// No speech server is reached: the reading aids' window only asks whether it could speak.
class VoixMuette : public Voix
{
public:
    QString indisponible() override { return {}; }
    void dire(const QString &) override {}
    void taire() override {}
};

} // namespace

// The teacher's two windows, the record book and the reading aids, open the
// same way from their menu items.
class TestFenetresEnseignant : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ouverture_data();
    void ouverture();

private:
    QTemporaryDir m_c;
    Reglages m_reglages;
};

void TestFenetresEnseignant::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    substituerPolices();
    QVERIFY(m_c.isValid());
    m_reglages = {u"Tuteur"_s, m_c.path()};
    QVERIFY(QDir().mkpath(m_reglages.dossierTextes()));
}

void TestFenetresEnseignant::ouverture_data()
{
    QTest::addColumn<ElementMenu>("element");
    QTest::addColumn<QString>("titre");
    QTest::addRow("the record book") << ElementMenu::carnet << u"Orvalis: carnet de la classe"_s;
    QTest::addRow("the reading aids") << ElementMenu::adaptations << u"Orvalis: adaptations des élèves"_s;
}

// Over the main window, which waits behind it; the handler returns at once,
// without an event loop of its own; closed, the window is gone.
void TestFenetresEnseignant::ouverture()
{
    QFETCH(ElementMenu, element);
    QFETCH(QString, titre);
    auto dialogues = std::make_unique<DialoguesScriptes>();
    dialogues->reponses << u"Tuteur"_s;
    Form1 form(m_reglages, std::move(dialogues));
    form.aides().placerFichierIni(m_c.filePath(u"orvalis.conf"_s));
    form.aides().placerFabriqueVoix([] { return std::make_unique<VoixMuette>(); });
    form.Form_Load();
    form.montrerAuCentre();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Should the handler wait in a loop of its own, this closes the window there.
    bool attendu = false;
    QTimer garde;
    garde.setSingleShot(true);
    connect(&garde, &QTimer::timeout, this, [&attendu] {
        attendu = true;
        if (QWidget *fenetre = QApplication::activeModalWidget())
            fenetre->close();
    });
    garde.start(0);
    form.menu(element)->trigger();
    garde.stop();
    QVERIFY2(!attendu, "the handler waited for the window to close");

    QPointer<QDialog> fenetre = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    QVERIFY(fenetre);
    QCOMPARE(fenetre->windowTitle(), titre);
    QCOMPARE(fenetre->parentWidget(), &form);
    QCOMPARE(fenetre->windowModality(), Qt::WindowModal);
    QVERIFY(fenetre->isVisible());
    fenetre->close();
    QTRY_VERIFY(fenetre.isNull());
}

QTEST_MAIN(TestFenetresEnseignant)
#include "test_fenetres_enseignant.moc"
