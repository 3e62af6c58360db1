/*
 * Checks the program's command line at two levels. The first tests call the parser and the search
 * for a graphical session directly, with arguments, environment and X servers made up by the row.
 * The later ones start the real program through lancer() and compare its exit status, standard
 * output and standard error. initTestCase() must come first, since it finds the X display number
 * without a server that the connection test and the program tests use. The program runs with its
 * configuration and data folders inside a temporary folder shared by the whole class, and several
 * tests check that no data folder appeared there.
 */
#include "LigneDeCommande.h"
#include "SessionGraphique.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

// Makes the enumeration usable as a test column. The macro belongs at global scope, hence the full
// name.
Q_DECLARE_METATYPE(orvalis::Demande)

class TestLigneDeCommande : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void lire_data();
    void lire();
    void lireQuestionnaires_data();
    void lireQuestionnaires();
    void session_data();
    void session();
    void serveurX11();
    void aide();
    void programme_data();
    void programme();
    void commandesSansAffichage_data();
    void commandesSansAffichage();
    // Right once the import (GIFT) and the .qst writer are there.
    void importerSansAffichageBoutABout();

private:
    // Given to lancer() as the home of the program's own files. Tests check that its "data" folder
    // does not exist, so a new test whose program writes data there needs a folder of its own, or
    // it makes them fail.
    QTemporaryDir m_dossier;
    QString m_muet; // an X display number that no server holds
};

namespace {

// The whole text, final line end included: it is compared both with what sansSessionGraphique()
// returns and with what the program writes on standard error.
const QString pasDAffichage = u"orvalis : pas d'affichage graphique (DISPLAY ou WAYLAND_DISPLAY) : "
                              u"le programme a besoin d'une session graphique.\n"
                              u"Sans affichage, « orvalis --help » dit ce qui reste possible.\n"_s;

QString affichageMuet(const QString &affichage)
{
    // The two literals are joined before arg() is applied, so the %1 of the first line is filled.
    return u"orvalis : l'affichage graphique « %1 » ne répond pas : le programme a besoin d'une session graphique.\n"
           u"Sans affichage, « orvalis --help » dit ce qui reste possible.\n"_s.arg(affichage);
}

// Whether an X server holds display `n`: its socket, in the file system or
// in Linux's abstract namespace, where Xvfb and Xorg also listen.
bool affichagePris(int n)
{
    // Display n has the socket Xn: /tmp/.X11-unix/X93 for display 93.
    const QString socket = u"/tmp/.X11-unix/X%1"_s.arg(n);
    QFile sockets(u"/proc/net/unix"_s);
    // The kernel's list shows an abstract socket with "@" in front. The line end is part of the
    // search, so that X93 is not found in X930. Where the list cannot be read, only the socket
    // file counts.
    const bool abstrait = sockets.open(QIODevice::ReadOnly) && sockets.readAll().contains((u'@' + socket + u'\n').toLatin1());
    return abstrait || QFile::exists(socket);
}

} // namespace

void TestLigneDeCommande::initTestCase()
{
    QVERIFY(m_dossier.isValid());
    // Takes the first free number from 93 to 199; the loop stops as soon as m_muet is filled.
    for (int n = 93; n < 200 && m_muet.isEmpty(); ++n)
        if (!affichagePris(n))
            m_muet = u":%1"_s.arg(n);
    // Qt Test runs no test after a failure here, so the others can rely on m_muet being set.
    QVERIFY(!m_muet.isEmpty());
}

