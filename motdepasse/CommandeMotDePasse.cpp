/*
 * Runs the dialogue that sets or removes the teacher's password. The file is checked first, then
 * the password is read twice, compared, checked as UTF-8 and hashed, and the hash alone goes on to
 * ecrireMotDePasse. Each failure leaves through dire, which prints the reason and returns the exit
 * status.
 */
#include "CommandeMotDePasse.h"

#include "FichierMotDePasse.h"
#include "MotDePasse.h"
#include "SaisieMotDePasse.h"

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Returns `statut` unchanged, so that a caller can print its last message and leave in one
// statement.
int dire(std::FILE *sortie, const QString &texte, int statut)
{
    std::fputs((texte + u'\n').toLocal8Bit().constData(), sortie);
    std::fflush(sortie);
    return statut;
}

} // namespace

int definirMotDePasse(const QString &fichier, bool fichierUtilisateur, int entree, std::FILE *sortie)
{
    const QString rien = u" ; rien n'a été changé."_s;
    // A file that cannot take it is said before the password is typed.
    if (const QString refus = refusDuFichier(fichier, fichierUtilisateur); !refus.isEmpty())
        return dire(sortie, u"Le mot de passe ne peut pas être écrit dans %1 : %2"_s.arg(fichier, refus) + rien, 1);

    QString hache;
    {
        MotDePasseSaisi premier;
        MotDePasseSaisi second;
        // Starting from Fin means that only a successful read can lead past the tests below.
        SaisieMotDePasse::Lecture lecture = SaisieMotDePasse::Lecture::Fin;
        {
            SaisieMotDePasse saisie(entree, sortie);
            lecture = saisie.lire("Nouveau mot de passe de l'enseignant (vide : aucun) : ", premier);
            // The second prompt comes only after a complete first line, so `lecture` ends as the
            // first failure or as the result of the second read.
            if (lecture == SaisieMotDePasse::Lecture::Lue)
                lecture = saisie.lire("Tapez-le encore une fois : ", second);
        }
        if (lecture == SaisieMotDePasse::Lecture::Fin)
            return dire(sortie, u"Aucun mot de passe n'a été lu"_s + rien, 1);
        if (lecture == SaisieMotDePasse::Lecture::TropLongue)
            return dire(sortie, u"Ce mot de passe est trop long (plus de %1 octets)"_s.arg(MotDePasseSaisi::capacite)
                            + rien, 1);
        if (!premier.memeQue(second))
            return dire(sortie, u"Les deux mots de passe ne sont pas les mêmes"_s + rien, 1);
        // What is typed at sign-in is compared as UTF-8: another encoding would never match.
        if (!premier.octets().isValidUtf8())
            return dire(sortie, u"Ce mot de passe n'est pas écrit en UTF-8 (le terminal n'est pas réglé en UTF-8)"_s
                            + rien, 1);
        // An empty password skips hashing: `hache` stays empty, which ecrireMotDePasse takes as a
        // request to remove the line.
        if (!premier.estVide()) {
            hache = hacherMotDePasse(premier.octets());
            // A failed hash must stop here: passed on empty, it would remove the password already
            // in the file.
            if (hache.isEmpty())
                return dire(sortie, u"Le mot de passe n'a pas pu être chiffré (pas assez de mémoire)"_s + rien, 1);
        }
    } // the typed passwords are wiped here

    QString raison;
    switch (ecrireMotDePasse(fichier, hache, fichierUtilisateur, raison)) {
    case EcritureMotDePasse::Ecrit:
        return dire(sortie, u"Le mot de passe de l'enseignant est maintenant dans %1."_s.arg(fichier), 0);
    case EcritureMotDePasse::Retire:
        return dire(sortie, u"Le mot de passe de l'enseignant a été retiré de %1."_s.arg(fichier), 0);
    case EcritureMotDePasse::DejaSans:
        // Having nothing to remove counts as success, hence status 0.
        return dire(sortie, u"Il n'y a pas de mot de passe de l'enseignant dans %1"_s.arg(fichier) + rien, 0);
    // The refusal leaves the switch for the final message, where `raison` says why, with status 1.
    case EcritureMotDePasse::Refusee:
        break;
    }
    return dire(sortie, u"Le mot de passe n'a pas été écrit dans %1 : %2"_s.arg(fichier, raison) + rien, 1);
}

} // namespace orvalis
