#include "OperationsQt.h"

#include "aides/AidesLecture.h"
#include "carnet/CarnetClasse.h"

#include "ActionsMenu.h"
#include "ChargeurImpression.h"
#include "Controles.h"
#include "Dialogues.h"
#include "DossierPartage.h"
#include "Exemples.h"
#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "ListeLecteurs.h"
#include "Reglages.h"
#include "TexteAffichable.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTime>

#include <chrono>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace orvalis {

QString titreOuApplication(const QString &titre)
{
    return titre.isEmpty() ? u"Orvalis 3"_s : titre;
}

OperationsQt::OperationsQt(QWidget &fenetre, const Controles &controles, const ActionsMenu &menus,
                           AidesLecture &aides, CarnetClasse &carnet, const Reglages &reglages, Dialogues &dialogues)
    : OperationsControles(fenetre, controles), m_menus(menus), m_aides(aides), m_carnet(carnet),
      m_reglages(reglages), m_dialogues(dialogues)
{
    QTextDocument *document = m_controles.Text1->document();
    m_suiviTexte = QObject::connect(document, &QTextDocument::contentsChanged, document,
                                    [this] { m_texteIntact = false; });
}

OperationsQt::~OperationsQt() { QObject::disconnect(m_suiviTexte); }

namespace {

// The document ends a paragraph at U+2029 as at a line end, and keeps no
// trace of which it was: the paragraphs that ended with U+2029 are marked.
constexpr int finParagraphe = QTextFormat::UserProperty + 1;

// The characters at which the document starts a new paragraph.
bool coupeParagraphe(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1);
}

} // namespace

void OperationsQt::afficherTexte(const QString &texte)
{
    // "Questions" and "Fin" hand back the very buffer that was opened, which
    // compares at no cost; a text of another length differs at once.
    const bool memeTexte = texte.size() == m_texteMis.size()
        && (texte.constData() == m_texteMis.constData() || texte == m_texteMis);
    if (m_texteIntact && memeTexte)
        return;
    QPlainTextEdit *boite = m_controles.Text1;
    boite->setPlainText(texte);
    if (texte.contains(QChar::ParagraphSeparator)) {
        QTextDocument *document = boite->document();
        document->setUndoRedoEnabled(false);
        QTextBlock bloc = document->begin();
        for (qsizetype pos = 0; pos < texte.size(); ++pos) {
            const QChar c = texte[pos];
            if (!coupeParagraphe(c) || (c == u'\r' && pos + 1 < texte.size() && texte[pos + 1] == u'\n'))
                continue; // CR LF is one paragraph end, at its LF
            if (c == QChar::ParagraphSeparator) {
                QTextBlockFormat format = bloc.blockFormat();
                format.setProperty(finParagraphe, true);
                QTextCursor(bloc).setBlockFormat(format);
            }
            bloc = bloc.next();
        }
        document->setUndoRedoEnabled(true);
    }
    // Set last: the marks above change the document too.
    m_texteMis = texte;
    m_texteIntact = true;
    boite->document()->setModified(false);
}

bool OperationsQt::texteModifie() const { return m_controles.Text1->document()->isModified(); }

void OperationsQt::texteEnregistre() { m_controles.Text1->document()->setModified(false); }

QString OperationsQt::texteAffiche() const
{
    // toPlainText() would turn non-breaking spaces into blanks, and saving
    // would then change the file; the raw text keeps every character, and
    // U+2028 stays a character of its line. Blocks end with "\n", or with
    // U+2029 where the text had one.
    const QTextDocument *document = m_controles.Text1->document();
    QString texte;
    texte.reserve(document->characterCount());
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next()) {
        if (bloc != document->begin()) {
            const bool paragraphe = bloc.previous().blockFormat().boolProperty(finParagraphe);
            texte += paragraphe ? QChar(QChar::ParagraphSeparator) : QChar(u'\n');
        }
        texte += bloc.text();
    }
    return texte;
}

void OperationsQt::activerMenu(ElementMenu element, bool actif)
{
    m_menus.action(element)->setEnabled(actif);
}

void OperationsQt::montrerMenu(ElementMenu element, bool visible)
{
    m_menus.action(element)->setVisible(visible);
}

QString OperationsQt::dossierFichiers() const { return m_controles.File1->dossier(); }

