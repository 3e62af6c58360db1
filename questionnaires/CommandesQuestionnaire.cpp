/*
 * Carries out the import, export and check commands, each returning 0 on success and 1 on failure.
 * Import turns a foreign file into questions, limits and vets them, then writes a questionnaire;
 * both exports share one path that reads a questionnaire and hands it to a format's writer.
 * Messages are appended to the caller's strings, and each step that fails returns before the
 * destination is written.
 */
#include "CommandesQuestionnaire.h"

#include "EcritureQuestionnaire.h"
#include "Encodage.h"
#include "Etat.h"
#include "FichierQuestionnaire.h"
#include "FichierTexte.h"
#include "Gift.h"
#include "Importation.h"
#include "MoodleXml.h"
#include "VerificationDossier.h"
#include "VerificationQuestionnaire.h"

#include <QFile>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Anything bearing the name, a link that leads nowhere included.
bool porteLeNom(const QString &chemin)
{
    struct stat etat {};
    return ::lstat(QFile::encodeName(chemin).constData(), &etat) == 0;
}

// Compares device and inode, so two spellings of a path, or a link and its target, count as the
// same file. When either path cannot be followed to a file the answer is false, which lets an
// export create a new destination.
bool memeFichier(const QString &a, const QString &b)
{
    struct stat etatA {}, etatB {};
    return ::stat(QFile::encodeName(a).constData(), &etatA) == 0
           && ::stat(QFile::encodeName(b).constData(), &etatB) == 0 && etatA.st_dev == etatB.st_dev
           && etatA.st_ino == etatB.st_ino;
}

// The singular has a sentence of its own because noun and participle both change in French.
QString ecrites(qsizetype nombre, const QString &destination)
{
    return nombre == 1 ? u"orvalis : 1 question écrite dans « %1 ».\n"_s.arg(destination)
                       : u"orvalis : %1 questions écrites dans « %2 ».\n"_s.arg(QString::number(nombre), destination);
}

// The questionnaire as the pupil's road reads it; nothing, and why in
// `erreurs`, when it cannot be read.
std::optional<QList<QuestionLue>> lireSource(const QString &source, QString &erreurs)
{
    QString raison;
    const std::optional<FichierLu> fichier = lireFichierTexte(source, raison);
    if (!fichier) {
        erreurs += u"%1: ce questionnaire ne peut pas être lu : %2\n"_s.arg(source, raison);
        return std::nullopt;
    }
    ResultatLecture lecture = lireQuestionnaire(fichier->texte);
    if (!lecture.questions) {
        // Path and line number come first, so the message points at the place where reading
        // stopped.
        erreurs += u"%1:%2: %3\n"_s.arg(source, QString::number(lecture.erreur.ligne), raisonALaLigne(lecture.erreur));
        return std::nullopt;
    }
    return std::move(*lecture.questions);
}

using Ecrivain = std::function<std::optional<QByteArray>(const QList<QuestionLue> &, QString &)>;

// The writer is passed in as a function, so that reading, the check against overwriting the source
// and the messages are the same for each format. `format` serves only to name the format in a
// message.
int exporter(const QString &source, const QString &destination, const QString &format, const Ecrivain &ecrire,
             QString &erreurs)
{
    const std::optional<QList<QuestionLue>> questions = lireSource(source, erreurs);
    if (!questions)
        return 1;
    // Written over itself, the questionnaire would be lost to its pupils.
    if (memeFichier(source, destination)) {
        erreurs += u"orvalis : « %1 » est le questionnaire lui-même : rien n'est écrit.\n"_s.arg(destination);
        return 1;
    }
    QString raison;
    // The whole output is built in memory first: a questionnaire that the format cannot hold
    // leaves the destination untouched.
    const std::optional<QByteArray> octets = ecrire(*questions, raison);
    if (!octets) {
        erreurs += u"%1: ce questionnaire ne peut pas être écrit au format %2 : %3\n"_s.arg(source, format, raison);
        return 1;
    }
    if (!ecrireOctets(destination, *octets, raison)) {
        erreurs += u"%1: ne peut pas être écrit : %2\n"_s.arg(destination, raison);
        return 1;
    }
    // The success message goes into `erreurs` too, so a caller must judge by the returned value
    // and not by whether that text is empty.
    erreurs += ecrites(questions->size(), destination);
    return 0;
}

} // namespace

