#!/usr/bin/env bash
# A print server of a test's own, in DIR: its configuration, spool and logs,
# a socket DIR/cups.sock and no TCP port; the machine's server is never
# reached (every client here gets CUPS_SERVER). Three raw queues that print
# to /dev/null: Marche (accepts and prints, the default), Refuse (accepts no
# job) and Arretee (stopped: holds its jobs).
#   serveur-impression.sh demarrer DIR    starts it, returns once it answers
#   serveur-impression.sh arreter DIR     stops it
set -euo pipefail

(($# == 2)) || { echo "usage : $0 demarrer|arreter DOSSIER" >&2; exit 2; }
action=$1
dossier=$(realpath "$2")
export CUPS_SERVER="$dossier/cups.sock"

arreter() {
    [[ -f "$dossier/cupsd.pid" ]] || return 0
    local pid
    pid=$(<"$dossier/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    rm -f "$dossier/cupsd.pid"
}

case "$action" in
arreter)
    arreter
    exit 0
    ;;
demarrer) ;;
*)
    echo "action inconnue : $action" >&2
    exit 2
    ;;
esac

[[ -x /usr/sbin/cupsd ]] || { echo "cupsd est absent (paquet cups)." >&2; exit 77; }

# The scheduler's own user (lp) reads the spool: the folder must let it in.
chmod 0755 "$dossier"
mkdir -p "$dossier/spool/tmp" "$dossier/cache" "$dossier/state" "$dossier/ppd"
if ((EUID == 0)); then utilisateur=lp groupe=lp; else utilisateur=$(id -un) groupe=$(id -gn); fi

cat >"$dossier/cupsd.conf" <<CONF
Listen $dossier/cups.sock
Browsing Off
WebInterface No
LogLevel warn
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dossier/cups-files.conf" <<CONF
ServerRoot $dossier
RequestRoot $dossier/spool
TempDir $dossier/spool/tmp
CacheDir $dossier/cache
StateDir $dossier/state
ErrorLog $dossier/error_log
AccessLog $dossier/access_log
PageLog $dossier/page_log
SystemGroup root
User $utilisateur
Group $groupe
FileDevice Yes
CONF

# Without the descriptors it was given (a lock held around the tests, say): a
# server left behind by a crashed test must not keep them.
(
    for fd in /proc/self/fd/*; do
        n=${fd##*/}
        ((n > 2)) && eval "exec $n>&-" 2>/dev/null
    done
    exec /usr/sbin/cupsd -f -c "$dossier/cupsd.conf" -s "$dossier/cups-files.conf" >"$dossier/cupsd.log" 2>&1
) &
echo $! >"$dossier/cupsd.pid"
pret=""
for _ in $(seq 200); do
    if lpstat -r 2>/dev/null | grep -q "scheduler is running"; then pret=1; break; fi
    kill -0 "$(<"$dossier/cupsd.pid")" 2>/dev/null || break
    sleep 0.05
done
if [[ -z "$pret" ]]; then
    echo "Le serveur d'impression de test n'a pas démarré :" >&2
    cat "$dossier/cupsd.log" "$dossier/error_log" >&2 2>/dev/null || true
    arreter
    exit 1
fi

# "raw" queues are deprecated but still made; lpadmin says so on stderr.
for file in Marche Refuse Arretee; do
    lpadmin -p "$file" -v file:/dev/null -m raw -o printer-error-policy=abort-job -E 2>/dev/null
done
lpadmin -d Marche
cupsreject Refuse
cupsdisable Arretee
