#!/usr/bin/env bash
# The window under a real window manager: openbox, started here on the test
# display and stopped at the end. The window cannot be moved by dragging its
# title bar nor by the manager's keyboard move, and cannot be maximised; the
# name dialog asks for no minimise or maximise. The same drag and keyboard
# move are first tried on the name dialog, which may move, to show that they
# do move a window that allows it. Since the window cannot be moved, its
# whole frame must be placed: centred on the test display (1024x768), and,
# each on a screen of its own with openbox, with the title bar on the screen
# at 800x600 and its corner at 0,0 at 640x480, smaller than the frame.
# Usage: gestionnaire.sh PROGRAM WORK_FOLDER
set -euo pipefail

programme=$1
travail=$2
ici=$(cd "$(dirname "$0")" && pwd)

[[ -n "${DISPLAY:-}" ]] || { echo "SKIP: no X display (run under scripts/environnement-test.sh)"; exit 77; }
for outil in openbox xdotool xwininfo xprop Xvfb; do
    command -v "$outil" >/dev/null || { echo "SKIP: $outil is missing"; exit 77; }
done
# A manager runs when the root window names a window of it that exists.
gestionnaire_present() {
    local id
    id=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # *//p')
    [[ -n "$id" ]] && xwininfo -id "$id" >/dev/null 2>&1
}
# Another manager on this display is not ours to replace.
if gestionnaire_present; then
    echo "SKIP: a window manager already runs on $DISPLAY"
    exit 77
fi

rm -rf "$travail"
mkdir -p "$travail/config/orvalis" "$travail/config/openbox" "$travail/data" "$travail/captures" "$travail/c"
printf '[General]\nteacherName=Tuteur\ndriveC=%s\n' "$travail/c" >"$travail/config/orvalis/orvalis.conf"
# Openbox's own settings, with a keyboard move on Alt+F7 (arrows, then Return).
sed 's|<keyboard>|<keyboard>\n  <keybind key="A-F7"><action name="Move"/></keybind>|' /etc/xdg/openbox/rc.xml \
    >"$travail/config/openbox/rc.xml"
export XDG_CONFIG_HOME="$travail/config" XDG_DATA_HOME="$travail/data"
unset QT_QPA_PLATFORM

pid_openbox=""
pid_programme=""
arreter() {
    if [[ -n "$pid_programme" ]]; then kill "$pid_programme" 2>/dev/null || true; wait "$pid_programme" 2>/dev/null || true; fi
    if [[ -n "$pid_openbox" ]]; then kill "$pid_openbox" 2>/dev/null || true; wait "$pid_openbox" 2>/dev/null || true; fi
    return 0
}
trap arreter EXIT

