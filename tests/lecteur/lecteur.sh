#!/usr/bin/env bash
# The pupil's road as a screen reader sees it: the real program on a real X
# display, in a D-Bus session and an accessibility bus of the test's own,
# read and driven through AT-SPI by tests/lecteur/arbre.py.
# Usage: lecteur.sh PROGRAM WORK_FOLDER [DUMP-FILE]
# The dump (roles, names, descriptions, the surface's text and what was
# announced, in the order of the road) goes to DUMP-FILE when given, else to
# WORK_FOLDER/arbre-accessibilite.txt.
# Needs DISPLAY (scripts/environnement-test.sh gives one), xdotool,
# dbus-run-session, at-spi-bus-launcher and /usr/bin/python3 with pyatspi.
set -euo pipefail

programme=$1
travail=$2
arbre=${3:-$travail/arbre-accessibilite.txt}
ici=$(cd "$(dirname "$0")" && pwd)
lanceur=/usr/libexec/at-spi-bus-launcher

# Qt's offscreen platform has no accessibility bridge: a real display only.
[[ -n "${DISPLAY:-}" ]] || { echo "SKIP: no X display (run under scripts/environnement-test.sh)"; exit 77; }
[[ -x $lanceur ]] || { echo "SKIP: $lanceur is missing (at-spi2-core)"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "SKIP: pyatspi is missing (python3-pyatspi)"; exit 77; }
command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing (dbus)" >&2; exit 1; }
command -v xdotool >/dev/null || { echo "FAIL: xdotool is missing" >&2; exit 1; }

if [[ ${LECTEUR_DANS_SESSION:-} != 1 ]]; then
    rm -rf "$travail"
    mkdir -p "$travail/home" "$travail/config/orvalis" "$travail/data" "$travail/ecole"
    c="$travail/c"
    textes="$c/velmo.zk/orvalis/textes"
    mkdir -p "$textes/qcm"
    # A text and its three questions, in Windows-1252 with CR LF, as the
    # teacher's files are.
    printf 'La mare\r\n\r\nAu bord de la mare, une grenouille verte attend les mouches.\r\n' >"$textes/etang.txt"
    printf '%b\r\n' 3 \
        'De quelle couleur est la grenouille ?' 3 Rouge Verte Bleue 2 \
        "Qu'attend-elle ?" 2 'Les mouches' 'La pluie' 1 \
        'O\371 est-elle ?' 2 'Au bord de la mare' 'Dans un arbre' 1 >"$textes/qcm/etang.qst"
    printf '[General]\nteacherName=Tuteur\ndriveC=%s\n' "$c" >"$travail/config/orvalis/orvalis.conf"
    # A session bus of its own, ended with the test; the accessibility bus in it.
    LECTEUR_DANS_SESSION=1 exec dbus-run-session -- bash "$0" "$programme" "$travail" "$arbre"
fi

export HOME="$travail/home" XDG_CONFIG_HOME="$travail/config" XDG_DATA_HOME="$travail/data"
export XDG_CONFIG_DIRS="$travail/ecole" XDG_CACHE_HOME="$travail/home/.cache"
unset QT_QPA_PLATFORM
# Qt starts its AT-SPI bridge only when asked, or when a screen reader runs.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

pids=()
finir() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap finir EXIT

"$lanceur" --launch-immediately >"$travail/at-spi.log" 2>&1 &
pids+=($!)
# The accessibility bus answers once the launcher has started it.
for ((i = 0; i < 300; i++)); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.1
done

# arbre.py starts the program itself, once it listens.
statut=0
/usr/bin/python3 "$ici/arbre.py" "$programme" "$travail/orvalis.log" "$arbre" || statut=$?
if ((statut != 0)); then
    echo "--- the program's output:" >&2
    cat "$travail/orvalis.log" >&2
fi
echo "the tree as a screen reader sees it: $arbre"
exit "$statut"
