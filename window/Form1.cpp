#include "Form1.h"

#include "Accueil.h"
#include "aides/AidesLecture.h"
#include "Aide.h"
#include "carnet/CarnetClasse.h"
#include "carnet/CarnetFenetre.h"
#include "CheminsEdition.h"
#include "ChargeurVoix.h"
#include "Clignotement.h"
#include "DialoguesQt.h"
#include "IndicationsFenetre.h"
#include "Edition.h"
#include "aides/FenetreAdaptations.h"
#include "EtapeQuestion.h"
#include "FenetreEnseignant.h"
#include "FinQuestionnaire.h"
#include "Horloge.h"
#include "IconesPartagees.h"
#include "Images.h"
#include "ListeDossiers.h"
#include "ListeFichiers.h"
#include "ListeLecteurs.h"
#include "OperationsQt.h"
#include "OuvertureTexte.h"
#include "PlaceCadre.h"
#include "Placement.h"
#include "questionnaires/OuvertureEditeur.h"
#include "Releve.h"
#include "Resultats.h"
#include "SurfaceImpression.h"
#include "TexteAffichable.h"
#include "TitreHorloge.h"
#include "Twips.h"
#include "ZoneQuestionnaire.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QFont policeListes()
{
    QFont f(u"MS Sans Serif"_s);
    f.setPointSizeF(7.8);
    f.setBold(false); // said outright, or the window's bold would be inherited
    return f;
}

// Each menu item's handler, in the order of elementsMenu.
using Gestion = void (Form1::*)();
constexpr std::array<std::pair<ElementMenu, Gestion>, elementsMenu.size()> gestionnaires{{
    {ElementMenu::open, &Form1::open_Click},
    {ElementMenu::edite, &Form1::edite_Click},
    {ElementMenu::save, &Form1::save_Click},
    {ElementMenu::questionnaire, &Form1::questionnaire_Click},
    {ElementMenu::carnet, &Form1::carnet_Click},
    {ElementMenu::quit, &Form1::quit_Click},
    {ElementMenu::imprésultats, &Form1::imprésultats_Click},
    {ElementMenu::Aide, &Form1::Aide_Click},
    {ElementMenu::resolution, &Form1::resolution_Click},
    {ElementMenu::Manuel, &Form1::Manuel_Click},
    {ElementMenu::vers, &Form1::vers_Click},
    {ElementMenu::adaptations, &Form1::adaptations_Click},
}};

constexpr bool gestionnairesDansLOrdre()
{
    for (std::size_t n = 0; n < gestionnaires.size(); ++n)
        if (gestionnaires[n].first != ElementMenu(n))
            return false;
    return true;
}
static_assert(gestionnairesDansLOrdre(), "one handler per menu item, in the order of elementsMenu");

} // namespace

Form1::Form1(const Reglages &reglages, std::unique_ptr<Dialogues> dialogues, QWidget *parent)
    : QMainWindow(parent),
      m_reglages(reglages),
      m_dialogues(dialogues ? std::move(dialogues) : std::make_unique<DialoguesQt>(this)),
      m_carnet(std::make_unique<CarnetClasse>(reglages))
{
    IconesPartagees::installer(); // before Dir1 takes its folder icons
    setObjectName(u"Form1"_s);
    setWindowTitle(u"Orvalis 3.0"_s);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    creerControles();
    creerMenus();
    enchainer();
    m_operations = std::make_unique<OperationsQt>(*this, m_controles, m_menus, *m_aides, *m_carnet, m_reglages,
                                                  *m_dialogues);

    // Fixed single border: the window keeps the size of its client area and menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    m_horloge->demarrer();
}

Form1::~Form1() = default;

