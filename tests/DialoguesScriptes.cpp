/*
 * Plays the user in tests: a call records what the dialog would have shown, then takes its reply
 * from the front of a list the test filled beforehand. Replies are used up in call order,
 * separately for each kind of dialog. When a list runs out, the reply is a refusal, an empty
 * choice or the last button, but a text prompt ends the program.
 */
#include "DialoguesScriptes.h"

#include <QtGlobal>

namespace orvalis {

QString DialoguesScriptes::demander(const QString &invite, const QString &titre, const QString &defaut)
{
    // Recorded before the reply is looked for, along with whether the window was visible at that
    // moment.
    demandes.append({invite, titre, defaut, fenetreVisible()});
    // A dialog that no reply answers would be asked again for ever.
    if (reponses.isEmpty())
        qFatal("DialoguesScriptes: no reply scripted for the dialog \"%s\"", qPrintable(titre));
    return reponses.takeFirst();
}

void DialoguesScriptes::message(const QString &texte, const QString &titre)
{
    messages.append({texte, titre, {}, fenetreVisible()});
}

bool DialoguesScriptes::confirmer(const QString &question, const QString &titre, bool)
{
    questions.append({question, titre, {}, fenetreVisible()});
    return confirmations.isEmpty() ? false : confirmations.takeFirst();
}

Choix DialoguesScriptes::ouiNonAnnuler(const QString &question, const QString &titre)
{
    questions.append({question, titre, {}, fenetreVisible()});
    return choix.isEmpty() ? Choix::Annuler : choix.takeFirst();
}

QString DialoguesScriptes::choisirFichierPdf(const QString &nomPropose)
{
    nomsPdfProposes << nomPropose;
    return fichiersPdf.isEmpty() ? QString() : fichiersPdf.takeFirst();
}

FichierChoisi DialoguesScriptes::choisirFichier(const QString &titre, const QStringList &filtres,
                                                const QString &propose, bool)
{
    // The filters, joined with ";;", take the place that holds the prompt or question in the other
    // records.
    choixDeFichiers.append({filtres.join(u";;"), titre, propose, fenetreVisible()});
    return fichiersChoisis.isEmpty() ? FichierChoisi() : fichiersChoisis.takeFirst();
}

int DialoguesScriptes::choisir(const QString &question, const QString &titre, const QStringList &proposes)
{
    questions.append({question, titre, {}, fenetreVisible()});
    boutonsProposes << proposes;
    // Without a scripted button the last one offered is taken: index 2 of three, or -1 if none is
    // offered.
    return boutons.isEmpty() ? int(proposes.size()) - 1 : boutons.takeFirst();
}

std::optional<QString> DialoguesScriptes::demanderMotDePasse(const QString &invite, const QString &titre,
                                                             qint64 attente)
{
    demandesMotDePasse.append({invite, titre, {}, fenetreVisible()});
    attentesMotDePasse << attente;
    // The list holds optionals, so a test can script a refusal between two passwords.
    return motsDePasse.isEmpty() ? std::nullopt : motsDePasse.takeFirst();
}

QString DialoguesScriptes::demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                                           const AidesDialogue &aides)
{
    aidesDesReponses.append(aides);
    if (aides.lire)
        aides.lire();
    // Runs after the reading aid and before the reply is taken, so the hook can still add the
    // reply that demander will use.
    if (avantDeRepondre)
        avantDeRepondre();
    return demander(invite, titre, defaut);
}

} // namespace orvalis