void TestLigneDeCommande::lire_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<Demande>("demande");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("plateforme");
    QTest::addColumn<QString>("affichage");
    QTest::addColumn<QString>("message"); // Erreur: its first line, then the usage unless it starts with "usage"
    using D = Demande;
    const QString rien;

    QTest::addRow("nothing: the window") << QStringList{} << D::Fenetre << rien << rien << rien << rien;
    QTest::addRow("--") << QStringList{u"--"_s} << D::Fenetre << rien << rien << rien << rien;
    // addRow() takes a printf format, so a name that comes from data goes through "%s".
    for (const QString &a : {u"-h"_s, u"--help"_s, u"-help"_s})
        QTest::addRow("%s", qPrintable(a)) << QStringList{a} << D::Aide << rien << rien << rien << rien;
    // Help also drops what the other options gave: the file column is empty although c.csv was
    // read before it.
    QTest::addRow("--help wins over an export") << QStringList{u"--exporter-carnet"_s, u"c.csv"_s, u"--help"_s}
                                                << D::Aide << rien << rien << rien << rien;
    for (const QString &a : {u"-v"_s, u"--version"_s, u"-version"_s})
        QTest::addRow("%s", qPrintable(a)) << QStringList{a} << D::Version << rien << rien << rien << rien;

    QTest::addRow("export") << QStringList{u"--exporter-carnet"_s, u"classe.csv"_s} << D::ExporterCarnet
                            << u"classe.csv"_s << rien << rien << rien;
    QTest::addRow("export, file after =") << QStringList{u"--exporter-carnet=classe.csv"_s} << D::ExporterCarnet
                                          << u"classe.csv"_s << rien << rien << rien;
    // What follows "=" is the file whatever its first character is; as a separate argument,
    // "-a.csv" would look like an option.
    QTest::addRow("export, file starting with - after =") << QStringList{u"--exporter-carnet=-a.csv"_s}
                                                          << D::ExporterCarnet << u"-a.csv"_s << rien << rien << rien;
    // After "--", arguments are names and no longer options. The "--" itself is not taken for the
    // file.
    QTest::addRow("export, file starting with - after --") << QStringList{u"--exporter-carnet"_s, u"--"_s, u"-a.csv"_s}
                                                           << D::ExporterCarnet << u"-a.csv"_s << rien << rien << rien;
    // Not an error for the parser: the request is kept with an empty file name, and the export has
    // to deal with it.
    QTest::addRow("export without a file: the export says so")
        << QStringList{u"--exporter-carnet"_s} << D::ExporterCarnet << rien << rien << rien << rien;
    // An error gives back no file, not even the first one, and the message names the argument in
    // excess.
    QTest::addRow("export, two files")
        << QStringList{u"--exporter-carnet"_s, u"a.csv"_s, u"b.csv"_s} << D::Erreur << rien << rien << rien
        << u"orvalis : un seul fichier après « --exporter-carnet » : « b.csv » est de trop."_s;
    // The file is optional here, so an empty name is a normal request and not a missing argument.
    QTest::addRow("password, the user's file") << QStringList{u"--definir-mot-de-passe"_s} << D::DefinirMotDePasse
                                               << rien << rien << rien << rien;
    QTest::addRow("password, a school's file") << QStringList{u"--definir-mot-de-passe"_s, u"ecole.conf"_s}
                                               << D::DefinirMotDePasse << u"ecole.conf"_s << rien << rien << rien;
    // This command answers with its own usage line, and the general usage does not follow. lire()
    // recognises the case by the word "usage" at the start of the row's message.
    QTest::addRow("password, two files: its own usage line")
        << QStringList{u"--definir-mot-de-passe"_s, u"a.conf"_s, u"b.conf"_s} << D::Erreur << rien << rien << rien
        << u"usage : orvalis --definir-mot-de-passe [FICHIER]"_s;
    QTest::addRow("export and password")
        << QStringList{u"--exporter-carnet"_s, u"a.csv"_s, u"--definir-mot-de-passe"_s} << D::Erreur << rien << rien
        << rien << u"orvalis : les options « --exporter-carnet » et « --definir-mot-de-passe » ne vont pas ensemble."_s;

    QTest::addRow("unknown option") << QStringList{u"--inconnue"_s} << D::Erreur << rien << rien << rien
                                    << u"orvalis : option inconnue : « --inconnue »."_s;
    QTest::addRow("unknown one-letter option") << QStringList{u"-x"_s} << D::Erreur << rien << rien << rien
                                               << u"orvalis : option inconnue : « -x »."_s;
    // An unknown option is quoted as typed, with its value.
    QTest::addRow("unknown option after an export")
        << QStringList{u"--exporter-carnet"_s, u"a.csv"_s, u"--vite=oui"_s} << D::Erreur << rien << rien << rien
        << u"orvalis : option inconnue : « --vite=oui »."_s;
    // Short options are not grouped: "-hv" is one unknown option, not -h and -v.
    QTest::addRow("two letters are not two options") << QStringList{u"-hv"_s} << D::Erreur << rien << rien << rien
                                                     << u"orvalis : option inconnue : « -hv »."_s;
    // For a known option the message gives the name alone, without the value "oui".
    QTest::addRow("a value given to --help") << QStringList{u"--help=oui"_s} << D::Erreur << rien << rien << rien
                                             << u"orvalis : l'option « --help » ne prend pas de valeur."_s;
    QTest::addRow("a file to open") << QStringList{u"renard.txt"_s} << D::Erreur << rien << rien << rien
                                    << u"orvalis : argument inattendu : « renard.txt » "
                                       u"(le programme n'ouvre pas de fichier donné ainsi)."_s;
    // A single dash names no option, so it gets the message of a stray argument.
    QTest::addRow("a lone -") << QStringList{u"-"_s} << D::Erreur << rien << rien << rien
                              << u"orvalis : argument inattendu : « - » "
                                 u"(le programme n'ouvre pas de fichier donné ainsi)."_s;

    // Qt's options stay Qt's.
    QTest::addRow("-platform offscreen") << QStringList{u"-platform"_s, u"offscreen"_s} << D::Fenetre << rien
                                         << u"offscreen"_s << rien << rien;
    // Either number of dashes is accepted. Of the two platforms, minimal then xcb, the second is
    // kept, and the display between them is recorded on its own.
    QTest::addRow("--platform and -display, the last one kept")
        << QStringList{u"--platform"_s, u"minimal"_s, u"-display"_s, u":5"_s, u"-platform"_s, u"xcb"_s}
        << D::Fenetre << rien << u"xcb"_s << u":5"_s << rien;
    // -style, -session, -qwindowgeometry and -geometry take the argument after them. Otherwise
    // "fusion" or "1a2b" would be refused as a stray file, as renard.txt is. -reverse and
    // -widgetcount take nothing.
    QTest::addRow("Qt's style, direction, session, geometry")
        << QStringList{u"-style"_s, u"fusion"_s, u"--style=fusion"_s, u"-reverse"_s, u"-session"_s, u"1a2b"_s,
                       u"-qwindowgeometry"_s, u"640x480+0+0"_s, u"-geometry"_s, u"640x480"_s, u"-widgetcount"_s}
        << D::Fenetre << rien << rien << rien << rien;
    // --help stands where the window title is expected, so it is swallowed as the value and the
    // window is still asked for.
    QTest::addRow("a value of Qt's is not an option of ours")
        << QStringList{u"-qwindowtitle"_s, u"--help"_s} << D::Fenetre << rien << rien << rien << rien;
    // The platform is recorded even though an export was asked for: the two do not exclude each
    // other.
    QTest::addRow("Qt's option beside an export")
        << QStringList{u"-platform"_s, u"offscreen"_s, u"--exporter-carnet"_s, u"c.csv"_s} << D::ExporterCarnet
        << u"c.csv"_s << u"offscreen"_s << rien << rien;
    // --style=fusion is accepted in a row above but this form is not: whether "=" is allowed
    // depends on the option.
    QTest::addRow("Qt takes no -platform=") << QStringList{u"-platform=offscreen"_s} << D::Erreur << rien << rien
                                            << rien << u"orvalis : option inconnue : « -platform=offscreen »."_s;
    QTest::addRow("Qt takes no -reverse=") << QStringList{u"-reverse=1"_s} << D::Erreur << rien << rien << rien
                                           << u"orvalis : option inconnue : « -reverse=1 »."_s;
}

