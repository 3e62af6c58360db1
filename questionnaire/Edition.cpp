#include "Edition.h"

#include "FichierTexte.h"
#include "LecteurQuestionnaire.h"

using namespace Qt::StringLiterals;

namespace orvalis {

void editer(Etat &etat, OperationsFenetre &fenetre)
{
    fenetre.effacer();
    fenetre.montrer(Controle::Question, false);
    fenetre.montrer(Controle::File1, true);
    fenetre.montrer(Controle::Dir1, true);
    fenetre.montrer(Controle::Drive1, true);
    etat.modif = 1;
}

void sauver(Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages)
{
    fenetre.effacer();
    if (etat.nom != reglages.teacherName) {
        fenetre.message(u"Sauver est une procédure interdite aux élèves. Demande le Tuteur"_s, QString());
        return;
    }
    fenetre.montrer(Controle::File1, true);
    if (etat.chemin.isEmpty()) {
        fenetre.message(u"Aucun fichier n'a été ouvert : il n'y a rien à sauver.\r"
                        u"Double-cliquez d'abord sur un fichier de la liste."_s,
                        QString());
        return;
    }
    fenetre.imprimer({Element(u"Sauvergarde de "_s, Separateur::PointVirgule), Element(etat.chemin)});
    fenetre.titre(etat.chemin);

    // The text is written followed by a line end of its own.
    const QString texte = fenetre.texteAffiche();
    QString raison;
    if (!ecrireFichierTexte(etat.chemin, texte + u'\n', etat.encodage, raison)) {
        fenetre.message(u"Le fichier « %1 » n'a pas été enregistré :\r%2.\rLe fichier sur le disque n'a pas changé."_s
                            .arg(etat.chemin, raison),
                        QString());
        return;
    }
    etat.texte = texte;

    // Pupils must never meet a broken questionnaire: say so now, while the
    // teacher can still mend it. The file is saved all the same.
    if (etat.chemin.endsWith(u".qst"_s, Qt::CaseInsensitive)) {
        const ResultatLecture lecture = lireQuestionnaire(texte + u'\n');
        if (!lecture.questions)
            fenetre.message(u"Le questionnaire est enregistré, mais les élèves ne pourront pas l'utiliser :\r%1"_s
                                .arg(lecture.erreur.description()),
                            QString());
    }
}

} // namespace orvalis
