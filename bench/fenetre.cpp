// The in-process measurements, driving the window's public classes as the
// pupil does (Form1 with scripted dialogs, real widgets on the X display):
//   lecteur   time per read of a 20-question, 10-answer questionnaire in memory
//   texte     double-click on a 10 MB text until it is shown, and a bare
//             QPlainTextEdit::setPlainText of the same decoded text
//   question  click on "Question" until the program's reply dialog is
//             painted, with a short text open (question) and the 10 MB one
//             (question-grand)
//   journee   (alone, with the argument "journee") a school day: 30 rounds
//             of sign-in, text, 22 replies to a 20-question questionnaire,
//             "Fin", every dialog the program's own, answered by script; the
//             resident memory and the heap in use after each round, and the
//             growth of each per round after the first
// Usage: orvalis_bench_fenetre FOLDER REPETITIONS
// Prints one line per measurement: its name and each repetition's value
// (microseconds, seconds, seconds, milliseconds, milliseconds, kB), or
// "n/a" and why.
#include "DialoguesBanc.h"
#include "Encodage.h"
#include "FichierTexte.h"
#include "Form1.h"
#include "LecteurQuestionnaire.h"
#include "ListeFichiers.h"
#include "Mesures.h"
#include "Sortie.h"

#include <QApplication>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QTextDocument>

#include <cstdio>
#include <malloc.h>
#include <unistd.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace orvalis {
namespace {

constexpr qsizetype grandeTaille = 10 * 1024 * 1024;

using banc::afficher;
using banc::afficherValeurs;

QString pourquoi(const DialoguesBanc &banc)
{
    return banc.messages.isEmpty() ? u"no message"_s : banc.messages.join(u" | "_s).simplified();
}

void mesurerLecteur(int repetitions)
{
    const QString texte = banc::questionnaire(20, 10);
    const ResultatLecture essai = lireQuestionnaire(texte);
    if (!essai.questions || essai.questions->size() != 20 || essai.questions->first().reponses.size() != 10) {
        afficher(u"lecteur n/a the reader does not return 20 questions of 10 answers"_s);
        return;
    }
    QList<double> microsecondes;
    for (int r = 0; r < repetitions; ++r) {
        constexpr int lectures = 2000;
        qsizetype total = 0; // used, so that no read is optimised away
        QElapsedTimer t;
        t.start();
        for (int n = 0; n < lectures; ++n)
            total += lireQuestionnaire(texte).questions->size();
        microsecondes << double(t.nsecsElapsed()) / 1e3 / lectures;
        if (total != 20 * lectures)
            std::abort();
    }
    afficherValeurs(u"lecteur"_s, microsecondes);
}

// A click then a double-click on the file's name, as a person does.
bool doubleCliquer(ListeFichiers &liste, const QString &nom)
{
    const QList<QListWidgetItem *> trouves = liste.findItems(nom, Qt::MatchExactly);
    if (trouves.isEmpty() || !liste.isVisible())
        return false;
    const QPoint point = liste.visualItemRect(trouves.first()).center();
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, point);
    QTest::mouseDClick(liste.viewport(), Qt::LeftButton, {}, point);
    return true;
}

