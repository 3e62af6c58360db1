// What LibreOffice Calc reads of the record book's export when a teacher
// opens it by double-click: the import dialog's defaults (tab, comma and
// semicolon as separators, " around text, UTF-8, French, quoted fields not
// forced to text, special numbers detected). The file is written by the
// program's own function, converted once by LibreOffice itself to a flat
// OpenDocument sheet, and its cells read back: type, value, text, formula.

#include "Enregistrement.h"
#include "ExportCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <cstdio>

using namespace Qt::StringLiterals;
using namespace orvalis;

namespace {

// The filter options of a default import (see above), in LibreOffice's order.
const QString filtreCsv = u"CSV:9/44/59,34,76,1,,1036,false,true"_s;

const auto espaceOffice = u"urn:oasis:names:tc:opendocument:xmlns:office:1.0"_s;
const auto espaceTable = u"urn:oasis:names:tc:opendocument:xmlns:table:1.0"_s;
const auto espaceTexte = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0"_s;

// One cell as the sheet holds it.
struct Cellule
{
    QString type;    // office:value-type; empty for an empty cell
    QString valeur;  // office:value, office:date-value or office:time-value
    QString texte;   // what the cell shows, paragraphs joined by line ends
    QString formule; // table:formula; empty when the cell is not a formula
};

// An ISO 8601 duration as LibreOffice writes time values (PT25H00M00S), in
// seconds; -1 for anything else.
qint64 secondesIso(const QString &duree)
{
    static const QRegularExpression forme(u"^P(?:(\\d+)D)?T(\\d+)H(\\d+)M(\\d+)(?:\\.\\d+)?S$"_s);
    const QRegularExpressionMatch m = forme.match(duree);
    if (!m.hasMatch())
        return -1;
    return ((m.captured(1).toLongLong() * 24 + m.captured(2).toLongLong()) * 60 + m.captured(3).toLongLong()) * 60
           + m.captured(4).toLongLong();
}

// A cell in one short line, for comparing rows: "float 66", "time 95 s",
// "string Martin, Zoé", "formula of:=1+1 float 2", "" when empty.
QString resume(const Cellule &c)
{
    QString valeur;
    if (c.type == u"string"_s)
        valeur = u"string "_s + c.texte;
    else if (c.type == u"time"_s)
        valeur = u"time %1 s"_s.arg(secondesIso(c.valeur));
    else if (!c.type.isEmpty())
        valeur = c.type + u' ' + c.valeur;
    return c.formule.isEmpty() ? valeur : u"formula "_s + c.formule + u' ' + valeur;
}

// The text inside a cell, up to its end tag: text:p paragraphs, with
// text:s, text:tab and text:line-break for spaces, tabs and line ends.
QString texteDeCellule(QXmlStreamReader &xml)
{
    QString texte;
    int paragraphes = 0;
    bool dansParagraphe = false; // the indentation between paragraphs is not text
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == u"table-cell"_s)
            break;
        if (xml.isEndElement() && xml.name() == u"p"_s && xml.namespaceUri() == espaceTexte)
            dansParagraphe = false;
        if (xml.isCharacters() && dansParagraphe)
            texte += xml.text();
        if (!xml.isStartElement() || xml.namespaceUri() != espaceTexte)
            continue;
        if (xml.name() == u"p"_s) {
            dansParagraphe = true;
            if (paragraphes++ > 0)
                texte += u'\n';
        }
        if (xml.name() == u"s"_s)
            texte += QString(qMax(1, xml.attributes().value(espaceTexte, u"c"_s).toInt()), u' ');
        else if (xml.name() == u"tab"_s)
            texte += u'\t';
        else if (xml.name() == u"line-break"_s)
            texte += u'\n';
    }
    return texte;
}

// The first sheet's rows, with repeated cells written out and the empty
// cells at the end of each row, and empty rows, left off.
QList<QList<Cellule>> lireFeuille(const QByteArray &fods, QString &erreur)
{
    QList<QList<Cellule>> lignes;
    QXmlStreamReader xml(fods);
    bool dansFeuille = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"table"_s && xml.namespaceUri() == espaceTable)
            break; // the first sheet only
        if (!xml.isStartElement() || xml.namespaceUri() != espaceTable)
            continue;
        if (xml.name() == u"table"_s) {
            dansFeuille = true;
        } else if (dansFeuille && xml.name() == u"table-row"_s) {
            lignes.append(QList<Cellule>());
        } else if (dansFeuille && xml.name() == u"table-cell"_s && !lignes.isEmpty()) {
            const QXmlStreamAttributes a = xml.attributes();
            Cellule c;
            c.type = a.value(espaceOffice, u"value-type"_s).toString();
            for (const QString &attribut : {u"value"_s, u"date-value"_s, u"time-value"_s, u"boolean-value"_s})
                if (a.hasAttribute(espaceOffice, attribut))
                    c.valeur = a.value(espaceOffice, attribut).toString();
            c.formule = a.value(espaceTable, u"formula"_s).toString();
            const int repetees = qBound(1, a.value(espaceTable, u"number-columns-repeated"_s).toInt(), 64);
            c.texte = texteDeCellule(xml);
            for (int i = 0; i < repetees; ++i)
                lignes.last().append(c);
        }
    }
    if (xml.hasError())
        erreur = xml.errorString();
    for (QList<Cellule> &ligne : lignes)
        while (!ligne.isEmpty() && ligne.last().type.isEmpty() && ligne.last().texte.isEmpty())
            ligne.removeLast();
    lignes.removeIf([](const QList<Cellule> &ligne) { return ligne.isEmpty(); });
    return lignes;
}

