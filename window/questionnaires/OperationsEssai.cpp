#include "OperationsEssai.h"

#include "Controles.h"
#include "TexteAffichable.h"

#include <QPlainTextEdit>

using namespace Qt::StringLiterals;

namespace orvalis {

OperationsEssai::OperationsEssai(QWidget &fenetre, const Controles &controles, OperationsFenetre &principale)
    : OperationsControles(fenetre, controles), m_principale(principale)
{
}

QString OperationsEssai::raisonSansImpression()
{
    return u"Un essai du questionnaire n'imprime rien et n'enregistre rien."_s;
}

void OperationsEssai::afficherTexte(const QString &texte)
{
    // Every question puts the same text back: filled again, the box would
    // lose the reader's place in it.
    if (texte == m_texte)
        return;
    m_texte = texte;
    m_controles.Text1->setPlainText(texte);
}

QString OperationsEssai::texteAffiche() const { return m_texte; }
bool OperationsEssai::texteModifie() const { return false; }
void OperationsEssai::texteEnregistre() {}

// The main window's menus stay as they are: "Résultats" belongs to a pupil's work.
void OperationsEssai::activerMenu(ElementMenu, bool) {}
void OperationsEssai::montrerMenu(ElementMenu, bool) {}

QString OperationsEssai::dossierFichiers() const { return {}; }
void OperationsEssai::placerDossierFichiers(const QString &) {}
void OperationsEssai::placerDossierDossiers(const QString &) {}
void OperationsEssai::placerLecteur(const QString &) {}
void OperationsEssai::viderFichiers() {}

QString OperationsEssai::demander(const QString &invite, const QString &titre, const QString &defaut)
{
    return m_principale.demander(invite, titre, defaut);
}

void OperationsEssai::message(const QString &texte, const QString &titre) { m_principale.message(texte, titre); }

bool OperationsEssai::confirmer(const QString &question, const QString &titre, bool nonParDefaut)
{
    return m_principale.confirmer(question, titre, nonParDefaut);
}

Choix OperationsEssai::ouiNonAnnuler(const QString &question, const QString &titre)
{
    return m_principale.ouiNonAnnuler(question, titre);
}

std::optional<QString> OperationsEssai::demanderMotDePasse(const QString &, const QString &, qint64)
{
    return std::nullopt; // no sign-in happens in a trial
}

QString OperationsEssai::choisirFichierPdf(const QString &) { return {}; }

void OperationsEssai::bip() { m_principale.bip(); }

// The teacher tries the questionnaire as any pupil: no pupil's aids.
void OperationsEssai::aidesDeLecture(const QString &) {}

QString OperationsEssai::demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                                         const std::function<QString()> &aDire)
{
    return m_principale.demanderReponse(invite, titre, defaut, aDire);
}

void OperationsEssai::annoncer(const QString &texte)
{
    // Told to assistive technology through this window's controls; the
    // main window's voice, which follows a pupil's aids, says nothing.
    m_controles.annoncer(ligneAffichable(texte));
}

int OperationsEssai::heureDuJour() const { return m_principale.heureDuJour(); }
QDate OperationsEssai::dateDuJour() const { return m_principale.dateDuJour(); }
qint64 OperationsEssai::instant() const { return m_principale.instant(); }

bool OperationsEssai::imprimerDocument(const Document &, QString &raison)
{
    raison = raisonSansImpression();
    return false;
}

bool OperationsEssai::enregistrerPdf(const Document &, const QString &, bool, QString &raison)
{
    raison = raisonSansImpression();
    return false;
}

bool OperationsEssai::creerDossier(const QString &, QString &raison)
{
    raison = raisonSansImpression();
    return false;
}

bool OperationsEssai::fichierExiste(const QString &chemin) const { return m_principale.fichierExiste(chemin); }

// A trial is no pupil's work: the record book never hears of it.
void OperationsEssai::noterResultat(const Enregistrement &) {}

} // namespace orvalis
