#include "CarnetFenetre.h"

#include "CarnetClasse.h"
#include "Courbe.h"
#include "DelegueAffichable.h"
#include "DetailEnregistrement.h"
#include "ExportCsv.h"
#include "FenetreProgres.h"
#include "FiltreCarnet.h"
#include "ImpressionCarnet.h"
#include "ImpressionVues.h"
#include "MenuTri.h"
#include "Palette.h"
#include "ProgresEleve.h"
#include "Resultats.h"
#include "TabulationAvecCtrl.h"
#include "TexteAffichable.h"
#include "VueParEleve.h"
#include "VueParQuestion.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

const QString tousEleves = u"Tous les élèves"_s;
const QString tousTextes = u"Tous les textes"_s;

// A count as French writes it: "27 000", the thousands apart by a plain
// blank (Qt's French locale puts a narrow no-break space there).
QString nombreFrancais(qsizetype n)
{
    static const QLocale francais(QLocale::French, QLocale::France);
    return francais.toString(qint64(n)).replace(francais.groupSeparator(), u" "_s);
}

// A file name on a line of the window: its control characters as marks, and
// no longer than a line can hold, the end kept.
QString nomCourt(const QString &nom)
{
    constexpr qsizetype debut = 24, fin = 16;
    const QString visible = ligneAffichable(nom);
    if (visible.size() <= debut + fin + 1)
        return visible;
    // Never half of a character beyond the first plane.
    const qsizetype coupe = visible.at(debut - 1).isHighSurrogate() ? debut - 1 : debut;
    const qsizetype reprise = visible.at(visible.size() - fin).isLowSurrogate() ? fin + 1 : fin;
    return visible.left(coupe) + u'…' + visible.right(reprise);
}

// The track's letters in the colours of the progress line, on its black.
class DelegueSuivi : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *peintre, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        peintre->save();
        peintre->fillRect(opt.rect, QColor::fromRgb(rgbDe(couleur::noir)));
        if (opt.state & QStyle::State_Selected)
            peintre->fillRect(opt.rect.adjusted(0, opt.rect.height() - 3, 0, 0), opt.palette.highlight());
        QFont police = opt.font;
        police.setBold(true);
        peintre->setFont(police);
        const QFontMetrics mesure(police);
        int x = opt.rect.left() + 4;
        for (const QChar lettre : index.data().toString()) {
            const int teinte = couleurDuVerdict(lettre.unicode());
            peintre->setPen(QColor::fromRgb(rgbDe(teinte < 0 ? couleur::magentaClair : teinte)));
            peintre->drawText(QRect(x, opt.rect.top(), opt.rect.right() - x, opt.rect.height()),
                              Qt::AlignLeft | Qt::AlignVCenter, QString(lettre));
            x += mesure.horizontalAdvance(lettre);
            if (x > opt.rect.right())
                break;
        }
        peintre->restore();
    }
};

// A reading speed that cannot be believed, in the grey of a disabled text;
// the model says which, and why in the cell's tooltip.
class DelegueVitesse : public DelegueAffichable
{
public:
    using DelegueAffichable::DelegueAffichable;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        DelegueAffichable::initStyleOption(option, index);
        if (index.data(ModeleCarnet::roleGrise).toBool())
            option->palette.setColor(QPalette::Text, option->palette.color(QPalette::Disabled, QPalette::Text));
    }
};

} // namespace

