#include "LigneDeCommande.h"

#include <QCommandLineParser>

#include <algorithm>
#include <iterator>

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

// The options that name a file or a folder, which may follow them after "=".
// They are also the commands, two of which never go together: in this order
// a clash is named.
constexpr QLatin1StringView commandes[] = {
    "exporter-carnet"_L1, "definir-mot-de-passe"_L1, "importer"_L1,
    "exporter-gift"_L1,   "exporter-moodle"_L1,      "verifier"_L1,
};

bool optionAFichier(QStringView nom)
{
    return std::find(std::begin(commandes), std::end(commandes), nom) != std::end(commandes);
}

bool notreOption(QStringView nom)
{
    return optionAFichier(nom) || nom == u"remplacer" || nom == u"h" || nom == u"help" || nom == u"v"
           || nom == u"version";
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
    const QCommandLineOption remplacer(u"remplacer"_s);
    lecteur.addOptions({aide, versionDemandee, remplacer});
    for (QLatin1StringView commande : commandes)
        lecteur.addOption(QCommandLineOption(QString(commande)));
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
    // A file given after "=" is its option's first one.
    const QStringList fichiers = fichiersEgal + lecteur.positionalArguments();
    QStringList donnees;
    for (QLatin1StringView commande : commandes)
        if (lecteur.isSet(QString(commande)))
            donnees << QString(commande);
    if (donnees.size() > 1)
        return erreur(u"les options « --%1 » et « --%2 » ne vont pas ensemble."_s.arg(donnees.at(0), donnees.at(1)));
    const QString commande = donnees.value(0);
    if (lecteur.isSet(remplacer) && commande != u"importer"_s)
        return erreur(u"l'option « --remplacer » ne va qu'avec « --importer »."_s);

    if (commande == u"exporter-carnet"_s) {
        if (fichiers.size() > 1)
            return erreur(u"un seul fichier après « --exporter-carnet » : « %1 » est de trop."_s.arg(fichiers.at(1)));
        // No file at all is the export's own message (ExportCsv).
        ligne.demande = Demande::ExporterCarnet;
        ligne.fichier = fichiers.value(0);
        return ligne;
    }
    if (commande == u"definir-mot-de-passe"_s) {
        if (fichiers.size() > 1) {
            ligne.demande = Demande::Erreur;
            ligne.message = u"usage : orvalis --definir-mot-de-passe [FICHIER]\n"_s;
            return ligne;
        }
        ligne.demande = Demande::DefinirMotDePasse;
        ligne.fichier = fichiers.value(0);
        return ligne;
    }
    // The questionnaire commands: a source and what is written from it, or a folder.
    struct DeuxFichiers
    {
        QLatin1StringView option;
        Demande demande;
        QString attendus;
    };
    const DeuxFichiers deuxFichiers[] = {
        {"importer"_L1, Demande::Importer, u"la source (GIFT ou Moodle XML), puis le questionnaire à écrire"_s},
        {"exporter-gift"_L1, Demande::ExporterGift, u"le questionnaire (.qst), puis le fichier GIFT à écrire"_s},
        {"exporter-moodle"_L1, Demande::ExporterMoodle,
         u"le questionnaire (.qst), puis le fichier Moodle XML à écrire"_s},
    };
    for (const DeuxFichiers &d : deuxFichiers) {
        if (commande != d.option)
            continue;
        if (fichiers.size() < 2)
            return erreur(u"« --%1 » attend deux fichiers : %2."_s.arg(d.option, d.attendus));
        if (fichiers.size() > 2)
            return erreur(u"deux fichiers après « --%1 » : « %2 » est de trop."_s.arg(d.option, fichiers.at(2)));
        ligne.demande = d.demande;
        ligne.fichier = fichiers.at(0);
        ligne.destination = fichiers.at(1);
        ligne.remplacer = lecteur.isSet(remplacer);
        return ligne;
    }
    if (commande == u"verifier"_s) {
        if (fichiers.isEmpty())
            return erreur(u"« --verifier » attend le dossier des textes à vérifier."_s);
        if (fichiers.size() > 1)
            return erreur(u"un seul dossier après « --verifier » : « %1 » est de trop."_s.arg(fichiers.at(1)));
        ligne.demande = Demande::Verifier;
        ligne.fichier = fichiers.first();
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
           u"  --importer SOURCE DESTINATION.qst écrit le questionnaire DESTINATION.qst à\n"
           u"                                    partir d'un fichier GIFT ou Moodle XML (en\n"
           u"                                    UTF-8) ; ce qui n'a pas pu venir est dit sur\n"
           u"                                    la sortie d'erreur. Sans affichage.\n"
           u"  --remplacer                       avec --importer : remplace DESTINATION.qst\n"
           u"                                    s'il existe déjà (sinon, rien n'est écrit)\n"
           u"  --exporter-gift SOURCE.qst DESTINATION\n"
           u"                                    écrit le questionnaire SOURCE.qst au format\n"
           u"                                    GIFT de Moodle. Sans affichage.\n"
           u"  --exporter-moodle SOURCE.qst DESTINATION.xml\n"
           u"                                    écrit le questionnaire SOURCE.qst au format\n"
           u"                                    Moodle XML. Sans affichage.\n"
           u"  --verifier DOSSIER                vérifie chaque texte (.txt) de DOSSIER et\n"
           u"                                    chaque questionnaire de DOSSIER/qcm : une\n"
           u"                                    ligne « FICHIER:LIGNE: message » par\n"
           u"                                    problème, rien si tout va bien. Sans\n"
           u"                                    affichage.\n"
           u"\n"
           u"Les options standard de Qt (-platform, -display, -style, -reverse...)\n"
           u"sont laissées à Qt.\n"
           u"\n"
           u"Code de retour : 0 si tout s'est bien passé, 1 en cas d'échec (ou sans\n"
           u"session graphique pour la fenêtre ; pour --importer, aucune question écrite ;\n"
           u"pour --verifier, un problème trouvé), 2 si la ligne de commande est\n"
           u"incorrecte.\n"_s;
}

QString version()
{
    return u"orvalis "_s + QLatin1StringView(ORVALIS_VERSION);
}

} // namespace orvalis
