#include "Accueil.h"

#include "Auteur.h"
#include "MotDePasse.h"
#include "Releve.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace orvalis {

QString banniere()
{
    const QStringList lignes = {
        u"Orvalis 3.0   (32 bits et noms longs)"_s,
        u"         "_s + dateVersion,
        QString(),
        u"      "_s + auteurNom,
        u"      "_s + auteurEcole,
        QString(),
        auteurSite,
        auteurCourriel,
        QString(), QString(), QString(), QString(), QString(),
    };
    return lignes.join(u'\r') + u"\rTapez votre nom:"_s;
}

namespace {

// Whether the teacher's password was given. A wrong one says so and counts;
// Cancel says nothing. Either way the name dialog comes again, so that whoever
// typed the teacher's name learns only that a password is asked.
bool motDePasseDonne(Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages)
{
    const std::optional<QString> motDePasse =
        fenetre.demanderMotDePasse(inviteMotDePasse(), u"Orvalis 3.0"_s, etat.essais.attente(fenetre.instant()));
    if (!motDePasse)
        return false;
    // The dialog cannot be answered before the wait is over; a try that
    // still comes early is not checked at all.
    if (etat.essais.attente(fenetre.instant()) > 0)
        return false;
    if (verifierMotDePasse(reglages.teacherPassword, motDePasse->toUtf8())) {
        etat.essais.reussite();
        return true;
    }
    etat.essais.echec(fenetre.instant());
    fenetre.message(u"Mot de passe incorrect."_s, QString());
    return false;
}

} // namespace

QString inviteMotDePasse()
{
    return u"Mot de passe de l'enseignant :"_s;
}

void accueil(Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages)
{
    abandonnerReleve(etat, fenetre);
    fenetre.aidesDeLecture(QString());
    fenetre.afficherTexte(u"Entrez votre nom."_s);
    etat.boite = ContenuBoite::Accueil;
    fenetre.montrer(Controle::Picture1, false);
    fenetre.montrer(Controle::Picture2, false);
    fenetre.effacer();
    fenetre.montrer(Controle::File1, false);
    fenetre.montrer(Controle::fin, false);
    fenetre.montrer(Controle::Question, false);
    fenetre.legende(Controle::Question, u"Questions"_s);
    fenetre.montrer(Controle::Drive1, false);
    fenetre.montrer(Controle::Dir1, false);

    // There is no way past the name dialog without a name: Cancel gives "".
    // Nor under the teacher's name without her password, when there is one.
    for (;;) {
        etat.nom = fenetre.demander(banniere(), u"Orvalis 3.0"_s, QString());
        if (etat.nom.isEmpty())
            continue;
        if (!reglages.estTuteur(etat.nom) || !reglages.motDePasseExige()
            || motDePasseDonne(etat, fenetre, reglages))
            break;
    }

    etat.tuteur = reglages.estTuteur(etat.nom);
    const bool tuteur = etat.tuteur;
    droitsDesMenus(fenetre, tuteur);
    if (!tuteur)
        fenetre.aidesDeLecture(etat.nom);
    if (tuteur) {
        fenetre.montrer(Controle::File1, true);
        fenetre.message(u"Bonjour Tuteur ! Vous avez accès au fonctions d'édition et de sauvegarde."_s,
                        u"Orvalis: édition"_s);
        if (const QString probleme = fenetre.exemplesDuTuteur(); !probleme.isEmpty())
            fenetre.message(probleme, QString());
    }

    fenetre.afficherTexte(u"<------------- Double cliquer sur un fichier texte."_s);
    const QString textes = QDir::cleanPath(reglages.dossierTextes());
    fenetre.placerDossierFichiers(reglages.dossierTextes());
    // A folder that cannot be read leaves the lists where the teacher last
    // browsed: nobody signing in may see that folder, so the list stays empty.
    const bool textesLisibles = QDir::cleanPath(fenetre.dossierFichiers()) == textes;
    fenetre.placerDossierDossiers(reglages.dossierTextes());
    fenetre.placerLecteur(u"c:"_s);
    const QString montre = QDir::cleanPath(fenetre.dossierFichiers());
    if (!textesLisibles) {
        fenetre.viderFichiers();
    } else if (!tuteur && montre != textes && montre != QDir::cleanPath(reglages.driveC)) {
        // Drive c: remembers the last folder browsed on it; only its top is
        // a place of its own to show a pupil, as at start-up.
        fenetre.placerDossierFichiers(reglages.dossierTextes());
    }

    etat.numquestion = 1;
    etat.suivi.clear();
    etat.verdict.clear();
    etat.justes = 0;
    etat.lettre.clear();
    etat.saisie.clear();
    fenetre.activerMenu(ElementMenu::imprésultats, false);
    etat.modif = 0;
    fenetre.montrer(Controle::File1, true);
    fenetre.couleurFond(couleur::bleuClair);
}

} // namespace orvalis