// Until the text box holds `caracteres` characters and the screen is drawn.
bool attendreTexte(const QPlainTextEdit &boite, qsizetype caracteres)
{
    QElapsedTimer t;
    t.start();
    while (boite.document()->characterCount() != caracteres + 1) {
        if (t.elapsed() > 20000)
            return false;
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    return true;
}

void mesurerTexte(Form1 &fenetre, DialoguesBanc &banc, const QString &attendu, int repetitions)
{
    QList<double> programme, reference;
    QPlainTextEdit nu; // the bare widget, as large as the program's box
    nu.resize(fenetre.controles().Text1->size());
    nu.show();
    if (!QTest::qWaitForWindowExposed(&nu)) {
        afficher(u"texte n/a the bare text box was not exposed"_s);
        return;
    }
    auto programmeMesure = [&] {
        fenetre.open_Click(); // signs in again: the list comes back, the box is cleared
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        if (!doubleCliquer(*fenetre.controles().File1, u"grand.txt"_s)
            || !attendreTexte(*fenetre.controles().Text1, attendu.size()))
            return false;
        programme << t.nsecsElapsed() / 1e9;
        return true;
    };
    auto referenceMesure = [&] {
        nu.setPlainText(QString());
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        nu.setPlainText(attendu);
        if (!attendreTexte(nu, attendu.size()))
            std::abort();
        reference << t.nsecsElapsed() / 1e9;
    };
    for (int r = 0; r < repetitions; ++r) {
        // Turn about, so that neither always runs on a cache the other warmed.
        if (r % 2)
            referenceMesure();
        if (!programmeMesure()) {
            afficher(u"texte n/a the text was not shown (%1)"_s.arg(pourquoi(banc)));
            return;
        }
        if (r % 2 == 0)
            referenceMesure();
    }
    nu.setPlainText(QString());
    nu.hide();
    afficherValeurs(u"texte"_s, programme);
    afficherValeurs(u"texte-nu"_s, reference);
}

void mesurerQuestion(Form1 &fenetre, DialoguesBanc &banc, const QString &nom, const QString &fichier,
                     qsizetype caracteres, int repetitions)
{
    fenetre.open_Click();
    QCoreApplication::processEvents();
    QPushButton &question = *fenetre.controles().Question;
    if (!doubleCliquer(*fenetre.controles().File1, fichier)
        || !attendreTexte(*fenetre.controles().Text1, caracteres) || !question.isVisible()) {
        afficher(u"%1 n/a no questionnaire to answer (%2)"_s.arg(nom, pourquoi(banc)));
        return;
    }
    QList<double> millisecondes;
    for (int r = 0; r < repetitions; ++r) {
        banc.dernierePeinture = -1;
        banc.depart.start();
        question.click();
        if (banc.dernierePeinture < 0) {
            afficher(u"%1 n/a no reply dialog was shown (%2)"_s.arg(nom, pourquoi(banc)));
            return;
        }
        millisecondes << banc.dernierePeinture / 1e6;
        QCoreApplication::processEvents();
        if (!question.isVisible()) {
            afficher(u"%1 n/a the button went away after an answer out of range"_s.arg(nom));
            return;
        }
    }
    afficherValeurs(nom, millisecondes);
}

qint64 memoireResidente()
{
    QFile statm(u"/proc/self/statm"_s);
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> champs = statm.readAll().split(' ');
    return champs.size() > 1 ? champs.at(1).toLongLong() * sysconf(_SC_PAGESIZE) / 1024 : -1;
}

// Sign-in, the text, 20 questions answered with two replies out of range
// among them (22 replies), "Fin"; true when the round went through.
bool unTour(Form1 &fenetre, DialoguesBanc &banc, qsizetype caracteres)
{
    const Form1::Controles &c = fenetre.controles();
    fenetre.open_Click();
    QCoreApplication::processEvents();
    if (!doubleCliquer(*c.File1, u"court.txt"_s) || !attendreTexte(*c.Text1, caracteres))
        return false;
    banc.reponses.clear();
    for (int q = 1; q <= 20; ++q) {
        if (q == 5 || q == 15)
            banc.reponses << u"0"_s;
        // Right on odd questions, wrong on even ones (the right one is 1 + q % 10).
        banc.reponses << QString::number(q % 2 ? 1 + q % 10 : 1 + (q + 1) % 10);
    }
    for (int n = 0; n < 22; ++n) {
        if (!c.Question->isVisible())
            return false;
        c.Question->click();
        QCoreApplication::processEvents();
    }
    if (!banc.reponses.isEmpty() || !c.fin->isVisible())
        return false;
    c.fin->click();
    QCoreApplication::processEvents();
    return true;
}

void mesurerJournee(Form1 &fenetre, DialoguesBanc &banc, qsizetype caracteres)
{
    constexpr int tours = 30;
    // Qt fills large areas on the threads of the global pool, started as they
    // are first needed (each with memory of its own) and kept while in use:
    // they are all started first, as a few minutes of use would, so that the
    // rounds show what the program itself keeps.
    QThreadPool *reserve = QThreadPool::globalInstance();
    reserve->setExpiryTimeout(-1);
    QSemaphore partis, feu;
    const int fils = reserve->maxThreadCount();
    for (int n = 0; n < fils; ++n)
        reserve->start([&partis, &feu] {
            partis.release();
            feu.acquire(); // each task holds its thread until all have one
        });
    partis.acquire(fils);
    feu.release(fils);
    // Not waitForDone(): it ends every thread of the pool, and they would
    // then start again one by one, in the rounds.
    while (reserve->activeThreadCount() > 0)
        QThread::msleep(1);
    QList<double> memoire, tas;
    for (int t = 0; t < tours; ++t) {
        if (!unTour(fenetre, banc, caracteres)) {
            afficher(u"journee n/a round %1 did not go through (%2)"_s.arg(t + 1).arg(pourquoi(banc)));
            return;
        }
        memoire << double(memoireResidente());
        tas << double(mallinfo2().uordblks) / 1024;
    }
    afficherValeurs(u"journee-rss"_s, memoire);
    afficherValeurs(u"journee-tas"_s, tas);
    afficherValeurs(u"journee"_s, {(memoire.last() - memoire.first()) / (tours - 1)});
    // The heap in use, which pages of the allocator and of the display's
    // buffers do not blur.
    afficherValeurs(u"journee-tas-tour"_s, {(tas.last() - tas.first()) / (tours - 1)});
}

} // namespace
} // namespace orvalis

