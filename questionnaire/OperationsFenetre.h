#pragma once

#include "Choix.h"
#include "Document.h"
#include "ElementsMenu.h"
#include "Enregistrement.h"
#include "Impression.h"
#include "Palette.h"

#include <QDate>

#include <functional>
#include <optional>

namespace orvalis {

// The controls of the window that the program shows or hides.
enum class Controle { Drive1, Text1, File1, Dir1, fin, Question, Picture1, Picture2 };

// Everything the questionnaire logic does to the outside world goes through
// here: the print surface, the controls, the dialogs, the beep, the clock and
// the printer. The window implements it with Qt; tests script it.
class OperationsFenetre
{
public:
    virtual ~OperationsFenetre() = default;

    // Print surface
    virtual void effacer() = 0;
    virtual void couleurFond(int index) = 0;
    virtual void couleurTexte(int index) = 0;
    virtual void police(const QString &face) = 0;
    virtual void imprimer(const Instruction &instruction) = 0;

    // Controls and menus. The text box holds lines separated by "\n".
    virtual void montrer(Controle controle, bool visible) = 0;
    virtual void legende(Controle bouton, const QString &texte) = 0;
    virtual void afficherTexte(const QString &texte) = 0;
    virtual QString texteAffiche() const = 0;
    // Whether the user has changed the text box since it was last filled
    // (afficherTexte) or its text saved (texteEnregistre).
    virtual bool texteModifie() const = 0;
    virtual void texteEnregistre() = 0;
    virtual void activerMenu(ElementMenu element, bool actif) = 0;
    // A menu item that only some users see: removed, not greyed.
    virtual void montrerMenu(ElementMenu element, bool visible) = 0;
    virtual void titre(const QString &texte) = 0;

    // The drive, folder and file lists. Setting one raises the chain of
    // changes (drive -> folder -> file list) only when it changes what the
    // list shows. A folder that cannot be read leaves the lists as they were.
    virtual QString dossierFichiers() const = 0;
    virtual void placerDossierFichiers(const QString &dossier) = 0;
    virtual void placerDossierDossiers(const QString &dossier) = 0;
    virtual void placerLecteur(const QString &lecteur) = 0;
    // The file list shows nothing, and no folder, until it is set again.
    virtual void viderFichiers() = 0;

    // Modal dialogs and sound. Prompts and messages separate lines with a lone CR.
    // The input dialog returns "" when cancelled.
    virtual QString demander(const QString &invite, const QString &titre, const QString &defaut) = 0;
    virtual void message(const QString &texte, const QString &titre) = 0;
    // Oui / Non; Enter gives Oui, or Non when `nonParDefaut`.
    virtual bool confirmer(const QString &question, const QString &titre, bool nonParDefaut = false) = 0;
    // Oui / Non / Annuler; Enter gives Oui, Escape or closing the box Annuler.
    virtual Choix ouiNonAnnuler(const QString &question, const QString &titre) = 0;
    // The teacher's password, typed in a masked field; nothing when cancelled.
    // Until `attente` milliseconds have passed, the dialog shows how long the
    // wait still is and cannot be answered.
    virtual std::optional<QString> demanderMotDePasse(const QString &invite, const QString &titre,
                                                      qint64 attente) = 0;
    virtual QString choisirFichierPdf(const QString &nomPropose) = 0;         // "" when cancelled
    virtual void bip() = 0;

    // Reading aids: from now on the text box and the reply dialog take those
    // of this pupil ("" for none); most pupils have none, and nothing changes.
    virtual void aidesDeLecture(const QString &eleve) = 0;
    // The input dialog of a question's reply, shown with the pupil's reading
    // aids (and what `aDire` gives read aloud when they say so, without
    // waiting for the voice). `aDire` is asked only for a pupil with aids:
    // most have none, and their questions cost no text more.
    virtual QString demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                                    const std::function<QString()> &aDire) = 0;
    // What a screen has just shown that the pupil must know (a verdict, the
    // end's summary), in a sentence: told to assistive technology, and read
    // aloud when the pupil's reading aids say so. Nothing is shown.
    virtual void annoncer(const QString &texte) = 0;

    // Clock: the time of day in whole seconds since midnight, and the date.
    virtual int heureDuJour() const = 0;
    virtual QDate dateDuJour() const = 0;
    // Milliseconds of a steady clock, which no change of the time of day moves.
    virtual qint64 instant() const = 0;

    // Printer: prints the document on the default printer, on as many pages
    // as its paper needs, and ends it. Returns false, with a French reason,
    // when the print service did not take it; true when it did, with `raison`
    // empty, or telling where it waits when the printer holds it.
    virtual bool imprimerDocument(const Document &document, QString &raison) = 0;

    // Files: writes the document as a PDF file, whole or not at all; an
    // existing file is replaced only when `remplacer` says so. Returns false
    // with a French reason.
    virtual bool enregistrerPdf(const Document &document, const QString &chemin, bool remplacer,
                                QString &raison) = 0;
    // Makes the folder and its parents; true when it is there.
    virtual bool creerDossier(const QString &dossier, QString &raison) = 0;
    // Whether anything (file, folder, link) bears that name.
    virtual bool fichierExiste(const QString &chemin) const = 0;

    // The teacher has signed in: a shared texts folder, which no start fills,
    // gets the example texts now. A French message when that failed, else "".
    virtual QString exemplesDuTuteur() { return {}; }

    // The class record book: one questionnaire, finished or left. It never
    // shows anything to the pupil; a window without a record book ignores it.
    virtual void noterResultat(const Enregistrement &) {}
};

} // namespace orvalis
