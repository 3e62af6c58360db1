#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "Polices.h"
#include "VoixNotee.h"
#include "aides/AidesLecture.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace orvalis;

// The teacher's two windows, the record book and the reading aids, open the
// same way from their menu items.
class TestFenetresEnseignant : public QObject, public FenetreDeTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void ouverture_data();
    void ouverture();

private:
    QStringList m_dits;
};

void TestFenetresEnseignant::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    substituerPolices();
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
    Form1 &form = nouvelle();
    form.aides().placerFichierIni(m_c.filePath(u"orvalis.conf"_s));
    // No speech server is reached: the reading aids' window only asks whether it could speak.
    form.aides().placerFabriqueVoix([this] { return std::make_unique<VoixNotee>(m_dits); });
    signer(u"Tuteur"_s);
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
    // Each control the keyboard reaches tells a screen reader what it is: a
    // name, or for a drop-down list (named by its item) a description.
    for (QWidget *controle : fenetre->findChildren<QWidget *>()) {
        if (!controle->isVisibleTo(fenetre) || controle->focusPolicy() == Qt::NoFocus
            || controle->focusProxy() || qobject_cast<QAbstractScrollArea *>(controle->parentWidget()))
            continue;
        QAccessibleInterface *lu = QAccessible::queryAccessibleInterface(controle);
        const QString dit = lu->text(QAccessible::Name) + lu->text(QAccessible::Description);
        QVERIFY2(!dit.trimmed().isEmpty(), qPrintable(controle->objectName() + u" ("_s
                                                     + QString::fromLatin1(controle->metaObject()->className())
                                                     + u") has no name"_s));
    }
    fenetre->close();
    QTRY_VERIFY(fenetre.isNull());
}

QTEST_MAIN(TestFenetresEnseignant)
#include "test_fenetres_enseignant.moc"
