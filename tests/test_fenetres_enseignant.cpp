#include "EnvironnementFenetre.h"
#include "FenetreDeTest.h"
#include "ListeFichiers.h"
#include "Polices.h"
#include "VoixNotee.h"
#include "aides/AidesLecture.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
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
    void clavier_data();
    void clavier();

private:
    // The window that this menu item opens, shown over the main window.
    QDialog *ouvrir(ElementMenu element);
    // A text chosen in the file list, whose questionnaire the editor opens.
    void choisirAlpha(Form1 &form);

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
    QTest::addRow("the questionnaire editor") << ElementMenu::questionnaire << u"Questionnaire: alpha.qst"_s;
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
    choisirAlpha(form);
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

void TestFenetresEnseignant::choisirAlpha(Form1 &form)
{
    ecrireAlpha();
    form.controles().File1->relire();
    const QList<QListWidgetItem *> alpha = form.controles().File1->findItems(u"alpha.txt"_s, Qt::MatchExactly);
    QCOMPARE(alpha.size(), 1);
    form.controles().File1->setCurrentItem(alpha.first());
    form.File1_Click();
}

QDialog *TestFenetresEnseignant::ouvrir(ElementMenu element)
{
    Form1 &form = nouvelle();
    form.aides().placerFichierIni(m_c.filePath(u"orvalis.conf"_s));
    form.aides().placerFabriqueVoix([this] { return std::make_unique<VoixNotee>(m_dits); });
    signer(u"Tuteur"_s);
    choisirAlpha(form);
    form.montrerAuCentre();
    if (!QTest::qWaitForWindowExposed(&form))
        return nullptr;
    form.menu(element)->trigger();
    auto *fenetre = qobject_cast<QDialog *>(QApplication::activeModalWidget());
    if (!fenetre)
        return nullptr;
    // The keyboard is the new window's, as the window manager gives it.
    fenetre->activateWindow();
    if (!QTest::qWaitFor([fenetre] { return QApplication::activeWindow() == fenetre; }))
        return nullptr;
    return fenetre;
}

void TestFenetresEnseignant::clavier_data()
{
    QTest::addColumn<ElementMenu>("element");
    QTest::addColumn<QStringList>("touches");
    QTest::addColumn<QStringList>("ordre");
    QTest::addRow("the record book")
        << ElementMenu::carnet
        << QStringList{u"É&lève :"_s, u"&Texte :"_s, u"Pé&riode :"_s, u"&État :"_s, u"&Exporter..."_s,
                       u"&Imprimer"_s, u"&Supprimer"_s, u"&Actualiser"_s, u"&Fermer"_s}
        << QStringList{u"filtreEleve"_s, u"filtreTexte"_s, u"filtrePeriode"_s, u"filtreEtat"_s, u"table"_s,
                       u"qt_tabwidget_tabbar"_s, u"detail"_s,
                       u"exporter"_s, u"imprimer"_s, u"supprimer"_s, u"actualiser"_s, u"fermer"_s,
                       u"filtreEleve"_s};
    QTest::addRow("the reading aids")
        << ElementMenu::adaptations
        << QStringList{u"&Nom de l'élève :"_s, u"&Police :"_s, u"&Taille :"_s, u"&Interligne :"_s,
                       u"&Espace entre les mots :"_s, u"&Lire les questions à voix haute (F5 pour relire)"_s,
                       u"A&jouter"_s, u"&Modifier"_s, u"&Retirer"_s, u"&Écouter"_s, u"Élève&s :"_s, u"&Fermer"_s}
        << QStringList{u"eleves"_s, u"nom"_s, u"police"_s, u"taille"_s, u"interligne"_s, u"espaceMots"_s,
                       u"lectureVoix"_s, u"ajouter"_s, u"modifier"_s, u"ecouter"_s, u"apercu"_s, u"&Fermer"_s,
                       u"eleves"_s};
    QTest::addRow("the questionnaire editor")
        << ElementMenu::questionnaire
        << QStringList{u"&Le texte :"_s, u"&Questions :"_s, u"&Ajouter"_s, u"S&upprimer"_s, u"&Monter"_s,
                       u"&Descendre"_s, u"&Texte de la question :"_s, u"&1"_s, u"&2"_s, u"Ajouter une &réponse"_s,
                       u"Supprimer la ré&ponse"_s, u"Réponse plus &haut"_s, u"Réponse plus &bas"_s,
                       u"&Importer..."_s, u"E&xporter..."_s, u"&Essayer"_s, u"Enre&gistrer"_s, u"&Fermer"_s}
        // One stop for the right answer's buttons, the arrows among them; the
        // commands that cannot be used (up from the first question) passed.
        << QStringList{u"texte"_s, u"questions"_s, u"ajouterQuestion"_s, u"supprimerQuestion"_s,
                       u"descendreQuestion"_s, u"texteQuestion"_s, u"bonne1"_s, u"reponse1"_s, u"reponse2"_s,
                       u"ajouterReponse"_s, u"supprimerReponse"_s, u"monterReponse"_s, u"importer"_s,
                       u"exporter"_s, u"essayer"_s, u"enregistrer"_s, u"fermer"_s, u"texte"_s};
}

