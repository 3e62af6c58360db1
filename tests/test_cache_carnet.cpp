// The record book read through the reading machine's cache, many files at
// once, with gathered files of closed months: what is read, remembered,
// forgotten and rebuilt, and that no record is lost or counted twice while
// other machines write, gather and remove.
#include "CacheCarnet.h"
#include "ChainesCommunes.h"
#include "DossierCarnet.h"
#include "EcrireFichier.h"
#include "ExportCsv.h"
#include "LectureCarnet.h"
#include "RecueilCarnet.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <mutex>
#include <thread>

#include <sys/stat.h>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

Enregistrement resultat(const QString &eleve, QDate date, int heure)
{
    Enregistrement e;
    e.eleve = eleve;
    e.texte = u"loup.txt"_s;
    e.date = date;
    e.heure = heure;
    e.questions = 3;
    e.justes = 2;
    e.erreurs = 1;
    e.divers = 1;
    e.reussite = 66;
    e.suivi = u"?VFV"_s;
    e.tempsTravail = 80;
    e.tempsLecture = 30;
    e.mots = 60;
    e.termine = true;
    e.details = {{{{u"9"_s, u"?"_s}, {u"1"_s, u"V"_s}}, 9, {}, {}, 0},
                 {{{u"3"_s, u"F"_s}}, 5, {}, {}, 0},
                 {{{u"1"_s, u"V"_s}}, 4, {}, {}, 0}};
    return e;
}

const QDate septembre(2026, 9, 14);
const QDate aujourdhui(2026, 12, 24);

QStringList ids(const QList<Enregistrement> &enregistrements)
{
    QStringList liste;
    for (const Enregistrement &e : enregistrements)
        liste.append(e.id);
    return liste;
}

QStringList nomsDuDossier(const QString &dossier, const QString &filtre)
{
    return QDir(dossier).entryList({filtre}, QDir::Files | QDir::Hidden, QDir::Name);
}

int mode(const QString &chemin)
{
    struct stat s {};
    return ::stat(QFile::encodeName(chemin).constData(), &s) == 0 ? int(s.st_mode & 07777) : -1;
}

} // namespace

class TestCacheCarnet : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void nouveauxEtDisparus();
    void cacheAbime_data();
    void cacheAbime();
    void illisibleRetenu();
    void chaqueChampGarde();
    void recueilEtCopieRestante();
    void recueilSeulementDesMoisClos();
    void supprimerUnRecueilli();
    void ecrivainsEtRecueilsEnMemeTemps();
    void arretGardeLeLu();
    void recueilApresLaLectureEtArrete();
    void lotsEtProgres();
    void chainesPartagees();
    void exportParLeCache();

private:
    QString noter(const Enregistrement &e, const QString &machine = u"poste"_s);
    QString chemin(const QString &nom) const { return m_dossier->filePath(u"carnet/"_s + nom); }

    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_carnet;
    QString m_cache;
};

void TestCacheCarnet::init()
{
    m_dossier = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dossier->isValid());
    m_carnet = m_dossier->filePath(u"carnet"_s);
    m_cache = m_dossier->filePath(u"cache/orvalis/carnet.cache"_s);
    QVERIFY(QDir().mkpath(m_carnet));
}

QString TestCacheCarnet::noter(const Enregistrement &e, const QString &machine)
{
    DossierCarnet carnet(m_carnet, machine);
    carnet.noter(e);
    const QStringList noms = nomsDuDossier(m_carnet, u"*.json"_s);
    // The newest id of this machine: ids begin with the date, then the machine.
    QString id;
    for (const QString &nom : noms)
        if (nom.contains(carnet.machine()))
            id = nom.chopped(5);
    return id;
}

