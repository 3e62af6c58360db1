// The charts module: the record book window loads it when it opens (see
// Courbe::creer), so that Qt Charts, and Qt OpenGL through it, are not
// loaded at start-up.
#include "InterfaceCourbe.h"

#include <QChart>
#include <QChartView>
#include <QDateTimeAxis>
#include <QCursor>
#include <QLineSeries>
#include <QPen>
#include <QToolTip>
#include <QValueAxis>

#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// The point of the series nearest in time to where the pointer is; -1 with none.
qsizetype plusProche(const QList<QPointF> &points, const QPointF &ici)
{
    qsizetype meilleur = -1;
    for (qsizetype n = 0; n < points.size(); ++n)
        if (meilleur < 0 || std::abs(points.at(n).x() - ici.x()) < std::abs(points.at(meilleur).x() - ici.x()))
            meilleur = n;
    return meilleur;
}

class CourbeCharts final : public Courbe
{
public:
    explicit CourbeCharts(QWidget *parent) : m_graphique(new QChart)
    {
        m_graphique->setMargins(QMargins(4, 2, 4, 2));
        m_graphique->legend()->setAlignment(Qt::AlignRight);
        m_vue = new QChartView(m_graphique, parent); // it owns the chart
        m_vue->setObjectName(u"courbe"_s);
        m_vue->setRenderHint(QPainter::Antialiasing);
    }

    QWidget *vue() override { return m_vue; }
    QChart *graphique() override { return m_graphique; }

    void tracer(const DonneesCourbe &d) override
    {
        m_graphique->removeAllSeries();
        for (QAbstractAxis *axe : m_graphique->axes()) {
            m_graphique->removeAxis(axe); // hands the axis back
            delete axe;
        }
        // The chart takes its title for HTML: "<" or "&" in a name would not show.
        m_graphique->setTitle(d.titre.toHtmlEscaped());
        if (!d.eleveChoisi)
            return;

        auto *reussite = new QLineSeries;
        reussite->setName(u"Réussite (%)"_s);
        reussite->append(d.reussite);
        auto *vitesse = new QLineSeries;
        vitesse->setName(u"Mots par minute"_s);
        vitesse->append(d.vitesse);
        // Beside her rates, the class's on the same texts, dashed.
        auto *moyenne = new QLineSeries;
        moyenne->setName(u"Moyenne de la classe (%)"_s);
        moyenne->append(d.moyenneClasse);
        const std::pair<QLineSeries *, QStringList> etiquettes[] = {
            {reussite, d.etiquettesReussite}, {vitesse, d.etiquettesVitesse}, {moyenne, d.etiquettesMoyenne}};
        for (const auto &[s, textes] : etiquettes) {
            s->setPointsVisible(true);
            m_graphique->addSeries(s);
            // Each point names its text under the pointer.
            QObject::connect(s, &QLineSeries::hovered, s, [s, textes](const QPointF &point, bool dessus) {
                if (!dessus) {
                    QToolTip::hideText();
                    return;
                }
                const qsizetype n = plusProche(s->points(), point);
                if (n >= 0 && n < textes.size())
                    QToolTip::showText(QCursor::pos(), textes.at(n));
            });
        }
        QPen tirets = moyenne->pen();
        tirets.setStyle(Qt::DashLine);
        moyenne->setPen(tirets);

        auto *temps = new QDateTimeAxis;
        temps->setFormat(u"dd/MM"_s);
        if (d.debut.isValid())
            temps->setRange(d.debut, d.fin);
        auto *taux = new QValueAxis;
        taux->setRange(0, 100);
        taux->setLabelFormat(u"%d"_s);
        auto *mots = new QValueAxis;
        mots->setRange(0, d.maxVitesse * 1.1);
        mots->setLabelFormat(u"%d"_s);
        m_graphique->addAxis(temps, Qt::AlignBottom);
        m_graphique->addAxis(taux, Qt::AlignLeft);
        m_graphique->addAxis(mots, Qt::AlignRight);
        reussite->attachAxis(temps);
        reussite->attachAxis(taux);
        vitesse->attachAxis(temps);
        vitesse->attachAxis(mots);
        moyenne->attachAxis(temps);
        moyenne->attachAxis(taux);
    }

private:
    QChart *m_graphique;
    QChartView *m_vue;
};

} // namespace

class ModuleCourbe final : public QObject, public InterfaceCourbe
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID ORVALIS_IID_COURBE)
    Q_INTERFACES(orvalis::InterfaceCourbe)

public:
    std::unique_ptr<Courbe> creerCourbe(QWidget *parent) override { return std::make_unique<CourbeCharts>(parent); }
};

} // namespace orvalis

#include "ModuleCourbe.moc"
