#include "Accueil.h"
#include "DialoguesQt.h"
#include "EtapeQuestion.h"
#include "Etat.h"
#include "FauxFenetre.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace orvalis;

// The name and reply dialogs show their whole title and text, and never
// grow beyond the screen. Run at scale factors 1 and 2 (QT_SCALE_FACTOR).
class TestDialogues : public QObject
{
    Q_OBJECT

private slots:
    void tailles_data();
    void tailles();
    void messageDansLEcran_data();
    void messageDansLEcran();
};

namespace {

const QString eleve = u"Marie-Charlotte Van den Bossche"_s.left(30); // a 30-character name

// The reply dialog of the last question of a questionnaire of 20 questions
// of 10 answers each, as the question step asks it.
FauxFenetre::Demande reponse(const QString &texteReponse)
{
    Etat etat;
    etat.nom = eleve;
    etat.nbquestions = maxQuestions;
    etat.numquestion = maxQuestions;
    for (int q = 1; q <= maxQuestions; ++q) {
        etat.question[q] = u"Pourquoi le vieux loup gris est-il allé jusqu'à la rivière ce soir-là, question %1 ?"_s.arg(q);
        etat.nbreponses[q] = maxReponses;
        etat.bonne[q] = 1;
        for (int r = 1; r <= maxReponses; ++r)
            etat.reponse[q][r] = texteReponse.arg(r);
    }
    FauxFenetre fenetre;
    fenetre.reponses << u"1"_s;
    etapeQuestion(etat, fenetre);
    return fenetre.demandes.last();
}

} // namespace

void TestDialogues::tailles_data()
{
    QTest::addColumn<QString>("invite");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<bool>("tientALEcran"); // every line fits the screen's width

    QTest::addRow("name dialog") << banniere() << u"Orvalis 3.0"_s << true;
    const FauxFenetre::Demande courte = reponse(u"oui %1"_s);
    QTest::addRow("reply, short answers, a 30-character name") << courte.invite << courte.titre << true;
    const FauxFenetre::Demande longue =
        reponse(u"parce qu'il avait entendu un bruit étrange près de l'eau, réponse %1"_s);
    QTest::addRow("reply, 20 questions of 10 long answers") << longue.invite << longue.titre << true;
    const FauxFenetre::Demande mots = reponse(u"%1 "_s + u"mot "_s.repeated(25000));
    QTest::addRow("reply, answers of 100,000 characters in words") << mots.invite << mots.titre << false;
    const FauxFenetre::Demande bloc = reponse(u"%1"_s + QString(100000, u'x'));
    QTest::addRow("reply, answers of 100,000 characters in one word") << bloc.invite << bloc.titre << false;
}

void TestDialogues::tailles()
{
    QFETCH(QString, invite);
    QFETCH(QString, titre);
    QFETCH(bool, tientALEcran);

    QRect dialogue, bouton, champ, ecran;
    bool lignesEntieres = true, texteDansLaLargeur = false;
    QString titreVu;
    QTimer::singleShot(0, [&] {
        auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        dialogue = d->frameGeometry();
        ecran = d->screen()->availableGeometry();
        titreVu = d->windowTitle();
        const QLabel *texte = d->findChild<QLabel *>();
        const QFontMetrics mesure(texte->font());
        for (const QString &ligne : texte->text().split(u'\n'))
            lignesEntieres = lignesEntieres && mesure.horizontalAdvance(ligne) <= texte->contentsRect().width();
        // What the label's own wrapping gives: no line wider than the label.
        const int largeur = texte->contentsRect().width();
        texteDansLaLargeur = mesure.boundingRect(QRect(0, 0, largeur, 1 << 30), Qt::TextWordWrap, texte->text()).width()
            <= largeur;
        const QLineEdit *saisie = d->findChild<QLineEdit *>();
        champ = QRect(saisie->mapToGlobal(QPoint(0, 0)), saisie->size());
        const QPushButton *ok = d->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        bouton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        if (!qEnvironmentVariableIsEmpty("ORVALIS_CAPTURES"))
            d->grab().save(qEnvironmentVariable("ORVALIS_CAPTURES") + u'/' + QString::fromLatin1(QTest::currentDataTag()) + u".png"_s);
        d->reject();
    });
    DialoguesQt dialogues(nullptr);
    QCOMPARE(dialogues.demander(invite, titre, u"0"_s), QString());
    QVERIFY(dialogue.isValid());
    QCOMPARE(titreVu, titre);

    // Never beyond the screen; the field and OK stay in view.
    QVERIFY2(ecran.contains(dialogue), qPrintable(u"%1x%2 on %3x%4"_s.arg(dialogue.width()).arg(dialogue.height())
                                                      .arg(ecran.width()).arg(ecran.height())));
    QVERIFY(ecran.contains(bouton));
    QVERIFY(ecran.contains(champ));

    // The whole title in the window title's font, with room for the manager's buttons.
    QFont policeTitre = QApplication::font("QWorkspaceTitleBar");
    policeTitre.setBold(true);
    const QFontMetrics mesureTitre(policeTitre);
    const int titreEntier = mesureTitre.horizontalAdvance(titre) + 3 * mesureTitre.height();
    QVERIFY(titreEntier < ecran.width());
    QVERIFY2(dialogue.width() >= titreEntier, qPrintable(u"%1 < %2"_s.arg(dialogue.width()).arg(titreEntier)));
    // Each line of the text whole, when the screen is wide enough for it.
    QCOMPARE(lignesEntieres, tientALEcran);
    // Otherwise the lines wrap, a word longer than a line too.
    QVERIFY(texteDansLaLargeur);
}

void TestDialogues::messageDansLEcran_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addRow("100,000 characters in words") << u"mot "_s.repeated(25000);
    QTest::addRow("100,000 characters in one word") << QString(100000, u'x');
    QTest::addRow("300 lines") << u"ligne\n"_s.repeated(300);
    QTest::addRow("a short message") << u"Le lecteur c: n'est pas prêt."_s;
}

// A message box too: within the screen, its OK button in view.
void TestDialogues::messageDansLEcran()
{
    QFETCH(QString, texte);
    QRect boite, bouton, ecran;
    QTimer::singleShot(0, [&] {
        QWidget *d = QApplication::activeModalWidget();
        if (!d)
            return;
        boite = d->frameGeometry();
        ecran = d->screen()->availableGeometry();
        const QPushButton *ok = d->findChild<QPushButton *>();
        bouton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        QMetaObject::invokeMethod(d, "reject");
    });
    DialoguesQt dialogues(nullptr);
    dialogues.message(texte, u"Orvalis 3"_s);
    QVERIFY(boite.isValid());
    QVERIFY2(ecran.contains(boite), qPrintable(u"%1x%2"_s.arg(boite.width()).arg(boite.height())));
    QVERIFY(ecran.contains(bouton));
}

int main(int argc, char **argv)
{
    // A screen of 1280 x 800 at whatever scale factor the run asks for.
    const double echelle = qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble() : 1.0;
    QTemporaryFile configuration;
    if (!configuration.open())
        return 1;
    configuration.write(u"{\"screens\": [{\"name\": \"ecran\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2,"
                        " \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}"_s
                            .arg(qRound(1280 * echelle)).arg(qRound(800 * echelle)).toUtf8());
    configuration.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + configuration.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestDialogues test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_dialogues.moc"
