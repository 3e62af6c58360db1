/*
 * Stands in for the real window without any widget: the program's calls land in plain fields that
 * a test fills beforehand and reads afterwards. Printed text goes through a Surface with fixed
 * metrics, so its layout can be compared, while dialogs, printouts and PDFs are appended to lists.
 * Replies must be queued before the call that takes them, since every dialog returns at once.
 * Requests about drives, folders and files share one log, and the same text that is logged serves
 * as the key for scripting where the file list goes next.
 */
#include "FauxFenetre.h"

#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {
// The argument is ignored, so a text measures the same whatever is passed: "loup" is 4 × 10 = 40
// pixels wide. The other fields keep Metrique's defaults.
Metrique metriqueFixe(const QString &)
{
    Metrique metrique;
    metrique.largeur = [](const QString &texte) { return int(texte.size()) * 10; };
    return metrique;
}

// Portrait A4 within the page's margins, in its 12-point fixed-pitch font.
constexpr Feuille feuilleA4{53, 70};
} // namespace

// Menus get no entry here: until the program sets one, value() gives the caller's default, which
// lets a test tell "disabled" from "not touched".
FauxFenetre::FauxFenetre() : surface(metriqueFixe)
{
    for (Controle c : {Controle::Drive1, Controle::Text1, Controle::File1, Controle::Dir1,
                       Controle::fin, Controle::Question})
        visibles[c] = true;
    visibles[Controle::Picture1] = false;
    visibles[Controle::Picture2] = false;
    legendes[Controle::fin] = u"Fin"_s;
    legendes[Controle::Question] = u"Questions"_s;
}

// The nested maps sort the traces by y, then by x, whatever order they were printed in; traces at
// the same point are joined in printing order.
QStringList FauxFenetre::lignes(const QList<Trace> &traces)
{
    QMap<int, QMap<int, QString>> parLigne;
    for (const Trace &trace : traces)
        parLigne[trace.y][trace.x] += trace.texte;
    QStringList resultat;
    for (const auto &ligne : parLigne) {
        QString texte;
        for (auto it = ligne.begin(); it != ligne.end(); ++it) {
            const int colonne = it.key() / 10;
            // A piece at x = 30 starts at column 3, so "a" before it is followed by two blanks.
            // When the line already reaches that column, the piece is appended without a gap and
            // nothing is overwritten.
            if (texte.size() < colonne)
                texte += QString(colonne - texte.size(), u' ');
            texte += it.value();
        }
        resultat << texte;
    }
    return resultat;
}

void FauxFenetre::effacer() { surface.effacer(); }
void FauxFenetre::couleurFond(int index) { surface.couleurFond(index); }
void FauxFenetre::couleurTexte(int index) { surface.couleurTexte(index); }
void FauxFenetre::police(const QString &face) { surface.police(face); }
void FauxFenetre::imprimer(const Instruction &instruction) { surface.imprimer(instruction); }
void FauxFenetre::montrer(Controle controle, bool visible) { visibles[controle] = visible; }
void FauxFenetre::legende(Controle bouton, const QString &texte) { legendes[bouton] = texte; }
// Both copies are set, so the box counts as unmodified until a test changes texteBoite alone.
void FauxFenetre::afficherTexte(const QString &texte) { texteBoite = texteRempli = texte; }
QString FauxFenetre::texteAffiche() const { return texteBoite; }
bool FauxFenetre::texteModifie() const { return texteBoite != texteRempli; }
void FauxFenetre::texteEnregistre() { texteRempli = texteBoite; }
void FauxFenetre::activerMenu(ElementMenu element, bool actif) { menus[element] = actif; }
void FauxFenetre::montrerMenu(ElementMenu element, bool visible) { menusVisibles[element] = visible; }
void FauxFenetre::aidesDeLecture(const QString &eleve) { aides << eleve; }

QString FauxFenetre::demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                                     const std::function<QString()> &aDire)
{
    ++reponsesDemandees;
    // demander() has to come first: it appends the entry that last() then completes with the text
    // to read aloud.
    const QString reponse = demander(invite, titre, defaut);
    demandes.last().aDire = aDire();
    return reponse;
}
void FauxFenetre::titre(const QString &texte) { titreFenetre = texte; }
QString FauxFenetre::dossierFichiers() const { return dossierDesFichiers; }

void FauxFenetre::placerDossierFichiers(const QString &dossier)
{
    demandeListe(u"fichiers "_s + dossier);
    // The request is already logged, so listes.last() is this very one. An unreadable folder
    // leaves the list where it was, and a scripted outcome, applied by demandeListe(), must not be
    // overwritten with the folder asked for.
    if (dossiersIlisibles.contains(dossier) || fichiersApres.contains(listes.last()))
        return;
    dossierDesFichiers = dossier;
    listeFichiersVide = false;
}

void FauxFenetre::placerDossierDossiers(const QString &dossier)
{
    demandeListe(u"dossiers "_s + dossier);
}

