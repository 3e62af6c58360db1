# The one Xvfb launcher of the project, sourced by the test environment, the
# benchmark and the package test:
#   . scripts/xvfb.sh
#   xvfb_demarrer FOLDER [WIDTHxHEIGHT]   # exports DISPLAY, sets XVFB_PID; logs in FOLDER
#   xvfb_arreter
# Xvfb picks a free display number itself (-displayfd) and writes it once it
# takes connections, so two runs starting together never share a display.
# The screen is 1024x768 unless told. No TCP port; no window manager.

XVFB_PID=""

xvfb_demarrer() {
    local dossier=$1 taille=${2:-1024x768} i
    : >"$dossier/xvfb.affichage"
    # fd 9 may hold the caller's lock: the server must not keep it.
    Xvfb -displayfd 3 -screen 0 "${taille}x24" -nolisten tcp \
        3>"$dossier/xvfb.affichage" >"$dossier/xvfb.log" 2>&1 9>&- &
    XVFB_PID=$!
    for ((i = 0; i < 200; i++)); do
        [[ -s $dossier/xvfb.affichage ]] && break
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    if [[ ! -s $dossier/xvfb.affichage ]] || ! kill -0 "$XVFB_PID" 2>/dev/null; then
        echo "Xvfb n'a pas démarré :" >&2
        cat "$dossier/xvfb.log" >&2
        xvfb_arreter
        return 1
    fi
    export DISPLAY=":$(head -n 1 "$dossier/xvfb.affichage")"
    unset XAUTHORITY
}

xvfb_arreter() {
    if [[ -n $XVFB_PID ]]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
    return 0
}