void TestLigneDeCommande::lire()
{
    QFETCH(QStringList, arguments);
    QFETCH(Demande, demande);
    QFETCH(QString, fichier);
    QFETCH(QString, plateforme);
    QFETCH(QString, affichage);
    QFETCH(QString, message);

    // The parser expects the program's name first, as in QCoreApplication::arguments(), and it
    // must not be taken for a file.
    const LigneDeCommande ligne = lireLigneDeCommande(QStringList{u"/usr/bin/orvalis"_s} + arguments);
    QCOMPARE(ligne.demande, demande);
    QCOMPARE(ligne.fichier, fichier);
    QCOMPARE(ligne.plateforme, plateforme);
    QCOMPARE(ligne.affichage, affichage);
    // Outside the error case the message must be empty; the table's message column is not looked
    // at.
    if (demande != Demande::Erreur) {
        QCOMPARE(ligne.message, QString());
        return;
    }
    // The row holds only the first line. A message that starts with "usage" is followed by a line
    // end; the others by an empty line and the whole usage.
    QCOMPARE(ligne.message, message.startsWith(u"usage"_s) ? message + u'\n' : message + u"\n\n"_s + usage());
}

// The questionnaire commands: a source and what is written from it, or a folder.
void TestLigneDeCommande::lireQuestionnaires_data()
{
    QTest::addColumn<QStringList>("arguments"); // after the program's name
    QTest::addColumn<Demande>("demande");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("remplacer");
    QTest::addColumn<QString>("message"); // Erreur: its first line, then the usage
    using D = Demande;
    const QString rien;

    // The order of the names decides: source first, kept in fichier, then the questionnaire to
    // write, kept in destination.
    QTest::addRow("import") << QStringList{u"--importer"_s, u"cours.gift"_s, u"cours.qst"_s} << D::Importer
                            << u"cours.gift"_s << u"cours.qst"_s << false << rien;
    QTest::addRow("import, replacing, the option first")
        << QStringList{u"--remplacer"_s, u"--importer"_s, u"cours.xml"_s, u"cours.qst"_s} << D::Importer
        << u"cours.xml"_s << u"cours.qst"_s << true << rien;
    // The name after "=" is the source, and the first free argument then becomes the destination,
    // as if both had been given separately.
    QTest::addRow("import, the source after =")
        << QStringList{u"--importer=cours.gift"_s, u"cours.qst"_s, u"--remplacer"_s} << D::Importer << u"cours.gift"_s
        << u"cours.qst"_s << true << rien;
    QTest::addRow("import, names starting with - after --")
        << QStringList{u"--importer"_s, u"--"_s, u"-a.gift"_s, u"-a.qst"_s} << D::Importer << u"-a.gift"_s
        << u"-a.qst"_s << false << rien;
    QTest::addRow("GIFT export") << QStringList{u"--exporter-gift"_s, u"loup.qst"_s, u"loup.gift"_s}
                                 << D::ExporterGift << u"loup.qst"_s << u"loup.gift"_s << false << rien;
    QTest::addRow("Moodle XML export") << QStringList{u"--exporter-moodle"_s, u"loup.qst"_s, u"loup.xml"_s}
                                       << D::ExporterMoodle << u"loup.qst"_s << u"loup.xml"_s << false << rien;
    // A check writes nothing, so it has one name, the folder, and destination stays empty.
    QTest::addRow("check") << QStringList{u"--verifier"_s, u"textes"_s} << D::Verifier << u"textes"_s << rien
                           << false << rien;
    QTest::addRow("check, the folder after =") << QStringList{u"--verifier=/srv/textes"_s} << D::Verifier
                                               << u"/srv/textes"_s << rien << false << rien;
    // The single file would be an error for an import, but help is asked for and comes first.
    QTest::addRow("--help wins over an import")
        << QStringList{u"--importer"_s, u"a.gift"_s, u"--help"_s} << D::Aide << rien << rien << false << rien;

    // Unlike the export of the record book, a missing file is refused here by the parser, and the
    // message says what each of the two files is.
    QTest::addRow("import, one file")
        << QStringList{u"--importer"_s, u"cours.gift"_s} << D::Erreur << rien << rien << false
        << u"orvalis : « --importer » attend deux fichiers : la source (GIFT ou Moodle XML), "
           u"puis le questionnaire à écrire."_s;
    QTest::addRow("import, three files")
        << QStringList{u"--importer"_s, u"a.gift"_s, u"a.qst"_s, u"b.qst"_s} << D::Erreur << rien << rien << false
        << u"orvalis : deux fichiers après « --importer » : « b.qst » est de trop."_s;
    QTest::addRow("GIFT export, no file")
        << QStringList{u"--exporter-gift"_s} << D::Erreur << rien << rien << false
        << u"orvalis : « --exporter-gift » attend deux fichiers : le questionnaire (.qst), "
           u"puis le fichier GIFT à écrire."_s;
    QTest::addRow("Moodle XML export, one file")
        << QStringList{u"--exporter-moodle"_s, u"loup.qst"_s} << D::Erreur << rien << rien << false
        << u"orvalis : « --exporter-moodle » attend deux fichiers : le questionnaire (.qst), "
           u"puis le fichier Moodle XML à écrire."_s;
    QTest::addRow("check, no folder") << QStringList{u"--verifier"_s} << D::Erreur << rien << rien << false
                                      << u"orvalis : « --verifier » attend le dossier des textes à vérifier."_s;
    QTest::addRow("check, two folders")
        << QStringList{u"--verifier"_s, u"a"_s, u"b"_s} << D::Erreur << rien << rien << false
        << u"orvalis : un seul dossier après « --verifier » : « b » est de trop."_s;
    // The message names --importer first although --verifier was typed first: the order is the
    // program's, not the user's.
    QTest::addRow("import and check")
        << QStringList{u"--verifier"_s, u"textes"_s, u"--importer"_s, u"a.gift"_s} << D::Erreur << rien << rien
        << false << u"orvalis : les options « --importer » et « --verifier » ne vont pas ensemble."_s;
    QTest::addRow("the two exports")
        << QStringList{u"--exporter-gift"_s, u"--exporter-moodle"_s, u"a.qst"_s, u"a.x"_s} << D::Erreur << rien
        << rien << false << u"orvalis : les options « --exporter-gift » et « --exporter-moodle » ne vont pas ensemble."_s;
    // --verifier has no folder here either, yet the message is about the two options: the conflict
    // is reported before a missing name.
    QTest::addRow("the record book's export and a check")
        << QStringList{u"--exporter-carnet"_s, u"c.csv"_s, u"--verifier"_s} << D::Erreur << rien << rien << false
        << u"orvalis : les options « --exporter-carnet » et « --verifier » ne vont pas ensemble."_s;
    QTest::addRow("--remplacer alone") << QStringList{u"--remplacer"_s} << D::Erreur << rien << rien << false
                                       << u"orvalis : l'option « --remplacer » ne va qu'avec « --importer »."_s;
    // The two files are right for the export; the option alone makes the line an error, since only
    // an import can replace a file.
    QTest::addRow("--remplacer with an export")
        << QStringList{u"--exporter-gift"_s, u"a.qst"_s, u"a.gift"_s, u"--remplacer"_s} << D::Erreur << rien << rien
        << false << u"orvalis : l'option « --remplacer » ne va qu'avec « --importer »."_s;
    QTest::addRow("--remplacer takes no value")
        << QStringList{u"--importer"_s, u"a.gift"_s, u"a.qst"_s, u"--remplacer=oui"_s} << D::Erreur << rien << rien
        << false << u"orvalis : l'option « --remplacer » ne prend pas de valeur."_s;
}