CarnetFenetre::CarnetFenetre(CarnetClasse &carnet, OperationsFenetre &operations, QWidget *parent,
                             ChargementCarnet::Lecteur lecteur)
    : QDialog(parent), m_carnet(carnet), m_operations(operations),
      m_lecteur(lecteur ? std::move(lecteur) : ChargementCarnet::lecteurParDefaut(carnet.dossier().dossier()))
{
    setObjectName(u"carnetFenetre"_s);
    setWindowTitle(u"Orvalis: carnet de la classe"_s);
    // The system's font, not the main window's bold one.
    QFont police = QApplication::font();
    police.setBold(false);
    setFont(police);

    choisirCsv = [this](const QString &nomPropose) {
        return QFileDialog::getSaveFileName(this, u"Exporter le carnet"_s, nomPropose,
                                            u"Fichiers CSV (*.csv)"_s);
    };

    m_filtreEleve = new ListeDeroulanteAffichable(this);
    m_filtreEleve->setObjectName(u"filtreEleve"_s);
    m_filtreTexte = new ListeDeroulanteAffichable(this);
    for (QComboBox *filtre : {m_filtreEleve, m_filtreTexte})
        filtre->setItemDelegate(new DelegueAffichable(filtre));
    m_filtreTexte->setObjectName(u"filtreTexte"_s);
    // On Linux, Qt names a drop-down list by its current item: the
    // description says what the list is.
    m_filtreEleve->setAccessibleName(u"Élève"_s);
    m_filtreEleve->setAccessibleDescription(u"Élève : les résultats montrés"_s);
    m_filtreTexte->setAccessibleName(u"Texte"_s);
    m_filtreTexte->setAccessibleDescription(u"Texte : les résultats montrés"_s);
    m_filtrePeriode = new QComboBox(this);
    m_filtrePeriode->setObjectName(u"filtrePeriode"_s);
    using Periode = FiltreCarnet::Periode;
    m_filtrePeriode->addItem(u"Toute la période"_s, int(Periode::Toute));
    m_filtrePeriode->addItem(u"Cette semaine"_s, int(Periode::Semaine));
    m_filtrePeriode->addItem(u"Ce mois"_s, int(Periode::Mois));
    m_filtrePeriode->addItem(u"Cette année scolaire"_s, int(Periode::AnneeScolaire));
    m_filtrePeriode->addItem(u"Dates choisies..."_s, int(Periode::Dates));
    m_filtrePeriode->setAccessibleName(u"Période"_s);
    m_filtrePeriode->setAccessibleDescription(u"Période : les résultats montrés"_s);
    // The chosen dates, from the school year's first day to today until changed.
    const QDate aujourdhui = m_operations.dateDuJour();
    const FiltreCarnet::Intervalle annee = FiltreCarnet::intervalle(Periode::AnneeScolaire, aujourdhui);
    auto date = [this](const QString &nom, QDate jour, const QString &lu) {
        auto *champ = new QDateEdit(jour, this);
        champ->setObjectName(nom);
        champ->setDisplayFormat(u"dd/MM/yyyy"_s);
        champ->setCalendarPopup(true);
        champ->setAccessibleName(lu);
        champ->hide();
        connect(champ, &QDateEdit::dateChanged, this, &CarnetFenetre::filtrer);
        return champ;
    };
    m_du = date(u"du"_s, annee.du, u"Du"_s);
    m_au = date(u"au"_s, aujourdhui, u"Au"_s);
    m_filtreEtat = new QComboBox(this);
    m_filtreEtat->setObjectName(u"filtreEtat"_s);
    using Etat = FiltreCarnet::Etat;
    m_filtreEtat->addItem(u"Tous les états"_s, int(Etat::Tous));
    m_filtreEtat->addItem(u"Terminés"_s, int(Etat::Termines));
    m_filtreEtat->addItem(u"Inachevés"_s, int(Etat::Inacheves));
    m_filtreEtat->setAccessibleName(u"État"_s);
    m_filtreEtat->setAccessibleDescription(u"État : les résultats montrés"_s);
    auto *filtres = new QHBoxLayout;
    // Each filter is reached by its label's access key.
    auto etiquette = [this](const QString &texte, QWidget *filtre) {
        auto *l = new QLabel(texte, this);
        l->setBuddy(filtre);
        return l;
    };
    filtres->addWidget(etiquette(u"É&lève :"_s, m_filtreEleve));
    filtres->addWidget(m_filtreEleve, 1);
    filtres->addWidget(etiquette(u"&Texte :"_s, m_filtreTexte));
    filtres->addWidget(m_filtreTexte, 1);
    // The period and the state on a line of their own: with the dates, one
    // line of 780 pixels would not hold them beside the names.
    auto *quand = new QHBoxLayout;
    quand->addWidget(etiquette(u"Pé&riode :"_s, m_filtrePeriode));
    quand->addWidget(m_filtrePeriode);
    m_etiquetteDu = etiquette(u"&du"_s, m_du);
    m_etiquetteAu = etiquette(u"a&u"_s, m_au);
    m_etiquetteDu->hide();
    m_etiquetteAu->hide();
    quand->addWidget(m_etiquetteDu);
    quand->addWidget(m_du);
    quand->addWidget(m_etiquetteAu);
    quand->addWidget(m_au);
    quand->addStretch(1);
    quand->addWidget(etiquette(u"&État :"_s, m_filtreEtat));
    quand->addWidget(m_filtreEtat);

    m_modele = new ModeleCarnet(this);
    m_filtre = new FiltreCarnet(*m_modele, this);

    m_table = new QTableView(this);
    m_table->setObjectName(u"table"_s);
    m_table->setAccessibleName(u"Résultats de la classe"_s);
    m_table->setAccessibleDescription(
        u"Une ligne par questionnaire ; un clic sur la tête d'une colonne la trie, "
        u"la touche Menu ou Maj+F10 ouvre « Trier par »"_s);
    m_table->setModel(m_filtre);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(Date, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setItemDelegate(new DelegueAffichable(m_table));
    m_table->setItemDelegateForColumn(Suivi, new DelegueSuivi(m_table));
    m_table->setItemDelegateForColumn(MotsMinute, new DelegueVitesse(m_table));
    m_table->verticalHeader()->hide();
    // Every column within 800 pixels: long headings go on two lines.
    QHeaderView *entete = m_table->horizontalHeader();
    entete->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    entete->setStretchLastSection(true);
    entete->setFixedHeight(2 * entete->fontMetrics().lineSpacing() + 10);
    const int largeurs[NombreColonnes] = {106, 100, 118, 62, 72, 68, 70, 84, 60};
    for (int c = 0; c < NombreColonnes; ++c)
        m_table->setColumnWidth(c, largeurs[c]);
    m_table->setWordWrap(false);
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().lineSpacing() + 8);
    // Tab goes on to the next control; the arrows move within the table,
    // and its menu sorts it from the keyboard as its headings do under the mouse.
    m_table->setTabKeyNavigation(false);
    new MenuTri(*m_table, {u"É&lève"_s, u"&Texte"_s, u"&Date"_s, u"&Réussite"_s, u"&Justes / Questions"_s,
                           u"Tem&ps de travail"_s, u"&Mots par minute"_s, u"&Suivi"_s, u"&État"_s});

    // A line a question, wrapped within the window's width: the question,
    // the answers chosen and the verdicts are read whole.
    m_detail = new QTableWidget(0, 1, this);
    m_detail->setObjectName(u"detail"_s);
    m_detail->setAccessibleName(u"Détail du résultat choisi"_s);
    m_detail->setAccessibleDescription(
        u"Chaque question : les réponses tapées, leurs verdicts et les secondes passées"_s);
    m_detail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detail->setItemDelegate(new DelegueAffichable(m_detail)); // the question and the replies as the files give them
    m_detail->horizontalHeader()->hide();
    m_detail->horizontalHeader()->setStretchLastSection(true);
    m_detail->verticalHeader()->hide();
    m_detail->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_detail->setWordWrap(true);
    m_detail->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_detail->setShowGrid(false);
    m_detail->setTabKeyNavigation(false);

    // Qt Charts comes with the charts module, loaded now; without it the
    // window opens all the same and says why there is no chart.
    QString raison;
    m_courbe = Courbe::creer(this, raison);
    QWidget *progres = m_courbe ? m_courbe->vue() : nullptr;
    if (!progres) {
        auto *absente = new QLabel(raison, this);
        absente->setTextFormat(Qt::PlainText);
        absente->setObjectName(u"courbeAbsente"_s);
        absente->setWordWrap(true);
        absente->setAlignment(Qt::AlignCenter);
        progres = absente;
    }

    m_onglets = new QTabWidget(this);
    m_onglets->addTab(m_detail, u"Détail du résultat choisi"_s);
    m_onglets->addTab(progres, u"Progrès de l'élève"_s);
    // The chart's page, or the line saying why there is none, is named after its tab.
    if (progres->accessibleName().isEmpty())
        progres->setAccessibleName(m_onglets->tabText(1));
    m_parQuestion = new VueParQuestion(this);
    m_parEleve = new VueParEleve(this);
    m_onglets->addTab(m_parQuestion, u"Par question"_s);
    m_onglets->addTab(m_parEleve, u"Par élève"_s);
    connect(m_parEleve, &VueParEleve::progresDemande, this, &CarnetFenetre::ouvrirProgres);
    connect(m_onglets, &QTabWidget::currentChanged, this, &CarnetFenetre::montrerVues);
    // Rows that arrive while a view is shown: worked out once for them all.
    m_vuesAJour.setSingleShot(true);
    m_vuesAJour.setInterval(0);
    connect(&m_vuesAJour, &QTimer::timeout, this, &CarnetFenetre::montrerVues);

    m_statut = new QLabel(this);
    m_statut->setObjectName(u"etat"_s);
    m_statut->setWordWrap(true);
    m_statut->setTextFormat(Qt::PlainText); // it quotes folders and files
    // File names come from the folder, where pupils write: shown as they are.
    m_illisibles = new QLabel(this);
    m_illisibles->setObjectName(u"illisibles"_s);
    m_illisibles->setTextFormat(Qt::PlainText);
    m_illisibles->setWordWrap(true);
    m_illisibles->hide();

    // The pupils' results are personal: the teacher hears when her name alone opens them.
    m_sansMotDePasse = new QLabel(u"Sans mot de passe, quiconque tape le nom de l'enseignant voit les résultats "
                                  u"de la classe. Pour en donner un : orvalis --definir-mot-de-passe"_s,
                                  this);
    m_sansMotDePasse->setObjectName(u"sansMotDePasse"_s);
    m_sansMotDePasse->setTextFormat(Qt::PlainText);
    m_sansMotDePasse->setWordWrap(true);
    m_sansMotDePasse->setTextInteractionFlags(Qt::TextSelectableByMouse); // the command can be copied
    m_sansMotDePasse->setVisible(!carnet.protege());

    auto bouton = [this](const QString &nom, const QString &legende, void (CarnetFenetre::*action)()) {
        auto *b = new QPushButton(legende, this);
        b->setObjectName(nom);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    auto *boutons = new QHBoxLayout;
    boutons->addWidget(bouton(u"exporter"_s, u"&Exporter..."_s, &CarnetFenetre::exporter));
    boutons->addWidget(bouton(u"imprimer"_s, u"&Imprimer"_s, &CarnetFenetre::imprimer));
    boutons->addWidget(bouton(u"supprimer"_s, u"&Supprimer"_s, &CarnetFenetre::supprimer));
    boutons->addStretch();
    boutons->addWidget(bouton(u"actualiser"_s, u"&Actualiser"_s, &CarnetFenetre::recharger));
    auto *fermer = new QPushButton(u"&Fermer"_s, this);
    fermer->setObjectName(u"fermer"_s);
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    boutons->addWidget(fermer);

    auto *mise = new QVBoxLayout(this);
    mise->addLayout(filtres);
    mise->addLayout(quand);
    mise->addWidget(m_table, 1);
    mise->addWidget(m_onglets, 1);
    mise->addWidget(m_statut);
    mise->addWidget(m_illisibles);
    mise->addWidget(m_sansMotDePasse);
    mise->addLayout(boutons);
    // The tabs come before the page they show, as they are read.
    setTabOrder(m_table, m_onglets);
    tabulationAvecCtrl(*this);

    connect(m_filtreEleve, &QComboBox::currentIndexChanged, this, &CarnetFenetre::filtrer);
    connect(m_filtreTexte, &QComboBox::currentIndexChanged, this, &CarnetFenetre::filtrer);
    connect(m_filtrePeriode, &QComboBox::currentIndexChanged, this, &CarnetFenetre::filtrer);
    connect(m_filtreEtat, &QComboBox::currentIndexChanged, this, &CarnetFenetre::filtrer);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CarnetFenetre::montrerDetail);
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_filtre, signal, &m_vuesAJour, qOverload<>(&QTimer::start));
    connect(m_filtre, &QAbstractItemModel::modelReset, &m_vuesAJour, qOverload<>(&QTimer::start));

    resize(780, 560); // within an 800 x 600 screen, frame included
    recharger();
}

