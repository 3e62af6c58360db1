#include "Resultats.h"

#include "Regle.h"
#include "TempsEcoule.h"

#include <QTime>

#include <cmath>

using namespace Qt::StringLiterals;

namespace orvalis {

Page pageResultats(const Etat &etat, const QDate &date, int heure)
{
    using Sep = Separateur;
    const Instruction trait = {Element(regle(28))};
    // 0 questions would divide by zero: the rate is then 0.
    const double reussite = etat.nbquestions > 0 ? std::floor(etat.justes * 100.0 / etat.nbquestions) : 0.0;
    const QString heureTexte = QTime::fromMSecsSinceStartOfDay(heure % secondesParJour * 1000).toString(u"HH:mm:ss"_s);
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

void imprimerResultats(Etat &etat, OperationsFenetre &fenetre)
{
    fenetre.imprimer({Element(u"Impression des résultats..."_s)});
    const QDate date = fenetre.dateDuJour();
    const Page page = pageResultats(etat, date, fenetre.heureDuJour());
    imprimerOuPdf(fenetre, page, u"resultats-%1-%2.pdf"_s.arg(etat.nom.trimmed(), date.toString(u"yyyy-MM-dd"_s)));
}

void imprimerOuPdf(OperationsFenetre &fenetre, const Page &page, const QString &nomPropose)
{
    QString raison;
    if (fenetre.imprimerPage(page, raison))
        return;

    // Nothing went to the printer: offer the same page as a PDF file.
    if (!fenetre.confirmer(u"Les résultats n'ont pas pu être imprimés :\r%1\r\r"
                           u"Voulez-vous les enregistrer dans un fichier PDF ?"_s.arg(raison),
                           u"Orvalis: impression"_s))
        return;
    const QString chemin = fenetre.choisirFichierPdf(nomPropose);
    if (chemin.isEmpty())
        return;
    if (!fenetre.enregistrerPdf(page, chemin, raison))
        fenetre.message(u"Le fichier « %1 » n'a pas pu être enregistré :\r%2"_s.arg(chemin, raison),
                        u"Orvalis: impression"_s);
}

} // namespace orvalis