// The class of the sheet, one pupil a row: what the pupil typed as a name,
// and what the record holds of results and times.
struct Cas
{
    const char *ligne;
    QString nom;
    int reussite;
    int tempsTravail;
    std::optional<int> tempsLecture;
};

const QList<Cas> &classe()
{
    static const QList<Cas> cas = {
        {"plain name", u"Zoé"_s, 66, 95, 45},
        {"comma", u"Martin, Zoé"_s, 100, 125, 60},
        {"semicolon", u"Léo;Marc"_s, 33, 0, 0},
        {"tab", u"Inès\tLou"_s, 50, 59, std::nullopt},
        {"quotes", u"Ana \"la grande\""_s, 75, 3600, 90},
        {"line end", u"Lina\nRose"_s, 25, 3 * 3600 + 2 * 60 + 1, 600},
        {"more than a day of work", u"Théo"_s, 0, 25 * 3600, 24 * 3600 + 1},
        {"formula with =", u"=1+1"_s, 90, 30, 30},
        {"number with +", u"+33"_s, 10, 40, 20},
        {"formula with @", u"@SOMME(A1)"_s, 80, 50, 10},
        {"number with -", u"-3"_s, 40, 60, 5},
        {"formula with a quote and a semicolon", u"=HYPERLIEN(\"x\";\"y\")"_s, 60, 70, 35},
    };
    return cas;
}

// Where LibreOffice shows a name: in full, after the apostrophe that the
// export puts before a name starting like a formula (=, +, -, @), which a
// CSV file cannot hide as a cell typed by hand does.
QString nomLu(const QString &nom)
{
    return !nom.isEmpty() && QStringView(u"=+-@").contains(nom.front()) ? u'\'' + nom : nom;
}

Enregistrement enregistrement(const Cas &cas, int rang)
{
    Enregistrement e;
    e.eleve = cas.nom;
    e.texte = u"loup.txt"_s;
    e.date = QDate(2026, 12, 22);
    e.heure = 8 * 3600 + rang; // one second apart: the rows keep this order
    e.questions = 4;
    e.justes = 3;
    e.erreurs = 1;
    e.divers = 0;
    e.reussite = cas.reussite;
    e.suivi = u"VVFV"_s;
    e.tempsTravail = cas.tempsTravail;
    e.tempsLecture = cas.tempsLecture;
    e.mots = 120;
    e.termine = true;
    return e;
}

} // namespace

class TestTableur : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void entete();
    void lignes_data();
    void lignes();
    void reussiteDeLaClasse();

private:
    QTemporaryDir m_dossier;
    QList<QList<Cellule>> m_feuille; // header first
};

// One conversion for every case: LibreOffice takes seconds to start. Its
// profile, and whatever it keeps under the home folder, stay in the test's
// folder.
void TestTableur::initTestCase()
{
    QVERIFY(m_dossier.isValid());
    QList<Enregistrement> carnet;
    for (int i = 0; i < classe().size(); ++i)
        carnet.append(enregistrement(classe().at(i), i));
    const QString csv = m_dossier.filePath(u"carnet.csv"_s);
    QString raison;
    QVERIFY2(ecrireCsv(carnet, csv, raison), qPrintable(raison));

    const QString maison = m_dossier.filePath(u"maison"_s);
    QVERIFY(QDir().mkpath(maison));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_s, maison);
    env.insert(u"XDG_CONFIG_HOME"_s, maison + u"/.config"_s);
    env.insert(u"XDG_CACHE_HOME"_s, maison + u"/.cache"_s);
    env.insert(u"XDG_DATA_HOME"_s, maison + u"/.local/share"_s);
    env.insert(u"SAL_USE_VCLPLUGIN"_s, u"svp"_s);
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    QProcess soffice;
    soffice.setProcessEnvironment(env);
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    const QString profil = QUrl::fromLocalFile(m_dossier.filePath(u"profil"_s)).toString(QUrl::FullyEncoded);
    soffice.start(u"soffice"_s, {u"-env:UserInstallation="_s + profil, u"--headless"_s, u"--norestore"_s,
                                 u"--infilter="_s + filtreCsv, u"--convert-to"_s, u"fods"_s, u"--outdir"_s,
                                 m_dossier.path(), csv});
    QVERIFY2(soffice.waitForStarted(), qPrintable(soffice.errorString()));
    if (!soffice.waitForFinished(150'000)) {
        soffice.kill();
        soffice.waitForFinished();
        QFAIL("soffice did not finish the conversion in 150 s");
    }
    const QByteArray sortie = soffice.readAll();
    QVERIFY2(soffice.exitStatus() == QProcess::NormalExit && soffice.exitCode() == 0, sortie.constData());
    QFile fods(m_dossier.filePath(u"carnet.fods"_s));
    QVERIFY2(fods.open(QIODevice::ReadOnly), sortie.constData());
    QString erreur;
    m_feuille = lireFeuille(fods.readAll(), erreur);
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));

    // What LibreOffice read, cell by cell under its column's head, for the log.
    QString lu = u"row | column | text | type | value | formula\n"_s;
    for (int l = 1; l < m_feuille.size(); ++l)
        for (int c = 0; c < m_feuille.at(l).size(); ++c) {
            const Cellule &cellule = m_feuille.at(l).at(c);
            QString texte = cellule.texte;
            texte.replace(u'\t', u"\\t"_s).replace(u'\n', u"\\n"_s);
            lu += u"%1 | %2 | %3 | %4 | %5 | %6\n"_s.arg(l + 1).arg(m_feuille.constFirst().value(c).texte, texte,
                                                            cellule.type, cellule.valeur, cellule.formule);
        }
    QFile fichier(csv);
    QVERIFY(fichier.open(QIODevice::ReadOnly));
    const QString ecrit = QString::fromUtf8(fichier.readAll()).replace(u"\r\n"_s, u"\n"_s);
    qInfo().noquote() << u"The file:\n"_s + ecrit + u"LibreOffice read:\n"_s + lu;
}

