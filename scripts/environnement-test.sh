#!/usr/bin/env bash
# Runs COMMAND... with what the tests need around it, and takes it all down
# afterwards, even on failure:
#  - the CUPS print server, with a PDF queue as the system default printer
#    (a server already running is reused and left running);
#  - an Xvfb display exported as DISPLAY, for the tests that drive a real window;
#  - a private XDG_RUNTIME_DIR (0700), which Qt wants, and a UTF-8 locale.
# Exports ORVALIS_PDF_DIR: the folder where the PDF queue writes its pages.
set -euo pipefail

(($# > 0)) || { echo "usage : $0 COMMANDE [ARGUMENTS...]" >&2; exit 2; }

travail=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-env.XXXXXX")
pid_cupsd=""
pid_xvfb=""

arreter() {
    if [[ -n "$pid_xvfb" ]]; then kill "$pid_xvfb" 2>/dev/null; wait "$pid_xvfb" 2>/dev/null || true; fi
    if [[ -n "$pid_cupsd" ]]; then kill "$pid_cupsd" 2>/dev/null; wait "$pid_cupsd" 2>/dev/null || true; fi
    rm -rf "$travail"
    return 0
}
trap arreter EXIT
trap 'exit 130' INT TERM

serveur_pret() { lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

# --- Print server ---------------------------------------------------------
if serveur_pret; then
    echo "Serveur d'impression déjà en marche : réutilisé."
elif [[ -x /usr/sbin/cupsd ]]; then
    # No systemd here: run the scheduler in the foreground of a background job.
    /usr/sbin/cupsd -f >"$travail/cupsd.log" 2>&1 &
    pid_cupsd=$!
    for _ in $(seq 100); do
        serveur_pret && break
        kill -0 "$pid_cupsd" 2>/dev/null || break
        sleep 0.1
    done
    serveur_pret || { echo "Le serveur d'impression n'a pas démarré :" >&2; cat "$travail/cupsd.log" >&2; exit 1; }
fi

if serveur_pret; then
    # The pdftocairo renderer gives PDFs whose text pdftotext can read back.
    # The package may have made the queue already, with another renderer.
    if lpstat -v PDF >/dev/null 2>&1; then
        lpadmin -p PDF -o pdftops-renderer-default=pdftocairo 2>/dev/null || true
    else
        lpadmin -p PDF -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd \
            -o pdftops-renderer-default=pdftocairo -E 2>/dev/null ||
            echo "La file d'impression PDF n'a pas pu être créée (droits d'administration ?)." >&2
    fi
    # The system default; when that is not allowed, the default for these tests only.
    lpadmin -d PDF 2>/dev/null || export PRINTER=PDF
fi

# cups-pdf writes to its "Out" folder, ${HOME}/PDF unless configured otherwise.
sortie=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf 2>/dev/null | tail -n 1)
sortie=${sortie:-'${HOME}/PDF'}
sortie=${sortie//'${HOME}'/$HOME}
sortie=${sortie//'${USER}'/$(id -un)}
export ORVALIS_PDF_DIR="$sortie"

# --- Display ---------------------------------------------------------------
# :99 or the next free one. Lock files do not tell everything (another /tmp,
# another run starting at the same time): a server that dies at once means
# the display was taken, so try the next.
affichage=""
if command -v Xvfb >/dev/null; then
    n=99
    for _ in $(seq 20); do
        while [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
        # With -displayfd the server writes its number once it takes connections.
        : >"$travail/affichage"
        Xvfb ":$n" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$travail/affichage" >"$travail/xvfb.log" 2>&1 &
        pid_xvfb=$!
        for _ in $(seq 100); do
            [[ -s "$travail/affichage" ]] && break
            kill -0 "$pid_xvfb" 2>/dev/null || break
            sleep 0.05
        done
        if [[ -s "$travail/affichage" ]] && kill -0 "$pid_xvfb" 2>/dev/null; then
            affichage=":$n"
            break
        fi
        kill "$pid_xvfb" 2>/dev/null || true
        wait "$pid_xvfb" 2>/dev/null || true
        pid_xvfb=""
        n=$((n + 1))
    done
    if [[ -z "$affichage" ]]; then
        echo "Xvfb n'a pas démarré :" >&2
        cat "$travail/xvfb.log" >&2
        exit 1
    fi
    export DISPLAY="$affichage"
fi

# Texts, titles and window searches hold accents: make sure the tools read UTF-8
# (a bare machine, or `env -i`, runs with the plain C locale).
if [[ "$(locale charmap 2>/dev/null)" != UTF-8 ]]; then
    export LC_ALL=C.UTF-8
fi

mkdir -m 0700 "$travail/runtime"
export XDG_RUNTIME_DIR="$travail/runtime"

# Not exec: the trap must still run once the command is over.
status=0
"$@" || status=$?
exit "$status"
