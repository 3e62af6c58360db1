#!/bin/bash
# Installs Orvalis's Debian package into a clean Debian 12 root, as on a school
# machine that has never built the program, without the packages it only
# recommends (the voice, the reading aids' fonts), starts it there from its
# desktop entry under X with an English system, for a pupil whose reading aids
# ask for those, checks that its dialogs answer in French, then removes the
# package and checks that nothing of it is left.
#
#   test-paquet.sh <build folder> <source folder> <modules folder>
#
# <modules folder>: where the package puts the modules below its prefix, as
# the build says it (ORVALIS_DOSSIER_MODULES, modules/CMakeLists.txt).
#
# Needs root (debootstrap, chroot, mount) and debootstrap; without them it
# exits with 77, which ctest reports as skipped. The clean root is made once
# with debootstrap and kept in <build folder>/paquet-chroot/base; each run
# works on a copy of it (an overlay when the kernel allows, a plain copy
# otherwise), so every run starts clean and only the first one is slow. The
# packages apt downloads are kept beside it too.
#
# The package is built by packaging/construire-paquet.sh in a build folder of
# its own (<build folder>/paquet), so that the tree the other tests run from
# is left alone. Starts its own Xvfb (scripts/xvfb.sh), or uses DISPLAY when
# there is no Xvfb.
# ORVALIS_MIROIR_DEBIAN chooses the Debian mirror.
set -euo pipefail