CarnetFenetre::~CarnetFenetre() = default;

void CarnetFenetre::recharger()
{
    m_carnet.reessayer(); // a chance for what waits to be written
    lireEnFond();
}

bool CarnetFenetre::enLecture() const
{
    return m_chargement && m_chargement->enCours();
}

void CarnetFenetre::done(int resultat)
{
    m_chargement.reset();
    QDialog::done(resultat);
}

void CarnetFenetre::lireEnFond()
{
    // The reading under way stops before the new one starts: nothing of it comes after.
    m_chargement.reset();
    m_modele->remplacer({});
    m_chargement = std::make_unique<ChargementCarnet>(m_lecteur);
    // The teacher's window gathers the closed months after reading them, so
    // that the folder stays quick to list; not when recording is off.
    if (m_carnet.actif())
        m_chargement->recueillirPour(m_carnet.dossier().machine(), m_operations.dateDuJour());
    connect(m_chargement.get(), &ChargementCarnet::progres, this, &CarnetFenetre::montrerProgres);
    connect(m_chargement.get(), &ChargementCarnet::lot, this, &CarnetFenetre::ajouterLot);
    connect(m_chargement.get(), &ChargementCarnet::finie, this, &CarnetFenetre::lectureTerminee);
    m_chargement->demarrer();
    montrerProgres(0, 0);
}

