#include "OperationsQt.h"

#include "CarnetClasse.h"

#include "Dialogues.h"
#include "Form1.h"
#include "ImprimantePage.h"
#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "ListeLecteurs.h"
#include "SurfaceImpression.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTime>

using namespace Qt::StringLiterals;

namespace orvalis {

QString titreOuApplication(const QString &titre)
{
    return titre.isEmpty() ? u"Orvalis 3"_s : titre;
}

OperationsQt::OperationsQt(Form1 &fenetre, Dialogues &dialogues)
    : m_fenetre(fenetre), m_dialogues(dialogues)
{
}

void OperationsQt::effacer() { m_fenetre.controles().surface->effacer(); }
void OperationsQt::couleurFond(int index) { m_fenetre.controles().surface->couleurFond(index); }
void OperationsQt::couleurTexte(int index) { m_fenetre.controles().surface->couleurTexte(index); }
void OperationsQt::police(const QString &face) { m_fenetre.controles().surface->police(face); }

void OperationsQt::imprimer(const Instruction &instruction)
{
    m_fenetre.controles().surface->imprimer(instruction);
}

void OperationsQt::montrer(Controle controle, bool visible)
{
    m_fenetre.controle(controle)->setVisible(visible);
}

void OperationsQt::legende(Controle bouton, const QString &texte)
{
    if (auto *poussoir = qobject_cast<QPushButton *>(m_fenetre.controle(bouton)))
        poussoir->setText(texte);
}

void OperationsQt::afficherTexte(const QString &texte)
{
    m_fenetre.controles().Text1->setPlainText(texte);
}

QString OperationsQt::texteAffiche() const
{
    // toPlainText() would turn non-breaking spaces into blanks, and saving
    // would then change the file; the raw text keeps every character.
    QString texte = m_fenetre.controles().Text1->document()->toRawText();
    texte.replace(QChar::ParagraphSeparator, u'\n');
    texte.replace(QChar::LineSeparator, u'\n');
    return texte;
}

void OperationsQt::activerMenu(ElementMenu element, bool actif)
{
    m_fenetre.menu(element)->setEnabled(actif);
}

void OperationsQt::titre(const QString &texte) { m_fenetre.setWindowTitle(texte); }

QString OperationsQt::dossierFichiers() const { return m_fenetre.controles().File1->dossier(); }

void OperationsQt::placerDossierFichiers(const QString &dossier)
{
    m_fenetre.controles().File1->placerDossier(dossier);
}

void OperationsQt::placerDossierDossiers(const QString &dossier)
{
    m_fenetre.controles().Dir1->placerDossier(dossier);
}

void OperationsQt::placerLecteur(const QString &lecteur)
{
    m_fenetre.controles().Drive1->placerLecteur(lecteur);
}

QString OperationsQt::demander(const QString &invite, const QString &titre, const QString &defaut)
{
    return m_dialogues.demander(invite, titreOuApplication(titre), defaut);
}

void OperationsQt::message(const QString &texte, const QString &titre)
{
    m_dialogues.message(texte, titreOuApplication(titre));
}

bool OperationsQt::confirmer(const QString &question, const QString &titre)
{
    return m_dialogues.confirmer(question, titreOuApplication(titre));
}

QString OperationsQt::choisirFichierPdf(const QString &nomPropose)
{
    return m_dialogues.choisirFichierPdf(nomPropose);
}

void OperationsQt::bip() { QApplication::beep(); }

int OperationsQt::heureDuJour() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000;
}

QDate OperationsQt::dateDuJour() const { return QDate::currentDate(); }

bool OperationsQt::imprimerPage(const Page &page, QString &raison)
{
    return imprimerSurImprimante(page, raison);
}

void OperationsQt::noterResultat(const Enregistrement &enregistrement)
{
    m_fenetre.carnet().noter(enregistrement);
}

bool OperationsQt::enregistrerPdf(const Page &page, const QString &chemin, QString &raison)
{
    return ecrireDansPdf(page, chemin, raison);
}

} // namespace orvalis