void TestCacheCarnet::nouveauxEtDisparus()
{
    const QString a = noter(resultat(u"Ana"_s, septembre, 3600));
    const QString b = noter(resultat(u"Bel"_s, septembre.addDays(1), 3600));
    QCOMPARE(ids(lireCarnet(m_carnet, m_cache).enregistrements), (QStringList{a, b}));
    // Personal results: the cache for this account alone.
    QCOMPARE(mode(m_cache), 0600);
    QCOMPARE(mode(QFileInfo(m_cache).absolutePath()), 0700);

    // A record file never changes: once cached it is not read again, which a
    // file changed behind the cache's back shows.
    Enregistrement change = resultat(u"Changé"_s, septembre, 3600);
    ecrire(chemin(a + u".json"_s), QJsonDocument(change.versJson()).toJson());
    QVERIFY(QFile::remove(chemin(b + u".json"_s)));
    const QString c = noter(resultat(u"Cali"_s, septembre.addDays(2), 3600));
    const DossierCarnet::Lecture lecture = lireCarnet(m_carnet, m_cache);
    QCOMPARE(ids(lecture.enregistrements), (QStringList{a, c}));
    QCOMPARE(lecture.enregistrements.at(0).eleve, u"Ana"_s);
    QCOMPARE(lecture.enregistrements.at(1).eleve, u"Cali"_s);
    // The plain reading reads every file.
    QCOMPARE(DossierCarnet(m_carnet).lire().enregistrements.at(0).eleve, u"Changé"_s);

    // Forgotten once gone: a new file of the same name is read.
    QVERIFY(QFile::remove(chemin(a + u".json"_s)));
    QCOMPARE(ids(lireCarnet(m_carnet, m_cache).enregistrements), (QStringList{c}));
    ecrire(chemin(a + u".json"_s), QJsonDocument(change.versJson()).toJson());
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements.at(0).eleve, u"Changé"_s);
}

void TestCacheCarnet::cacheAbime_data()
{
    QTest::addColumn<QString>("abime");
    QTest::addRow("missing") << u"absent"_s;
    QTest::addRow("empty") << u"vide"_s;
    QTest::addRow("truncated") << u"tronque"_s;
    QTest::addRow("one byte changed") << u"octet"_s;
    QTest::addRow("another version, checksum right") << u"version"_s;
    QTest::addRow("another folder's") << u"dossier"_s;
    QTest::addRow("not a cache") << u"autre"_s;
}

// A cache that cannot be trusted is rebuilt from the folder: never a crash,
// never a record that is not in the folder as it is.
void TestCacheCarnet::cacheAbime()
{
    QFETCH(QString, abime);
    for (int n = 0; n < 5; ++n)
        noter(resultat(u"Élève %1"_s.arg(n), septembre.addDays(n), 3600));
    const DossierCarnet::Lecture attendu = DossierCarnet(m_carnet).lire();
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements, attendu.enregistrements);
    QFile f(m_cache);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray octets = f.readAll();
    f.close();
    const qsizetype empreinte = QCryptographicHash::hashLength(QCryptographicHash::Sha1);
    if (abime == u"absent"_s) {
        QVERIFY(QFile::remove(m_cache));
    } else if (abime == u"vide"_s) {
        octets.clear();
    } else if (abime == u"tronque"_s) {
        octets.truncate(octets.size() * 2 / 3);
    } else if (abime == u"octet"_s) {
        octets[octets.size() / 2] = char(octets.at(octets.size() / 2) ^ 0x20);
    } else if (abime == u"version"_s) {
        octets.chop(empreinte);
        octets[23] = char(octets.at(23) + 1); // the version, after the 20 bytes of the signature
        octets += QCryptographicHash::hash(octets, QCryptographicHash::Sha1);
    } else if (abime == u"dossier"_s) {
        // The same records planted under another folder's cache.
        const QString autre = m_dossier->filePath(u"autre"_s);
        QVERIFY(QDir().mkpath(autre));
        QVERIFY(QFile::copy(chemin(attendu.enregistrements.at(0).id + u".json"_s), autre + u"/x.json"_s));
        QVERIFY(QFile::remove(m_cache));
        lireCarnet(autre, m_cache);
    } else {
        octets = QByteArray(4096, 'z');
    }
    if (abime != u"absent"_s && abime != u"dossier"_s)
        ecrire(m_cache, octets);
    // A record whose file changed would show if the cache were still believed.
    Enregistrement change = resultat(u"Changé"_s, septembre, 3600);
    ecrire(chemin(attendu.enregistrements.at(0).id + u".json"_s), QJsonDocument(change.versJson()).toJson());
    const DossierCarnet::Lecture lu = lireCarnet(m_carnet, m_cache);
    QCOMPARE(lu.enregistrements.size(), attendu.enregistrements.size());
    QCOMPARE(lu.enregistrements.at(0).eleve, u"Changé"_s);
    QCOMPARE(ids(lu.enregistrements), ids(attendu.enregistrements));
    // Rebuilt: the next reading comes from it.
    QHash<QString, FichierCarnet> fichiers;
    ChainesCommunes chaines;
    QVERIFY(chargerCache(m_cache, m_carnet, fichiers, chaines));
    QCOMPARE(fichiers.size(), attendu.enregistrements.size());
}