// From the keyboard alone: every button and every field has an access key,
// none twice in a window, and each label's leads to its field; Tab goes
// (or Ctrl+Tab) through the controls in the order they are read, from top left, and
// round again (a button that cannot be used, such as "Retirer" with no
// pupil chosen, is passed).
void TestFenetresEnseignant::clavier()
{
    QFETCH(ElementMenu, element);
    QFETCH(QStringList, touches);
    QFETCH(QStringList, ordre);
    QDialog *fenetre = ouvrir(element);
    QVERIFY(fenetre);

    QStringList trouvees;
    QList<QKeySequence> sequences;
    QStringList sansTouche;
    for (QWidget *w : fenetre->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(fenetre))
            continue;
        QString texte;
        if (auto *bouton = qobject_cast<QAbstractButton *>(w))
            texte = bouton->text();
        else if (auto *etiquette = qobject_cast<QLabel *>(w); etiquette && etiquette->buddy())
            texte = etiquette->text();
        else
            continue;
        const QKeySequence touche = QKeySequence::mnemonic(texte);
        if (touche.isEmpty()) {
            sansTouche << texte;
            continue;
        }
        QVERIFY2(!sequences.contains(touche), qPrintable(u"twice: "_s + touche.toString()));
        sequences << touche;
        trouvees << texte;
    }
    QVERIFY2(sansTouche.isEmpty(), qPrintable(sansTouche.join(u", "_s)));
    std::sort(trouvees.begin(), trouvees.end());
    std::sort(touches.begin(), touches.end());
    QCOMPARE(trouvees, touches);
    // Every field that takes a value is named by a label with its key.
    for (QComboBox *liste : fenetre->findChildren<QComboBox *>()) {
        bool nommee = false;
        for (QLabel *etiquette : fenetre->findChildren<QLabel *>())
            nommee = nommee || (etiquette->buddy() == liste && !QKeySequence::mnemonic(etiquette->text()).isEmpty());
        QVERIFY2(nommee, qPrintable(liste->objectName()));
    }

    QWidget *premier = fenetre->findChild<QWidget *>(ordre.first());
    QVERIFY(premier);
    // A control by its name, a button of a standard box by its text.
    auto nom = [](const QWidget *w) {
        const auto *bouton = qobject_cast<const QAbstractButton *>(w);
        return w->objectName().isEmpty() && bouton ? bouton->text() : w->objectName();
    };
    for (const Qt::KeyboardModifiers avec : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        premier->setFocus(Qt::TabFocusReason);
        QStringList parcours{nom(fenetre->focusWidget())};
        for (qsizetype n = 1; n < ordre.size(); ++n) {
            QTest::keyClick(fenetre->focusWidget(), Qt::Key_Tab, avec);
            parcours << nom(fenetre->focusWidget());
        }
        QCOMPARE(parcours, ordre);
    }
    fenetre->close();
}

QTEST_MAIN(TestFenetresEnseignant)
#include "test_fenetres_enseignant.moc"