void Form1::creerControles()
{
    auto *surface = new SurfaceImpression(this);
    surface->setObjectName(u"surface"_s);
    surface->setFixedSize(ZoneQuestionnaire::tailleClient);
    setCentralWidget(surface);
    m_controles.surface = surface;

    auto *drive1 = placer(new ListeLecteurs(m_reglages.driveC, surface), u"Drive1"_s,
                          rectangleTwips(0, 6120, 2410, 280));

    QPlainTextEdit *text1 = ZoneQuestionnaire::creerTexte(surface);

    auto *file1 = placer(new ListeFichiers(surface), u"File1"_s, rectangleTwips(0, 720, 4695, 5060));

    auto *dir1 = placer(new ListeDossiers([drive1](const QString &d) { return drive1->lecteurDe(d); }, surface),
                        u"Dir1"_s, rectangleTwips(2520, 6120, 2052, 2115));

    QPushButton *fin = ZoneQuestionnaire::creerFin(surface);
    QPushButton *question = ZoneQuestionnaire::creerQuestion(surface);
    QLabel *picture1 = ZoneQuestionnaire::creerImage(surface, u"Picture1"_s, Images::content());
    QLabel *picture2 = ZoneQuestionnaire::creerImage(surface, u"Picture2"_s, Images::mecontent());

    m_horloge = new Horloge(this);
    m_clignotement = std::make_unique<Clignotement>();
    QTimer *timer1 = m_horloge->minuterie();

    m_controles = {surface, drive1, text1, file1, dir1, fin, question, picture1, picture2, timer1};
    m_controles.nommer();
    m_aides = new AidesLecture(*text1, ZoneQuestionnaire::policeComic(), m_reglages.fichierDesAdaptations(),
                               [] { return ChargeurVoix::creer(); });

    const QList<QWidget *> ordre = {drive1, text1, file1, dir1, fin, question, picture1, picture2};
    for (int n = 1; n < ordre.size(); ++n)
        setTabOrder(ordre.at(n - 1), ordre.at(n));
}

// The window's icon and the controls' fonts wait for the window to be
// polished, just before it first shows: the name dialog comes before it, and
// loading and laying out four fonts would only make the pupil wait for it.
// A font given meanwhile (a pupil's reading aids, in Text1) stays.
void Form1::habiller()
{
    const Controles &c = m_controles;
    setWindowIcon(Images::icone());
    c.surface->setFont(SurfaceImpression::fonte(timesNewRoman));
    auto police = [](QWidget *controle, const QFont &f) {
        if (!controle->testAttribute(Qt::WA_SetFont))
            controle->setFont(f);
    };
    police(c.Drive1, policeListes());
    police(c.File1, policeListes());
    police(c.Dir1, policeListes());
    police(c.Text1, ZoneQuestionnaire::policeComic());
    police(c.fin, ZoneQuestionnaire::policeComic());
    police(c.Question, ZoneQuestionnaire::policeComic());
}

bool Form1::event(QEvent *evenement)
{
    // Qt asks for the polish as soon as its event loop runs, which is the
    // name dialog's: the window is polished when it shows, no sooner.
    if (evenement->type() == QEvent::PolishRequest)
        return true;
    if (evenement->type() == QEvent::Polish)
        habiller();
    return QMainWindow::event(evenement);
}

void Form1::creerMenus()
{
    std::array<QMenu *, menusBarre.size()> menus{};
    for (const DescriptionMenu &description : menusBarre) {
        QMenu *menu = menuBar()->addMenu(description.legende.toString());
        menu->setObjectName(description.nom.toString());
        menus[std::size_t(description.menu)] = menu;
    }
    for (const auto &[element, gestion] : gestionnaires) {
        const DescriptionElement &description = descriptionDe(element);
        QAction *action = menus[std::size_t(description.menu)]->addAction(description.legende.toString());
        action->setObjectName(description.nom.toString());
        if (description.raccourci)
            action->setShortcut(description.raccourci);
        // The teacher's own items wait for her to sign in.
        if (description.pour == Destinataire::tuteurSeul)
            action->setVisible(false);
        connect(action, &QAction::triggered, this, gestion);
        m_menus.actions[std::size_t(element)] = action;
    }
}

void Form1::enchainer()
{
    const Controles &c = m_controles;
    connect(c.Drive1, &ListeLecteurs::changement, this, &Form1::Drive1_Change);
    connect(c.Dir1, &ListeDossiers::changement, this, &Form1::Dir1_Change);
    connect(c.Drive1, &ListeLecteurs::refus, this, &Form1::refusListe);
    connect(c.Dir1, &ListeDossiers::refus, this, &Form1::refusListe);
    connect(c.File1, &QListWidget::itemClicked, this, &Form1::File1_Click);
    connect(c.File1, &ListeFichiers::choixAuClavier, this, &Form1::File1_Click);
    connect(c.File1, &QListWidget::itemDoubleClicked, this, &Form1::File1_DblClick);
    connect(c.File1, &ListeFichiers::ouvertureAuClavier, this, &Form1::File1_DblClick);
    connect(c.Question, &QPushButton::clicked, this, &Form1::Question_Click);
    connect(c.fin, &QPushButton::clicked, this, &Form1::fin_Click);
    connect(m_horloge, &Horloge::tic, this, &Form1::Timer1_Timer);
    // A tick that no other wakeup carried sets the cursor's blink going with
    // it, so that the next second's tick rides the blink.
    connect(c.Timer1, &QTimer::timeout, this, [this] { m_clignotement->relancer(); });
}

