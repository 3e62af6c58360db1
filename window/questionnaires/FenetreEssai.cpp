#include "FenetreEssai.h"

#include "DebutEssai.h"
#include "EtapeQuestion.h"
#include "Etat.h"
#include "FinQuestionnaire.h"
#include "Images.h"
#include "OperationsEssai.h"
#include "Releve.h"
#include "SurfaceImpression.h"
#include "ZoneQuestionnaire.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvalis {

FenetreEssai::FenetreEssai(const QList<QuestionLue> &questions, const QString &texte, const QString &fichier,
                           const QString &nom, OperationsFenetre &operations, QWidget *parent)
    : QDialog(parent), m_etat(std::make_unique<Etat>())
{
    setObjectName(u"FenetreEssai"_s);
    setWindowTitle(titreEssai(fichier));
    setWindowIcon(Images::icone());
    creerControles();
    m_operations = std::make_unique<OperationsEssai>(*this, m_controles, operations);
    commencerEssai(*m_etat, *m_operations, questions, texte, fichier, nom);
    // The keyboard starts on "Questions": Return or Space asks the first one.
    m_controles.Question->setFocus(Qt::OtherFocusReason);
}

FenetreEssai::~FenetreEssai() = default;

OperationsFenetre &FenetreEssai::operations() { return *m_operations; }

QString FenetreEssai::titreEssai(const QString &fichier)
{
    if (fichier.isEmpty())
        return u"Essai du questionnaire"_s;
    // The questionnaire's name by the rule of its path: the text's, with ".qst".
    return u"Essai : "_s + fichier.chopped(std::min<qsizetype>(4, fichier.size())) + u".qst"_s;
}

void FenetreEssai::creerControles()
{
    // The main window's client area and questionnaire controls, at the same
    // places, in the same fonts and colours; no lists, no menu.
    auto *surface = new SurfaceImpression(this);
    surface->setObjectName(u"surface"_s);
    surface->setFixedSize(ZoneQuestionnaire::tailleClient);
    surface->setFont(SurfaceImpression::fonte(timesNewRoman));
    auto *mise = new QVBoxLayout(this);
    mise->setContentsMargins(0, 0, 0, 0);
    mise->addWidget(surface);
    mise->setSizeConstraint(QLayout::SetFixedSize);

    QPlainTextEdit *text1 = ZoneQuestionnaire::creerTexte(surface);
    // The text is read here, never edited; the keyboard still moves in it.
    text1->setReadOnly(true);
    text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPushButton *fin = ZoneQuestionnaire::creerFin(surface);
    QPushButton *question = ZoneQuestionnaire::creerQuestion(surface);
    QLabel *picture1 = ZoneQuestionnaire::creerImage(surface, u"Picture1"_s, Images::content());
    QLabel *picture2 = ZoneQuestionnaire::creerImage(surface, u"Picture2"_s, Images::mecontent());
    for (QWidget *w : {static_cast<QWidget *>(text1), static_cast<QWidget *>(fin), static_cast<QWidget *>(question)})
        w->setFont(ZoneQuestionnaire::policeComic());

    m_controles.surface = surface;
    m_controles.Text1 = text1;
    m_controles.fin = fin;
    m_controles.Question = question;
    m_controles.Picture1 = picture1;
    m_controles.Picture2 = picture2;
    m_controles.nommer();

    const QList<QWidget *> ordre = {text1, fin, question, picture1, picture2};
    for (int n = 1; n < ordre.size(); ++n)
        setTabOrder(ordre.at(n - 1), ordre.at(n));

    connect(question, &QPushButton::clicked, this, &FenetreEssai::Question_Click);
    connect(fin, &QPushButton::clicked, this, &FenetreEssai::fin_Click);
}

void FenetreEssai::Question_Click()
{
    etapeQuestion(*m_etat, *m_operations);
    m_controles.clavierAuBoutonSuivant();
}

void FenetreEssai::fin_Click() { finClick(*m_etat, *m_operations); }

void FenetreEssai::done(int resultat)
{
    // Whatever stands is dropped: the trial's window hands it to nobody.
    abandonnerReleve(*m_etat, *m_operations);
    QDialog::done(resultat);
}

} // namespace orvalis
