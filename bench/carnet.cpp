// The class record book at a school's scale, one measurement a process (the
// kernel's caches and the process's peak memory are each measurement's own):
//   generer DOSSIER DEBUT FIN       writes the made-up records DEBUT to FIN - 1
//                                   into the record book's folder, as the
//                                   program writes them (several at once)
//   fenetre DRIVEC NOMBRE           the teacher's window on the record book of
//                                   that drive: from its construction to the
//                                   end of its reading (lectureFinie(), or the
//                                   constructor's return in a window that reads
//                                   there), then the longest the event loop was
//                                   held meanwhile; seconds
//   recueillir DOSSIER              gathers every closed month, as the teacher's
//                                   window does after its readings (a school's
//                                   folder after a year of use)
//   lire DOSSIER NOMBRE             lireCarnet() alone, through the cache of
//                                   that folder; seconds
//   sequentiel DOSSIER NOMBRE       DossierCarnet::lire(), file after file; seconds
//   memoire DRIVEC NOMBRE           the window shown and filled: the process's
//                                   peak and resident memory, kB
//   trier DRIVEC NOMBRE REPETITIONS each repetition, the slowest column sorted
//                                   in the window's table and in a bare
//                                   QSortFilterProxyModel on DisplayRole over the
//                                   same model, and the slowest change of the
//                                   pupil or text filter; milliseconds, the
//                                   table repainted each time
// NOMBRE is how many records the folder holds: a reading that returns
// another number is a failure ("n/a"), not a figure.
// Prints one line per figure: its name and its values, or "NAME n/a why".
#include "ClasseInventee.h"
#include "DialoguesBanc.h"
#include "DossierCarnet.h"
#include "Form1.h"
#include "LectureCarnet.h"
#include "RecueilCarnet.h"
#include "Sortie.h"
#include "carnet/CarnetFenetre.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace orvalis {
namespace {

using banc::afficher;
using banc::afficherValeurs;

// The machine's name in the records' names: the same on every machine the
// benchmark runs on.
const QString machineDuBanc = u"poste-banc"_s;

int generer(const QString &dossier, qint64 debut, qint64 fin)
{
    if (!QDir().mkpath(QFileInfo(dossier).absolutePath())) {
        std::fprintf(stderr, "cannot make %s\n", qUtf8Printable(dossier));
        return 2;
    }
    // Each record is synced to the disk as the program does: several writers
    // at once, as the machines of a school do.
    const int fils = std::clamp(QThread::idealThreadCount() / 2, 1, 6);
    std::atomic<qint64> suivant = debut;
    std::atomic<bool> echec = false;
    QList<QThread *> ecrivains;
    for (int f = 0; f < fils; ++f) {
        ecrivains << QThread::create([&] {
            DossierCarnet carnet(dossier, machineDuBanc);
            for (qint64 n = suivant++; n < fin && !echec; n = suivant++) {
                carnet.noter(banc::resultatInvente(n));
                if (carnet.enAttente() > 0) {
                    std::fprintf(stderr, "record %lld: %s\n", qlonglong(n), qUtf8Printable(carnet.raison()));
                    echec = true;
                }
            }
        });
        ecrivains.last()->start();
    }
    for (QThread *t : std::as_const(ecrivains)) {
        t->wait();
        delete t;
    }
    return echec ? 1 : 0;
}

int lireSeul(const QString &dossier, qsizetype nombre, bool sequentiel)
{
    const QString nom = sequentiel ? u"sequentiel"_s : u"lire"_s;
    QElapsedTimer t;
    t.start();
    const DossierCarnet::Lecture lecture =
        sequentiel ? DossierCarnet(dossier).lire() : lireCarnet(dossier, cacheParDefaut(dossier));
    const double secondes = t.nsecsElapsed() / 1e9;
    if (lecture.enregistrements.size() != nombre || !lecture.illisibles.isEmpty()) {
        afficher(u"%1 n/a read %2 records and %3 unreadable files of %4"_s.arg(nom)
                     .arg(lecture.enregistrements.size())
                     .arg(lecture.illisibles.size())
                     .arg(nombre));
        return 1;
    }
    afficherValeurs(nom, {secondes});
    return 0;
}

// The main window a teacher has signed in to, for its record book and
// operations; not shown, so that only the record book's window is drawn.
struct Poste
{
    explicit Poste(const QString &driveC)
        : reglages(u"Tuteur"_s, driveC)
    {
        auto dialogues = std::make_unique<DialoguesBanc>();
        dialogues->nom = reglages.teacherName;
        fenetre = std::make_unique<Form1>(reglages, std::move(dialogues));
    }