void FauxFenetre::placerLecteur(const QString &nouveau)
{
    demandeListe(u"lecteur "_s + nouveau);
}

void FauxFenetre::demandeListe(const QString &demande)
{
    listes << demande;
    // The match is on the whole request, such as "lecteur c:"; without an entry, a change of drive
    // or folder leaves the file list alone.
    if (fichiersApres.contains(demande)) {
        dossierDesFichiers = fichiersApres.value(demande);
        listeFichiersVide = false;
    }
}

QString FauxFenetre::demander(const QString &invite, const QString &titre, const QString &defaut)
{
    demandes.append({invite, titre, defaut, surface.traces(), {}});
    // Stopping here matters because an empty reply is a valid script for Cancel, and the sign-in
    // asks again after it: returning one by default would loop for ever.
    if (reponses.isEmpty())
        qFatal("FauxFenetre: no reply scripted for the dialog \"%s\"", qPrintable(titre));
    return reponses.takeFirst();
}

std::optional<QString> FauxFenetre::demanderMotDePasse(const QString &invite, const QString &titre, qint64 attente)
{
    demandesMotDePasse.append({invite, titre, attente});
    if (motsDePasse.isEmpty())
        qFatal("FauxFenetre: no password scripted for the dialog \"%s\"", qPrintable(titre));
    const ReponseMotDePasse reponse = motsDePasse.takeFirst();
    // The clock only moves forward: at 5000, a reply with the default instant 0 leaves it at 5000,
    // and one at 6000 advances it.
    maintenant = std::max(maintenant, reponse.instant);
    return reponse.motDePasse;
}

void FauxFenetre::message(const QString &texte, const QString &titre)
{
    messages.append({texte, titre, surface.traces()});
}

void FauxFenetre::viderFichiers()
{
    // Logged directly, not through demandeListe(), so an outcome scripted for "vider" has no
    // effect.
    listes << u"vider"_s;
    dossierDesFichiers.clear();
    listeFichiersVide = true;
}

bool FauxFenetre::confirmer(const QString &question, const QString &, bool nonParDefaut)
{
    questionsPosees << question;
    questionsNonParDefaut << nonParDefaut;
    return confirmations.isEmpty() ? false : confirmations.takeFirst();
}

Choix FauxFenetre::ouiNonAnnuler(const QString &question, const QString &titre)
{
    questionsTroisBoutons.append({question, titre, surface.traces()});
    return choix.isEmpty() ? Choix::Annuler : choix.takeFirst();
}

QString FauxFenetre::choisirFichierPdf(const QString &nomPropose)
{
    nomsPdfProposes << nomPropose;
    return fichiersPdf.isEmpty() ? QString() : fichiersPdf.takeFirst();
}

void FauxFenetre::bip() { ++bips; }
void FauxFenetre::annoncer(const QString &texte) { annonces.append({texte, QString(), surface.traces()}); }
int FauxFenetre::heureDuJour() const { return heure; }
QDate FauxFenetre::dateDuJour() const { return date; }

bool FauxFenetre::imprimerDocument(const Document &document, QString &raison)
{
    if (imprimanteEnPanne) {
        raison = u"Aucune imprimante n'est installée."_s;
        return false;
    }
    documentsImprimes.append(document);
    pagesImprimees.append(document.pages(feuilleA4));
    // A success can carry a reason too: avisImprimante replaces whatever the caller had in it.
    raison = avisImprimante;
    return true;
}

bool FauxFenetre::enregistrerPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison)
{
    // A failing disk takes precedence over an existing file in the reason given. Either way
    // nothing is recorded.
    if (disqueEnPanne || (!remplacer && fichiersExistants.contains(chemin))) {
        raison = disqueEnPanne ? u"Le disque est plein."_s : u"Le fichier existe déjà."_s;
        return false;
    }
    documentsPdf.append({chemin, document});
    // One entry per page here against one per file in documentsPdf: a document of three pages adds
    // three.
    for (const Page &page : document.pages(feuilleA4))
        pdfsEnregistres.append({chemin, page});
    // From now on a second save to this path fails unless remplacer is true.
    if (!fichiersExistants.contains(chemin))
        fichiersExistants << chemin;
    return true;
}

void FauxFenetre::noterResultat(const Enregistrement &enregistrement)
{
    resultats.append(enregistrement);
}

QString FauxFenetre::exemplesDuTuteur()
{
    ++exemplesDuTuteurDemandes;
    return problemeExemples;
}

bool FauxFenetre::creerDossier(const QString &dossier, QString &)
{
    // The folder does not join fichiersExistants, so fichierExiste() still answers false for it.
    dossiersCrees << dossier;
    return true;
}

bool FauxFenetre::fichierExiste(const QString &chemin) const
{
    return fichiersExistants.contains(chemin);
}

} // namespace orvalis
