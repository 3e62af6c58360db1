#!/usr/bin/env bash
# The benchmark: what a pupil and a teacher wait for, each figure the median
# of several runs against a reference measured in the same run.
# Usage: bench.sh [--repetitions N] [--repos SECONDS] [--travail FOLDER]
#                 [--programme ORVALIS --outils FOLDER_OF_BENCH_PROGRAMS]
# Without --programme it builds everything in Release in build-bench/.
# It runs on an X server of its own (Xvfb, no window manager), so that a
# desktop's window manager does not change what is timed.
set -euo pipefail

ici=$(cd "$(dirname "$0")" && pwd)
racine=$(dirname "$ici")
repetitions=7
repos=30
travail=""
programme=""
outils=""
while (($#)); do
    case $1 in
    --repetitions) repetitions=$2 ;;
    --repos) repos=$2 ;;
    --travail) travail=$2 ;;
    --programme) programme=$2 ;;
    --outils) outils=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done

for outil in Xvfb xdotool; do
    command -v $outil >/dev/null || { echo "SKIP: $outil is missing (scripts/installer-dependances.sh)"; exit 77; }
done

if [[ -z "$programme" ]]; then
    construction="$racine/build-bench"
    cmake -S "$racine" -B "$construction" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DORVALIS_BENCH=ON >/dev/null
    cmake --build "$construction" -j"$(nproc)" >/dev/null
    programme="$construction/app/orvalis"
    outils="$construction/bench"
fi
travail=${travail:-$(mktemp -d /tmp/orvalis-bench.XXXXXX)}
rm -rf "$travail"
mkdir -p "$travail/config/orvalis" "$travail/data" "$travail/run"
chmod 700 "$travail/run"
printf '[General]\nteacherName=Tuteur\ndriveC=%s\n' "$travail/c" >"$travail/config/orvalis/orvalis.conf"
export XDG_CONFIG_HOME="$travail/config" XDG_DATA_HOME="$travail/data" XDG_RUNTIME_DIR="$travail/run"
unset QT_QPA_PLATFORM

# Our own X servers (scripts/xvfb.sh picks free displays): one for the
# program, and one for the idle floor, so that both have the keyboard focus.
. "$racine/scripts/xvfb.sh"
orvalis=""
plancher=""
xvfb2=""
finir() {
    [[ -n "$orvalis" ]] && kill "$orvalis" 2>/dev/null || true
    [[ -n "$plancher" ]] && kill "$plancher" 2>/dev/null || true
    [[ -n "$xvfb2" ]] && kill "$xvfb2" 2>/dev/null || true
    xvfb_arreter
}
trap finir EXIT
mkdir -p "$travail/ecran2"
xvfb_demarrer "$travail/ecran2" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
xvfb2=$XVFB_PID affichage2=$DISPLAY
XVFB_PID=""
xvfb_demarrer "$travail" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }

echec=0
mediane() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Largest minus smallest, as a share of the median.
ecart() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.0f %%", m ? 100 * (v[NR] - v[1]) / m : 0 }'; }

# --- in-process figures (this also writes the texts the other steps open) ---
echo "in-process measurements..." >&2
"$outils/orvalis_bench_fenetre" "$travail" "$repetitions" >"$travail/fenetre.txt" 2>"$travail/fenetre.log" || true
echo "a school day (30 rounds)..." >&2
"$outils/orvalis_bench_fenetre" "$travail" 1 journee >>"$travail/fenetre.txt" 2>>"$travail/fenetre.log" || true
valeurs() { awk -v n="$1" '$1 == n { $1 = ""; print }' "$travail/fenetre.txt"; }

# --- start-up to the name dialog, and peak memory, watched from outside ---
echo "start-up..." >&2
demarrer() { "$outils/orvalis_bench_guetteur" 'Orvalis 3.0' "$1" 2>>"$travail/guetteur.log"; }
demarrer "$outils/orvalis_bench_nu" >/dev/null || true # a first run fills the disk cache
demarrer "$programme" >/dev/null || true
nu_t="" nu_m="" prog_t="" prog_m=""
mesurerNu() { if r=$(demarrer "$outils/orvalis_bench_nu"); then nu_t+=" ${r% *}" nu_m+=" ${r#* }"; fi; }
mesurerProg() { if r=$(demarrer "$programme"); then prog_t+=" ${r% *}" prog_m+=" ${r#* }"; fi; }
for r in $(seq "$repetitions"); do
    # Turn about, and each first in turn, so that a slow moment of the machine falls on both.
    if ((r % 2)); then mesurerNu; mesurerProg; else mesurerProg; mesurerNu; fi
