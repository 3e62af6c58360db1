/*
 * Opens the text picked in the file list: the window is cleared, the file is read into the shared
 * Etat and, unless modif is 1, its questionnaire is loaded and a new record started. An unreadable
 * text ends the opening early with a message, and an unreadable questionnaire leaves the text
 * without questions.
 */
#include "OuvertureTexte.h"

#include "ChargementQuestionnaire.h"
#include "CheminQuestionnaire.h"
#include "FichierTexte.h"
#include "Releve.h"

using namespace Qt::StringLiterals;

namespace orvalis {

void choisirFichier(Etat &etat, OperationsFenetre &fenetre, const QString &nom)
{
    etat.fichier = nom;
    fenetre.titre(etat.fichier);
}

void consigneDeLecture(OperationsFenetre &fenetre)
{
    fenetre.imprimer({});
    fenetre.imprimer({Element(u" Lire le texte"_s)});
    fenetre.imprimer({Element(u"puis répondre aux questions."_s)});
}

void ouvrirTexte(Etat &etat, OperationsFenetre &fenetre)
{
    // Must come before heuredebut is overwritten below, because the abandoned record's working
    // time is counted from the old start.
    abandonnerReleve(etat, fenetre);
    fenetre.montrer(Controle::File1, false);
    fenetre.effacer();
    fenetre.afficherTexte(QString());
    etat.boite = ContenuBoite::EchecOuverture; // until the file is shown
    etat.heuredebut = fenetre.heureDuJour();

    const QString dossier = fenetre.dossierFichiers();
    etat.chemin = cheminDans(dossier, etat.fichier);
    if (etat.modif == 1) {
        fenetre.imprimer({Element(u"Ouverture de "_s, Separateur::PointVirgule), Element(etat.chemin)});
        fenetre.montrer(Controle::File1, true);
    } else {
        consigneDeLecture(fenetre);
    }

    QString raison;
    const std::optional<FichierLu> lu = lireFichierTexte(etat.chemin, raison);
    if (!lu) {
        fenetre.message(u"Le texte « %1 » ne peut pas être ouvert (%2)."_s.arg(etat.chemin, raison), QString());
        // Deleted or renamed since it was listed: the list shows the folder as it is now.
        fenetre.placerDossierFichiers(dossier);
        // With modif at 1 the list was already shown above.
        if (etat.modif != 1)
            fenetre.montrer(Controle::File1, true); // let the pupil choose another text
        return;
    }
    etat.texte = lu->texte;
    etat.encodage = lu->encodage;
    etat.empreinte = lu->empreinte;
    fenetre.afficherTexte(etat.texte);
    etat.boite = ContenuBoite::Fichier;

    // Set even when modif is 1, before the return that skips loading the questions.
    etat.cheminqcm = cheminQuestionnaire(dossier, etat.fichier);
    if (etat.modif == 1)
        return;
    if (!lireQuestionnaire(etat, fenetre))
        return; // the text stays on screen to be read, without questions
    fenetre.montrer(Controle::Question, true);
    etat.numquestion = 1;
    // Comes last, since the record copies the questions just read, the text and heuredebut.
    commencerReleve(etat, fenetre);
}

} // namespace orvalis