int commandeImporter(const QString &source, const QString &destination, bool remplacer, QString &erreurs)
{
    // Checked before the source is even read, so a refused import reports nothing else.
    if (!remplacer && porteLeNom(destination)) {
        erreurs += u"orvalis : « %1 » existe déjà : il n'est remplacé qu'avec --remplacer ; rien n'est écrit.\n"_s.arg(
            destination);
        return 1;
    }
    QString raison;
    const std::optional<QByteArray> octets = lireOctets(source, raison);
    if (!octets) {
        erreurs += u"%1: ce fichier ne peut pas être lu : %2\n"_s.arg(source, raison);
        return 1;
    }
    Importation importation = importerQuestions(*octets);
    // Limiting comes before the report and the checks below, so they all deal with the list that
    // will be written.
    limiterA(importation, maxQuestions);
    // The report's lines name their place in the source: the source comes first, as in a checker's lines.
    const QStringList rapport = texteRapport(importation).split(u'\n', Qt::SkipEmptyParts);
    for (const QString &ligne : rapport)
        erreurs += source + u": "_s + ligne + u'\n';
    // The report lines are already in `erreurs` at this point, so the reasons come before this
    // conclusion.
    if (importation.questions.isEmpty()) {
        erreurs += u"orvalis : aucune question de « %1 » ne peut être importée : « %2 » n'est pas écrit.\n"_s.arg(
            source, destination);
        return 1;
    }
    // What the editor would refuse to save is not written from here either.
    const QString refus = refusEnregistrement(importation.questions);
    if (!refus.isEmpty()) {
        erreurs += u"orvalis : « %1 » n'est pas écrit : %2\n"_s.arg(destination, refus);
        return 1;
    }
    Encodage encodage;
    // The import takes no encoding from the source: the text is encoded as a new file's would be.
    const TexteEncode questionnaire = encoderCommeNouveau(ecrireQuestionnaire(importation.questions), encodage);
    if (!ecrireOctets(destination, questionnaire.octets, raison)) {
        erreurs += u"%1: ne peut pas être écrit : %2\n"_s.arg(destination, raison);
        return 1;
    }
    erreurs += ecrites(importation.questions.size(), destination);
    return 0;
}

int commandeExporterGift(const QString &source, const QString &destination, QString &erreurs)
{
    return exporter(source, destination, u"GIFT"_s, ecrireGift, erreurs);
}

int commandeExporterMoodle(const QString &source, const QString &destination, QString &erreurs)
{
    return exporter(source, destination, u"Moodle XML"_s, ecrireMoodleXml, erreurs);
}

int commandeVerifier(const QString &dossier, QString &sortie, QString &erreurs)
{
    // The folder itself is the command's own failure, on the error output;
    // what is wrong inside it is the command's output.
    struct stat etat {};
    // Encoded once for the system calls below, which take the path as bytes.
    const QByteArray nom = QFile::encodeName(dossier);
    if (::stat(nom.constData(), &etat) != 0) {
        erreurs += u"orvalis : le dossier « %1 » n'existe pas.\n"_s.arg(dossier);
        return 1;
    }
    if (!S_ISDIR(etat.st_mode)) {
        erreurs += u"orvalis : « %1 » n'est pas un dossier.\n"_s.arg(dossier);
        return 1;
    }
    // Reading permission lets the names be listed, search permission lets the entries be reached;
    // a check of the contents needs both.
    if (::access(nom.constData(), R_OK | X_OK) != 0) {
        erreurs += u"orvalis : la lecture du dossier « %1 » n'est pas autorisée.\n"_s.arg(dossier);
        return 1;
    }
    bool probleme = false;
    for (const ProblemeDossier &p : problemesDossier(dossier)) {
        sortie += p.texte() + u'\n';
        // Warnings are printed like the rest but do not make the command fail: a folder with two
        // warnings and no other problem returns 0.
        probleme = probleme || !p.avertissement;
    }
    return probleme ? 1 : 0;
}

} // namespace orvalis