// A file that is not a record is remembered with its reason, and not read again.
void TestCacheCarnet::illisibleRetenu()
{
    const QString a = noter(resultat(u"Ana"_s, septembre, 3600));
    ecrire(chemin(u"zz-abime.json"_s), "{\"version\": 1, \"eleve\": ");
    const DossierCarnet::Lecture premiere = lireCarnet(m_carnet, m_cache);
    const QList<DossierCarnet::Illisible> attendus{
        {u"zz-abime.json"_s, u"ce n'est pas un résultat entier, ou il tient une valeur impossible"_s}};
    QCOMPARE(premiere.illisibles, attendus);
    ecrire(chemin(u"zz-abime.json"_s), QJsonDocument(resultat(u"Bel"_s, septembre, 60).versJson()).toJson());
    const DossierCarnet::Lecture seconde = lireCarnet(m_carnet, m_cache);
    QCOMPARE(seconde.illisibles, attendus);
    QCOMPARE(ids(seconde.enregistrements), QStringList{a});
}

// Every field goes through the cache as it came, the question as the pupil
// saw it included.
void TestCacheCarnet::chaqueChampGarde()
{
    Enregistrement plein = resultat(u"Ana"_s, septembre, 86399);
    plein.id = u"20260914-235959-poste-1-abc"_s;
    plein.details[0].texte = u"Où dort-il ?"_s;
    plein.details[0].choix = QStringList{u"Dans une grange"_s, u"Dans un arbre"_s, u""_s};
    plein.details[0].bonne = 1;
    Enregistrement sansLecture = resultat(u"Bel"_s, septembre, 0);
    sansLecture.id = u"autre"_s;
    sansLecture.tempsLecture.reset();
    sansLecture.termine = false;
    sansLecture.details.clear();
    QHash<QString, FichierCarnet> fichiers{{u"a.json"_s, {{plein}, {}}},
                                            {u"recueil-2026-09-p-1.recueil"_s, {{plein, sansLecture}, u"raison"_s}},
                                            {u"b.json"_s, {{}, u"c'est un dossier"_s}}};
    QString raison;
    QVERIFY2(ecrireCache(m_cache, m_carnet, fichiers, raison), qPrintable(raison));
    QHash<QString, FichierCarnet> relus;
    ChainesCommunes chaines;
    QVERIFY(chargerCache(m_cache, m_carnet, relus, chaines));
    QCOMPARE(relus.keys().size(), 3);
    for (auto it = fichiers.cbegin(); it != fichiers.cend(); ++it) {
        QCOMPARE(relus.value(it.key()).enregistrements, it->enregistrements);
        QCOMPARE(relus.value(it.key()).raison, it->raison);
    }
}

void TestCacheCarnet::recueilEtCopieRestante()
{
    QStringList attendus;
    for (int n = 0; n < 6; ++n)
        attendus.append(noter(resultat(u"Élève %1"_s.arg(n), septembre.addDays(n), 3600)));
    const QString decembre = noter(resultat(u"Déc"_s, aujourdhui, 3600));
    attendus.append(decembre);
    const QList<Enregistrement> avant = DossierCarnet(m_carnet).lire().enregistrements;

    QString raison;
    QCOMPARE(recueillirAnciens(m_carnet, u"poste-A"_s, aujourdhui, raison, 3), 6);
    const QStringList recueils = nomsDuDossier(m_carnet, u"*.recueil"_s);
    QCOMPARE(recueils.size(), 1);
    QVERIFY2(recueils.at(0).startsWith(u"recueil-2026-09-poste-A-"_s), qPrintable(recueils.at(0)));
    QCOMPARE(nomsDuDossier(m_carnet, u"*.json"_s), QStringList{decembre + u".json"_s});
    // The same records, in the same order, for both readings.
    QCOMPARE(DossierCarnet(m_carnet).lire().enregistrements, avant);
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements, avant);

    // A loose copy that could not be removed (a pupil's file in a sticky
    // folder) is counted once, and the next gathering only removes it again.
    const QString restant = chemin(attendus.at(2) + u".json"_s);
    ecrire(restant, QJsonDocument(avant.at(2).versJson()).toJson());
    QCOMPARE(DossierCarnet(m_carnet).lire().enregistrements, avant);
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements, avant);
    QCOMPARE(recueillirAnciens(m_carnet, u"poste-B"_s, aujourdhui, raison, 1, m_cache), 0);
    QCOMPARE(nomsDuDossier(m_carnet, u"*.recueil"_s), recueils);
    QVERIFY(!QFile::exists(restant));
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements, avant);

    // Two machines that gathered the same records at once: counted once.
    QVERIFY(QFile::copy(chemin(recueils.at(0)), chemin(u"recueil-2026-09-poste-B-000000000000.recueil"_s)));
    QCOMPARE(DossierCarnet(m_carnet).lire().enregistrements, avant);
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements, avant);
}