void CarnetFenetre::montrerProgres(int lus, int total)
{
    if (total <= 0) {
        m_statut->setText(u"Lecture du carnet..."_s);
        return;
    }
    m_statut->setText((lus < 2 ? u"Lecture du carnet : %1 résultat sur %2..."_s
                               : u"Lecture du carnet : %1 résultats sur %2..."_s)
                          .arg(nombreFrancais(lus), nombreFrancais(total)));
}

void CarnetFenetre::ajouterLot(const QList<Enregistrement> &enregistrements)
{
    // Sorted in; the current row and the selection follow their records.
    m_filtre->ajouter(enregistrements);
}

void CarnetFenetre::lectureTerminee(const DossierCarnet::Lecture &lecture)
{
    m_erreurLecture = lecture.erreur;
    m_illisiblesLus = lecture.illisibles;
    noterSuiteStatut();
    remplirFiltres();
    // The newest record shown, its detail below, unless the teacher chose one meanwhile.
    const QItemSelectionModel *choix = m_table->selectionModel();
    if (const int lignes = m_filtre->rowCount();
        lignes > 0 && m_choisirLePlusRecent && !choix->currentIndex().isValid() && !choix->hasSelection())
        m_table->selectRow(m_table->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder ? lignes - 1 : 0);
    m_choisirLePlusRecent = false;
    ecrireStatut();
    montrerIllisibles(m_illisiblesLus);
    emit lectureFinie();
}