void TestLigneDeCommande::lireQuestionnaires()
{
    QFETCH(QStringList, arguments);
    QFETCH(Demande, demande);
    QFETCH(QString, fichier);
    QFETCH(QString, destination);
    QFETCH(bool, remplacer);
    QFETCH(QString, message);

    const LigneDeCommande ligne = lireLigneDeCommande(QStringList{u"orvalis"_s} + arguments);
    // Compared first: when a row fails because the line was refused, the report shows the parser's
    // explanation rather than two differing fields.
    QCOMPARE(ligne.message, message.isEmpty() ? QString() : message + u"\n\n"_s + usage());
    QCOMPARE(ligne.demande, demande);
    QCOMPARE(ligne.fichier, fichier);
    QCOMPARE(ligne.destination, destination);
    QCOMPARE(ligne.remplacer, remplacer);
}

void TestLigneDeCommande::session_data()
{
    QTest::addColumn<QStringList>("arguments");   // Qt's, after the program's name
    QTest::addColumn<QStringList>("environnement"); // NAME=VALUE
    // Stands for the servers that would answer. No connection is made in this test, so display
    // numbers are free to choose.
    QTest::addColumn<QStringList>("repondent");   // the X displays with a server
    QTest::addColumn<QString>("message");         // "muet :N" for that display's message
    const QString ok;

    QTest::addRow("X11 display") << QStringList{} << QStringList{u"DISPLAY=:0"_s} << QStringList{u":0"_s} << ok;
    // The server on :0 would answer, but nothing names it: the program must not try a display of
    // its own choosing.
    QTest::addRow("no display") << QStringList{} << QStringList{} << QStringList{u":0"_s} << pasDAffichage;
    // A variable that is set but empty counts as absent, so the message is the one for no display,
    // not the one for a silent display.
    QTest::addRow("empty DISPLAY") << QStringList{} << QStringList{u"DISPLAY="_s, u"WAYLAND_DISPLAY="_s}
                                   << QStringList{} << pasDAffichage;
    QTest::addRow("silent X11 display") << QStringList{} << QStringList{u"DISPLAY=:93"_s} << QStringList{}
                                        << u"muet :93"_s;
    // Naming a Wayland display is enough; no server answers in this row and none is asked.
    QTest::addRow("Wayland") << QStringList{} << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s} << QStringList{} << ok;
    QTest::addRow("Wayland before a silent X11")
        << QStringList{} << QStringList{u"WAYLAND_DISPLAY=wayland-0"_s, u"DISPLAY=:93"_s} << QStringList{} << ok;
    QTest::addRow("offscreen") << QStringList{} << QStringList{u"QT_QPA_PLATFORM=offscreen"_s} << QStringList{} << ok;
    // The arguments after ":" are set aside before the platform is recognised.
    QTest::addRow("minimal, with arguments")
        << QStringList{} << QStringList{u"QT_QPA_PLATFORM=minimal:enable_fonts"_s} << QStringList{} << ok;
    QTest::addRow("vnc") << QStringList{} << QStringList{u"QT_QPA_PLATFORM=vnc"_s} << QStringList{} << ok;
    // Asking for xcb leaves X11 as the only way, so WAYLAND_DISPLAY does not help. The Wayland row
    // with only DISPLAY is the mirror case.
    QTest::addRow("xcb asked, only Wayland")
        << QStringList{} << QStringList{u"QT_QPA_PLATFORM=xcb"_s, u"WAYLAND_DISPLAY=wayland-0"_s} << QStringList{}
        << pasDAffichage;
    QTest::addRow("XCB in capitals, silent")
        << QStringList{} << QStringList{u"QT_QPA_PLATFORM=XCB"_s, u"DISPLAY=:93"_s} << QStringList{} << u"muet :93"_s;
    QTest::addRow("Wayland asked, only X11")
        << QStringList{} << QStringList{u"QT_QPA_PLATFORM=wayland"_s, u"DISPLAY=:0"_s} << QStringList{u":0"_s}
        << pasDAffichage;
    // A list separated by ";" is accepted if one of its platforms can work: Wayland has no display
    // here, xcb has :0.
    QTest::addRow("Wayland then xcb, X11 there")
        << QStringList{} << QStringList{u"QT_QPA_PLATFORM=wayland;xcb"_s, u"DISPLAY=:0"_s} << QStringList{u":0"_s}
        << ok;
    // The option wins over the variable in both directions: offscreen needs no display at all, and
    // in the next row xcb needs one although the variable says offscreen.
    QTest::addRow("-platform offscreen over QT_QPA_PLATFORM")
        << QStringList{u"-platform"_s, u"offscreen"_s} << QStringList{u"QT_QPA_PLATFORM=xcb"_s} << QStringList{}
        << ok;
    QTest::addRow("-platform xcb over QT_QPA_PLATFORM=offscreen")
        << QStringList{u"-platform"_s, u"xcb"_s} << QStringList{u"QT_QPA_PLATFORM=offscreen"_s} << QStringList{}
        << pasDAffichage;
    QTest::addRow("-display over a silent DISPLAY")
        << QStringList{u"-display"_s, u":5"_s} << QStringList{u"DISPLAY=:93"_s} << QStringList{u":5"_s} << ok;
    // -display replaces DISPLAY altogether. Its silent server is the one named in the message, and
    // there is no falling back to :0, which would have answered.
    QTest::addRow("-display silent, DISPLAY there")
        << QStringList{u"-display"_s, u"hote:7"_s} << QStringList{u"DISPLAY=:0"_s} << QStringList{u":0"_s}
        << u"muet hote:7"_s;
}

