// The teacher's questionnaire commands, as the command line runs them:
//   import-gift      --importer of a 20-question GIFT file, written over the
//                    last run's questionnaire (--remplacer)
//   import-xml       the same from Moodle XML
//   export-gift      --exporter-gift of a 20-question, 10-answer questionnaire
//   export-moodle    --exporter-moodle of the same
//                    (each: milliseconds per run, the mean of a few runs, in-process)
//   verifier         the real program's --verifier on a folder of 1 000 texts
//                    and their 20-question questionnaires, from its start to
//                    its end (seconds)
//   verifier-dedans  the same check in-process (seconds)
// Usage: orvalis_bench_questionnaires FOLDER REPETITIONS PROGRAM
// Prints one line per measurement, its name and each repetition's value, or
// "n/a" and why.
#include "CommandesQuestionnaire.h"
#include "Mesures.h"
#include "Sortie.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringEncoder>

#include <functional>

using namespace Qt::StringLiterals;

namespace orvalis {
namespace {

using banc::afficher;
using banc::afficherValeurs;

constexpr int questions = 20;
constexpr int textes = 1000;
constexpr int runs = 10; // per repetition, for a time of a few milliseconds

// Twenty questions of four answers, one right, in GIFT as a school's Moodle
// exports them: a category, names, comments, feedback, an escaped character.
QByteArray gift()
{
    QString texte = u"$CATEGORY: $course$/Lecture\n\n"_s;
    for (int q = 1; q <= questions; ++q) {
        texte += u"// question %1\n::Lecture %1:: Que voit-on au bord de la rivière \\= question %1 ? {\n"_s.arg(q);
        for (int r = 1; r <= 4; ++r)
            texte += u"  %1Le héron numéro %2 qui pêche #Voir le texte.\n"_s.arg(QChar(r == 1 + q % 4 ? u'=' : u'~'))
                         .arg(r);
        texte += u"}\n\n"_s;
    }
    return texte.toUtf8();
}

QByteArray moodleXml()
{
    QString texte = u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"_s;
    for (int q = 1; q <= questions; ++q) {
        texte += u"<question type=\"multichoice\">\n<name><text>Lecture %1</text></name>\n"
                 u"<questiontext format=\"html\"><text><![CDATA[<p>Que voit-on au bord de la "
                 u"rivi&egrave;re, question %1 ?</p>]]></text></questiontext>\n<single>true</single>\n"_s.arg(q);
        for (int r = 1; r <= 4; ++r)
            texte += u"<answer fraction=\"%1\" format=\"html\"><text>&lt;p&gt;Le h&amp;eacute;ron "
                     u"num&amp;eacute;ro %2&lt;/p&gt;</text>"
                     u"<feedback><text>Voir le texte.</text></feedback></answer>\n"_s.arg(r == 1 + q % 4 ? 100 : 0)
                         .arg(r);
        texte += u"</question>\n"_s;
    }
    texte += u"</quiz>\n"_s;
    return texte.toUtf8();
}

QByteArray windows1252(const QString &texte)
{
    QStringEncoder encodeur("windows-1252");
    return encodeur.encode(texte);
}

// Milliseconds per run of `commande`, or nothing when it fails (and why).
void mesurerCommande(const QString &nom, int repetitions, const std::function<int(QString &)> &commande)
{
    QList<double> millisecondes;
    for (int r = 0; r < repetitions; ++r) {
        QElapsedTimer t;
        t.start();
        for (int n = 0; n < runs; ++n) {
            QString erreurs;
            if (commande(erreurs) != 0) {
                afficher(u"%1 n/a %2"_s.arg(nom, erreurs.simplified()));
                return;
            }
        }
        millisecondes << double(t.nsecsElapsed()) / 1e6 / runs;
    }
    afficherValeurs(nom, millisecondes);
}

bool ecrireDossier(const QString &dossier)
{
    if (!QDir().mkpath(dossier + u"/qcm"_s))
        return false;
    const QByteArray texte = banc::proseFrancaise1252(3000);
    const QByteArray questionnaire = windows1252(banc::questionnaire(questions, 10));
    for (int n = 1; n <= textes; ++n) {
        const QString nom = u"texte-%1"_s.arg(n, 4, 10, QChar(u'0'));
        if (!banc::ecrire(dossier + u'/' + nom + u".txt"_s, texte)
            || !banc::ecrire(dossier + u"/qcm/"_s + nom + u".qst"_s, questionnaire))
            return false;
    }
    return true;
}

void mesurerVerification(const QString &dossier, int repetitions, const QString &programme)
{
    if (!ecrireDossier(dossier)) {
        afficher(u"verifier n/a the folder could not be written"_s);
        afficher(u"verifier-dedans n/a the folder could not be written"_s);
        return;
    }
    QList<double> secondes, dedans;
    QString raison;
    for (int r = 0; r < repetitions && raison.isEmpty(); ++r) {
        QProcess verification;
        verification.setProcessChannelMode(QProcess::MergedChannels);
        QElapsedTimer t;
        t.start();
        verification.start(programme, {u"--verifier"_s, dossier});
        const bool fini = verification.waitForFinished(60'000);
        const double duree = t.nsecsElapsed() / 1e9;
        if (!fini || verification.exitStatus() != QProcess::NormalExit || verification.exitCode() != 0)
            raison = u"exit %1: %2"_s.arg(verification.exitCode())
                         .arg(QString::fromLocal8Bit(verification.readAll().left(200)).simplified());
        secondes << duree;

        QString sortie, erreurs;
        QElapsedTimer u;
        u.start();
        const int statut = commandeVerifier(dossier, sortie, erreurs);
        dedans << u.nsecsElapsed() / 1e9;
        if (statut != 0 && raison.isEmpty())
            raison = u"in-process exit %1: %2"_s.arg(statut).arg(sortie.left(200).simplified());
    }
    if (!raison.isEmpty()) {
        afficher(u"verifier n/a "_s + raison);
        afficher(u"verifier-dedans n/a "_s + raison);
        return;
    }
    afficherValeurs(u"verifier"_s, secondes);
    afficherValeurs(u"verifier-dedans"_s, dedans);
}

} // namespace
} // namespace orvalis

int main(int argc, char *argv[])
{
    using namespace orvalis;
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fputs("usage: orvalis_bench_questionnaires FOLDER REPETITIONS PROGRAM\n", stderr);
        return 2;
    }
    const QString dossier = arguments.at(1);
    const int repetitions = std::max(1, arguments.at(2).toInt());
    if (!QDir().mkpath(dossier))
        return 1;

