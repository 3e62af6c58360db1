#include "CarnetFenetre.h"

#include "CarnetClasse.h"
#include "Courbe.h"
#include "DelegueAffichable.h"
#include "ExportCsv.h"
#include "ImpressionCarnet.h"
#include "Palette.h"
#include "Resultats.h"
#include "TexteAffichable.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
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

constexpr int roleTri = Qt::UserRole + 1;   // the value a column sorts by
constexpr int roleIndice = Qt::UserRole + 2; // the record's place in m_enregistrements

const QString tousEleves = u"Tous les élèves"_s;
const QString tousTextes = u"Tous les textes"_s;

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

} // namespace

// Keeps the rows of the pupil and of the text chosen.
class FiltreCarnet : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;
    QString eleve, texte; // empty: all

    void changer(const QString &e, const QString &t)
    {
        eleve = e;
        texte = t;
        invalidateRowsFilter();
    }

protected:
    bool filterAcceptsRow(int ligne, const QModelIndex &parent) const override
    {
        const QAbstractItemModel *m = sourceModel();
        return (eleve.isEmpty() || m->index(ligne, CarnetFenetre::Eleve, parent).data().toString() == eleve)
            && (texte.isEmpty() || m->index(ligne, CarnetFenetre::Texte, parent).data().toString() == texte);
    }
};

CarnetFenetre::CarnetFenetre(CarnetClasse &carnet, OperationsFenetre &operations, QWidget *parent)
    : QDialog(parent), m_carnet(carnet), m_operations(operations)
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
    auto *filtres = new QHBoxLayout;
    filtres->addWidget(new QLabel(u"Élève :"_s, this));
    filtres->addWidget(m_filtreEleve, 1);
    filtres->addWidget(new QLabel(u"Texte :"_s, this));
    filtres->addWidget(m_filtreTexte, 1);

    m_modele = new QStandardItemModel(0, NombreColonnes, this);
    m_modele->setHorizontalHeaderLabels({u"Élève"_s, u"Texte"_s, u"Date"_s, u"Réussite"_s, u"Justes / Questions"_s,
                                         u"Temps de travail"_s, u"Mots par minute"_s, u"Suivi"_s, u"État"_s});
    m_filtre = new FiltreCarnet(this);
    m_filtre->setSourceModel(m_modele);
    m_filtre->setSortRole(roleTri);
    m_filtre->setSortLocaleAware(true);

    m_table = new QTableView(this);
    m_table->setObjectName(u"table"_s);
    m_table->setModel(m_filtre);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(Date, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setItemDelegate(new DelegueAffichable(m_table));
    m_table->setItemDelegateForColumn(Suivi, new DelegueSuivi(m_table));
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

    m_detail = new QTableWidget(0, 4, this);
    m_detail->setObjectName(u"detail"_s);
    m_detail->setHorizontalHeaderLabels({u"Question"_s, u"Réponses tapées"_s, u"Verdicts"_s, u"Secondes"_s});
    m_detail->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_detail->setItemDelegate(new DelegueAffichable(m_detail)); // the replies as typed
    m_detail->verticalHeader()->hide();
    m_detail->verticalHeader()->setDefaultSectionSize(m_detail->fontMetrics().lineSpacing() + 8);
    m_detail->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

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
    boutons->addWidget(bouton(u"exporter"_s, u"Exporter..."_s, &CarnetFenetre::exporter));
    boutons->addWidget(bouton(u"imprimer"_s, u"Imprimer"_s, &CarnetFenetre::imprimer));
    boutons->addWidget(bouton(u"supprimer"_s, u"Supprimer"_s, &CarnetFenetre::supprimer));
    boutons->addStretch();
    boutons->addWidget(bouton(u"actualiser"_s, u"Actualiser"_s, &CarnetFenetre::recharger));
    auto *fermer = new QPushButton(u"Fermer"_s, this);
    fermer->setObjectName(u"fermer"_s);
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    boutons->addWidget(fermer);

    auto *mise = new QVBoxLayout(this);
    mise->addLayout(filtres);
    mise->addWidget(m_table, 1);
    mise->addWidget(m_onglets, 1);
    mise->addWidget(m_statut);
    mise->addWidget(m_illisibles);
    mise->addWidget(m_sansMotDePasse);
    mise->addLayout(boutons);

    connect(m_filtreEleve, &QComboBox::currentIndexChanged, this, &CarnetFenetre::filtrer);
    connect(m_filtreTexte, &QComboBox::currentIndexChanged, this, &CarnetFenetre::filtrer);
    connect(m_table->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &CarnetFenetre::montrerDetail);

    resize(780, 560); // within an 800 x 600 screen, frame included
    recharger();
}

