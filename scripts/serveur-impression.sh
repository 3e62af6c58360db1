#!/usr/bin/env bash
# The one launcher of a private print server (cupsd) for the tests, in DIR:
# its configuration, spool, logs and socket (DIR/cups.sock, no TCP port) all
# there. It has no queue: the caller adds its own, talking to it through
# CUPS_SERVER=DIR/cups.sock, and may drop backends of its own into
# DIR/bin/backend/ (the server's other programs are the machine's). The
# machine's own print server, running or not, is never reached nor touched.
#   serveur-impression.sh demarrer DIR    starts it, returns once it answers
#   serveur-impression.sh arreter DIR     stops it
# Exit code 77 when cupsd is not installed.
# As root, cupsd runs its filters as lp, and backends of mode 0700 as root;
# as anyone else, it runs everything as that user.
set -euo pipefail

(($# == 2)) || { echo "usage : $0 demarrer|arreter DOSSIER" >&2; exit 2; }
action=$1
# -m: DIR may not exist yet (demarrer makes it), nor its parent.
dossier=$(realpath -m "$2")
export CUPS_SERVER="$dossier/cups.sock"

arreter() {
    [[ -f "$dossier/cupsd.pid" ]] || return 0
    local pid _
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

mkdir -p "$dossier"/{conf/ppd,spool/tmp,cache,etat,journaux,bin/backend}
# The scheduler's own user (lp) reads the spool: the folder must let it in.
chmod 0755 "$dossier"
# The programs cupsd runs: the machine's filters and the like, and in
# bin/backend only the caller's backends.
for d in /usr/lib/cups/*; do
    [[ $(basename "$d") == backend ]] || ln -sfn "$d" "$dossier/bin/"
done

if ((EUID == 0)); then
    utilisateur=lp groupe=lp systeme=root
else
    utilisateur=$(id -un) groupe=$(id -gn) systeme=$(id -gn)
fi

# FileDevice: the callers' queues may print to file:/dev/null. Printcap: not
# the machine's /etc/printcap.
cat >"$dossier/cups-files.conf" <<FIN
ServerRoot $dossier/conf
ServerBin $dossier/bin
RequestRoot $dossier/spool
TempDir $dossier/spool/tmp
CacheDir $dossier/cache
StateDir $dossier/etat
AccessLog $dossier/journaux/access_log
ErrorLog $dossier/journaux/error_log
PageLog $dossier/journaux/page_log
SystemGroup $systeme
User $utilisateur
Group $groupe
FileDevice Yes
Printcap $dossier/printcap
FIN
cat >"$dossier/cupsd.conf" <<FIN
Listen $dossier/cups.sock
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

# No systemd: the scheduler in the foreground of a background job, without
# the descriptors it was given (a lock held around the tests, say): a server
# left behind must not keep them.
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
    echo "Le serveur d'impression des tests n'a pas démarré :" >&2
    cat "$dossier/cupsd.log" "$dossier/journaux/error_log" >&2 2>/dev/null || true
    arreter
    exit 1
fi
