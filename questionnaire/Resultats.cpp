/*
 * Lays out the results page of a questionnaire and gets it to paper or into a PDF file. Printing
 * is tried first; a file is written only when that fails and the user agrees, in the results
 * folder for a pupil or at a place chosen in a dialog for the teacher. Date and time are read once
 * and handed down, so the page and a pupil's file name agree.
 */
#include "Resultats.h"

#include "Regle.h"
#include "TempsEcoule.h"

#include <QTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

// Erreurs and Divers come by subtraction from nbquestions, so they hold only when every question
// has been passed. With 3 questions, 2 right and the track "VF?V", the page shows 1 error, 1
// divers and floor(66.67) = 66 %.
Page pageResultats(const Etat &etat, const QDate &date, int heure)
{
    using Sep = Separateur;
    const Instruction trait = {Element(regle(28))};
    // 0 questions would divide by zero: the rate is then 0.
    const double reussite = etat.nbquestions > 0 ? std::floor(etat.justes * 100.0 / etat.nbquestions) : 0.0;
    // Seconds since midnight, turned into milliseconds: 3661 gives 01:01:01. The remainder keeps
    // the value within one day, beyond which QTime is invalid and prints nothing.
    const QString heureTexte = QTime::fromMSecsSinceStartOfDay(heure % secondesParJour * 1000).toString(u"HH:mm:ss"_s);
    // The working time comes from heuredebut and heurefin; heure only stamps the page.
    return {
        trait,
        {Element(u"Orvalis:"_s)},
        {Element(date.toString(u"MM-dd-yyyy"_s), Sep::Virgule), Element(heureTexte)},
        trait,
        {Element(u"Texte: "_s, Sep::PointVirgule), Element(etat.fichier)},
        {Element(etat.nbquestions, Sep::PointVirgule), Element(u" questions"_s)},
        trait,
        {Element(u"       Résultats de:"_s)},
        {Element(u"        "_s, Sep::PointVirgule), Element(etat.nom)},
        trait,
        {Element(u"Temps de travail: "_s, Sep::PointVirgule),
         Element(tempsEcoule(etat.heuredebut, etat.heurefin), Sep::PointVirgule), Element(u" s"_s)},
        {Element(u" Réponses justes:"_s, Sep::PointVirgule), Element(etat.justes, Sep::PointVirgule),
         Element(u"sur"_s, Sep::PointVirgule), Element(etat.nbquestions)},
        {Element(u"         Erreurs:"_s, Sep::PointVirgule), Element(etat.nbquestions - etat.justes)},
        {Element(u"          Divers:"_s, Sep::PointVirgule), Element(double(etat.suivi.size()) - etat.nbquestions)},
        {Element(u"        Réussite:"_s, Sep::PointVirgule), Element(reussite, Sep::PointVirgule), Element(u"%"_s)},
        trait,
        {Element(u" V=juste    F=faux   ?=autre"_s)},
        {Element(etat.suivi)},
        trait,
    };
}

