/*
 * Puts a pupil's reading aids on the text box and reads texts aloud. appliquer rereads the
 * settings file, and what it stores in m_adaptation then governs the reply dialog, F5 and dire.
 * The voice, the spacing layout and the shortcut are created on first need and then kept.
 */
#include "AidesLecture.h"

#include "MiseEnPageInterligne.h"

#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace orvalis {

AidesLecture::AidesLecture(QPlainTextEdit &text1, QFont policeDOrigine, QString fichierIni, FabriqueVoix fabrique)
    : QObject(&text1), m_text1(text1), m_fichierIni(std::move(fichierIni)), m_fabrique(std::move(fabrique)),
      m_policeDOrigine(std::move(policeDOrigine))
{
}

AidesLecture::~AidesLecture() = default;

QFont AidesLecture::police(const Adaptation &adaptation)
{
    QFont f(nomPolice(adaptation.police), adaptation.taille, QFont::Normal);
    f.setWordSpacing(adaptation.espaceMots);
    return f;
}

void AidesLecture::appliquer(const QString &eleve)
{
    const Adaptation nouvelle = eleve.isEmpty() ? Adaptation{} : Adaptations::lire(m_fichierIni).pour(eleve);
    // The stored aids start at their defaults, so a first pupil without aids leaves here with the
    // box untouched.
    if (nouvelle == m_adaptation)
        return;
    m_adaptation = nouvelle;
    if (m_voix)
        m_voix->taire();

    m_text1.setFont(m_adaptation.neutre() ? m_policeDOrigine : police(m_adaptation));
    if (m_adaptation.interligne != 1.0 && !m_miseEnPage) {
        // A document of its own, whose layout spaces the lines.
        const QString texte = m_text1.document()->toRawText();
        // Made once and kept: a later pupil with spacing 1.0 gets that value through the same
        // layout. The layout goes in before setDocument, because QPlainTextEdit refuses a document
        // without a plain-text layout.
        auto *document = new QTextDocument(&m_text1);
        m_miseEnPage = new MiseEnPageInterligne(document);
        document->setDocumentLayout(m_miseEnPage);
        document->setDefaultFont(m_text1.font());
        m_text1.setDocument(document);
        m_text1.setPlainText(texte);
    }
    if (m_miseEnPage) {
        m_text1.document()->setDefaultFont(m_text1.font());
        m_miseEnPage->placerInterligne(m_adaptation.interligne);
    }

    if (m_adaptation.lectureVoix && !m_f5) {
        m_f5 = new QShortcut(QKeySequence(Qt::Key_F5), &m_text1, this, &AidesLecture::lireTexte,
                             Qt::WidgetShortcut);
    }
    if (m_f5)
        m_f5->setEnabled(m_adaptation.lectureVoix);
    // The engine is started now, while the pupil chooses a text, rather
    // than at the first question.
    if (m_adaptation.lectureVoix)
        voix().indisponible();
}

AidesDialogue AidesLecture::pourDialogue(const QString &texte)
{
    AidesDialogue aides{police(m_adaptation), m_adaptation.interligne, {}};
    // The function keeps a copy of the text but only a pointer to this object, which must outlive
    // the dialog.
    if (m_adaptation.lectureVoix)
        aides.lire = [this, texte] { dire(texte); };
    return aides;
}

void AidesLecture::placerFabriqueVoix(FabriqueVoix fabrique)
{
    m_fabrique = std::move(fabrique);
    // The next call to voix() builds from the new factory; references it returned earlier are no
    // longer valid.
    m_voix.reset();
}

Voix &AidesLecture::voix()
{
    if (!m_voix)
        m_voix = m_fabrique();
    return *m_voix;
}

void AidesLecture::dire(const QString &texte)
{
    if (!m_adaptation.lectureVoix || texte.isEmpty())
        return;
    // No voice: the pupil goes on without it; the teacher's window says why.
    if (voix().indisponible().isEmpty())
        voix().dire(texte);
}

void AidesLecture::lireTexte()
{
    const QTextCursor curseur = m_text1.textCursor();
    // Paragraphs and blanks as they are: the voice cuts the text into pieces.
    dire(curseur.hasSelection() ? curseur.selectedText() : m_text1.document()->toRawText());
}

} // namespace orvalis