done

# --- from Return in the name dialog to the window painted, in-process ---
echo "name dialog to window..." >&2
entree_p="" entree_n=""
entreeProg() { if r=$(timeout 20 "$outils/orvalis_bench_accueil" 2>>"$travail/accueil.log"); then entree_p+=" $r"; fi; }
entreeNu() { if r=$(timeout 20 "$outils/orvalis_bench_accueil" nu 2>>"$travail/accueil.log"); then entree_n+=" $r"; fi; }
for r in $(seq "$repetitions"); do
    if ((r % 2)); then entreeNu; entreeProg; else entreeProg; entreeNu; fi
done

# --- idle cost, the real program driven as a pupil does, beside its floor ---
echo "idle cost ($repetitions x $repos s)..." >&2
# CPU time (ns) and times run, of every thread: finer than the ticks of /proc/PID/stat.
compteurs() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ c += $1; w += $3 } END { printf "%d %d\n", c, w }'; }
horloge() { date +%s%N; }
repos_v="" repos_n="" reveils_v="" reveils_n=""
repos_erreur=""
"$programme" >"$travail/orvalis.log" 2>&1 &
orvalis=$!
attendre() { timeout 15 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
if [[ -n "$(attendre '^Orvalis 3\.0$')" ]]; then
    xdotool type --delay 20 "Julie"
    xdotool key Return
    fenetre=$(attendre '^Orvalis: ')
fi
if [[ -n "${fenetre:-}" ]]; then
    eval "$(xdotool getwindowgeometry --shell "$fenetre" | sed 's/^/f/')"
    barre=$((fHEIGHT - 559)) # the menu bar above the 794 x 559 client area
    xdotool mousemove --sync $((fX + 40)) $((fY + barre + 56)) click --repeat 2 --delay 80 1
    for _ in $(seq 100); do
        xdotool getwindowname "$fenetre" | grep -q '^Orvalis: court\.txt' && break
        sleep 0.05
    done
    if xdotool getwindowname "$fenetre" | grep -q '^Orvalis: court\.txt'; then
        xdotool mousemove 0 0
        # The floor: a focused text box with the same text, a title once a second.
        DISPLAY=$affichage2 "$outils/orvalis_bench_repos" "$travail/c/velmo.zk/orvalis/textes/court.txt" \
            >"$travail/repos.log" 2>&1 &
        plancher=$!
        sleep 1
        for _ in $(seq "$repetitions"); do
            read -r c0 w0 < <(compteurs "$orvalis")
            read -r d0 x0 < <(compteurs "$plancher")
            t0=$(horloge)
            sleep "$repos"
            read -r c1 w1 < <(compteurs "$orvalis")
            read -r d1 x1 < <(compteurs "$plancher")
            t1=$(horloge)
            part() { awk -v c="$1" -v t=$((t1 - t0)) 'BEGIN { printf "%.4f", 100 * c / t }'; }
            parSeconde() { awk -v n="$1" -v t=$((t1 - t0)) 'BEGIN { printf "%.3f", n * 1e9 / t }'; }
            repos_v+=" $(part $((c1 - c0)))" repos_n+=" $(part $((d1 - d0)))"
            reveils_v+=" $(parSeconde $((w1 - w0)))" reveils_n+=" $(parSeconde $((x1 - x0)))"
        done
    else
        repos_erreur="the text did not open (title: $(xdotool getwindowname "$fenetre"))"
    fi
else
    repos_erreur="the program's window did not show"
fi
kill "$orvalis" 2>/dev/null || true
orvalis=""
[[ -n "$plancher" ]] && kill "$plancher" 2>/dev/null || true
plancher=""

# --- the table ---
ligne() { printf '| %-38s | %12s | %12s | %8s | %9s | %-7s | %7s |\n' "$@"; }
verdict() { # VALUE OPERATOR LIMIT
    awk -v v="$1" -v l="$3" -v o="$2" 'BEGIN { ok = (o == "<=") ? v <= l : v < l; print ok ? "OK" : "NOT MET" }'
}
rapportee() { # NAME PROGRAM_VALUES REFERENCE_VALUES UNIT SCALE TARGET [DECIMALS]
    local nom=$1 p=$2 r=$3 unite=$4 echelle=$5 cible=$6 d=${7:-1}
    if [[ -z "${p// /}" || -z "${r// /}" ]]; then
        ligne "$nom" n/a n/a n/a "<= $cible x" FAILED -
        echec=1
        return
    fi
    local mp mr q
    mp=$(mediane <<<"$p") mr=$(mediane <<<"$r")
    q=$(awk -v a="$mp" -v b="$mr" 'BEGIN { printf "%.2f", a / b }')
    ligne "$nom" "$(awk -v a="$mp" -v e="$echelle" -v d="$d" 'BEGIN { printf "%.*f", d, a * e }') $unite" \
        "$(awk -v a="$mr" -v e="$echelle" -v d="$d" 'BEGIN { printf "%.*f", d, a * e }') $unite" "$q x" "<= $cible x" \
        "$(verdict "$q" "<=" "$cible")" "$(ecart <<<"$p")"
}
absolue() { # NAME VALUES UNIT DECIMALS OPERATOR TARGET
    local nom=$1 v=$2 unite=$3 decimales=$4 op=$5 cible=$6
    if [[ -z "${v// /}" || "$v" == *n/a* ]]; then
        ligne "$nom" n/a - - "$op $cible $unite" FAILED -
        echec=1
        return
    fi
    local m
    m=$(mediane <<<"$v")
    ligne "$nom" "$(printf "%.${decimales}f" "$m") $unite" - - "$op $cible $unite" "$(verdict "$m" "$op" "$cible")" \
        "$(ecart <<<"$v")"
}

echo
echo "Orvalis benchmark, $(date +%F), $(nproc) cores, $repetitions repetitions, idle windows of $repos s"
echo
ligne "Figure" "Orvalis" "Reference" "Ratio" "Target" "Result" "Spread"
ligne "--------------------------------------" "------------" "------------" "--------" "---------" "-------" "-------"
rapportee "1. Start-up to the name dialog" "$prog_t" "$nu_t" ms 1000 1.05
rapportee "2. Return in the name dialog to window" "$entree_p" "$entree_n" ms 1000 1.2
rapportee "3. Peak memory at the name dialog" "$prog_m" "$nu_m" MiB 0.0009765625 1.20
rapportee "4. Idle CPU, text open, clock on" "$repos_v" "$repos_n" % 1 1.25 3
rapportee "5. Idle wakeups, text open, clock on" "$reveils_v" "$reveils_n" /s 1 1.1
rapportee "6. 10 MB text, double-click to shown" "$(valeurs texte)" "$(valeurs texte-nu)" ms 1000 1.20
absolue "7. Questionnaire read (20 x 10)" "$(valeurs lecteur)" us 1 "<" 50
absolue "8. Question click to reply dialog" "$(valeurs question)" ms 1 "<" 30
absolue "9. The same, 10 MB text open" "$(valeurs question-grand)" ms 1 "<" 30
absolue "10. School day, resident growth a round" "$(valeurs journee)" kB 1 "<" 4
absolue "    the same, heap in use" "$(valeurs journee-tas-tour)" kB 1 "<" 4
echo
echo "Reference: 1 and 3 a bare Qt 6 program showing a QInputDialog, built alongside;"
echo "2 a bare program showing a window with the same controls and fonts after the same dialog;"
echo "4 and 5 a bare window on a second X server, a focused text box with the same text and"
echo "a title changed once a second, measured over the same seconds;"
echo "6 a bare QPlainTextEdit::setPlainText of the same decoded text, in the same process."
echo "Each pair is timed turn about, each program first in turn."
echo "Spread: largest minus smallest run of the program, as a share of its median."
grep -h 'n/a' "$travail/fenetre.txt" >&2 || true
[[ -z "$repos_erreur" ]] || echo "idle: $repos_erreur" >&2
[[ -s "$travail/guetteur.log" ]] && { echo "watcher:" >&2; sort -u "$travail/guetteur.log" >&2; }
echo "(work folder: $travail)" >&2
exit $echec
