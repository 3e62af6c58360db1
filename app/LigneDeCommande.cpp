#include "LigneDeCommande.h"

#include <QCommandLineParser>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// The options that QApplication 6.4 takes out of the arguments itself, each
// as it takes it: its value in the next argument, after "=", or none. A
// teacher's shortcut may say "-platform offscreen" or "-style fusion", and a
// session manager restores the program with "-session": they are Qt's, not
// unknown. -display, -name, -visual, -geometry, -title and -icon are the
// X11 platform's, which also takes -nograb and -dograb.
struct OptionQt
{
    QLatin1StringView nom;
    bool valeurSuivante; // "-nom VALEUR"
    bool valeurEgal;     // "-nom=VALEUR"
};
constexpr OptionQt optionsQt[] = {
    {"platform"_L1, true, false},      {"platformpluginpath"_L1, true, false}, {"platformtheme"_L1, true, false},
    {"plugin"_L1, true, false},        {"qwindowgeometry"_L1, true, false},    {"qwindowtitle"_L1, true, false},
    {"qwindowicon"_L1, true, false},   {"session"_L1, true, false},            {"style"_L1, true, true},
    {"stylesheet"_L1, true, true},     {"display"_L1, true, false},            {"name"_L1, true, false},
    {"visual"_L1, true, false},        {"geometry"_L1, true, false},           {"title"_L1, true, false},
    {"icon"_L1, true, false},          {"reverse"_L1, false, false},           {"widgetcount"_L1, false, false},
    {"testability"_L1, false, false},  {"nograb"_L1, false, false},            {"dograb"_L1, false, false},
    {"qmljsdebugger"_L1, true, true},
};

const OptionQt *optionQt(QStringView nom)
{
    for (const OptionQt &option : optionsQt)
        if (nom == option.nom)
            return &option;
    return nullptr;
}

// "--nom=valeur" or "-nom": the name without its dashes nor its value; empty
// when the argument is not an option ("fichier.csv", "-", "--").
QStringView nomOption(QStringView argument)
{
    if (argument.size() < 2 || argument.front() != u'-' || argument == u"--")
        return {};
    argument = argument.mid(argument.startsWith(u"--") ? 2 : 1);
    const qsizetype egal = argument.indexOf(u'=');
    return egal < 0 ? argument : argument.first(egal);
}

bool optionAFichier(QStringView nom)
{
    return nom == u"exporter-carnet" || nom == u"definir-mot-de-passe";
}

bool notreOption(QStringView nom)
{
    return optionAFichier(nom) || nom == u"h" || nom == u"help" || nom == u"v" || nom == u"version";
}

LigneDeCommande erreur(const QString &message)
{
    LigneDeCommande ligne;
    ligne.demande = Demande::Erreur;
    ligne.message = u"orvalis : "_s + message + u"\n\n"_s + usage();
    return ligne;
}

// What the parser refused: the first option it does not know, or one of ours
// given a value it does not take ("--help=oui").
LigneDeCommande refus(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size() && arguments.at(i) != u"--"; ++i) {
        const QString &argument = arguments.at(i);
        const QStringView nom = nomOption(argument);
        if (nom.isEmpty())
            continue;
        if (!notreOption(nom))
            return erreur(u"option inconnue : « %1 »."_s.arg(argument));
        if (argument.contains(u'='))
            return erreur(u"l'option « %1 » ne prend pas de valeur."_s.arg(argument.left(argument.indexOf(u'='))));
    }
    return erreur(u"ligne de commande incorrecte."_s);
}

} // namespace