// The head row as the program has always written it: every column's name,
// as text.
void TestTableur::entete()
{
    QVERIFY(!m_feuille.isEmpty());
    QStringList lue;
    for (const Cellule &c : m_feuille.constFirst())
        lue << resume(c);
    const QStringList attendue = {
        u"string Élève"_s, u"string Texte"_s, u"string Date"_s, u"string Heure"_s, u"string Questions"_s,
        u"string Justes"_s, u"string Erreurs"_s, u"string Divers"_s, u"string Réussite"_s, u"string Suivi"_s,
        u"string Temps de travail"_s, u"string Temps de lecture"_s, u"string Mots"_s,
        u"string Mots par minute"_s, u"string État"_s,
    };
    QCOMPARE(lue, attendue);
}

// Each pupil's row, cell by cell: the name whole and as text, never a
// formula; counts as numbers; the date as a date, the time of day and the
// durations as times of the right length.
void TestTableur::lignes_data()
{
    QTest::addColumn<int>("rang");
    QTest::addColumn<QStringList>("attendue");
    for (int i = 0; i < classe().size(); ++i) {
        const Cas &cas = classe().at(i);
        const QString lecture = cas.tempsLecture ? u"time %1 s"_s.arg(*cas.tempsLecture) : QString();
        const QString mpm = cas.tempsLecture && *cas.tempsLecture > 0
                                ? u"float %1"_s.arg(120 * 60 / *cas.tempsLecture)
                                : QString();
        QTest::addRow("%s", cas.ligne)
            << i
            << QStringList{u"string "_s + nomLu(cas.nom), u"string loup.txt"_s, u"date 2026-12-22"_s,
                           u"time %1 s"_s.arg(8 * 3600 + i), u"float 4"_s, u"float 3"_s, u"float 1"_s,
                           u"float 0"_s, u"float %1"_s.arg(cas.reussite), u"string VVFV"_s,
                           u"time %1 s"_s.arg(cas.tempsTravail), lecture, u"float 120"_s, mpm,
                           u"string terminé"_s};
    }
}

void TestTableur::lignes()
{
    QFETCH(int, rang);
    QFETCH(QStringList, attendue);
    QCOMPARE(m_feuille.size(), classe().size() + 1);
    QStringList lue;
    for (const Cellule &c : m_feuille.at(rang + 1))
        lue << resume(c);
    QCOMPARE(lue, attendue);
}

// The sum a teacher makes of the class's column "Réussite": every row's
// number in its own column, none shifted into another.
void TestTableur::reussiteDeLaClasse()
{
    const int colonne = 8;
    QCOMPARE(m_feuille.value(0).value(colonne).texte, u"Réussite"_s);
    double somme = 0;
    int nombres = 0;
    for (int l = 1; l < m_feuille.size(); ++l) {
        const Cellule c = m_feuille.at(l).value(colonne);
        if (c.type == u"float"_s) {
            somme += c.valeur.toDouble();
            ++nombres;
        }
    }
    int attendue = 0;
    for (const Cas &cas : classe())
        attendue += cas.reussite;
    QCOMPARE(nombres, classe().size());
    QCOMPARE(somme, double(attendue));
}

// Without LibreOffice there is nothing to ask: the test says so and is
// counted as skipped (77).
int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty()) {
        std::fputs("soffice is missing (libreoffice-calc-nogui): test skipped\n", stdout);
        return 77;
    }
    TestTableur test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_tableur.moc"