    Reglages reglages;
    std::unique_ptr<Form1> fenetre;
};

// The number of records in the window's model, through its table.
int lignesDuModele(const CarnetFenetre &carnet)
{
    const auto *filtre = qobject_cast<const QSortFilterProxyModel *>(carnet.table()->model());
    return filtre ? filtre->sourceModel()->rowCount() : carnet.table()->model()->rowCount();
}

// The record book's window on that drive, from its construction until its
// reading is done and the table is drawn, and the longest the event loop was
// held meanwhile (the clock in the main window's title stops that long).
struct Ouverture
{
    std::unique_ptr<CarnetFenetre> carnet;
    double secondes = 0;
    double gel = 0;
    QString erreur;
};

Ouverture ouvrir(Poste &poste, qsizetype nombre)
{
    Ouverture o;
    QElapsedTimer depuis, tour;
    qint64 plusLong = 0;
    // A tick every 5 ms while the event loop turns.
    QTimer pouls;
    pouls.setInterval(5);
    QObject::connect(&pouls, &QTimer::timeout, [&] {
        plusLong = std::max(plusLong, tour.nsecsElapsed());
        tour.start();
    });
    depuis.start();
    tour.start();
    pouls.start();
    o.carnet = std::make_unique<CarnetFenetre>(poste.fenetre->carnet(), poste.fenetre->operations());
    CarnetFenetre &carnet = *o.carnet;
    plusLong = std::max(plusLong, tour.nsecsElapsed()); // the constructor, in a window that reads there
    carnet.show();
    // A window that reads on another thread says when it is done; one that
    // reads in its constructor is done now.
    const bool enFond = carnet.metaObject()->indexOfSignal("lectureFinie()") >= 0;
    if (enFond) {
        QSignalSpy fini(&carnet, SIGNAL(lectureFinie()));
        // Every record there already: the constructor read them, and may have
        // said so before the spy listened. A signal still to come is waited
        // for a while, and counts when it comes.
        const bool dejaLus = lignesDuModele(carnet) == nombre;
        const qint64 apresConstruction = depuis.nsecsElapsed();
        while (fini.isEmpty()) {
            if (dejaLus && depuis.nsecsElapsed() - apresConstruction > 2'000'000'000)
                break;
            if (depuis.elapsed() > 600'000) {
                o.erreur = u"no lectureFinie() in 10 minutes"_s;
                return o;
            }
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        if (fini.isEmpty()) {
            o.secondes = apresConstruction / 1e9;
            o.gel = plusLong / 1e9;
            return o;
        }
    }
    QCoreApplication::processEvents(); // the table drawn with what was read
    o.secondes = depuis.nsecsElapsed() / 1e9;
    o.gel = std::max(plusLong, tour.nsecsElapsed()) / 1e9;
    if (const int lus = lignesDuModele(carnet); lus != nombre)
        o.erreur = u"the window holds %1 records of %2"_s.arg(lus).arg(nombre);
    return o;
}

int mesurerFenetre(const QString &driveC, qsizetype nombre)
{
    Poste poste(driveC);
    const Ouverture o = ouvrir(poste, nombre);
    if (!o.erreur.isEmpty()) {
        afficher(u"fenetre n/a "_s + o.erreur);
        return 1;
    }
    afficherValeurs(u"fenetre"_s, {o.secondes});
    afficherValeurs(u"gel"_s, {o.gel});
    return 0;
}

// VmHWM and VmRSS of /proc/self/status, kB.
std::pair<double, double> memoire()
{
    QFile status(u"/proc/self/status"_s);
    double pic = -1, residente = -1;
    if (!status.open(QIODevice::ReadOnly))
        return {pic, residente};
    for (const QByteArray &ligne : status.readAll().split('\n')) {
        const QList<QByteArray> champs = ligne.simplified().split(' ');
        if (champs.size() >= 2 && champs.first() == "VmHWM:")
            pic = champs.at(1).toDouble();
        else if (champs.size() >= 2 && champs.first() == "VmRSS:")
            residente = champs.at(1).toDouble();
    }
    return {pic, residente};
}

int mesurerMemoire(const QString &driveC, qsizetype nombre)
{
    Poste poste(driveC);
    const Ouverture o = ouvrir(poste, nombre);
    if (!o.erreur.isEmpty() || !QTest::qWaitForWindowExposed(o.carnet.get())) {
        afficher(u"memoire n/a "_s + (o.erreur.isEmpty() ? u"the window was not exposed"_s : o.erreur));
        return 1;
    }
    // The table scrolled from top to bottom, as a teacher looks through it.
    o.carnet->table()->scrollToBottom();
    QCoreApplication::processEvents();
    o.carnet->table()->scrollToTop();
    QCoreApplication::processEvents();
    const auto [pic, residente] = memoire();
    afficherValeurs(u"memoire"_s, {pic, residente});
    return 0;
}

// Until the view has drawn what changed.
double chronometrer(QTableView &vue, const std::function<void()> &changer)
{
    QElapsedTimer t;
    t.start();
    changer();
    vue.viewport()->repaint();
    return t.nsecsElapsed() / 1e6;
}

int mesurerTri(const QString &driveC, qsizetype nombre, int repetitions)
{
    Poste poste(driveC);
    const Ouverture o = ouvrir(poste, nombre);
    if (!o.erreur.isEmpty() || !QTest::qWaitForWindowExposed(o.carnet.get())) {
        afficher(u"tri n/a "_s + (o.erreur.isEmpty() ? u"the window was not exposed"_s : o.erreur));
        return 1;
    }
    CarnetFenetre &carnet = *o.carnet;
    QTableView &table = *carnet.table();
    auto *filtre = qobject_cast<QSortFilterProxyModel *>(table.model());
    if (!filtre) {
        afficher(u"tri n/a the table shows no QSortFilterProxyModel"_s);
        return 1;
    }
    // The bare reference: Qt's proxy on the same model, sorting on the text shown.
    QSortFilterProxyModel nu;
    nu.setSourceModel(filtre->sourceModel());
    QTableView vueNue;
    vueNue.setModel(&nu);
    vueNue.setSortingEnabled(true);
    vueNue.resize(table.size());
    vueNue.show();
    if (!QTest::qWaitForWindowExposed(&vueNue)) {
        afficher(u"tri n/a the bare table was not exposed"_s);
        return 1;
    }
    const int colonnes = filtre->columnCount();
    QComboBox &eleves = *carnet.filtreEleve();
    QComboBox &textes = *carnet.filtreTexte();
    QList<double> tri, triNu, filtres;
    for (int r = 0; r < repetitions; ++r) {
        double pire = 0, pireNu = 0, pireFiltre = 0;
        for (int c = 0; c < colonnes; ++c)
            for (const Qt::SortOrder ordre : {Qt::AscendingOrder, Qt::DescendingOrder}) {
                // Turn about, so that neither always runs on a cache the other warmed.
                if ((r + c) % 2)
                    pireNu = std::max(pireNu, chronometrer(vueNue, [&] { vueNue.sortByColumn(c, ordre); }));
                pire = std::max(pire, chronometrer(table, [&] { table.sortByColumn(c, ordre); }));
                if ((r + c) % 2 == 0)
                    pireNu = std::max(pireNu, chronometrer(vueNue, [&] { vueNue.sortByColumn(c, ordre); }));
            }
        // One pupil, then one text, then every one again.
        for (QComboBox *liste : {&eleves, &textes}) {
            if (liste->count() < 2)
                continue;
            const int choix = 1 + r % (liste->count() - 1);
            pireFiltre = std::max(pireFiltre, chronometrer(table, [&] { liste->setCurrentIndex(choix); }));
            pireFiltre = std::max(pireFiltre, chronometrer(table, [&] { liste->setCurrentIndex(0); }));
        }
        tri << pire;
        triNu << pireNu;
        filtres << pireFiltre;
    }
    if (eleves.count() < 2 || textes.count() < 2) {
        afficher(u"filtre n/a the lists of pupils and texts are empty"_s);
        return 1;
    }
    afficherValeurs(u"tri"_s, tri);
    afficherValeurs(u"tri-nu"_s, triNu);
    afficherValeurs(u"filtre"_s, filtres);
    return 0;
}

} // namespace
} // namespace orvalis

int main(int argc, char *argv[])
{
    using namespace orvalis;
    // Writing and reading the folder need no screen; the window does.
    const bool sansEcran = argc > 1
        && (qstrcmp(argv[1], "generer") == 0 || qstrcmp(argv[1], "lire") == 0 || qstrcmp(argv[1], "sequentiel") == 0
            || qstrcmp(argv[1], "recueillir") == 0);
    std::unique_ptr<QCoreApplication> application =
        sansEcran ? std::make_unique<QCoreApplication>(argc, argv) : std::make_unique<QApplication>(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    const QString mode = a.value(1);
    const qsizetype nombre = a.value(3).toLongLong();
    if (mode == u"generer"_s && a.size() == 5)
        return generer(a.at(2), a.at(3).toLongLong(), a.at(4).toLongLong());
    if (mode == u"recueillir"_s && a.size() == 3) {
        // A month or so at each call, as at each opening of the window: until none is left.
        QString raison;
        int nombre = 0;
        while ((nombre = recueillirAnciens(a.at(2), u"poste-enseignant"_s, QDate::currentDate(), raison, seuilRecueil,
                                           cacheParDefaut(a.at(2))))
               > 0) {
        }
        if (nombre < 0)
            std::fprintf(stderr, "the gathering failed: %s\n", qUtf8Printable(raison));
        return nombre < 0 ? 1 : 0;
    }
    if ((mode == u"lire"_s || mode == u"sequentiel"_s) && a.size() == 4)
        return lireSeul(a.at(2), nombre, mode == u"sequentiel"_s);
    if (mode == u"fenetre"_s && a.size() == 4)
        return mesurerFenetre(a.at(2), nombre);
    if (mode == u"memoire"_s && a.size() == 4)
        return mesurerMemoire(a.at(2), nombre);
    if (mode == u"trier"_s && a.size() == 5)
        return mesurerTri(a.at(2), nombre, std::max(1, a.at(4).toInt()));
    std::fprintf(stderr, "usage: orvalis_bench_carnet generer DOSSIER DEBUT FIN\n"
                         "       orvalis_bench_carnet lire|sequentiel DOSSIER NOMBRE\n"
                         "       orvalis_bench_carnet fenetre|memoire DRIVEC NOMBRE\n"
                         "       orvalis_bench_carnet trier DRIVEC NOMBRE REPETITIONS\n");
    return 2;
}