void TestLigneDeCommande::session()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, environnement);
    QFETCH(QStringList, repondent);
    QFETCH(QString, message);

    // Starts empty, not as a copy of the real environment, so the machine's own DISPLAY cannot
    // change the result.
    QProcessEnvironment env;
    // The name is what stands before the first "=", the value all the rest; "DISPLAY=" gives a
    // variable that exists with an empty value.
    for (const QString &variable : std::as_const(environnement))
        env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QStringList essayes;
    // Takes the place of the real connection: it answers from the row's list and notes each
    // display it was asked about, for the check at the end.
    const auto repond = [&](const QString &affichage) {
        essayes << affichage;
        return repondent.contains(affichage);
    };
    const QString dit = sansSessionGraphique(lireLigneDeCommande(QStringList{u"orvalis"_s} + arguments), env, repond);
    // mid(5) drops "muet " and leaves the display: "muet :93" stands for the whole message about
    // ":93".
    QCOMPARE(dit, message.startsWith(u"muet "_s) ? affichageMuet(message.mid(5)) : message);
    // Only an X display that Qt would try is asked.
    for (const QString &affichage : std::as_const(essayes))
        QVERIFY2(environnement.contains(u"DISPLAY="_s + affichage) || arguments.contains(affichage),
                 qPrintable(affichage));
}