void CarnetFenetre::ecrireStatut()
{
    if (enLecture())
        return; // the progress line until the end
    QStringList lignes;
    const int nombre = m_modele->rowCount();
    const int montres = m_filtre->rowCount();
    const QString dossier = QDir::toNativeSeparators(m_carnet.dossier().dossier());
    lignes << (nombre == 1 ? u"1 résultat dans le carnet « %1 »."_s.arg(dossier)
                           : u"%1 résultats dans le carnet « %2 »."_s.arg(nombre).arg(dossier));
    lignes << (montres < 2 ? u"%1 résultat affiché sur %2."_s : u"%1 résultats affichés sur %2."_s)
                  .arg(nombreFrancais(montres), nombreFrancais(nombre));
    m_statut->setText((lignes + m_suiteStatut).join(u'\n'));
}

void CarnetFenetre::noterSuiteStatut()
{
    // Made once a reading: a filter changes the counts above, not these.
    QStringList lignes;
    if (!m_erreurLecture.isEmpty())
        lignes << u"Le carnet ne peut pas être lu : %1."_s.arg(m_erreurLecture);
    if (!m_illisiblesLus.isEmpty())
        lignes << u"%1 fichier(s) du carnet illisible(s), laissé(s) de côté."_s.arg(m_illisiblesLus.size());
    // The sentence speaks in whole seconds of the interval it tells of.
    static_assert(CarnetClasse::intervalleEssais % 1000 == 0);
    if (const int attente = m_carnet.dossier().enAttente(); attente > 0)
        lignes << phraseEnAttente(attente, m_carnet.dossier().raison(), CarnetClasse::intervalleEssais / 1000);
    // Other machines' records that wait because the folder refuses them.
    const QList<AvisAttente> avis = AvisAttente::lire(m_carnet.dossier().dossier());
    for (const AvisAttente &a : avis.mid(0, 5))
        lignes << a.phrase(m_carnet.dossier().dossier());
    if (avis.size() > 5)
        lignes << u"Et %1 autre(s) poste(s) dans le même cas."_s.arg(avis.size() - 5);
    if (!m_carnet.actif())
        lignes << u"L'enregistrement des résultats est arrêté (réglage carnet=false)."_s;
    m_suiteStatut = lignes;
}

