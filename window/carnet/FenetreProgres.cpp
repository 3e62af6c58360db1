/*
 * Builds one pupil's progress window: a chart, a line of figures and a button that prints her
 * page. The constructor first keeps the rows that carry her name, and the chart, the figures and
 * the printed page then all work from that same set, with the class's records beside it for the
 * chart and the page. The rows are copies taken on opening, so later changes in the record book do
 * not reach a window already open.
 */
#include "FenetreProgres.h"

#include "Courbe.h"
#include "ImpressionVues.h"
#include "ParEleve.h"
#include "ProgresEleve.h"
#include "Resultats.h"
#include "TabulationAvecCtrl.h"
#include "TexteAffichable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// A pupil's name in a file name: no folder separator, no control character.
QString dansUnNomDeFichier(QString nom)
{
    // `nom` is a copy, so the caller's name stays as it was. Each refused character becomes one
    // underscore: "A/B" gives "A_B".
    for (QChar &c : nom)
        if (c == u'/' || c == u'\\' || c.category() == QChar::Other_Control || caractereTrompeur(c.unicode()))
            c = u'_';
    return nom;
}

} // namespace

FenetreProgres::FenetreProgres(const QString &eleve, const QList<Enregistrement> &lignes,
                               const QList<Enregistrement> &classe, const QStringList &haut,
                               OperationsFenetre &operations, QWidget *parent)
    : QDialog(parent), m_eleve(eleve), m_classe(classe), m_haut(haut), m_operations(operations)
{
    setObjectName(u"fenetreProgres"_s);
    setWindowTitle(u"Orvalis: progrès de %1"_s.arg(ligneAffichable(eleve)));
    for (const Enregistrement &e : lignes)
        if (e.eleve == eleve)
            m_lignes << e;

    QString raison;
    // When no chart can be made, m_courbe stays null and `raison` is shown in the chart's place;
    // the figures and the printing work either way.
    m_courbe = Courbe::creer(this, raison);
    QWidget *graphique = m_courbe ? m_courbe->vue() : nullptr;
    if (m_courbe)
        m_courbe->tracer(progresEleve(eleve, m_lignes, m_classe));
    else {
        auto *absente = new QLabel(raison, this);
        absente->setTextFormat(Qt::PlainText);
        absente->setObjectName(u"courbeAbsente"_s);
        absente->setWordWrap(true);
        absente->setAlignment(Qt::AlignCenter);
        graphique = absente;
    }
    graphique->setAccessibleName(u"Progrès de %1"_s.arg(ligneAffichable(eleve)));

    m_resume = new QLabel(this);
    m_resume->setObjectName(u"resume"_s);
    m_resume->setTextFormat(Qt::PlainText);
    m_resume->setWordWrap(true);
    // m_lignes holds a single pupil, so the first summary is hers. With no rows the label stays
    // empty.
    const QList<BilanEleve> bilans = parEleve(m_lignes);
    if (!bilans.isEmpty()) {
        const BilanEleve &b = bilans.constFirst();
        const QStringList c = cellulesParEleve(b);
        // The indexes follow the cell order of cellulesParEleve: 1 texts done, 2 last, 3 average,
        // 4 speed, 5 trend. A change of order there must be carried over here.
        QStringList resume = {u"Textes faits : %1"_s.arg(c.at(1))};
        if (b.moyenne)
            resume << u"réussite moyenne : %1"_s.arg(c.at(3)) << u"dernière : %1"_s.arg(c.at(2));
        if (b.vitesse)
            resume << u"mots par minute : %1"_s.arg(c.at(4));
        if (b.tendance != Tendance::Inconnue)
            resume << u"tendance : %1"_s.arg(c.at(5));
        m_resume->setText(resume.join(u" ; "_s) + u"."_s);
    }

    auto *imprimer = new QPushButton(u"&Imprimer la fiche de l'élève"_s, this);
    imprimer->setObjectName(u"imprimerFiche"_s);
    // Enter must not start a print; "Fermer" keeps the dialog's automatic default and takes the
    // key.
    imprimer->setAutoDefault(false);
    connect(imprimer, &QPushButton::clicked, this, &FenetreProgres::imprimerFiche);
    auto *fermer = new QPushButton(u"&Fermer"_s, this);
    fermer->setObjectName(u"fermer"_s);
    connect(fermer, &QPushButton::clicked, this, &QDialog::accept);
    auto *boutons = new QHBoxLayout;
    boutons->addWidget(imprimer);
    boutons->addStretch();
    boutons->addWidget(fermer);

    auto *mise = new QVBoxLayout(this);
    mise->addWidget(graphique, 1);
    mise->addWidget(m_resume);
    mise->addLayout(boutons);
    tabulationAvecCtrl(*this);
    resize(720, 480); // within an 800 x 600 screen, frame included
}

// Defined here, where Courbe is a complete type: the header only declares it, and unique_ptr needs
// the whole type to delete it.
FenetreProgres::~FenetreProgres() = default;

QChart *FenetreProgres::courbe() const
{
    return m_courbe ? m_courbe->graphique() : nullptr;
}

Document FenetreProgres::documentFiche() const
{
    // The lambda holds copies, not `this`, so the document can still be laid out once the window
    // is gone.
    return documentDeLignes(
        u"Orvalis: fiche de %1"_s.arg(m_eleve), false,
        [haut = m_haut, eleve = m_eleve, lignes = m_lignes, classe = m_classe](const Feuille &feuille) {
            return fichesEleves(haut, {eleve}, lignes, classe, feuille.colonnes, feuille.lignes);
        });
}

void FenetreProgres::imprimerFiche()
{
    // Both values go into one arg() call: a "%2" inside the pupil's name is then left alone
    // instead of being replaced by the date.
    imprimerOuPdf(m_operations, documentFiche(),
                  u"fiche-%1-%2.pdf"_s.arg(dansUnNomDeFichier(m_eleve),
                                           m_operations.dateDuJour().toString(u"yyyy-MM-dd"_s)));
}

} // namespace orvalis
