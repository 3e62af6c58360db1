#!/usr/bin/env bash
# Runs COMMAND... with what the tests need around it, and takes it all down
# afterwards, even on failure:
#  - a print server of its own (cupsd), with its own configuration, spool and
#    logs in a temporary folder, reached through its own socket only (no TCP
#    port), and one queue, PDF, its default printer, that writes each job as
#    a PDF file into a folder of its own. Exported: CUPS_SERVER (the socket,
#    which every CUPS client and Qt then use instead of the machine's server)
#    and ORVALIS_PDF_DIR (the folder of the printed pages). The machine's own
#    print server, running or not, is never touched: no queue, no default;
#  - an Xvfb display exported as DISPLAY (scripts/xvfb.sh), for the tests
#    that drive a real window;
#  - a private XDG_RUNTIME_DIR (0700), which Qt wants, and a UTF-8 locale.
set -euo pipefail

(($# > 0)) || { echo "usage : $0 COMMANDE [ARGUMENTS...]" >&2; exit 2; }

ici=$(cd "$(dirname "$0")" && pwd)
. "$ici/xvfb.sh"

travail=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-env.XXXXXX")
pid_cupsd=""

arreter() {
    xvfb_arreter
    if [[ -n "$pid_cupsd" ]]; then kill "$pid_cupsd" 2>/dev/null; wait "$pid_cupsd" 2>/dev/null || true; fi
    rm -rf "$travail"
    return 0
}
trap arreter EXIT
trap 'exit 130' INT TERM

# --- Print server of our own --------------------------------------------------
# As root, cupsd runs its filters as lp and our backend as root (mode 0700:
# our folder is private to root). As anyone else, it runs everything as that
# user.
cups=$travail/cups
prive() { CUPS_SERVER="$cups/cups.sock" "$@"; }
serveur_pret() { prive lpstat -r 2>/dev/null | grep -q "scheduler is running"; }

demarrer_cups() {
    mkdir -p "$cups"/{conf/ppd,spool/tmp,cache,etat,journaux,bin,sortie}
    # The programs cupsd runs: the machine's, plus our backend.
    local d
    for d in /usr/lib/cups/*; do
        [[ $(basename "$d") == backend ]] || ln -s "$d" "$cups/bin/"
    done
    mkdir "$cups/bin/backend"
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
    local utilisateur groupe systeme
    if ((EUID == 0)); then
        chmod 0700 "$cups/bin/backend/orvalis-pdf"
        utilisateur=lp groupe=lp systeme=root
    else
        chmod 0755 "$cups/bin/backend/orvalis-pdf"
        utilisateur=$(id -un) groupe=$(id -gn) systeme=$(id -gn)
    fi

    cat >"$cups/cups-files.conf" <<FIN
ServerRoot $cups/conf
ServerBin $cups/bin
RequestRoot $cups/spool
TempDir $cups/spool/tmp
CacheDir $cups/cache
StateDir $cups/etat
AccessLog $cups/journaux/access_log
ErrorLog $cups/journaux/error_log
PageLog $cups/journaux/page_log
SystemGroup $systeme
User $utilisateur
Group $groupe
FileDevice No
Printcap $cups/printcap
FIN
    cat >"$cups/cupsd.conf" <<FIN
Listen $cups/cups.sock
Browsing Off
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
FIN
    # No systemd: the scheduler in the foreground of a background job.
    /usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" >"$cups/cupsd.log" 2>&1 9>&- &
    pid_cupsd=$!
    local _
    for _ in $(seq 100); do
        serveur_pret && break
        kill -0 "$pid_cupsd" 2>/dev/null || break
        sleep 0.1
    done
    if ! serveur_pret; then
        echo "Le serveur d'impression des tests n'a pas démarré :" >&2
        cat "$cups/cupsd.log" "$cups/journaux/error_log" >&2 || true
        exit 1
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