void CarnetFenetre::montrerIllisibles(const QList<DossierCarnet::Illisible> &illisibles)
{
    // A few names on the line, every one with its reason in the tooltip.
    constexpr int surLaLigne = 5;
    constexpr int dansLInfobulle = 40;
    QStringList noms, raisons;
    for (const DossierCarnet::Illisible &i : illisibles) {
        if (noms.size() < surLaLigne)
            noms << nomCourt(i.nom);
        if (raisons.size() < dansLInfobulle)
            raisons << u"%1 : %2"_s.arg(ligneAffichable(i.nom), i.raison);
    }
    if (illisibles.size() > surLaLigne)
        noms.last() += u" et %1 autre(s)"_s.arg(illisibles.size() - surLaLigne);
    if (illisibles.size() > dansLInfobulle)
        raisons << u"..."_s;
    m_illisibles->setText(u"Fichiers laissés de côté : %1."_s.arg(noms.join(u", "_s)));
    // A tooltip that looks like markup is shown as markup: it is written as
    // such, the names escaped, so that they show as they are.
    const QString infobulle = raisons.join(u'\n').toHtmlEscaped().replace(u'\n', u"<br>"_s);
    m_illisibles->setToolTip(u"<p style='white-space:pre-wrap'>%1</p>"_s.arg(infobulle));
    m_illisibles->setVisible(!illisibles.isEmpty());
}

void CarnetFenetre::remplirFiltres()
{
    auto remplir = [](QComboBox *liste, const QString &tous, const QStringList &noms) {
        const QString avant = liste->currentIndex() > 0 ? liste->currentText() : QString();
        const QSignalBlocker blocage(liste);
        liste->clear();
        liste->addItem(tous);
        liste->addItems(noms);
        liste->setCurrentIndex(std::max(0, int(noms.indexOf(avant)) + 1));
    };
    remplir(m_filtreEleve, tousEleves, m_modele->eleves());
    remplir(m_filtreTexte, tousTextes, m_modele->textes());
    filtrer();
}

std::optional<QString> CarnetFenetre::eleveChoisi() const
{
    return m_filtreEleve->currentIndex() > 0 ? std::optional(m_filtreEleve->currentText()) : std::nullopt;
}

std::optional<QString> CarnetFenetre::texteChoisi() const
{
    return m_filtreTexte->currentIndex() > 0 ? std::optional(m_filtreTexte->currentText()) : std::nullopt;
}