// The real connection: a display with no server, and the tests' own when
// there is one.
void TestLigneDeCommande::serveurX11()
{
    QVERIFY(!ConnexionX11(m_muet).ouverte());
    // A name that is no display at all must give a closed connection too, not a crash.
    QVERIFY(!ConnexionX11(u"ceci n'est pas un affichage"_s).ouverte());
    // The two refusals above need no server and are checked in any case; the rest is skipped
    // without DISPLAY.
    const QString affichage = qEnvironmentVariable("DISPLAY");
    if (affichage.isEmpty())
        QSKIP("no X display to connect to (scripts/environnement-test.sh starts one)");
    // Held, it keeps a server with no other client from resetting: a second
    // connection made just after is accepted (one made as the first closes
    // could be refused).
    ConnexionX11 premiere(affichage);
    QVERIFY(premiere.ouverte());
    // Each connection is a temporary, closed at the end of its own line, so the twenty follow one
    // another while the first stays open.
    for (int i = 0; i < 20; ++i)
        QVERIFY(ConnexionX11(affichage).ouverte());
}

namespace {

// What a finished run of the program left behind. The defaults describe a run that did not finish,
// so a test checks fini before trusting the rest.
struct Sortie
{
    // Stays false when the time limit passed, or when the program could not be started.
    bool fini = false;
    // The exit code, or -1 if the program crashed or did not finish; the tests expect 0, 1 or 2.
    int statut = -1;
    QByteArray sortie;
    QByteArray erreurs;
};

// The real program with `arguments` and the environment changed by
// `variables` (NAME=VALUE, or NAME alone to remove it), in folders of its
// own: a program that opened its window would wait there for a name, and
// fail the test instead of touching the user's files.
Sortie lancer(const QStringList &arguments, const QStringList &variables, const QString &dossier)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"XDG_CONFIG_HOME"_s, dossier + u"/config"_s);
    env.insert(u"XDG_DATA_HOME"_s, dossier + u"/data"_s);
    // Applied in order, after the two folders: a later entry can set again what an earlier one
    // removed, as sansEcran followed by DISPLAY=:93 does.
    for (const QString &variable : variables) {
        if (variable.contains(u'='))
            env.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        else
            env.remove(variable);
    }
    QProcess programme;
    programme.setProcessEnvironment(env);
    // The path of the program comes from the build, as a string literal in a macro.
    programme.start(QStringLiteral(ORVALIS_PROGRAMME), arguments);
    Sortie s;
    s.fini = programme.waitForFinished(30'000); // only so that a window left open fails instead of hanging
    // The program is killed and waited for, so that no process outlives the test. The outputs are
    // not read and fini stays false.
    if (!s.fini) {
        programme.kill();
        programme.waitForFinished();
        return s;
    }
    s.statut = programme.exitStatus() == QProcess::NormalExit ? programme.exitCode() : -1;
    // The two outputs are kept apart: the tests check which one a text goes to, not only that it
    // was written.
    s.sortie = programme.readAllStandardOutput();
    s.erreurs = programme.readAllStandardError();
    return s;
}

// Names without "=", which lancer() removes from the environment. Every way for the program to
// find a screen or a platform that these tests control must be listed here, or a developer's own
// session would show through.
const QStringList sansEcran{u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"XDG_SESSION_TYPE"_s};

} // namespace

// --help: every option, in French, on standard output, with or without a display.
void TestLigneDeCommande::aide()
{
    // The same answer is required with a platform to draw on and with none: help must not depend
    // on the session.
    for (const QStringList &variables : {QStringList{u"QT_QPA_PLATFORM=offscreen"_s}, sansEcran}) {
        const Sortie s = lancer({u"--help"_s}, variables, m_dossier.path());
        QVERIFY(s.fini);
        QCOMPARE(s.statut, 0);
        QCOMPARE(s.erreurs, QByteArray());
        const QString texte = QString::fromUtf8(s.sortie);
        // Equality with usage() alone would hold even for an empty text, so the lines after it
        // check what the usage says.
        QCOMPARE(texte, usage());
        QVERIFY2(texte.startsWith(u"Utilisation : orvalis [OPTION]\n"_s), qPrintable(texte));
        for (const QString &option : {u"-h, --help"_s, u"-v, --version"_s, u"--exporter-carnet FICHIER.csv"_s,
                                      u"--definir-mot-de-passe [FICHIER]"_s, u"Options :"_s,
                                      u"--importer SOURCE DESTINATION.qst"_s, u"--remplacer"_s,
                                      u"--exporter-gift SOURCE.qst DESTINATION"_s,
                                      u"--exporter-moodle SOURCE.qst DESTINATION.xml"_s, u"--verifier DOSSIER"_s})
            QVERIFY2(texte.contains(option), qPrintable(option));
        // Nothing of Qt's English usage.
        for (const QString &anglais : {u"Usage:"_s, u"Options:"_s, u"Displays"_s, u"Arguments:"_s})
            QVERIFY2(!texte.contains(anglais), qPrintable(anglais));
    }
}