namespace {

// A part of a file name: no separator, no character that file managers or
// other systems refuse, no leading dot (a hidden file), not too long.
QString partieDeNom(const QString &texte, const QString &siVide)
{
    // Cut before the clean-up, which replaces one character by one and so keeps the length at 60
    // or under.
    QString partie = texte.trimmed().left(60);
    for (QChar &c : partie)
        if (c.category() == QChar::Other_Control || u"/\\:*?\"<>|"_s.contains(c))
            c = u'_';
    // Replaces the whole run of leading dots, not just the first: "..a" becomes "__a".
    for (qsizetype k = 0; k < partie.size() && partie.at(k) == u'.'; ++k)
        partie[k] = u'_';
    // The cut at 60 may have left a space at the end.
    partie = partie.trimmed();
    return partie.isEmpty() ? siVide : partie;
}

const QString titreImpression = u"Orvalis: impression"_s;
const QString titrePdf = u"Orvalis: résultats"_s;

// A pupil never sees a file dialog: the page goes into the results folder,
// next to the files of the others, never over one of them.
void enregistrerPourEleve(const Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages,
                          const Document &document, const QDate &date, int heure)
{
    const QString dossier = reglages.dossierResultats();
    QString raison;
    if (!fenetre.creerDossier(dossier, raison)) {
        fenetre.message(u"Le dossier des résultats « %1 » n'a pas pu être créé :\r%2"_s.arg(dossier, raison),
                        titreImpression);
        return;
    }
    QString chemin;
    // Takes the first free name: numero 1 has no suffix, 2 adds " (2)", and so on up to 1000,
    // after which chemin is still empty and the pupil gets a message.
    for (int numero = 1; numero <= 1000 && chemin.isEmpty(); ++numero) {
        const QString essai = dossier + u'/' + nomFichierResultats(etat.nom, etat.fichier, date, heure, numero);
        if (!fenetre.fichierExiste(essai))
            chemin = essai;
    }
    if (chemin.isEmpty()) {
        fenetre.message(u"Le dossier des résultats « %1 » contient déjà trop de fichiers de ce nom."_s.arg(dossier),
                        titreImpression);
        return;
    }
    if (!fenetre.enregistrerPdf(document, chemin, false, raison)) {
        fenetre.message(u"Le fichier « %1 » n'a pas pu être enregistré :\r%2"_s.arg(chemin, raison), titreImpression);
        return;
    }
    fenetre.message(u"Les résultats sont enregistrés dans le fichier :\r%1"_s.arg(chemin), titreImpression);
}

// The teacher chooses where; the dialog asks before replacing a file.
void enregistrerDansFichierChoisi(OperationsFenetre &fenetre, const Document &document, const QString &nomPropose)
{
    // An empty path means no file was chosen: nothing is written or said.
    const QString chemin = fenetre.choisirFichierPdf(nomPropose);
    if (chemin.isEmpty())
        return;
    QString raison;
    if (!fenetre.enregistrerPdf(document, chemin, true, raison))
        fenetre.message(u"Le fichier « %1 » n'a pas pu être enregistré :\r%2"_s.arg(chemin, raison), titreImpression);
}

// Prints the page, and says so when the printer holds it. When nothing went
// to the printer, offers the same page as a PDF file: true when it is wanted.
bool imprimerSinonProposerPdf(OperationsFenetre &fenetre, const Document &document)
{
    // Serves twice: after a success it may hold a notice, after a failure it gives the cause shown
    // in the question.
    QString raison;
    if (fenetre.imprimerDocument(document, raison)) {
        if (!raison.isEmpty()) // printed, but held by the printer
            fenetre.message(raison, titreImpression);
        return false;
    }
    return fenetre.confirmer(u"Les résultats n'ont pas pu être imprimés :\r%1\r\r"
                             u"Voulez-vous les enregistrer dans un fichier PDF ?"_s.arg(raison),
                             titreImpression);
}

} // namespace

QString nomFichierResultats(const QString &nom, const QString &fichier, const QDate &date, int heure, int numero)
{
    // Only the last extension goes: "conte.v2.txt" gives "conte.v2". A name whose only dot comes
    // first, like ".txt", is kept whole.
    QString texte = fichier;
    if (const qsizetype point = texte.lastIndexOf(u'.'); point > 0)
        texte.truncate(point);
    const QString quand = date.toString(u"yyyy-MM-dd"_s) + u' '
        + QTime::fromMSecsSinceStartOfDay(heure % secondesParJour * 1000).toString(u"HH-mm-ss"_s);
    const QString suffixe = numero > 1 ? u" (%1)"_s.arg(numero) : QString();
    // A single arg call with all the strings fills the places in one pass, so a "%1" inside a
    // pupil's name stays as it is.
    return u"%1 - %2 - %3%4.pdf"_s.arg(partieDeNom(nom, u"élève"_s), partieDeNom(texte, u"texte"_s), quand, suffixe);
}

void imprimerResultats(Etat &etat, OperationsFenetre &fenetre, const Reglages &reglages)
{
    fenetre.imprimer({Element(u"Impression des résultats..."_s)});
    const QDate date = fenetre.dateDuJour();
    const int heure = fenetre.heureDuJour();
    const Document document = documentDUnePage(pageResultats(etat, date, heure), titrePdf);
    if (!imprimerSinonProposerPdf(fenetre, document))
        return;
    // Both branches reuse the document already built, so the PDF bears the same time as the page
    // that failed to print.
    if (etat.tuteur)
        enregistrerDansFichierChoisi(fenetre, document,
                                     u"resultats-%1-%2.pdf"_s.arg(etat.nom.trimmed(), date.toString(u"yyyy-MM-dd"_s)));
    else
        enregistrerPourEleve(etat, fenetre, reglages, document, date, heure);
}

// Makes no exception for a pupil: a page that fails to print goes through the file dialog, whoever
// asks.
void imprimerOuPdf(OperationsFenetre &fenetre, const Document &document, const QString &nomPropose)
{
    if (imprimerSinonProposerPdf(fenetre, document))
        enregistrerDansFichierChoisi(fenetre, document, nomPropose);
}

} // namespace orvalis