void CarnetFenetre::filtrer()
{
    const auto periode = FiltreCarnet::Periode(m_filtrePeriode->currentData().toInt());
    const bool dates = periode == FiltreCarnet::Periode::Dates;
    for (QWidget *w : std::initializer_list<QWidget *>{m_etiquetteDu, m_du, m_etiquetteAu, m_au})
        w->setVisible(dates);
    m_filtre->changer(eleveChoisi().value_or(QString()), texteChoisi().value_or(QString()));
    m_filtre->changerPeriode(FiltreCarnet::intervalle(periode, m_operations.dateDuJour(), m_du->date(), m_au->date()));
    m_filtre->changerEtat(FiltreCarnet::Etat(m_filtreEtat->currentData().toInt()));
    montrerDetail();
    tracerCourbe();
    montrerVues();
    ecrireStatut();
}

QList<Enregistrement> CarnetFenetre::lignesAffichees() const
{
    return m_filtre->lignes();
}

QList<Enregistrement> CarnetFenetre::lignesChoisies() const
{
    QList<int> vues;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        vues << index.row();
    std::sort(vues.begin(), vues.end());
    QList<Enregistrement> lignes;
    for (int n : vues)
        lignes << *m_filtre->enregistrement(n);
    return lignes;
}

void CarnetFenetre::montrerDetail()
{
    m_detail->setRowCount(0);
    const QModelIndex courant = m_table->selectionModel() ? m_table->selectionModel()->currentIndex() : QModelIndex();
    const Enregistrement *e = courant.isValid() ? m_filtre->enregistrement(courant.row()) : nullptr;
    if (!e)
        return;
    const QStringList lignes = lignesDetail(*e);
    m_detail->setRowCount(int(lignes.size()));
    for (int n = 0; n < lignes.size(); ++n)
        m_detail->setItem(n, 0, new QTableWidgetItem(lignes.at(n)));
}

QChart *CarnetFenetre::courbe() const
{
    return m_courbe ? m_courbe->graphique() : nullptr;
}

void CarnetFenetre::tracerCourbe()
{
    if (m_courbe)
        // The rows are copied only for a pupil's chart: with none chosen, it is a title.
        m_courbe->tracer(progresEleve(eleveChoisi(), eleveChoisi() ? lignesAffichees() : QList<Enregistrement>(),
                                      m_modele->enregistrements()));
}

void CarnetFenetre::montrerVues()
{
    m_vuesAJour.stop();
    // Only the view shown: the others wait until their tab is.
    if (m_onglets->currentWidget() == m_parQuestion)
        m_parQuestion->montrer(texteChoisi(), lignesAffichees());
    else if (m_onglets->currentWidget() == m_parEleve)
        m_parEleve->montrer(lignesAffichees());
}

void CarnetFenetre::ouvrirProgres(const QString &eleve)
{
    if (m_fenetreProgres)
        m_fenetreProgres->close();
    // Her rows as the filters show them, beside the whole class's averages.
    m_fenetreProgres = new FenetreProgres(eleve, lignesAffichees(), m_modele->enregistrements(),
                                          hautDuCarnet(m_operations.dateDuJour(), std::nullopt, texteChoisi()),
                                          m_operations, this);
    m_fenetreProgres->setAttribute(Qt::WA_DeleteOnClose);
    m_fenetreProgres->show();
}

FenetreProgres *CarnetFenetre::fenetreProgres() const
{
    return m_fenetreProgres;
}

void CarnetFenetre::exporter()
{
    const QString dossier = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString nom = u"carnet-%1.csv"_s.arg(m_operations.dateDuJour().toString(u"yyyy-MM-dd"_s));
    const QString chemin = choisirCsv(QDir(dossier).filePath(nom));
    if (chemin.isEmpty())
        return;
    QString raison;
    if (ecrireCsv(lignesAffichees(), chemin, raison))
        m_statut->setText(u"Carnet exporté dans « %1 »."_s.arg(QDir::toNativeSeparators(chemin)));
    else
        m_operations.message(u"Le carnet n'a pas pu être exporté :\r%1."_s.arg(raison), u"Orvalis: carnet"_s);
}