echec() {
    echo "FAIL: $*" >&2
    /usr/bin/import -window root "$travail/captures/echec.png" 2>/dev/null || true
    exit 1
}
position() { # ID -> "X Y" of the client area
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}'
}
taille() { # ID -> "W H"
    xwininfo -id "$1" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}'
}
haut_du_cadre() { # ID -> height of the manager's frame above the client
    xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= *[0-9]*, *[0-9]*, *\([0-9]*\),.*/\1/p'
}
cadre() { # ID -> "X Y W H" of the manager's frame around the client
    local x y largeur hauteur gauche droite haut bas
    read -r x y < <(position "$1")
    read -r largeur hauteur < <(taille "$1")
    read -r gauche droite haut bas < <(xprop -id "$1" _NET_FRAME_EXTENTS |
        sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\1 \2 \3 \4/p')
    [[ -n "$bas" ]] || echec "the window has no frame: $(xprop -id "$1" _NET_FRAME_EXTENTS)"
    echo $((x - gauche)) $((y - haut)) $((largeur + gauche + droite)) $((hauteur + haut + bas))
}
# The frame centred on the screen within a pixel each way; its left or top
# edge on the screen's when the screen is narrower or lower than the frame.
verifier_place() { # ID WHAT
    local x y largeur hauteur ecran_l ecran_h
    read -r x y largeur hauteur < <(cadre "$1")
    read -r ecran_l ecran_h < <(xwininfo -root | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
    echo "$2: frame at $x,$y, $largeur x $hauteur, on a $ecran_l x $ecran_h screen"
    ((x >= 0 && y >= 0)) || echec "$2: the frame's corner $x,$y is off the screen"
    if ((largeur > ecran_l)); then
        ((x == 0)) || echec "$2: a frame wider than the screen at x = $x, not 0"
    else
        ((2 * x + largeur - ecran_l <= 2 && ecran_l - 2 * x - largeur <= 2)) || echec "$2: not centred across"
    fi
    if ((hauteur > ecran_h)); then
        ((y == 0)) || echec "$2: a frame taller than the screen at y = $y, not 0"
    else
        ((2 * y + hauteur - ecran_h <= 2 && ecran_h - 2 * y - hauteur <= 2)) || echec "$2: not centred down"
    fi
}
fenetre_titree() { # REGEX -> id of the visible window whose title matches
    for _ in $(seq 150); do
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            xdotool getwindowname "$id" 2>/dev/null | grep -Eq "$1" && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    echec "no window titled like '$1'"
}
glisser_le_titre() { # ID: drags the title bar 150 px right and 100 px down
    local x y haut tx ty
    read -r x y < <(position "$1")
    read -r largeur _ < <(taille "$1")
    haut=$(haut_du_cadre "$1")
    tx=$((x + largeur / 3)) ty=$((y - haut / 2))
    xdotool mousemove "$tx" "$ty" sleep 0.2 mousedown 1 sleep 0.2 \
        mousemove $((tx + 50)) $((ty + 30)) sleep 0.1 mousemove $((tx + 150)) $((ty + 100)) sleep 0.2 mouseup 1
    sleep 0.5
}
deplacer_au_clavier() { # ID: the manager's keyboard move, 5 steps right and down
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F7 sleep 0.3 key Right Right Right Right Right Down Down Down Down Down sleep 0.2 key Return
    sleep 0.5
}
actions() { xprop -id "$1" _NET_WM_ALLOWED_ACTIONS; }

demarrer_openbox() { # LOG WHERE: openbox on the display, until it manages it
    openbox --sm-disable >"$1" 2>&1 &
    pid_openbox=$!
    for _ in $(seq 100); do
        gestionnaire_present && break
        sleep 0.1
    done
    gestionnaire_present || echec "openbox did not start$2"
}
demarrer_openbox "$travail/openbox.log"

"$programme" >"$travail/programme.log" 2>&1 &
pid_programme=$!

sans_agrandir() { # ID WHAT: the dialog asks for no minimise or maximise, and cannot be maximised
    local motif fonctions decorations
    motif=$(xprop -id "$1" _MOTIF_WM_HINTS)
    echo "$2: $motif"
    # Fields: flags, functions, decorations. Minimise is 8 and maximise 16
    # among the functions, 32 and 64 among the decorations; 1 is "all".
    read -r fonctions decorations < <(echo "$motif" | sed -n 's/.*= *[^,]*, *\([^,]*\), *\([^,]*\),.*/\1 \2/p')
    ((fonctions & 3 && !(fonctions & 1) && !(fonctions & 8) && !(fonctions & 16))) || echec "$2: functions $fonctions"
    ((!(decorations & 1) && !(decorations & 32) && !(decorations & 64))) || echec "$2: decorations $decorations"
    actions "$1" | grep -q _NET_WM_ACTION_MAXIMIZE && echec "$2 can be maximised: $(actions "$1")"
    return 0
}

echo "--- the name dialog: no minimise or maximise asked; it can be moved"
dialogue=$(fenetre_titree '^Orvalis 3\.0$')
sans_agrandir "$dialogue" "the name dialog"
avant=$(position "$dialogue")
glisser_le_titre "$dialogue"
apres=$(position "$dialogue")
[[ "$apres" != "$avant" ]] || echec "dragging the dialog's title bar did not move it: the drag does not work here"
avant=$apres
deplacer_au_clavier "$dialogue"
apres=$(position "$dialogue")
[[ "$apres" != "$avant" ]] || echec "the keyboard move did not move the dialog: it does not work here"

echo "--- the main window stays where it is"
xdotool windowactivate --sync "$dialogue" 2>/dev/null || true
xdotool type --delay 50 Tuteur
xdotool key Return
accueil=$(fenetre_titree '^Orvalis: édition$')
sans_agrandir "$accueil" "the teacher's greeting"
xdotool windowactivate --sync "$accueil" 2>/dev/null || true
xdotool key Return
fenetre=$(fenetre_titree 'Utilisateur: Tuteur')
sleep 0.5
place=$(position "$fenetre")
dimensions=$(taille "$fenetre")
echo "window at $place, $dimensions"
verifier_place "$fenetre" "the window"
permises=$(actions "$fenetre")
echo "$permises"
for interdite in MOVE RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
    grep -q "_NET_WM_ACTION_$interdite\b" <<<"$permises" && echec "openbox allows $interdite"
done
grep -q _NET_WM_ACTION_CLOSE <<<"$permises" || echec "the window cannot be closed"

glisser_le_titre "$fenetre"
[[ "$(position "$fenetre")" == "$place" ]] || echec "dragging the title bar moved the window to $(position "$fenetre")"
deplacer_au_clavier "$fenetre"
[[ "$(position "$fenetre")" == "$place" ]] || echec "the keyboard move moved the window to $(position "$fenetre")"

# Maximise: a double click on the title bar (openbox's own binding) and the
# request a pager sends.
read -r x y < <(position "$fenetre")
haut=$(haut_du_cadre "$fenetre")
xdotool mousemove $((x + 200)) $((y - haut / 2)) sleep 0.2 click --repeat 2 --delay 80 1
sleep 0.5
if command -v wmctrl >/dev/null; then
    wmctrl -i -r "$fenetre" -b add,maximized_vert,maximized_horz
    sleep 0.5
fi
xprop -id "$fenetre" _NET_WM_STATE | grep -q MAXIMIZED && echec "the window is maximised"
[[ "$(position "$fenetre")" == "$place" && "$(taille "$fenetre")" == "$dimensions" ]] ||
    echec "the window is now at $(position "$fenetre"), $(taille "$fenetre")"
/usr/bin/import -window root "$travail/captures/fenetre.png" 2>/dev/null || true

xdotool windowactivate --sync "$fenetre" 2>/dev/null || true
xdotool key F12
for _ in $(seq 50); do kill -0 "$pid_programme" 2>/dev/null || break; sleep 0.1; done
echo "PASS: no move by mouse or keyboard, no maximise, the frame centred"

# The same program on a smaller screen of its own, under openbox; a pupil
# signs in, whose name the title bar shows beside the clock.
petit_ecran() { # WIDTHxHEIGHT
    local dossier="$travail/ecran-$1" dialogue fenetre
    mkdir -p "$dossier"
    . "$ici/../../scripts/xvfb.sh"
    pid_openbox="" pid_programme=""
    trap 'arreter; xvfb_arreter' EXIT
    xvfb_demarrer "$dossier" "$1" || echec "no $1 display"
    demarrer_openbox "$dossier/openbox.log" " on the $1 screen"
    "$programme" >"$dossier/programme.log" 2>&1 &
    pid_programme=$!
    dialogue=$(fenetre_titree '^Orvalis 3\.0$')
    xdotool windowactivate --sync "$dialogue" 2>/dev/null || true
    xdotool type --delay 50 Julie
    xdotool key Return
    fenetre=$(fenetre_titree 'Utilisateur: Julie')
    sleep 0.5
    verifier_place "$fenetre" "at $1"
    /usr/bin/import -window root "$travail/captures/ecran-$1.png" 2>/dev/null || true
    echo "PASS: at $1 the title bar is on the screen"
}
for ecran in 800x600 640x480; do
    (petit_ecran "$ecran")
done