LigneDeCommande lireLigneDeCommande(const QStringList &arguments)
{
    LigneDeCommande ligne;

    // Qt's options out first; ours, and the files, to the parser. A file
    // given as "--exporter-carnet=FICHIER" is set apart, so that a name
    // starting with "-" stays a name.
    QStringList restants{arguments.value(0, u"orvalis"_s)};
    QStringList fichiersEgal;
    qsizetype i = 1;
    for (; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == u"--")
            break;
        const QStringView nom = nomOption(argument);
        const qsizetype egal = argument.indexOf(u'=');
        if (!nom.isEmpty() && egal >= 0 && optionAFichier(nom)) {
            restants << argument.left(egal);
            fichiersEgal << argument.mid(egal + 1);
            continue;
        }
        const OptionQt *qt = nom.isEmpty() ? nullptr : optionQt(nom);
        if (!qt || (egal >= 0 && !qt->valeurEgal)) {
            restants << argument;
            continue;
        }
        QString valeur;
        if (egal >= 0)
            valeur = argument.mid(egal + 1);
        else if (qt->valeurSuivante && i + 1 < arguments.size())
            valeur = arguments.at(++i);
        // Qt keeps the last one given.
        if (qt->nom == "platform"_L1)
            ligne.plateforme = valeur;
        else if (qt->nom == "display"_L1)
            ligne.affichage = valeur;
    }
    restants << arguments.mid(i);

    QCommandLineParser lecteur;
    // "-help" as "--help", as Qt's own one-dash words read.
    lecteur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption aide(QStringList{u"h"_s, u"help"_s});
    const QCommandLineOption versionDemandee(QStringList{u"v"_s, u"version"_s});
    const QCommandLineOption exporter(u"exporter-carnet"_s);
    const QCommandLineOption motDePasse(u"definir-mot-de-passe"_s);
    lecteur.addOptions({aide, versionDemandee, exporter, motDePasse});
    if (!lecteur.parse(restants))
        return refus(restants);

    if (lecteur.isSet(aide)) {
        ligne.demande = Demande::Aide;
        return ligne;
    }
    if (lecteur.isSet(versionDemandee)) {
        ligne.demande = Demande::Version;
        return ligne;
    }
    const QStringList fichiers = lecteur.positionalArguments() + fichiersEgal;
    if (lecteur.isSet(exporter) && lecteur.isSet(motDePasse))
        return erreur(u"les options « --exporter-carnet » et « --definir-mot-de-passe » ne vont pas ensemble."_s);
    if (lecteur.isSet(exporter)) {
        if (fichiers.size() > 1)
            return erreur(u"un seul fichier après « --exporter-carnet » : « %1 » est de trop."_s.arg(fichiers.at(1)));
        // No file at all is the export's own message (ExportCsv).
        ligne.demande = Demande::ExporterCarnet;
        ligne.fichier = fichiers.value(0);
        return ligne;
    }
    if (lecteur.isSet(motDePasse)) {
        if (fichiers.size() > 1) {
            ligne.demande = Demande::Erreur;
            ligne.message = u"usage : orvalis --definir-mot-de-passe [FICHIER]\n"_s;
            return ligne;
        }
        ligne.demande = Demande::DefinirMotDePasse;
        ligne.fichier = fichiers.value(0);
        return ligne;
    }
    if (!fichiers.isEmpty())
        return erreur(u"argument inattendu : « %1 » (le programme n'ouvre pas de fichier donné ainsi)."_s.arg(
            fichiers.first()));
    return ligne;
}

QString usage()
{
    return u"Utilisation : orvalis [OPTION]\n"
           u"Lecture d'un texte, puis questions à choix multiple (QCM), pour la classe.\n"
           u"Sans option, le programme ouvre sa fenêtre : il lui faut une session graphique.\n"
           u"\n"
           u"Options :\n"
           u"  -h, --help                        affiche cette aide et s'arrête\n"
           u"  -v, --version                     affiche la version du programme et s'arrête\n"
           u"  --exporter-carnet FICHIER.csv     écrit tout le carnet de la classe dans\n"
           u"                                    FICHIER.csv, sans fenêtre ni affichage\n"
           u"  --definir-mot-de-passe [FICHIER]  demande le mot de passe de l'enseignant\n"
           u"                                    (deux fois) et l'écrit, haché, dans le\n"
           u"                                    fichier de réglages FICHIER, ou sans FICHIER\n"
           u"                                    dans celui de l'utilisateur ; un mot de\n"
           u"                                    passe vide le retire. Sans affichage.\n"
           u"\n"
           u"Les options standard de Qt (-platform, -display, -style, -reverse...)\n"
           u"sont laissées à Qt.\n"
           u"\n"
           u"Code de retour : 0 si tout s'est bien passé, 1 en cas d'échec (ou sans\n"
           u"session graphique pour la fenêtre), 2 si la ligne de commande est incorrecte.\n"_s;
}

QString version()
{
    return u"orvalis "_s + QLatin1StringView(ORVALIS_VERSION);
}

} // namespace orvalis
