#include "Edition.h"

#include "FichierTexte.h"
#include "LecteurQuestionnaire.h"
#include "TitreHorloge.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Why "&Sauver" writes nothing when the box does not hold the file.
QString raisonSansSauvegarde(const Etat &etat)
{
    const QString rien = u"Rien n'a été enregistré : "_s;
    switch (etat.boite) {
    case ContenuBoite::Accueil:
        return rien + u"la zone de texte montre le message d'accueil, pas le fichier « %1 ».\r"
                      u"Double-cliquez sur le fichier pour le rouvrir."_s.arg(etat.chemin);
    case ContenuBoite::Manuel:
        return rien + u"la zone de texte montre le manuel, pas le fichier « %1 ».\r"
                      u"Double-cliquez sur le fichier pour le rouvrir."_s.arg(etat.chemin);
    case ContenuBoite::EchecOuverture:
        return rien + u"le fichier « %1 » n'a pas pu être ouvert, la zone de texte ne le contient pas."_s
                          .arg(etat.chemin);
    case ContenuBoite::Rien:
    case ContenuBoite::Fichier:
        break;
    }
    return rien + u"la zone de texte ne contient pas le fichier « %1 »."_s.arg(etat.chemin);
}

} // namespace

void editer(Etat &etat, OperationsFenetre &fenetre)
{
    // The menu item is the teacher's only; the door checks again.
    if (!etat.tuteur) {
        fenetre.message(u"Parcourir et éditer est une procédure interdite aux élèves. Demande le Tuteur"_s, QString());
        return;
    }
    fenetre.effacer();
    fenetre.montrer(Controle::Question, false);
    fenetre.montrer(Controle::File1, true);
    fenetre.montrer(Controle::Dir1, true);
    fenetre.montrer(Controle::Drive1, true);
    etat.modif = 1;
}

bool sauver(Etat &etat, OperationsFenetre &fenetre)
{
    fenetre.effacer();
    if (!etat.tuteur) {
        fenetre.message(u"Sauver est une procédure interdite aux élèves. Demande le Tuteur"_s, QString());
        return false;
    }
    fenetre.montrer(Controle::File1, true);
    if (etat.chemin.isEmpty()) {
        fenetre.message(u"Aucun fichier n'a été ouvert : il n'y a rien à sauver.\r"
                        u"Double-cliquez d'abord sur un fichier de la liste."_s,
                        QString());
        return false;
    }
    // Only the file the box holds, as opened and edited, may be written:
    // anything else in the box would destroy it.
    if (etat.boite != ContenuBoite::Fichier) {
        fenetre.message(raisonSansSauvegarde(etat), QString());
        return false;
    }
    // Another copy of the program may have saved the file since it was
    // opened: its work is kept unless the teacher says otherwise.
    Empreinte surDisque;
    QString raison;
    const bool lu = lireOctets(etat.chemin, raison, &surDisque).has_value();
    if (lu ? !(surDisque == etat.empreinte) : QFileInfo(etat.chemin).exists()) {
        const QString question =
            u"Le fichier « %1 » a changé sur le disque depuis son ouverture "
            u"(une autre fenêtre ou un autre poste l'a peut-être enregistré).\r\r"
            u"Le remplacer par le texte affiché ?\r"
            u"Non : le fichier sur le disque est gardé tel quel."_s.arg(etat.chemin);
        if (!fenetre.confirmer(question, QString(), true))
            return false;
    }

    fenetre.imprimer({Element(u"Sauvergarde de "_s, Separateur::PointVirgule), Element(etat.chemin)});
    fenetre.titre(etat.chemin);

    // The text is written followed by a line end of its own.
    const QString texte = fenetre.texteAffiche();
    Empreinte ecrite;
    if (!ecrireFichierTexte(etat.chemin, texte + u'\n', etat.encodage, raison, &ecrite)) {
        // Nothing may still say that it was saved: neither the line nor the title.
        fenetre.effacer();
        fenetre.titre(titreHorloge(etat, fenetre.heureDuJour()));
        fenetre.message(u"Le fichier « %1 » n'a pas été enregistré :\r%2.\rLe fichier sur le disque n'a pas changé."_s
                            .arg(etat.chemin, raison),
                        QString());
        return false;
    }
    etat.texte = texte;
    etat.empreinte = ecrite;
    fenetre.texteEnregistre();

    // Pupils must never meet a broken questionnaire: say so now, while the
    // teacher can still mend it. The file is saved all the same.
    if (etat.chemin.endsWith(u".qst"_s, Qt::CaseInsensitive)) {
        const ResultatLecture lecture = lireQuestionnaire(texte + u'\n');
        if (!lecture.questions)
            fenetre.message(u"Le questionnaire est enregistré, mais les élèves ne pourront pas l'utiliser :\r%1"_s
                                .arg(lecture.erreur.description()),
                            QString());
    }
    return true;
}

bool laisserLeTexte(Etat &etat, OperationsFenetre &fenetre)
{
    // Only the teacher edits, and only a file that the box holds can be saved.
    if (etat.modif != 1 || etat.boite != ContenuBoite::Fichier || !fenetre.texteModifie())
        return true;
    switch (fenetre.ouiNonAnnuler(u"Le texte a été modifié. Enregistrer les modifications ?"_s, QString())) {
    case Choix::Oui:
        return sauver(etat, fenetre); // a save refused keeps the teacher here
    case Choix::Non:
        return true;
    case Choix::Annuler:
        break;
    }
    return false;
}

} // namespace orvalis