void TestLigneDeCommande::programme_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables"); // NAME=VALUE, or NAME: removed; "@MUET@" a display with no server
    QTest::addColumn<int>("statut");
    QTest::addColumn<QByteArray>("sortie");
    QTest::addColumn<QString>("erreurs"); // "@USAGE@" the usage; "@MUET@" as above

    // With this platform a window could really open. A wrong line that got past the parser would
    // then leave the program waiting, and the row would fail on time.
    const QStringList offscreen{u"QT_QPA_PLATFORM=offscreen"_s};
    const QByteArray version = "orvalis " ORVALIS_VERSION "\n";
    QTest::addRow("--version") << QStringList{u"--version"_s} << offscreen << 0 << version << QString();
    QTest::addRow("-v, no display") << QStringList{u"-v"_s} << sansEcran << 0 << version << QString();
    // One expected text for three environments: the line is judged before any display is looked
    // for.
    const QString inconnue = u"orvalis : option inconnue : « --inconnue ».\n\n@USAGE@"_s;
    // Status 2 is for a wrong command line, 1 for a missing or silent display, 0 for success.
    QTest::addRow("unknown option, a platform to open the window on")
        << QStringList{u"--inconnue"_s} << offscreen << 2 << QByteArray() << inconnue;
    QTest::addRow("unknown option, no display") << QStringList{u"--inconnue"_s} << sansEcran << 2 << QByteArray()
                                                << inconnue;
    QTest::addRow("unknown option, a silent display")
        << QStringList{u"--inconnue"_s} << (sansEcran + QStringList{u"DISPLAY=@MUET@"_s}) << 2 << QByteArray()
        << inconnue;
    QTest::addRow("a file to open, no display")
        << QStringList{u"renard.txt"_s} << sansEcran << 2 << QByteArray()
        << u"orvalis : argument inattendu : « renard.txt » (le programme n'ouvre pas de fichier donné ainsi)."
           u"\n\n@USAGE@"_s;
    QTest::addRow("no display") << QStringList{} << sansEcran << 1 << QByteArray() << pasDAffichage;
    // An option of Qt's is no reason to stop at the parser, so the run goes on to the missing
    // display.
    QTest::addRow("no display, Qt's style option")
        << QStringList{u"-style"_s, u"fusion"_s} << sansEcran << 1 << QByteArray() << pasDAffichage;
    QTest::addRow("a display with no server")
        << QStringList{} << (sansEcran + QStringList{u"DISPLAY=@MUET@"_s}) << 1 << QByteArray()
        << affichageMuet(u"@MUET@"_s);
    // DISPLAY is removed, so the display in the message can only come from the option.
    QTest::addRow("-display with no server")
        << QStringList{u"-display"_s, u"@MUET@"_s} << sansEcran << 1 << QByteArray() << affichageMuet(u"@MUET@"_s);
    // The environment asks for offscreen, which would work; the option must win and lead to the
    // message about the display.
    QTest::addRow("xcb asked with no display")
        << QStringList{u"-platform"_s, u"xcb"_s} << (sansEcran + offscreen) << 1 << QByteArray() << pasDAffichage;
}

void TestLigneDeCommande::programme()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    QFETCH(int, statut);
    QFETCH(QByteArray, sortie);
    QFETCH(QString, erreurs);
    // The placeholders are replaced in arguments, variables and expected text alike, so that the
    // display the program is sent to is the one it must name.
    arguments.replaceInStrings(u"@MUET@"_s, m_muet);
    variables.replaceInStrings(u"@MUET@"_s, m_muet);
    erreurs.replace(u"@MUET@"_s, m_muet).replace(u"@USAGE@"_s, usage());

    const Sortie s = lancer(arguments, variables, m_dossier.path());
    // Must be first: without it, a run that was stopped would be reported as a mere difference in
    // output.
    QVERIFY2(s.fini, "the program is still running: it opened its window");
    // Compared before the status, so that a failure shows what the program said.
    QCOMPARE(QString::fromUtf8(s.erreurs), erreurs);
    QCOMPARE(s.statut, statut);
    QCOMPARE(s.sortie, sortie);
    // Nothing written for a window that never opened.
    QVERIFY(!QDir(m_dossier.path() + u"/data"_s).exists());
}

namespace {

// Two questions, as a teacher writes them; and the same cut short, which the reader refuses at line 3.
const QByteArray questionnaireSain = "2\r\nQui ?\r\n2\r\nUn\r\nDeux\r\n1\r\nQuoi ?\r\n2\r\nA\r\nB\r\n2\r\n";
const QByteArray questionnaireCoupe = "1\r\nQui ?\r\ndeux\r\n";

// Creates the missing folders too, and is true only if all the bytes were accepted. The file is
// closed on return, before the program is started on it.
bool ecrireFichier(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    return QDir().mkpath(QFileInfo(chemin).absolutePath()) && f.open(QIODevice::WriteOnly)
           && f.write(octets) == octets.size();
}

// A missing file gives a text of its own, so that it is not taken for an empty one and a failed
// comparison shows it.
QByteArray contenu(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(absent)");
}

} // namespace