void TestCacheCarnet::recueilSeulementDesMoisClos()
{
    for (int n = 0; n < 3; ++n) {
        noter(resultat(u"Oct"_s, QDate(2026, 10, 1 + n), 60));
        noter(resultat(u"Déc"_s, QDate(2026, 12, 1 + n), 60));
    }
    noter(resultat(u"Nov"_s, QDate(2026, 11, 3), 60));
    QString raison;
    // November has too few; December is not over.
    QCOMPARE(recueillirAnciens(m_carnet, u"p"_s, aujourdhui, raison, 2), 3);
    const QStringList recueils = nomsDuDossier(m_carnet, u"*.recueil"_s);
    QCOMPARE(recueils.size(), 1);
    QVERIFY(recueils.at(0).startsWith(u"recueil-2026-10-"_s));
    QCOMPARE(nomsDuDossier(m_carnet, u"*.json"_s).size(), 4);
}

void TestCacheCarnet::supprimerUnRecueilli()
{
    for (int n = 0; n < 4; ++n)
        noter(resultat(u"Élève %1"_s.arg(n), septembre.addDays(n), 3600));
    const QList<Enregistrement> avant = DossierCarnet(m_carnet).lire().enregistrements;
    QString raison;
    QCOMPARE(recueillirAnciens(m_carnet, u"p"_s, aujourdhui, raison, 1), 4);
    const QStringList ancien = nomsDuDossier(m_carnet, u"*.recueil"_s);
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements, avant);

    QVERIFY2(DossierCarnet(m_carnet, u"p"_s).supprimer({avant.at(1).id, avant.at(3).id}, raison), qPrintable(raison));
    const QStringList nouveau = nomsDuDossier(m_carnet, u"*.recueil"_s);
    QCOMPARE(nouveau.size(), 1);
    QVERIFY(nouveau != ancien);
    QVERIFY(nomsDuDossier(m_carnet, u".*"_s).filter(u".tmp"_s).isEmpty());
    const QList<Enregistrement> restent{avant.at(0), avant.at(2)};
    QCOMPARE(DossierCarnet(m_carnet).lire().enregistrements, restent);
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements, restent);
    // The last ones: no gathered file is left.
    QVERIFY(DossierCarnet(m_carnet, u"p"_s).supprimer(ids(restent), raison));
    QVERIFY(nomsDuDossier(m_carnet, u"*.recueil"_s).isEmpty());
    QVERIFY(lireCarnet(m_carnet, m_cache).enregistrements.isEmpty());
}

