/*
 * Opens the questionnaire editor, or says in a message why it cannot. The file is read before any
 * window is built, so FenetreQuestionnaire always receives a questionnaire that was opened. Both
 * refusals go through the caller's operations and return early.
 */
#include "OuvertureEditeur.h"

#include "FenetreEnseignant.h"
#include "FenetreQuestionnaire.h"
#include "MessagesEditeur.h"
#include "OperationsFenetre.h"

using namespace Qt::StringLiterals;

namespace orvalis {

void editerQuestionnaire(const CheminsEdition &chemins, const QString &nom, OperationsFenetre &operations,
                         Dialogues &dialogues, QWidget *parent)
{
    if (chemins.questionnaire.isEmpty()) {
        operations.message(u"Choisissez d'abord un texte dans la liste des fichiers (un clic sur son nom) : "
                           u"l'éditeur ouvre son questionnaire."_s,
                           titreMessagesEditeur);
        return;
    }
    QString raison;
    // An empty result means failure, and raison then supplies the text that enPhrase ends as a
    // sentence in the message.
    std::optional<FichierQuestionnaire> fichier = FichierQuestionnaire::ouvrir(chemins.questionnaire, raison);
    if (!fichier) {
        // The editor would lose what it cannot read: the file is mended as text.
        operations.message(u"Le questionnaire « %1 » ne peut pas être ouvert dans l'éditeur :\r%2\r\r"
                           u"Pour le corriger, ouvrez-le comme un texte avec « Parcourir, éditer »."_s
                               .arg(chemins.questionnaire, enPhrase(raison)),
                           titreMessagesEditeur);
        return;
    }
    // The opened questionnaire is moved into the window: fichier must not be used after this.
    ouvrirFenetreEnseignant(new FenetreQuestionnaire(chemins, std::move(*fichier), nom, operations, dialogues, parent));
}

} // namespace orvalis