void OperationsQt::placerDossierFichiers(const QString &dossier)
{
    m_controles.File1->placerDossier(dossier);
}

void OperationsQt::placerDossierDossiers(const QString &dossier)
{
    m_controles.Dir1->placerDossier(dossier);
}

void OperationsQt::placerLecteur(const QString &lecteur)
{
    m_controles.Drive1->placerLecteur(lecteur);
}

void OperationsQt::viderFichiers() { m_controles.File1->vider(); }

QString OperationsQt::demander(const QString &invite, const QString &titre, const QString &defaut)
{
    // The questionnaire's one free input is the name typed at sign-in.
    return m_dialogues.demanderNomme(invite, titreOuApplication(titre), defaut, u"Votre nom"_s);
}

void OperationsQt::message(const QString &texte, const QString &titre)
{
    m_dialogues.message(texte, titreOuApplication(titre));
}

bool OperationsQt::confirmer(const QString &question, const QString &titre, bool nonParDefaut)
{
    return m_dialogues.confirmer(question, titreOuApplication(titre), nonParDefaut);
}

Choix OperationsQt::ouiNonAnnuler(const QString &question, const QString &titre)
{
    return m_dialogues.ouiNonAnnuler(question, titreOuApplication(titre));
}

std::optional<QString> OperationsQt::demanderMotDePasse(const QString &invite, const QString &titre,
                                                        qint64 attente)
{
    return m_dialogues.demanderMotDePasse(invite, titreOuApplication(titre), attente);
}

QString OperationsQt::choisirFichierPdf(const QString &nomPropose)
{
    return m_dialogues.choisirFichierPdf(nomPropose);
}

void OperationsQt::bip() { QApplication::beep(); }

void OperationsQt::annoncer(const QString &texte)
{
    // The pupil's name as the screen shows it.
    m_controles.annoncer(ligneAffichable(texte));
    m_aides.dire(texte);
}

void OperationsQt::aidesDeLecture(const QString &eleve) { m_aides.appliquer(eleve); }

QString OperationsQt::demanderReponse(const QString &invite, const QString &titre, const QString &defaut,
                                      const std::function<QString()> &aDire)
{
    if (m_aides.adaptation().neutre())
        return m_dialogues.demanderNomme(invite, titreOuApplication(titre), defaut, nomChampReponse);
    return m_dialogues.demanderReponse(invite, titreOuApplication(titre), defaut, m_aides.pourDialogue(aDire()));
}

int OperationsQt::heureDuJour() const
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000;
}

QDate OperationsQt::dateDuJour() const { return QDate::currentDate(); }

qint64 OperationsQt::instant() const
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void OperationsQt::noterResultat(const Enregistrement &enregistrement)
{
    m_carnet.noter(enregistrement);
}

QString OperationsQt::exemplesDuTuteur()
{
    return creerDossierTextes(m_reglages, dossierExemples(), true);
}

bool OperationsQt::imprimerDocument(const Document &document, QString &raison)
{
    return ChargeurImpression::imprimerSurImprimante(document, raison);
}

bool OperationsQt::enregistrerPdf(const Document &document, const QString &chemin, bool remplacer, QString &raison)
{
    return ChargeurImpression::ecrireDansPdf(document, chemin, remplacer, raison);
}

bool OperationsQt::creerDossier(const QString &dossier, QString &raison)
{
    if (QFileInfo(dossier).isDir())
        return true;
    // The results' folder in a shared velmo.zk/orvalis: open to every account
    // that may write there, not to the first pupil alone.
    if (QFileInfo(QFileInfo(dossier).absolutePath()).isDir()) {
        if (const int erreur = creerCommeParent(dossier); erreur == 0 || (erreur == EEXIST && QFileInfo(dossier).isDir()))
            return true;
    } else if (QDir().mkpath(dossier)) {
        return true;
    }
    raison = QFileInfo::exists(dossier) ? u"Un fichier porte déjà ce nom."_s
                                        : u"Le dossier parent n'existe pas ou n'est pas accessible en écriture."_s;
    return false;
}

bool OperationsQt::fichierExiste(const QString &chemin) const
{
    // A dangling link counts too: writing there would follow it.
    const QFileInfo info(chemin);
    return info.exists() || info.isSymLink();
}

} // namespace orvalis