// Two machines write records of a closed month while two others gather
// them and a reader reads again and again: each reading holds every record
// written before it began, each once.
void TestCacheCarnet::ecrivainsEtRecueilsEnMemeTemps()
{
    constexpr int parEcrivain = 250;
    std::mutex verrou;
    QSet<QString> ecrits;
    std::atomic<int> ecrivainsFinis{0};
    const auto ecrivain = [&](const QString &machine) {
        DossierCarnet carnet(m_carnet, machine);
        for (int n = 0; n < parEcrivain; ++n) {
            carnet.noter(resultat(machine, septembre.addDays(n % 10), n));
            if (carnet.enAttente() != 0)
                break;
        }
        ++ecrivainsFinis;
    };
    std::atomic<int> recueillis{0};
    std::atomic<bool> echec{false};
    const auto recueilleur = [&](const QString &machine) {
        const QString cache = m_dossier->filePath(u"cache-"_s + machine);
        while (ecrivainsFinis < 2) {
            QString raison;
            const int n = recueillirAnciens(m_carnet, machine, aujourdhui, raison, 20, cache);
            if (n < 0)
                echec = true;
            else
                recueillis += n;
        }
    };
    // The ids written so far, as the writers' folder shows them once written.
    const auto dejaEcrits = [&] {
        const std::lock_guard garde(verrou);
        return ecrits;
    };
    std::vector<std::thread> fils;
    fils.emplace_back(ecrivain, u"ecrivain-A"_s);
    fils.emplace_back(ecrivain, u"ecrivain-B"_s);
    fils.emplace_back(recueilleur, u"recueil-A"_s);
    fils.emplace_back(recueilleur, u"recueil-B"_s);
    int lectures = 0;
    bool fin = false;
    while (!fin) {
        fin = ecrivainsFinis == 2;
        // What is in a file now stays readable in some file from now on.
        QSet<QString> avant;
        for (const QString &nom : nomsDuDossier(m_carnet, u"*.json"_s))
            avant.insert(nom.chopped(5));
        const DossierCarnet::Lecture lecture = lectures % 2 == 0 ? DossierCarnet(m_carnet).lire()
                                                                 : lireCarnet(m_carnet, m_cache);
        const QStringList lus = ids(lecture.enregistrements);
        const QSet<QString> ensemble(lus.cbegin(), lus.cend());
        QCOMPARE(ensemble.size(), lus.size());
        QVERIFY(ensemble.contains(avant));
        QVERIFY(ensemble.contains(dejaEcrits()));
        {
            const std::lock_guard garde(verrou);
            ecrits.unite(avant);
        }
        QVERIFY(lecture.illisibles.isEmpty());
        ++lectures;
    }
    for (std::thread &f : fils)
        f.join();
    QVERIFY(!echec);
    const QList<Enregistrement> tous = DossierCarnet(m_carnet).lire().enregistrements;
    QCOMPARE(tous.size(), 2 * parEcrivain);
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements, tous);
    qInfo("%d readings, %d records gathered", lectures, int(recueillis));
}

// A closing window stops the reading: what the cache knows is given, nothing
// more is read, and the next reading reads the rest.
void TestCacheCarnet::arretGardeLeLu()
{
    for (int n = 0; n < 3; ++n)
        noter(resultat(u"Ana"_s, septembre.addDays(n), 60));
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements.size(), 3);
    for (int n = 0; n < 60; ++n)
        noter(resultat(u"Bel"_s, septembre.addDays(5), n));
    SuiviLecture suivi;
    int appels = 0;
    suivi.arrete = [&] { return ++appels > 0; };
    QCOMPARE(lireCarnet(m_carnet, m_cache, suivi).enregistrements.size(), 3);
    QVERIFY(appels > 0);
    QCOMPARE(lireCarnet(m_carnet, m_cache).enregistrements.size(), 63);
}

// The reading is told whole before the gathering begins; a gathering
// stopped midway leaves every record whole, gathered or loose, and each is
// counted once.
void TestCacheCarnet::recueilApresLaLectureEtArrete()
{
    for (int n = 0; n < 40; ++n)
        noter(resultat(u"Élève %1"_s.arg(n), septembre.addDays(n % 20), 60 + n));
    QStringList attendus;
    for (const QString &nom : nomsDuDossier(m_carnet, u"*.json"_s))
        attendus.append(nom.chopped(5));
    SuiviLecture suivi;
    suivi.machineRecueil = u"poste-A"_s;
    suivi.aujourdhui = aujourdhui;
    suivi.seuilRecueil = 10;
    bool lu = false;
    int apres = 0;
    suivi.lu = [&](const DossierCarnet::Lecture &) {
        QCOMPARE(nomsDuDossier(m_carnet, u"*.recueil"_s).size(), 0);
        lu = true;
    };
    // Stopped after a few removals of loose files already gathered.
    suivi.arrete = [&] { return lu && ++apres > 5; };
    const DossierCarnet::Lecture lecture = lireCarnet(m_carnet, m_cache, suivi);
    QVERIFY(lu);
    QCOMPARE(ids(lecture.enregistrements), attendus);
    QCOMPARE(nomsDuDossier(m_carnet, u"*.recueil"_s).size(), 1);
    const qsizetype seuls = nomsDuDossier(m_carnet, u"*.json"_s).size();
    QVERIFY2(seuls > 0 && seuls < 40, qPrintable(QString::number(seuls)));
    QCOMPARE(ids(lireCarnet(m_carnet, m_cache).enregistrements), attendus);
    QCOMPARE(ids(DossierCarnet(m_carnet).lire().enregistrements), attendus);
}