OperationsFenetre &Form1::operations()
{
    return *m_operations;
}

QWidget *Form1::controle(Controle controle) const
{
    return m_controles.controle(controle);
}

QAction *Form1::menu(ElementMenu element) const
{
    return m_menus.action(element);
}

void Form1::montrerAuCentre()
{
    const QScreen *ecran = screen() ? screen() : QGuiApplication::primaryScreen();
    adjustSize();
    // The window cannot be moved or maximised: told to the manager before it maps the window.
    winId();
    IndicationsFenetre::fenetreFixe(*this);
    // Since it cannot be moved, its whole frame is placed: centred, and with
    // the title bar on the screen when the screen is smaller.
    if (ecran)
        setGeometry(placeAuCentre(size(), IndicationsFenetre::cadrePrevu(*this), ecran->availableGeometry()));
    show();
    // After the name dialog the keyboard belongs here, F1 and F12 at once.
    activateWindow();
}

void Form1::refusListe(const QString &message)
{
    m_operations->message(message, QString());
}

void Form1::closeEvent(QCloseEvent *event)
{
    // "&Quitter" and F12 come here too.
    if (!laisserLeTexte(m_etat, *m_operations)) {
        event->ignore();
        return;
    }
    abandonnerReleve(m_etat, *m_operations);
    // The close button ends the program at once, as "&Quitter" does.
    event->accept();
    QCoreApplication::quit();
}

void Form1::Form_Load() { accueil(m_etat, *m_operations, m_reglages); }
void Form1::open_Click()
{
    if (laisserLeTexte(m_etat, *m_operations))
        accueil(m_etat, *m_operations, m_reglages);
}
void Form1::edite_Click() { editer(m_etat, *m_operations); }
void Form1::save_Click() { sauver(m_etat, *m_operations); }
// The menu items are the teacher's only; each door checks again.
void Form1::questionnaire_Click()
{
    // The text box and its edit mode stay as they are: the editor has a window of its own.
    if (!m_etat.tuteur)
        return;
    const QString dossier = dossierPourEditer(m_operations->dossierFichiers(), m_etat.chemin, m_etat.fichier);
    editerQuestionnaire(cheminsPourEditer(dossier, m_etat.fichier), m_etat.nom, *m_operations, *m_dialogues, this);
}
void Form1::carnet_Click()
{
    if (m_etat.tuteur)
        ouvrirFenetreEnseignant(new CarnetFenetre(*m_carnet, *m_operations, this));
}
void Form1::quit_Click() { close(); }
void Form1::imprésultats_Click() { imprimerResultats(m_etat, *m_operations, m_reglages); }
void Form1::Aide_Click() { aide(*m_operations); }
void Form1::resolution_Click() { resolutionEcran(*m_operations); }
void Form1::Manuel_Click()
{
    if (laisserLeTexte(m_etat, *m_operations))
        manuel(m_etat, *m_operations, m_reglages);
}
void Form1::vers_Click() { aPropos(*m_operations); }
void Form1::adaptations_Click()
{
    if (!m_etat.tuteur)
        return;
    auto *fenetre = new FenetreAdaptations(*m_aides, m_etat.texte, this);
    fenetre->proposerNomsDuCarnet(m_reglages.dossierCarnet());
    ouvrirFenetreEnseignant(fenetre);
}

void Form1::File1_Click()
{
    choisirFichier(m_etat, *m_operations, m_controles.File1->nomChoisi());
}

void Form1::File1_DblClick()
{
    if (!laisserLeTexte(m_etat, *m_operations))
        return;
    choisirFichier(m_etat, *m_operations, m_controles.File1->nomChoisi());
    ouvrirTexte(m_etat, *m_operations);
}

void Form1::Drive1_Change()
{
    m_controles.Dir1->placerDossier(m_controles.Drive1->courant().courant);
}

void Form1::Dir1_Change()
{
    const QString dossier = m_controles.Dir1->dossier();
    m_controles.Drive1->noterDossier(dossier);
    m_controles.File1->placerDossier(dossier);
}

void Form1::Question_Click()
{
    etapeQuestion(m_etat, *m_operations);
    m_controles.clavierAuBoutonSuivant();
}
void Form1::fin_Click() { finClick(m_etat, *m_operations); }

void Form1::Timer1_Timer()
{
    const QString titre = ligneAffichable(titreHorloge(m_etat, m_operations->heureDuJour()));
    if (titre != windowTitle())
        setWindowTitle(titre);
    m_horloge->rearmer();
}

} // namespace orvalis
