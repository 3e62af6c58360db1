#!/usr/bin/env bash
# Runs COMMAND... with what the tests need around it, and takes it all down
# afterwards, even on failure:
#  - a print server of its own (scripts/serveur-impression.sh), with its own
#    configuration, spool and logs in a temporary folder, reached through its
#    own socket only (no TCP port), and one queue, PDF, its default printer,
#    that writes each job as a PDF file into a folder of its own. Exported:
#    CUPS_SERVER (the socket, which every CUPS client and Qt then use instead
#    of the machine's server) and ORVALIS_PDF_DIR (the folder of the printed
#    pages). The machine's own print server, running or not, is never
#    touched: no queue, no default;
#  - an Xvfb display exported as DISPLAY (scripts/xvfb.sh), for the tests
#    that drive a real window;
#  - a private XDG_RUNTIME_DIR (0700), which Qt wants, and a UTF-8 locale.
set -euo pipefail

(($# > 0)) || { echo "usage : $0 COMMANDE [ARGUMENTS...]" >&2; exit 2; }

ici=$(cd "$(dirname "$0")" && pwd)
. "$ici/xvfb.sh"

travail=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-env.XXXXXX")
cups_demarre=""

arreter() {
    xvfb_arreter
    if [[ -n "$cups_demarre" ]]; then "$ici/serveur-impression.sh" arreter "$cups" || true; fi
    rm -rf "$travail"
    return 0
}
trap arreter EXIT
trap 'exit 130' INT TERM

# --- Print server of our own --------------------------------------------------
# Started by scripts/serveur-impression.sh, with our queue and backend added.
# As root, our backend runs as root (mode 0700: our folder is private to
# root); as anyone else, as that user.
cups=$travail/cups
prive() { CUPS_SERVER="$cups/cups.sock" "$@"; }

demarrer_cups() {
    mkdir -p "$cups/sortie"
    cups_demarre=1
    "$ici/serveur-impression.sh" demarrer "$cups"
    # Writes the job, the PDF the program made (a queue with no driver passes
    # it as it is), into the folder of its URI, whole or not at all.
    cat >"$cups/bin/backend/orvalis-pdf" <<'FIN'
#!/bin/sh
if [ $# -eq 0 ]; then
    echo 'file orvalis-pdf "Orvalis" "Pages des tests en PDF"'
    exit 0
fi
dossier=${DEVICE_URI#orvalis-pdf:}
partiel="$dossier/.travail-$1"
umask 022
if [ $# -ge 6 ]; then cat "$6"; else cat; fi >"$partiel" || exit 1
mv "$partiel" "$dossier/travail-$1.pdf"
FIN
    if ((EUID == 0)); then
        chmod 0700 "$cups/bin/backend/orvalis-pdf"
    else
        chmod 0755 "$cups/bin/backend/orvalis-pdf"
    fi
    # The queue and the default printer, on our server only.
    # No driver: the queue hands the job over as it is (lpadmin calls such
    # queues deprecated, and still makes them).
    if ! prive lpadmin -p PDF -v "orvalis-pdf:$cups/sortie" -E 2>"$cups/lpadmin.log" ||
        ! prive lpadmin -d PDF 2>>"$cups/lpadmin.log"; then
        echo "La file d'impression PDF des tests n'a pas pu être créée :" >&2
        cat "$cups/lpadmin.log" >&2
        exit 1
    fi
    export CUPS_SERVER="$cups/cups.sock"
    export ORVALIS_PDF_DIR="$cups/sortie"
    # A default of the user's own (~/.cups/lpoptions, LPDEST) would win over
    # the server's and name a queue ours does not have.
    unset LPDEST
    export PRINTER=PDF
}

if [[ -x /usr/sbin/cupsd ]]; then
    demarrer_cups
else
    echo "Pas de serveur d'impression pour les tests (paquet cups) : l'impression n'est pas essayée."
    # No server at all rather than the machine's.
    export CUPS_SERVER="$travail/pas-de-serveur.sock"
fi

# --- Display ---------------------------------------------------------------
if command -v Xvfb >/dev/null; then
    xvfb_demarrer "$travail"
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