int main(int argc, char *argv[])
{
    using namespace orvalis;
    QApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 3 || arguments.size() > 4) {
        std::fprintf(stderr, "usage: orvalis_bench_fenetre FOLDER REPETITIONS [journee]\n");
        return 2;
    }
    const int repetitions = std::max(1, arguments.at(2).toInt());
    const Reglages reglages{u"Tuteur"_s, arguments.at(1) + u"/c"_s};

    // The texts and their questionnaires, as a teacher would leave them.
    const QString textes = reglages.dossierTextes();
    QStringEncoder windows1252("windows-1252");
    const QByteArray qcm = windows1252.encode(banc::questionnaire(20, 10));
    const QByteArray grand = banc::proseFrancaise1252(grandeTaille);
    const QByteArray court = banc::proseFrancaise1252(3000);
    if (!banc::ecrire(textes + u"/grand.txt"_s, grand) || !banc::ecrire(textes + u"/court.txt"_s, court)
        || !banc::ecrire(textes + u"/qcm/grand.qst"_s, qcm) || !banc::ecrire(textes + u"/qcm/court.qst"_s, qcm)) {
        std::fprintf(stderr, "cannot write the texts under %s\n", qUtf8Printable(textes));
        return 2;
    }
    // What the box must hold: the decoded text with "\n" line ends.
    QStringDecoder depuis1252("windows-1252");
    QString attendu = depuis1252.decode(grand);
    attendu.replace(u"\r\n"_s, u"\n"_s);
    QString attenduCourt = QStringDecoder("windows-1252").decode(court);
    attenduCourt.replace(u"\r\n"_s, u"\n"_s);

    const bool journee = arguments.size() == 4 && arguments.at(3) == u"journee"_s;
    if (!journee)
        mesurerLecteur(repetitions);

    auto dialogues = std::make_unique<DialoguesBanc>();
    DialoguesBanc &banc = *dialogues;
    Form1 fenetre(reglages, std::move(dialogues));
    banc.fenetre = &fenetre;
    fenetre.Form_Load();
    fenetre.montrerAuCentre();
    if (!QTest::qWaitForWindowExposed(&fenetre)) {
        std::fprintf(stderr, "the window was not exposed\n");
        return 2;
    }
    if (journee) {
        banc.vraisDialogues = true; // the program's own dialogs, answered by the script
        // In a process of its own, so that the large text's memory does not hide what grows.
        mesurerJournee(fenetre, banc, attenduCourt.size());
        return 0;
    }
    mesurerTexte(fenetre, banc, attendu, repetitions);
    mesurerQuestion(fenetre, banc, u"question"_s, u"court.txt"_s, attenduCourt.size(), repetitions);
    mesurerQuestion(fenetre, banc, u"question-grand"_s, u"grand.txt"_s, attendu.size(), repetitions);
    return 0;
}