    const QString source = dossier + u"/cours.gift"_s, sourceXml = dossier + u"/cours.xml"_s,
                  qst = dossier + u"/lecture.qst"_s;
    if (!banc::ecrire(source, gift()) || !banc::ecrire(sourceXml, moodleXml())
        || !banc::ecrire(qst, windows1252(banc::questionnaire(questions, 10))))
        return 1;
    mesurerCommande(u"import-gift"_s, repetitions, [&](QString &erreurs) {
        return commandeImporter(source, dossier + u"/depuis-gift.qst"_s, true, erreurs);
    });
    mesurerCommande(u"import-xml"_s, repetitions, [&](QString &erreurs) {
        return commandeImporter(sourceXml, dossier + u"/depuis-xml.qst"_s, true, erreurs);
    });
    mesurerCommande(u"export-gift"_s, repetitions, [&](QString &erreurs) {
        return commandeExporterGift(qst, dossier + u"/lecture.gift"_s, erreurs);
    });
    mesurerCommande(u"export-moodle"_s, repetitions, [&](QString &erreurs) {
        return commandeExporterMoodle(qst, dossier + u"/lecture.xml"_s, erreurs);
    });
    mesurerVerification(dossier + u"/textes"_s, repetitions, arguments.at(3));
    return 0;
}