CarnetFenetre::~CarnetFenetre() = default;

void CarnetFenetre::recharger()
{
    m_carnet.reessayer(); // a chance for what waits to be written
    const DossierCarnet::Lecture lecture = m_carnet.dossier().lire();
    m_enregistrements = lecture.enregistrements;
    trierParDate(m_enregistrements);
    m_erreurLecture = lecture.erreur;
    remplirTable();
    remplirFiltres();
    // The newest record shown, its detail below.
    if (const int lignes = m_filtre->rowCount(); lignes > 0 && isHidden())
        m_table->selectRow(m_table->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder ? lignes - 1 : 0);

    QStringList lignes;
    const QString dossier = QDir::toNativeSeparators(m_carnet.dossier().dossier());
    lignes << (m_enregistrements.size() == 1 ? u"1 résultat dans le carnet « %1 »."_s.arg(dossier)
                                             : u"%1 résultats dans le carnet « %2 »."_s.arg(m_enregistrements.size()).arg(dossier));
    if (!m_erreurLecture.isEmpty())
        lignes << u"Le carnet ne peut pas être lu : %1."_s.arg(m_erreurLecture);
    if (!lecture.illisibles.isEmpty())
        lignes << u"%1 fichier(s) du carnet illisible(s), laissé(s) de côté."_s.arg(lecture.illisibles.size());
    if (const int attente = m_carnet.dossier().enAttente(); attente > 0)
        lignes << u"%1 résultat(s) de cette séance n'ont pas pu être écrits (%2) ; "
                  u"nouvel essai toutes les 30 secondes et à la fermeture du programme."_s
                      .arg(attente)
                      .arg(m_carnet.dossier().raison());
    // Other machines' records that wait because the folder refuses them.
    const QList<AvisAttente> avis = AvisAttente::lire(m_carnet.dossier().dossier());
    for (const AvisAttente &a : avis.mid(0, 5))
        lignes << a.phrase(m_carnet.dossier().dossier());
    if (avis.size() > 5)
        lignes << u"Et %1 autre(s) poste(s) dans le même cas."_s.arg(avis.size() - 5);
    if (!m_carnet.actif())
        lignes << u"L'enregistrement des résultats est arrêté (réglage carnet=false)."_s;
    m_statut->setText(lignes.join(u'\n'));
    montrerIllisibles(lecture.illisibles);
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

void CarnetFenetre::remplirTable()
{
    m_modele->removeRows(0, m_modele->rowCount());
    for (int n = 0; n < m_enregistrements.size(); ++n) {
        const Enregistrement &e = m_enregistrements.at(n);
        auto cellule = [](const QString &texte, const QVariant &tri) {
            auto *item = new QStandardItem(texte);
            item->setData(tri, roleTri);
            return item;
        };
        const std::optional<int> mpm = e.motsParMinute();
        QList<QStandardItem *> ligne = {
            cellule(e.eleve, e.eleve.toLower()),
            cellule(e.texte, e.texte.toLower()),
            cellule(e.dateHeure(), e.debut()),
            cellule(u"%1 %"_s.arg(e.reussite), e.reussite),
            cellule(u"%1 / %2"_s.arg(e.justes).arg(e.questions), e.questions > 0 ? double(e.justes) / e.questions : 0.0),
            cellule(minutesSecondes(e.tempsTravail), e.tempsTravail),
            cellule(mpm ? QString::number(*mpm) : QString(), mpm.value_or(-1)),
            cellule(e.suivi, e.suivi),
            cellule(e.avancement(), e.avancement()),
        };
        ligne.at(Eleve)->setData(n, roleIndice);
        for (int c : {Reussite, Justes, Temps, MotsMinute})
            ligne.at(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modele->appendRow(ligne);
    }
    montrerDetail();
}

void CarnetFenetre::remplirFiltres()
{
    auto remplir = [](QComboBox *liste, const QString &tous, QStringList noms) {
        const QString avant = liste->currentIndex() > 0 ? liste->currentText() : QString();
        noms.removeDuplicates();
        std::sort(noms.begin(), noms.end(), [](const QString &a, const QString &b) {
            return QString::localeAwareCompare(a, b) < 0;
        });
        const QSignalBlocker blocage(liste);
        liste->clear();
        liste->addItem(tous);
        liste->addItems(noms);
        liste->setCurrentIndex(std::max(0, int(noms.indexOf(avant)) + 1));
    };
    QStringList eleves, textes;
    for (const Enregistrement &e : std::as_const(m_enregistrements)) {
        eleves << e.eleve;
        textes << e.texte;
    }
    remplir(m_filtreEleve, tousEleves, eleves);
    remplir(m_filtreTexte, tousTextes, textes);
    filtrer();
}

void CarnetFenetre::filtrer()
{
    m_filtre->changer(m_filtreEleve->currentIndex() > 0 ? m_filtreEleve->currentText() : QString(),
                      m_filtreTexte->currentIndex() > 0 ? m_filtreTexte->currentText() : QString());
    montrerDetail();
    tracerCourbe();
}

const Enregistrement *CarnetFenetre::enregistrementDe(int ligneVue) const
{
    const QModelIndex index = m_filtre->index(ligneVue, Eleve);
    if (!index.isValid())
        return nullptr;
    return &m_enregistrements.at(index.data(roleIndice).toInt());
}

QList<Enregistrement> CarnetFenetre::lignesAffichees() const
{
    QList<Enregistrement> lignes;
    for (int n = 0; n < m_filtre->rowCount(); ++n)
        lignes << *enregistrementDe(n);
    return lignes;
}

QList<Enregistrement> CarnetFenetre::lignesChoisies() const
{
    QList<int> vues;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        vues << index.row();
    std::sort(vues.begin(), vues.end());
    QList<Enregistrement> lignes;
    for (int n : vues)
        lignes << *enregistrementDe(n);
    return lignes;
}

void CarnetFenetre::montrerDetail()
{
    m_detail->setRowCount(0);
    const QModelIndex courant = m_table->selectionModel() ? m_table->selectionModel()->currentIndex() : QModelIndex();
    const Enregistrement *e = courant.isValid() ? enregistrementDe(courant.row()) : nullptr;
    if (!e)
        return;
    m_detail->setRowCount(int(e->details.size()));
    for (int n = 0; n < e->details.size(); ++n) {
        const QuestionNotee &q = e->details.at(n);
        QStringList saisies, verdicts;
        for (const ReponseNotee &r : q.reponses) {
            saisies << (r.saisie.isEmpty() ? u"(rien)"_s : r.saisie);
            verdicts << r.verdict;
        }
        const QStringList cellules = {QString::number(n + 1), saisies.join(u", "_s), verdicts.join(u' '),
                                      q.reponses.isEmpty() ? QString() : QString::number(q.secondes)};
        for (int c = 0; c < cellules.size(); ++c)
            m_detail->setItem(n, c, new QTableWidgetItem(cellules.at(c)));
    }
    m_detail->resizeColumnToContents(0);
}

QChart *CarnetFenetre::courbe() const
{
    return m_courbe ? m_courbe->graphique() : nullptr;
}

void CarnetFenetre::tracerCourbe()
{
    if (!m_courbe)
        return;
    DonneesCourbe d;
    if (m_filtreEleve->currentIndex() <= 0) {
        d.titre = u"Choisissez un élève pour voir ses progrès."_s;
        m_courbe->tracer(d);
        return;
    }
    d.titre = u"Progrès de %1"_s.arg(ligneAffichable(m_filtreEleve->currentText()));
    d.eleveChoisi = true;
    QList<Enregistrement> lignes = lignesAffichees();
    trierParDate(lignes);
    for (const Enregistrement &e : std::as_const(lignes)) {
        const qreal x = qreal(e.debut().toMSecsSinceEpoch());
        d.reussite.append({x, qreal(e.reussite)});
        if (const std::optional<int> mpm = e.motsParMinute()) {
            d.vitesse.append({x, qreal(*mpm)});
            d.maxVitesse = std::max(d.maxVitesse, *mpm);
        }
    }
    if (!lignes.isEmpty()) {
        // A single day still gets a width.
        d.debut = lignes.constFirst().debut().addSecs(-3600);
        d.fin = lignes.constLast().debut().addSecs(3600);
    }
    m_courbe->tracer(d);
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
    QStringList haut = {u"Orvalis: carnet de la classe - %1"_s.arg(m_operations.dateDuJour().toString(u"dd/MM/yyyy"_s))};
    if (m_filtreEleve->currentIndex() > 0)
        haut << u"Élève : %1"_s.arg(m_filtreEleve->currentText());
    if (m_filtreTexte->currentIndex() > 0)
        haut << u"Texte : %1"_s.arg(m_filtreTexte->currentText());
    // Nine columns in the page's fixed-pitch font: a row on one line takes
    // the width of a sheet on its side.
    return {u"Orvalis: carnet de la classe"_s, true,
            [haut, lignes = lignesAffichees()](const Feuille &feuille) {
                const TableauTexte tableau = tableauEnTexte(lignes, feuille.colonnes);
                QList<Page> pages;
                for (const QStringList &page : paginer(haut, tableau.tetes, tableau.lignes, feuille.lignes))
                    pages << pageDeLignes(page);
                return pages;
            }};
}

void CarnetFenetre::imprimer()
{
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