SAUTE=77
usage="usage: test-paquet.sh <dossier de construction> <dossier des sources> <dossier des modules>"
construction=$(realpath "${1:?$usage}")
sources=$(realpath "${2:?$usage}")
modules=${3:?$usage}
miroir=${ORVALIS_MIROIR_DEBIAN:-http://deb.debian.org/debian}
cache=$construction/paquet-chroot
base=$cache/base
essai=$cache/essai
racine=$essai/racine
debut=$SECONDS

etape() { printf '[%4ds] %s\n' $((SECONDS - debut)) "$*"; }
echec() { echo "ÉCHEC: $*" >&2; exit 1; }

if [[ $(id -u) -ne 0 ]]; then
    echo "test-paquet: il faut être root (chroot, mount) : test sauté."
    exit $SAUTE
fi
if ! command -v debootstrap >/dev/null; then
    echo "test-paquet: debootstrap n'est pas installé : test sauté."
    exit $SAUTE
fi
command -v xdotool >/dev/null || echec "xdotool manque (paquet xdotool)."

mkdir -p "$cache"
exec 9>"$cache/verrou"
flock 9 # one run at a time uses the cached root

# --- Cleaning up, whatever happens ----------------------------------------
montages=()
programme=
. "$sources/scripts/xvfb.sh"
nettoyer() {
    local code=$?
    set +e
    if [[ -n $programme ]] && kill -0 "$programme" 2>/dev/null; then
        kill "$programme"
        wait "$programme" 2>/dev/null
    fi
    local i
    for ((i = ${#montages[@]} - 1; i >= 0; i--)); do
        umount "${montages[i]}" 2>/dev/null || umount -l "${montages[i]}"
    done
    # Never delete through a mount that is still there (it would reach the host).
    if grep -qF " $essai" /proc/mounts; then
        echo "test-paquet: des montages restent sous $essai, dossier laissé en place." >&2
    else
        rm -rf "$essai"
    fi
    xvfb_arreter
    exit $code
}
trap nettoyer EXIT
trap 'exit 130' INT TERM

monter() { # monter <mount arguments...> <target>
    mount "$@"
    montages+=("${!#}")
}

# --- The package ------------------------------------------------------------
etape "Construction du paquet (dossier à part)"
paquet=$(bash "$sources/packaging/construire-paquet.sh" "$construction/paquet" "$sources") \
    || echec "le paquet ne se construit pas."
etape "Paquet: $(basename "$paquet")"
# What only the reading aids use is recommended, never required: apt brings
# it by default, and a machine without it still runs the program (below).
recommandes=(qt6-speech-speechd-plugin speech-dispatcher speech-dispatcher-espeak-ng fonts-sil-andika fonts-opendyslexic)
depend=$(dpkg-deb -f "$paquet" Depends)
recommande=$(dpkg-deb -f "$paquet" Recommends)
for nom in "${recommandes[@]}"; do
    grep -qE "(^|, )$nom( |,|$)" <<<"$recommande" || echec "Recommends ne nomme pas $nom : « $recommande »."
    grep -qE "(^|, )$nom( |,|$)" <<<"$depend" && echec "Depends nomme $nom, qui doit être seulement recommandé."
done
etape "Recommends: $recommande"

# --- The clean root, made once ------------------------------------------------
if [[ ! -e $base/.orvalis-base-prete ]]; then
    etape "Création de la racine Debian 12 propre (debootstrap, une seule fois)"
    rm -rf "$base.partielle"
    debootstrap --variant=minbase bookworm "$base.partielle" "$miroir" >"$cache/debootstrap.log" 2>&1 \
        || { tail -30 "$cache/debootstrap.log"; echec "debootstrap a échoué."; }
    rm -rf "$base"
    mv "$base.partielle" "$base"
    touch "$base/.orvalis-base-prete"
else
    etape "Racine Debian 12 propre reprise du cache"
fi

# --- This run's copy of it ------------------------------------------------------
# A run killed outright (a ctest timeout) leaves its mounts: take them down.
while read -r _ point _; do
    if [[ $point == "$essai"/* ]]; then echo "$point"; fi
done </proc/mounts | sort -r | while read -r point; do
    etape "Démontage d'un reste d'essai: $point"
    umount "$point" 2>/dev/null || umount -l "$point"
done
if grep -qF " $essai" /proc/mounts; then
    echec "des montages d'un essai précédent restent sous $essai."
fi
rm -rf "$essai"
mkdir -p "$essai/haut" "$essai/travail" "$racine"
if mount -t overlay overlay -o "lowerdir=$base,upperdir=$essai/haut,workdir=$essai/travail" "$racine" 2>/dev/null; then
    montages+=("$racine")
else
    etape "Pas d'overlay ici: copie de la racine"
    cp -a "$base/." "$racine/"
fi
monter -t proc proc "$racine/proc"
mkdir -p "$racine/tmp/.X11-unix" "$cache/archives/partial"
monter --bind "$cache/archives" "$racine/var/cache/apt/archives"
cp -L /etc/resolv.conf "$racine/etc/resolv.conf"
# No service starts inside the root.
printf '#!/bin/sh\nexit 101\n' >"$racine/usr/sbin/policy-rc.d"
chmod 755 "$racine/usr/sbin/policy-rc.d"

dans() { chroot "$racine" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive LANG=C "$@"; }

# --- Installing --------------------------------------------------------------
etape "apt-get update dans la racine"
dans apt-get update -q >"$cache/apt-update.log" 2>&1 \
    || { cat "$cache/apt-update.log"; echec "apt-get update a échoué dans la racine."; }
cp "$paquet" "$racine/tmp/"
etape "apt-get install ./$(basename "$paquet") (dépendances déclarées seulement)"
# Without the recommended packages, so that the declared dependencies alone
# must be enough for the program to run.
dans sh -c 'cd /tmp && apt-get install -y -q --no-install-recommends ./orvalis_*.deb' >"$cache/apt-install.log" 2>&1 \
    || { tail -40 "$cache/apt-install.log"; echec "l'installation du paquet a échoué."; }
etape "Installé: $(grep -c '^Setting up' "$cache/apt-install.log") paquets configurés"
for nom in "${recommandes[@]}"; do
    dans dpkg-query -W -f='${Status}\n' "$nom" 2>/dev/null | grep -q 'install ok installed' \
        && echec "$nom est installé alors que seules les dépendances devaient l'être."
done
etape "Aucun des paquets recommandés n'est installé"

[[ -x $racine/usr/bin/orvalis ]] || echec "/usr/bin/orvalis manque."
entree=$racine/usr/share/applications/org.orvalis.Orvalis.desktop
[[ -f $entree ]] || echec "l'entrée de bureau manque."
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$entree" || echec "l'entrée de bureau n'est pas valide."
    etape "Entrée de bureau valide (desktop-file-validate)"
else
    etape "desktop-file-validate absent (paquet desktop-file-utils): entrée non validée"
fi
# The modules, loaded when first needed: each one there, and every library
# it links installed by the declared dependencies.
for nom in impression courbe voix; do
    module=/usr/$modules/liborvalis_$nom.so
    [[ -f $racine$module ]] || echec "le module $module manque."
    manque=$(dans ldd "$module" | grep 'not found' || true)
    [[ -z $manque ]] || echec "le module $module ne trouve pas : $manque"
done
etape "Modules présents (impression, courbe, voix), leurs bibliothèques installées"
for taille in 16 22 24 32 48 64 128 256; do
    icone=$racine/usr/share/icons/hicolor/${taille}x${taille}/apps/orvalis.png
    [[ -f $icone ]] || echec "l'icône ${taille}x${taille} manque."
    # PNG signature, then the width and height of the IHDR chunk.
    entete=$(od -An -tx1 -N24 "$icone" | tr -d ' \n')
    [[ ${entete:0:16} == 89504e470d0a1a0a ]] || echec "l'icône ${taille}x${taille} n'est pas un PNG."
    [[ $((16#${entete:32:8})) -eq $taille && $((16#${entete:40:8})) -eq $taille ]] \
        || echec "l'icône ${taille}x${taille} n'a pas cette taille."
done
etape "Icônes présentes aux 8 tailles"
if [[ -d $sources/exemples ]]; then
    [[ -n $(ls -A "$racine/usr/share/orvalis/exemples" 2>/dev/null) ]] \
        || echec "les exemples manquent dans /usr/share/orvalis/exemples."
    etape "Exemples présents: $(find "$racine/usr/share/orvalis/exemples" -type f | wc -l) fichiers"
fi

# --- Starting it from its desktop entry, as a pupil, in English ------------------
# A display of its own, so that no other test's window takes the keyboard
# while this one types; Xvfb picks a free number itself. Without Xvfb, the
# display in DISPLAY is used.
if command -v Xvfb >/dev/null; then
    xvfb_demarrer "$cache" || echec "Xvfb ne démarre pas."
    etape "Xvfb démarré sur $DISPLAY"
elif [[ -n ${DISPLAY:-} ]]; then
    etape "Pas de Xvfb: affichage $DISPLAY"
else
    echec "ni Xvfb (paquet xvfb) ni DISPLAY."
fi
monter --bind /tmp/.X11-unix "$racine/tmp/.X11-unix"

dans useradd -m -s /bin/sh eleve
uid=$(dans id -u eleve)
gid=$(dans id -g eleve)
maison=/home/eleve
install -d -m 700 -o "$uid" -g "$gid" "$racine/tmp/execution-eleve"
# A GNOME session, as on a school's desktop: Qt then gives its standard buttons
# their keyboard letters ("&OK", "&Annuler"), which the test presses. LANG=C:
# the system speaks English, the program must speak French anyway.
environnement=(HOME=$maison USER=eleve LOGNAME=eleve PATH=/usr/local/bin:/usr/bin:/bin
    DISPLAY=$DISPLAY LANG=C XDG_CURRENT_DESKTOP=GNOME
    XDG_CONFIG_HOME=$maison/.config XDG_DATA_HOME=$maison/.local/share
    XDG_CACHE_HOME=$maison/.cache XDG_RUNTIME_DIR=/tmp/execution-eleve)
if [[ -n ${XAUTHORITY:-} && -f $XAUTHORITY ]]; then
    install -m 600 -o "$uid" -g "$gid" "$XAUTHORITY" "$racine$maison/.Xauthority"
    environnement+=(XAUTHORITY=$maison/.Xauthority)
fi

# Paul's reading aids ask for a font and a voice that the root lacks: he
# must get the window all the same, in the closest font, without a voice.
install -d -m 700 -o "$uid" -g "$gid" "$racine$maison/.config" "$racine$maison/.config/orvalis"
printf '[eleve1]\nnom=Paul\npolice=OpenDyslexic\ntaille=18\ninterligne=1.5\nlectureVoix=oui\n' \
    >"$racine$maison/.config/orvalis/orvalis.conf"
chown "$uid:$gid" "$racine$maison/.config/orvalis/orvalis.conf"

commande=$(sed -n 's/^Exec=//p' "$entree" | head -1 | sed 's/ *%[fFuUdDnNickvm]//g')
[[ -n $commande ]] || echec "l'entrée de bureau n'a pas de ligne Exec."
etape "Démarrage de « $commande » (Exec de l'entrée de bureau), LANG=C"
chroot "$racine" setpriv --reuid="$uid" --regid="$gid" --clear-groups env -i "${environnement[@]}" sh -c "cd && exec $commande" \
    >"$cache/programme.log" 2>&1 9>&- &
programme=$!

titres() { # the titles of the program's windows, for the failure messages
    local id
    for id in $(xdotool search --name 'Orvalis' 2>/dev/null); do
        printf '  « %s »\n' "$(xdotool getwindowname "$id" 2>/dev/null)"
    done
}
vivant() { kill -0 "$programme" 2>/dev/null || { cat "$cache/programme.log"; echec "le programme s'est arrêté."; }; }
dialogue_visible() { xdotool search --onlyvisible --name '^Orvalis 3\.0$' 2>/dev/null | head -1 || true; }

dialogue=
for ((i = 0; i < 300; i++)); do
    vivant
    dialogue=$(dialogue_visible)
    [[ -n $dialogue ]] && break
    sleep 0.1
done
[[ -n $dialogue ]] || { titres; echec "la boîte du nom n'apparaît pas en 30 s."; }
etape "Boîte du nom affichée"
sleep 0.3

# With French buttons, Alt+A is "&Annuler": the first name is dropped and the
# program asks again. An English "&Cancel" ignores Alt+A and the names add up.
xdotool type --delay 40 Julie
xdotool key alt+a
for ((i = 0; i < 30; i++)); do # the cancelled box goes, a new one comes
    xdotool search --onlyvisible --name '^Orvalis 3\.0$' 2>/dev/null | grep -qx "$dialogue" || break
    sleep 0.1
done
for ((i = 0; i < 50; i++)); do
    vivant
    [[ -n $(dialogue_visible) ]] && break
    sleep 0.1
done
sleep 0.3
xdotool type --delay 40 Paul
xdotool key Return

trouve=
for ((i = 0; i < 50; i++)); do
    vivant
    trouve=$(xdotool search --name 'Utilisateur: Paul$' 2>/dev/null | head -1 || true)
    [[ -n $trouve ]] && break
    sleep 0.1
done
if [[ -z $trouve ]]; then
    echo "Titres des fenêtres:" >&2
    titres >&2
    cat "$cache/programme.log" >&2
    echec "le titre ne finit pas par « Utilisateur: Paul »: les boutons ne sont pas en français (Alt+A n'a pas annulé)."
fi
etape "Titre: « $(xdotool getwindowname "$trouve") »: Alt+A a annulé, les boutons sont en français"
# Signing in started Paul's voice, which has no engine here: the program
# carries on. A moment more, for anything that would stop it late.
sleep 1
vivant
etape "Paul, sans sa police ni sa voix, a sa fenêtre : le programme tourne"

# The first start gave the pupil the installed examples.
textes_eleve=$racine$maison/.local/share/orvalis/c/velmo.zk/orvalis
if [[ -d $racine/usr/share/orvalis/exemples ]]; then
    (cd "$racine/usr/share/orvalis/exemples" && find . -type f) | while read -r f; do
        cmp -s "$racine/usr/share/orvalis/exemples/$f" "$textes_eleve/$f" \
            || echec "premier démarrage: ${f#./} n'a pas été copié dans le dossier de l'élève."
    done
    etape "Premier démarrage: les exemples installés sont dans le dossier de l'élève"
fi

kill "$programme"
wait "$programme" 2>/dev/null || true
programme=

# --- Removing -------------------------------------------------------------------
etape "apt-get remove -y orvalis"
dans apt-get remove -y -q orvalis >"$cache/apt-remove.log" 2>&1 \
    || { cat "$cache/apt-remove.log"; echec "la désinstallation a échoué."; }
dans dpkg-query -W -f='${Status}\n' orvalis 2>/dev/null | grep -q 'install ok installed' \
    && echec "orvalis est encore installé."
restes=$(cd "$racine" && find usr etc var/lib/dpkg/info -name '*orvalis*' 2>/dev/null || true)
[[ -z $restes ]] || echec "fichiers laissés après désinstallation: $restes"
etape "Désinstallé: plus rien d'orvalis sous /usr, /etc ni dans dpkg"
dans apt-get autoclean -q >/dev/null 2>&1 || true

etape "Réussi"
