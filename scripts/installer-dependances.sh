#!/usr/bin/env bash
# Installs the Debian packages that Orvalis needs, only those that are missing.
#   installer-dependances.sh run    building and running the program (make run)
#   installer-dependances.sh test   that, and what the tests add (make test;
#                                   also with no argument)
#   installer-dependances.sh fuzz   that, and clang for the libFuzzer target
#                                   (fuzz/README.md; no test builds it)
# Quiet when there is nothing to do. Without root, prints the apt-get line to
# run and stops.
# One list per purpose: a package goes in the list of what needs it.
set -euo pipefail

# make run: compiling, and what the program uses at run time.
compilation=(g++ cmake make)
# Qt: Widgets, PrintSupport, Test; Charts for the record book; TextToSpeech for
# reading aloud, whose CMake files ask for Qt6QmlIntegration, in qt6-declarative-dev.
qt=(qt6-base-dev qt6-charts-dev qt6-speech-dev qt6-declarative-dev)
x11=(libxcb1-dev) # the window manager's hints, on Qt's own X connection
cups=(libcups2-dev) # whether a print queue took the page
sodium=(libsodium-dev) # the teacher's password, hashed with Argon2id
polices_et_traductions=(
    fonts-liberation fonts-comic-neue # the fonts its pages name
    qt6-translations-l10n             # French standard buttons
    fonts-sil-andika fonts-opendyslexic # the reading aids' fonts
)
# Reading aloud: Qt's speech-dispatcher plugin and espeak-ng's French voice.
voix=(qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng espeak-ng)

# make test, in addition:
impression=(cups poppler-utils) # a print server of the tests' own, pdftotext
# A real window driven, its screenshots, under a window manager too.
fenetre_reelle=(xvfb xdotool x11-utils imagemagick openbox wmctrl)
banc=(libx11-dev fuse3 libfuse3-dev pkg-config) # the benchmark's watcher; a delaying file server for the record book (bench_fumee)
voix_test=(sox)   # the reading-aloud test plays its sound file for as long as it lasts
paquet=(dpkg-dev lintian debootstrap desktop-file-utils) # the Debian package and its tests
appstream=(appstream appstream-compose) # the software centres' view of the package
lecteur_ecran=(at-spi2-core dbus python3-pyatspi) # the accessibility tree, as a screen reader reads it
tableur=(libreoffice-calc-nogui) # the export opened by the spreadsheet teachers use

# By hand only:
fuzz=(clang libclang-rt-14-dev) # the libFuzzer target and its runtimes

but=${1:-test}
case $but in
run)
    commande="« make run »"
    paquets=("${compilation[@]}" "${qt[@]}" "${x11[@]}" "${cups[@]}" "${sodium[@]}" "${polices_et_traductions[@]}" "${voix[@]}")
    ;;
test)
    commande="« make test »"
    paquets=("${compilation[@]}" "${qt[@]}" "${x11[@]}" "${cups[@]}" "${sodium[@]}" "${polices_et_traductions[@]}" "${voix[@]}"
        "${impression[@]}" "${fenetre_reelle[@]}" "${banc[@]}" "${voix_test[@]}" "${paquet[@]}"
        "${appstream[@]}" "${lecteur_ecran[@]}" "${tableur[@]}")
    ;;
fuzz)
    commande="la construction de la cible de fuzzing (fuzz/README.md)"
    paquets=("${compilation[@]}" "${qt[@]}" "${x11[@]}" "${cups[@]}" "${sodium[@]}" "${fuzz[@]}")
    ;;
*)
    echo "usage : $0 run|test|fuzz" >&2
    exit 2
    ;;
esac

manquants=()
for p in "${paquets[@]}"; do
    etat=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [[ "$etat" == installed ]] || manquants+=("$p")
done
((${#manquants[@]} == 0)) && exit 0

if ((EUID != 0)); then
    {
        echo "Il manque des paquets Debian pour $commande : ${manquants[*]}"
        echo "Installez-les en administrateur (root, ou avec sudo) par :"
        echo
        echo "    apt-get install -y ${manquants[*]}"
        echo
        echo "puis relancez $commande."
    } >&2
    exit 1
fi

echo "Installation de : ${manquants[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y -o DPkg::Lock::Timeout=600 "${manquants[@]}"