// The questionnaire commands on a machine with no display at all: they
// answer, and never open the window (which would wait for a name).
void TestLigneDeCommande::commandesSansAffichage_data()
{
    QTest::addColumn<QStringList>("arguments"); // "@": the row's folder
    QTest::addColumn<int>("statut");
    QTest::addColumn<QString>("sortie");
    QTest::addColumn<QString>("erreurs");

    // Nothing to report means no output at all, with status 0.
    QTest::addRow("check, a sound folder") << QStringList{u"--verifier"_s, u"@/sain"_s} << 0 << QString() << QString();
    // Findings are the result of a check, so they go to standard output with status 1, and
    // standard error stays empty. A refused questionnaire is given as path, line and reason; a
    // text without one has no line number.
    QTest::addRow("check, a text without its questionnaire and a refused one")
        << QStringList{u"--verifier"_s, u"@/fautes"_s} << 1
        << u"@/fautes/qcm/coupe.qst:3: un nombre de réponses était attendu, trouvé « deux »\n"
           u"@/fautes/seul.txt: pas de questionnaire : « @/fautes/qcm/seul.qst » n'existe pas\n"_s
        << QString();
    // Here the check itself could not be done, so the message goes to standard error instead.
    QTest::addRow("check, no such folder") << QStringList{u"--verifier"_s, u"@/absent"_s} << 1 << QString()
                                           << u"orvalis : le dossier « @/absent » n'existe pas.\n"_s;
    // The source is sound, but without --remplacer the existing file must stay; its content is
    // compared after the run.
    QTest::addRow("import over an existing questionnaire")
        << QStringList{u"--importer"_s, u"@/cours.gift"_s, u"@/sain/qcm/texte.qst"_s} << 1 << QString()
        << u"orvalis : « @/sain/qcm/texte.qst » existe déjà : il n'est remplacé qu'avec --remplacer ; "
           u"rien n'est écrit.\n"_s;
    // The reader's refusal is given in the same form as by the check, but on standard error, since
    // an export reports no findings.
    QTest::addRow("export of a refused questionnaire")
        << QStringList{u"--exporter-moodle"_s, u"@/fautes/qcm/coupe.qst"_s, u"@/coupe.xml"_s} << 1 << QString()
        << u"@/fautes/qcm/coupe.qst:3: un nombre de réponses était attendu, trouvé « deux »\n"_s;
}

void TestLigneDeCommande::commandesSansAffichage()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, statut);
    QFETCH(QString, sortie);
    QFETCH(QString, erreurs);
    // A fresh folder for each row, apart from m_dossier: this one holds the user's files, the
    // other the program's settings and data.
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString d = dossier.path();
    QVERIFY(ecrireFichier(d + u"/sain/texte.txt"_s, "Un texte.\r\n"));
    QVERIFY(ecrireFichier(d + u"/sain/qcm/texte.qst"_s, questionnaireSain));
    QVERIFY(ecrireFichier(d + u"/fautes/seul.txt"_s, "Un texte.\r\n"));
    // This text does have a questionnaire, a refused one, so the check must report the .qst and
    // not the text.
    QVERIFY(ecrireFichier(d + u"/fautes/coupe.txt"_s, "Un texte.\r\n"));
    QVERIFY(ecrireFichier(d + u"/fautes/qcm/coupe.qst"_s, questionnaireCoupe));
    QVERIFY(ecrireFichier(d + u"/cours.gift"_s, "Qui ? {=Un ~Deux}\n"));
    arguments.replaceInStrings(u"@"_s, d);

    const Sortie s = lancer(arguments, sansEcran, m_dossier.path());
    QVERIFY2(s.fini, "the program is still running: it opened its window");
    QCOMPARE(QString::fromUtf8(s.erreurs), erreurs.replace(u"@"_s, d));
    QCOMPARE(QString::fromUtf8(s.sortie), sortie.replace(u"@"_s, d));
    QCOMPARE(s.statut, statut);
    // Checked for every row: none of these commands may change a questionnaire that was already
    // there.
    QCOMPARE(contenu(d + u"/sain/qcm/texte.qst"_s), questionnaireSain);
    // A refused source must not leave an export behind, not even an empty one.
    QVERIFY(!QFileInfo::exists(d + u"/coupe.xml"_s));
    QVERIFY(!QDir(m_dossier.path() + u"/data"_s).exists());
}

void TestLigneDeCommande::importerSansAffichageBoutABout()
{
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    const QString source = dossier.filePath(u"cours.gift"_s), destination = dossier.filePath(u"qcm/cours.qst"_s);
    // In GIFT, "=" marks the right answer and "~" a wrong one. Un comes first in its question and
    // B second in the other, which gives the right numbers 1 and 2 of questionnaireSain.
    QVERIFY(ecrireFichier(source, "Qui ? {=Un ~Deux}\n\nQuoi ? {~A =B}\n"));
    QVERIFY(QDir().mkpath(dossier.filePath(u"qcm"_s)));
    const Sortie s = lancer({u"--importer"_s, source, destination}, sansEcran, m_dossier.path());
    QVERIFY(s.fini);
    // The report of success goes to standard error.
    QCOMPARE(QString::fromUtf8(s.erreurs), u"orvalis : 2 questions écrites dans « %1 ».\n"_s.arg(destination));
    QCOMPARE(s.statut, 0);
    // Compared byte for byte: the result has CR LF line ends although the source has LF alone.
    QCOMPARE(contenu(destination), questionnaireSain);
}

// No display for the tests themselves; the program they start is a separate process with its own
// environment.
QTEST_GUILESS_MAIN(TestLigneDeCommande)
#include "test_ligne_de_commande.moc"
