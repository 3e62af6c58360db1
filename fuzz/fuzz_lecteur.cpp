// Feeds arbitrary bytes through what happens when a questionnaire file is
// opened: decoding, line ends, the reader; and the typed-reply parser on the
// same text. Besides crashes, it stops on any broken promise of these functions.
#include "Encodage.h"
#include "LecteurQuestionnaire.h"
#include "ValeurReponse.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// Aborts by hand instead of through assert, which NDEBUG would remove; libFuzzer takes the abort
// as a crash and keeps the input that caused it.
void verifier(bool condition, const char *quoi)
{
    if (!condition) {
        std::fprintf(stderr, "promesse rompue : %s\n", quoi);
        std::abort();
    }
}

bool memesQuestions(const QList<QuestionLue> &a, const QList<QuestionLue> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k) {
        // bonne is compared exactly, which works because verifierLecture has already run on both
        // results: a NaN would differ even from itself.
        if (a[k].texte != b[k].texte || a[k].reponses != b[k].reponses || a[k].bonne != b[k].bonne)
            return false;
    }
    return true;
}

void verifierLecture(const ResultatLecture &lu)
{
    if (lu.questions) {
        verifier(lu.questions->size() <= 20, "au plus 20 questions");
        for (const QuestionLue &q : *lu.questions) {
            verifier(q.reponses.size() <= 10, "au plus 10 réponses");
            verifier(std::isfinite(q.bonne), "bonne réponse finie");
        }
        return;
    }
    // The error is looked at only when there are no questions, so nothing is asked of it after a
    // successful reading.
    const ErreurLecture &e = lu.erreur;
    verifier(e.ligne >= 1, "ligne d'erreur à partir de 1");
    verifier(!e.attendu.isEmpty(), "ce qui était attendu est dit");
    verifier(!e.finDuFichier || e.trouve.isEmpty(), "rien de trouvé à la fin du fichier");
    verifier(e.description().size() < 250, "message court");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille)
{
    // The size goes with the pointer because the input has no closing NUL and may hold some
    // inside.
    const QByteArray octets(reinterpret_cast<const char *>(donnees), static_cast<qsizetype>(taille));

    const TexteDecode decode = decoderTexte(octets);
    // Written back in the encoding just detected, since another gives other bytes: "é" is E9 in
    // Windows-1252 but C3 A9 in UTF-8.
    const TexteEncode reecrit = encoderTexte(decode.texte, decode.encodage);
    verifier(reecrit.ok, "un texte lu peut toujours être réécrit");
    verifier(reecrit.octets == octets, "réécrit octet pour octet");

    const QString texte = normaliserFinsDeLigne(decode.texte);
    verifier(!texte.contains(u'\r'), "plus de retour chariot");
    verifier(normaliserFinsDeLigne(texte) == texte, "normaliser deux fois ne change rien");

    const ResultatLecture brut = lireQuestionnaire(decode.texte);
    const ResultatLecture normalise = lireQuestionnaire(texte);
    verifierLecture(brut);
    verifierLecture(normalise);
    // CR LF, CR and LF are the same line end to the reader.
    verifier(brut.questions.has_value() == normalise.questions.has_value(), "même issue quelles que soient les fins de ligne");
    // Both results hold questions or neither does, as just checked, so testing one is enough
    // before dereferencing the two.
    if (brut.questions)
        verifier(memesQuestions(*brut.questions, *normalise.questions), "mêmes questions");
    else
        verifier(brut.erreur.description() == normalise.erreur.description(), "même erreur");

    // Only NaN is refused here: an infinite value passes, unlike for bonne in verifierLecture.
    verifier(!std::isnan(valeurReponse(texte)), "une réponse vaut un nombre");
    // The cut counts UTF-16 units, so it can split a surrogate pair and hand the parser a lone
    // half.
    verifier(!std::isnan(valeurReponse(texte.left(64))), "une réponse courte vaut un nombre");
    return 0;
}
