#include "FichierQuestionnaire.h"

#include "Etat.h"
#include "VerificationQuestionnaire.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QString nomEncodage(Encodage encodage)
{
    return encodage == Encodage::Windows1252 ? u"Windows-1252"_s : u"UTF-8"_s;
}

bool existeSurDisque(const QString &chemin)
{
    struct stat etat {};
    return ::stat(QFile::encodeName(chemin).constData(), &etat) == 0 || errno != ENOENT;
}

// The first character of `questions` that `encodage` cannot hold, and the
// question (from 1) that holds it; question 0 when there is none.
struct Intraduisible
{
    int question = 0;
    QString caractere;
};

Intraduisible premierIntraduisible(const QList<QuestionLue> &questions, Encodage encodage)
{
    for (qsizetype k = 0; k < questions.size(); ++k) {
        QStringList textes = questions[k].reponses;
        textes.prepend(questions[k].texte);
        for (const QString &texte : textes) {
            const TexteEncode encode = encoderTexte(texte, encodage);
            if (!encode.ok)
                return {int(k + 1), encode.caractere};
        }
    }
    return {};
}

// Why `questions` would not read back from their file as they are: a text
// on several lines, too many answers or questions. Empty when they would.
QString raisonIlisible(const QList<QuestionLue> &questions)
{
    for (qsizetype k = 0; k < questions.size(); ++k) {
        const QList<QuestionLue> seule{questions[k]};
        if (lireQuestionnaire(ecrireQuestionnaire(seule)).questions == seule)
            continue;
        for (const Probleme &probleme : verifierQuestion(questions[k], int(k + 1))) {
            if (probleme.bloquant)
                return probleme.texte();
        }
        return Probleme{int(k + 1), true, u"elle ne peut pas être écrite dans le fichier"_s}.texte();
    }
    if (questions.size() > maxQuestions)
        return Probleme{
            0, true,
            u"le questionnaire a %1 questions, %2 au plus sont possibles"_s.arg(questions.size()).arg(maxQuestions)}
            .texte();
    return QString();
}

} // namespace

std::optional<FichierQuestionnaire> FichierQuestionnaire::ouvrir(const QString &chemin, QString &raison)
{
    FichierQuestionnaire fichier;
    fichier.m_chemin = chemin;
    // No file yet (nor, perhaps, its qcm folder): the questionnaire starts empty.
    if (!existeSurDisque(chemin))
        return fichier;

    std::optional<QByteArray> octets = lireOctets(chemin, raison, &fichier.m_empreinte);
    if (!octets)
        return std::nullopt;
    // The spans refer to the text with its line ends as they are.
    TexteDecode decode = decoderTexte(*octets);
    ResultatLecture lu = lireQuestionnaire(decode.texte);
    if (!lu.questions) {
        raison = lu.erreur.description();
        return std::nullopt;
    }
    fichier.m_existe = true;
    fichier.m_encodage = decode.encodage;
    fichier.m_octets = std::move(*octets);
    fichier.m_original = {std::move(decode.texte), std::move(*lu.questions), lu.entete, std::move(lu.etendues)};
    return fichier;
}

TexteEncode encoderCommeNouveau(const QString &texte, Encodage &encodage)
{
    encodage = Encodage::Windows1252;
    TexteEncode encode = encoderTexte(texte, encodage);
    if (!encode.ok) {
        encodage = Encodage::Utf8;
        encode = encoderTexte(texte, encodage);
    }
    return encode;
}

std::optional<QByteArray> FichierQuestionnaire::octets(const QList<QuestionLue> &questions, QString &raison) const
{
    if (m_existe && questions == m_original.questions)
        return m_octets;

    const QString texte = ecrireQuestionnaire(questions, m_existe ? &m_original : nullptr);
    // Never a file that the pupil's reader would refuse or read otherwise.
    const ResultatLecture relu = lireQuestionnaire(texte);
    if (relu.questions != questions) {
        raison = raisonIlisible(questions);
        if (raison.isEmpty())
            raison = u"le questionnaire ne peut pas être écrit tel quel dans le fichier"_s;
        return std::nullopt;
    }

    // A file keeps its encoding. A new one has none, nor has a file of plain
    // ASCII, which reads the same in both.
    Encodage encodage = m_encodage;
    const bool sansCodage = !m_existe || estAscii(m_octets);
    const TexteEncode encode = sansCodage ? encoderCommeNouveau(texte, encodage) : encoderTexte(texte, encodage);
    if (!encode.ok) {
        const Intraduisible intraduisible = premierIntraduisible(questions, encodage);
        const QString caractere = intraduisible.caractere.isEmpty() ? encode.caractere : intraduisible.caractere;
        const QString ou = intraduisible.question > 0 ? u" de la question %1"_s.arg(intraduisible.question) : QString();
        raison = m_existe
                     ? u"le caractère « %1 »%2 ne peut pas être enregistré dans ce fichier, qui est au codage %3"_s.arg(
                           caractere, ou, nomEncodage(encodage))
                     : u"le caractère « %1 »%2 ne peut pas être enregistré"_s.arg(caractere, ou);
        return std::nullopt;
    }
    return encode.octets;
}

bool FichierQuestionnaire::changeSurDisque() const
{
    Empreinte surDisque;
    QString raison;
    if (lireOctets(m_chemin, raison, &surDisque))
        return !(surDisque == m_empreinte); // a new file's empreinte matches no file
    // Gone since it was opened, or something unreadable in its place.
    return m_existe || existeSurDisque(m_chemin);
}

bool FichierQuestionnaire::enregistrer(const QList<QuestionLue> &questions, QString &raison)
{
    std::optional<QByteArray> nouveaux = octets(questions, raison);
    if (!nouveaux)
        return false;

    // The qcm folder beside the texts may not exist yet: it is made, but
    // only there, never a whole missing path.
    const QString dossier = QFileInfo(m_chemin).absolutePath();
    bool dossierCree = false;
    if (!QFileInfo(dossier).isDir() && !existeSurDisque(dossier)) {
        const QString parent = QFileInfo(dossier).absolutePath();
        if (!QFileInfo(parent).isDir()) {
            raison = u"le dossier « %1 » n'existe pas"_s.arg(QDir::toNativeSeparators(parent));
            return false;
        }
        if (!QDir(parent).mkdir(QFileInfo(dossier).fileName())) {
            raison = u"le dossier « %1 » ne peut pas être créé"_s.arg(QDir::toNativeSeparators(dossier));
            return false;
        }
        dossierCree = true;
    }

    Empreinte ecrite;
    if (!ecrireOctets(m_chemin, *nouveaux, raison, &ecrite)) {
        if (dossierCree)
            QDir(QFileInfo(dossier).absolutePath()).rmdir(QFileInfo(dossier).fileName());
        return false;
    }

    // From now on the file is what was written, as if it had just been opened.
    TexteDecode decode = decoderTexte(*nouveaux);
    ResultatLecture lu = lireQuestionnaire(decode.texte);
    m_existe = true;
    m_encodage = decode.encodage;
    m_octets = std::move(*nouveaux);
    m_empreinte = ecrite;
    m_original = {std::move(decode.texte), lu.questions.value_or(questions), lu.entete, std::move(lu.etendues)};
    return true;
}

} // namespace orvalis