Document CarnetFenetre::documentTable() const
{
    // Nine columns in the page's fixed-pitch font: a row on one line takes
    // the width of a sheet on its side.
    return documentDeLignes(u"Orvalis: carnet de la classe"_s, true,
                            [haut = hautDuCarnet(m_operations.dateDuJour(), eleveChoisi(), texteChoisi()),
                             lignes = lignesAffichees()](const Feuille &feuille) {
                                return pagesDuCarnet(haut, lignes, feuille.colonnes, feuille.lignes);
                            });
}

Document CarnetFenetre::documentParQuestion() const
{
    QStringList haut = hautDuCarnet(m_operations.dateDuJour(), eleveChoisi(), texteChoisi());
    haut.insert(1, u"Par question, la plus difficile d'abord"_s);
    const QList<BilanQuestion> bilans =
        texteChoisi() ? orvalis::parQuestion(lignesAffichees(), *texteChoisi()) : QList<BilanQuestion>();
    // The questions' words and the wrong answers take the width of a sheet on its side.
    return documentDeLignes(u"Orvalis: carnet de la classe, par question"_s, true,
                            [haut, bilans](const Feuille &feuille) {
                                return pagesParQuestion(haut, bilans, feuille.colonnes, feuille.lignes);
                            });
}

Document CarnetFenetre::documentParEleve() const
{
    QStringList haut = hautDuCarnet(m_operations.dateDuJour(), eleveChoisi(), texteChoisi());
    haut.insert(1, u"Par élève"_s);
    return documentDeLignes(u"Orvalis: carnet de la classe, par élève"_s, false,
                            [haut, bilans = orvalis::parEleve(lignesAffichees())](const Feuille &feuille) {
                                return pagesParEleve(haut, bilans, feuille.colonnes, feuille.lignes);
                            });
}

void CarnetFenetre::imprimer()
{
    const QString jour = m_operations.dateDuJour().toString(u"yyyy-MM-dd"_s);
    if (m_onglets->currentWidget() == m_parQuestion) {
        if (!texteChoisi()) {
            m_operations.message(u"Choisissez d'abord un texte pour imprimer ses questions."_s, u"Orvalis: carnet"_s);
            return;
        }
        imprimerOuPdf(m_operations, documentParQuestion(), u"carnet-par-question-%1.pdf"_s.arg(jour));
        return;
    }
    if (m_onglets->currentWidget() == m_parEleve) {
        imprimerOuPdf(m_operations, documentParEleve(), u"carnet-par-eleve-%1.pdf"_s.arg(jour));
        return;
    }
    imprimerOuPdf(m_operations, documentTable(),
                  u"carnet-%1.pdf"_s.arg(m_operations.dateDuJour().toString(u"yyyy-MM-dd"_s)));
}

void CarnetFenetre::supprimer()
{
    const QList<Enregistrement> choisis = lignesChoisies();
    if (choisis.isEmpty()) {
        m_operations.message(u"Choisissez d'abord dans le tableau les résultats à supprimer."_s,
                             u"Orvalis: carnet"_s);
        return;
    }
    QStringList noms;
    for (const Enregistrement &e : choisis)
        noms << u"%1, %2, %3"_s.arg(e.eleve, e.texte, e.dateHeure());
    if (noms.size() > 10)
        noms = noms.mid(0, 10) << u"..."_s;
    const QString question = (choisis.size() == 1 ? u"Supprimer ce résultat du carnet ?"_s
                                                  : u"Supprimer ces %1 résultats du carnet ?"_s.arg(choisis.size()))
        + u"\r\r"_s + noms.join(u'\r') + u"\r\rIls seront effacés pour toutes les machines."_s;
    if (!m_operations.confirmer(question, u"Orvalis: carnet"_s))
        return;
    QStringList ids;
    for (const Enregistrement &e : choisis)
        ids << e.id;
    QString raison;
    if (!m_carnet.dossier().supprimer(ids, raison))
        m_operations.message(u"La suppression n'a pas pu se faire :\r%1."_s.arg(raison), u"Orvalis: carnet"_s);
    recharger();
}

} // namespace orvalis