void TestCacheCarnet::lotsEtProgres()
{
    for (int n = 0; n < 5; ++n)
        noter(resultat(u"Ana"_s, septembre.addDays(n), 60));
    QString raison;
    QCOMPARE(recueillirAnciens(m_carnet, u"p"_s, aujourdhui, raison, 1, m_cache), 5);
    // A loose copy still there, and new ones.
    const QList<Enregistrement> recueillis = DossierCarnet(m_carnet).lire().enregistrements;
    ecrire(chemin(recueillis.at(0).id + u".json"_s), QJsonDocument(recueillis.at(0).versJson()).toJson());
    for (int n = 0; n < 4; ++n)
        noter(resultat(u"Bel"_s, aujourdhui, n));
    SuiviLecture suivi;
    QList<Enregistrement> recus;
    QList<std::pair<int, int>> progres;
    suivi.lot = [&](QList<Enregistrement> lot) { recus += lot; };
    suivi.progres = [&](int lus, int total) { progres.append({lus, total}); };
    const DossierCarnet::Lecture lecture = lireCarnet(m_carnet, m_cache, suivi);
    QVERIFY(lecture.enregistrements.isEmpty());
    QCOMPARE(recus.size(), 9);
    const QStringList recusIds = ids(recus);
    QCOMPARE(QSet<QString>(recusIds.cbegin(), recusIds.cend()).size(), 9);
    QVERIFY(!progres.isEmpty());
    // First what the cache knows, last all of it.
    QCOMPARE(progres.constFirst(), std::pair(5, 10));
    QCOMPARE(progres.constLast(), std::pair(9, 9));
}

// Equal strings of different records share one allocation, read from the
// files as from the cache.
void TestCacheCarnet::chainesPartagees()
{
    Enregistrement e = resultat(u"Zoé"_s, septembre, 60);
    noter(e);
    noter(e);
    for (int lecture = 0; lecture < 2; ++lecture) {
        const QList<Enregistrement> lus = lireCarnet(m_carnet, m_cache).enregistrements;
        QCOMPARE(lus.size(), 2);
        const Enregistrement &a = lus.at(0);
        const Enregistrement &b = lus.at(1);
        QCOMPARE(a.eleve.constData(), b.eleve.constData());
        QCOMPARE(a.texte.constData(), b.texte.constData());
        QCOMPARE(a.suivi.constData(), b.suivi.constData());
        QVERIFY(a.details.at(0).reponses.isSharedWith(b.details.at(0).reponses));
        // The same letter and the same reply in different places, too.
        QCOMPARE(a.details.at(0).reponses.at(1).verdict.constData(), b.details.at(2).reponses.at(0).verdict.constData());
        QCOMPARE(a.details.at(0).reponses.at(1).saisie.constData(), b.details.at(2).reponses.at(0).saisie.constData());
    }
}

// The command line's export reads through the cache, in $XDG_CACHE_HOME.
void TestCacheCarnet::exportParLeCache()
{
    const QString a = noter(resultat(u"Ana"_s, septembre, 3600));
    const QByteArray ancien = qgetenv("XDG_CACHE_HOME");
    const bool avait = qEnvironmentVariableIsSet("XDG_CACHE_HOME");
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dossier->filePath(u"xdg-cache"_s)));
    const QString cache = cacheParDefaut(m_carnet);
    QString erreurs;
    const int statut = exporterCarnet(m_carnet, m_dossier->filePath(u"classe.csv"_s), erreurs);
    if (avait)
        qputenv("XDG_CACHE_HOME", ancien);
    else
        qunsetenv("XDG_CACHE_HOME");
    QCOMPARE(statut, 0);
    QVERIFY2(cache.startsWith(m_dossier->filePath(u"xdg-cache/orvalis/"_s)), qPrintable(cache));
    QHash<QString, FichierCarnet> fichiers;
    ChainesCommunes chaines;
    QVERIFY(chargerCache(cache, m_carnet, fichiers, chaines));
    QCOMPARE(fichiers.keys(), QStringList{a + u".json"_s});
}

QTEST_GUILESS_MAIN(TestCacheCarnet)
#include "test_cache_carnet.moc"
