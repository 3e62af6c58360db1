/*
 * Drives a real Form1 through a user's steps on files written to a temporary drive. The usual
 * order is to write the texts, make a window with nouvelle(), then sign in, open a text, reply and
 * end. Steps queue their replies before triggering the dialog that takes them, and those that need
 * a window first check that there is one.
 */
#include "FenetreDeTest.h"

#include "EcrireFichier.h"
#include "ListeFichiers.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace orvalis {

FenetreDeTest::FenetreDeTest()
{
    if (!m_c.isValid())
        qFatal("FenetreDeTest: no temporary folder for drive c: (%s)", qPrintable(m_c.errorString()));
    m_reglages = {u"Tuteur"_s, m_c.path()};
    if (!QDir().mkpath(m_reglages.dossierQuestionnaires()))
        qFatal("FenetreDeTest: cannot make %s", qPrintable(m_reglages.dossierQuestionnaires()));
}

// Members go in reverse order of declaration, so the window is destroyed before the temporary
// folder it works in.
FenetreDeTest::~FenetreDeTest() = default;

// A failed check inside ecrire() returns from ecrire() only, so the second file is still
// attempted.
void FenetreDeTest::ecrireAlpha(const QByteArray &texte)
{
    ecrire(m_reglages.dossierTextes() + u"/alpha.txt"_s, texte);
    ecrire(m_reglages.dossierQuestionnaires() + u"/alpha.qst"_s, questionnaireDeuxQuestions);
}

void FenetreDeTest::ecrireTroisTextes()
{
    ecrire(m_c.path() + u"/lisezmoi.txt"_s, "Lecteur c:\r\n");
    ecrire(m_reglages.dossierTextes() + u"/Beta.txt"_s, "B\r\n");
    ecrire(m_reglages.dossierTextes() + u"/Zo\u00e9.txt"_s, "Z\r\n");
    ecrireAlpha();
}

Form1 &FenetreDeTest::nouvelle(const Reglages &reglages)
{
    fermer();
    auto dialogues = std::make_unique<DialoguesScriptes>();
    m_dialogues = dialogues.get();
    m_form = std::make_unique<Form1>(reglages, std::move(dialogues));
    // The form now owns the dialogs, and m_dialogues merely points at them, which is why fermer()
    // clears it. While the form is being built, fenetreVisible still answers false by default.
    Form1 *form = m_form.get();
    m_dialogues->fenetreVisible = [form] { return form->isVisible(); };
    return *m_form;
}

void FenetreDeTest::fermer()
{
    m_form.reset();
    m_dialogues = nullptr;
}

void FenetreDeTest::signer(const QString &nom)
{
    QVERIFY(m_form);
    m_dialogues->reponses << nom;
    m_form->Form_Load();
}

void FenetreDeTest::ouvrir(const QString &texte)
{
    QVERIFY(m_form);
    ListeFichiers *file1 = m_form->controles().File1;
    const QList<QListWidgetItem *> trouves = file1->findItems(texte, Qt::MatchExactly);
    QCOMPARE(trouves.size(), 1);
    file1->setCurrentItem(trouves.first());
    QCOMPARE(file1->nomChoisi(), texte);
    m_form->File1_DblClick();
    // isHidden() looks at the button's own state, so this works even when the window itself was
    // not shown.
    QVERIFY2(!m_form->controles().Question->isHidden(), "the text's questionnaire is open");
}

void FenetreDeTest::ouvrirEnCliquant(const QString &texte)
{
    QVERIFY(m_form);
    ListeFichiers *file1 = m_form->controles().File1;
    const QList<QListWidgetItem *> trouves = file1->findItems(texte, Qt::MatchExactly);
    QCOMPARE(trouves.size(), 1);
    // The rectangle is in the viewport's coordinates, so the clicks must go to the viewport and
    // not to the list.
    const QPoint point = file1->visualItemRect(trouves.first()).center();
    // A double-click comes after a click, as the system delivers them.
    QTest::mouseClick(file1->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(file1->viewport(), Qt::LeftButton, {}, point);
}

void FenetreDeTest::repondre(const QStringList &reponses)
{
    QVERIFY(m_form);
    m_dialogues->reponses << reponses;
    for (qsizetype n = 0; n < reponses.size(); ++n)
        QTest::mouseClick(m_form->controles().Question, Qt::LeftButton);
    // Two replies mean two clicks; one left over shows that a click opened no dialog, or that the
    // queue was not empty at the start.
    QVERIFY2(m_dialogues->reponses.isEmpty(), "each click on Questions asked for its reply");
}

void FenetreDeTest::terminer()
{
    QVERIFY(m_form);
    QTest::mouseClick(m_form->controles().fin, Qt::LeftButton);
}

QStringList textes(const QComboBox *liste)
{
    QStringList t;
    for (int i = 0; i < liste->count(); ++i)
        t << liste->itemText(i);
    return t;
}

QStringList textes(const QListWidget *liste)
{
    QStringList t;
    // Blanks around a list line are dropped here, unlike in the combo box version.
    for (int i = 0; i < liste->count(); ++i)
        t << liste->item(i)->text().trimmed();
    return t;
}

} // namespace orvalis
