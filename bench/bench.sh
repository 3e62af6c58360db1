#!/usr/bin/env bash
# The benchmark: what a pupil and a teacher wait for, each figure the median
# of several runs against a reference measured in the same run.
# Usage: bench.sh [--repetitions N] [--repos SECONDS] [--travail FOLDER]
#                 [--programme ORVALIS --outils FOLDER_OF_BENCH_PROGRAMS]
#                 [--carnet ecole|petit] [--seulement questionnaires]
# Without --programme it builds everything in Release in build-bench/.
# --carnet: the record book at a school's scale (2 700 to 100 000 records,
# the targets' sizes) or a small one (270 to 1 000, to see that it works);
# small by default with --repetitions 1, at a school's scale otherwise.
# --seulement questionnaires: only the rows of the teacher's questionnaire
# commands (import, export, the folder checker), which need no display.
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
taille_carnet=""
seulement=""
while (($#)); do
    case $1 in
    --repetitions) repetitions=$2 ;;
    --repos) repos=$2 ;;
    --travail) travail=$2 ;;
    --programme) programme=$2 ;;
    --outils) outils=$2 ;;
    --carnet) taille_carnet=$2 ;;
    --seulement) seulement=$2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
    esac
    shift 2
done

case $seulement in
"" | questionnaires) ;;
*) echo "unknown --seulement $seulement (questionnaires)" >&2; exit 2 ;;
esac

[[ -n "$seulement" ]] || for outil in Xvfb xdotool; do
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
# A share left mounted by a run that was killed.
for reste in "$travail"/carnet/partage-*; do
    [[ -d "$reste" ]] && mountpoint -q "$reste" && fusermount3 -u "$reste" 2>/dev/null || true
done
rm -rf "$travail"
mkdir -p "$travail/config/orvalis" "$travail/data" "$travail/run" "$travail/cache"
chmod 700 "$travail/run"
printf '[General]\nteacherName=Tuteur\ndriveC=%s\n' "$travail/c" >"$travail/config/orvalis/orvalis.conf"
export XDG_CONFIG_HOME="$travail/config" XDG_DATA_HOME="$travail/data" XDG_RUNTIME_DIR="$travail/run"
export XDG_CACHE_HOME="$travail/cache" # the record book's cache, the benchmark's own
unset QT_QPA_PLATFORM

echec=0
mediane() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
# Largest minus smallest, as a share of the median.
ecart() { tr ' ' '\n' | grep . | sort -g | awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; printf "%.0f %%", m ? 100 * (v[NR] - v[1]) / m : 0 }'; }
# The table's rows.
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
# A figure with a target of its own, beside the reference measured in the same run.
contre() { # NAME VALUES REFERENCE_VALUES UNIT SCALE DECIMALS OPERATOR TARGET
    local nom=$1 v=$2 r=$3 unite=$4 echelle=$5 d=$6 op=$7 cible=$8
    if [[ -z "${v// /}" || "$v" == *n/a* ]]; then
        ligne "$nom" n/a - - "$op $cible $unite" FAILED -
        echec=1
        return
    fi
    local m mr="" q="-" ref="-"
    m=$(awk -v a="$(mediane <<<"$v")" -v e="$echelle" 'BEGIN { print a * e }')
    if [[ -n "${r// /}" && "$r" != *n/a* ]]; then
        mr=$(awk -v a="$(mediane <<<"$r")" -v e="$echelle" 'BEGIN { print a * e }')
        ref="$(printf "%.${d}f" "$mr") $unite"
        q="$(awk -v a="$m" -v b="$mr" 'BEGIN { printf "%.2f", b ? a / b : 0 }') x"
    fi
    ligne "$nom" "$(printf "%.${d}f" "$m") $unite" "$ref" "$q" "$op $cible $unite" "$(verdict "$m" "$op" "$cible")" \
        "$(ecart <<<"$v")"
}
# The same, with no target: a figure to read.
aLire() { # NAME VALUES UNIT SCALE DECIMALS
    local v=$2
    if [[ -z "${v// /}" || "$v" == *n/a* ]]; then
        ligne "$1" n/a - - - - -
        return
    fi
    ligne "$1" "$(awk -v a="$(mediane <<<"$v")" -v e="$4" -v d="$5" 'BEGIN { printf "%.*f", d, a * e }') $3" - - - - \
        "$(ecart <<<"$v")"
}
nombre() { sed -E ':a; s/([0-9])([0-9]{3})($| )/\1 \2\3/; ta' <<<"$1"; }

# --- the teacher's questionnaires: import, export, a folder checked; no display ---
echo "questionnaires: import, export, a folder of 1 000..." >&2
"$outils/orvalis_bench_questionnaires" "$travail/questionnaires" "$repetitions" "$programme" \
    >"$travail/questionnaires.txt" 2>"$travail/questionnaires.log" || true
questionnaires() { awk -v n="$1" '$1 == n { $1 = ""; print }' "$travail/questionnaires.txt"; }
lignesQuestionnaires() {
    absolue "18. Import, 20 questions, GIFT" "$(questionnaires import-gift)" ms 2 "<" 20
    absolue "    the same, Moodle XML" "$(questionnaires import-xml)" ms 2 "<" 20
    absolue "19. Export, 20 x 10, GIFT" "$(questionnaires export-gift)" ms 2 "<" 20
    absolue "    the same, Moodle XML" "$(questionnaires export-moodle)" ms 2 "<" 20
    absolue "20. --verifier, 1 000 questionnaires" "$(questionnaires verifier)" s 3 "<" 1
    aLire "    the same, in-process" "$(questionnaires verifier-dedans)" s 1 3
}
notesQuestionnaires() {
    echo "18 and 19 the commands as --importer (--remplacer) and --exporter-gift/-moodle run them, in-process,"
    echo "the file written each time; 20 the real program on 1 000 texts and their 20 x 10 questionnaires."
}
if [[ "$seulement" == questionnaires ]]; then
    echo
    echo "Orvalis benchmark, $(date +%F), $(nproc) cores, $repetitions repetitions, questionnaires only"
    echo
    ligne "Figure" "Orvalis" "Reference" "Ratio" "Target" "Result" "Spread"
    ligne "--------------------------------------" "------------" "------------" "--------" "---------" "-------" "-------"
    lignesQuestionnaires
    echo
    notesQuestionnaires
    grep -h 'n/a' "$travail/questionnaires.txt" >&2 || true
    echo "(work folder: $travail)" >&2
    exit $echec
fi

# Our own X server (scripts/xvfb.sh picks a free display). The program and
# the idle floor take turns on it, so that each has the keyboard focus.
. "$racine/scripts/xvfb.sh"
orvalis=""
plancher=""
# The school's file server: a FUSE passthrough of a local folder that waits
# 0.5 ms before each lookup, read, flush and directory read (one round trip
# each, as on SMB2/3 or NFSv4); mounted afresh for each cold measurement, the
# kernel keeping names and attributes of a mount for a second.
partage=""
monter() { # BACKING_FOLDER: sets $lecteur, the folder to read through
    if ((!fuse)); then
        lecteur=$1
        return
    fi
    partage="$travail/carnet/partage-$(basename "$1")"
    mkdir -p "$partage"
    FD_DELAY_US=500 FD_NODELAY=open,release,releasedir,opendir FD_STATS="$travail/carnet/operations.txt" \
        "$outils/orvalis_bench_fusedelay" "$1" "$partage" -f \
        -o attr_timeout=1,entry_timeout=1,negative_timeout=0 2>>"$travail/carnet/fusedelay.log" &
    fuse_pid=$!
    local i
    for ((i = 0; i < 100; i++)); do
        mountpoint -q "$partage" && break
        sleep 0.05
    done
    lecteur=$partage
}
demonter() {
    [[ -n "$fuse_pid" ]] || return 0
    fusermount3 -u "$partage" 2>/dev/null || true
    wait "$fuse_pid" 2>/dev/null || true
    fuse_pid=""
}
fuse_pid=""
finir() {
    demonter
    [[ -n "$orvalis" ]] && kill "$orvalis" 2>/dev/null || true
    [[ -n "$plancher" ]] && kill "$plancher" 2>/dev/null || true
    xvfb_arreter
}
trap finir EXIT
xvfb_demarrer "$travail" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }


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

# --- idle cost: the real program driven as a pupil does, and its floor ---
# Each on the same X server, turn about, each first in turn, and each alone:
# the other is not running while it is measured.
echo "idle cost ($repetitions x 2 x $repos s)..." >&2
# Each thread's CPU time (ns) and times run, "TID CPU RUNS": finer than the
# ticks of /proc/PID/stat.
compteurs() {
    local fil
    for fil in /proc/"$1"/task/*; do
        echo "${fil##*/} $(cut -d' ' -f1,3 "$fil/schedstat" 2>/dev/null)"
    done
}
horloge() { date +%s%N; }
mesurerRepos() { # PID: "CPU_PERCENT WAKEUPS_PER_SECOND" over $repos seconds
    local avant apres t0 t1
    avant=$(compteurs "$1")
    t0=$(horloge)
    sleep "$repos"
    apres=$(compteurs "$1")
    t1=$(horloge)
    # Thread by thread: a thread that ends meanwhile (Qt's idle pool threads
    # end 30 s after their last task) must not take its earlier counts away;
    # one that starts counts from nothing.
    awk -v t=$((t1 - t0)) 'NR == FNR { c[$1] = $2; w[$1] = $3; next }
        NF == 3 { dc += $2 - c[$1]; dw += $3 - w[$1] }
        END { printf "%.4f %.3f\n", 100 * dc / t, dw * 1e9 / t }' <(echo "$avant") <(echo "$apres")
}
repos_v="" repos_n="" reveils_v="" reveils_n=""
repos_erreur=""
attendre() { timeout 15 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }
# The program as a pupil leaves it reading: signed in, court.txt open, the mouse away.
reposProgramme() {
    "$programme" >>"$travail/orvalis.log" 2>&1 &
    orvalis=$!
    local fenetre="" r
    if [[ -n "$(attendre '^Orvalis 3\.0$')" ]]; then
        xdotool type --delay 20 "Julie"
        xdotool key Return
        fenetre=$(attendre '^Orvalis: ')
    fi
    if [[ -z "$fenetre" ]]; then
        repos_erreur="the program's window did not show"
    else
        eval "$(xdotool getwindowgeometry --shell "$fenetre" | sed 's/^/f/')"
        local barre=$((fHEIGHT - 559)) # the menu bar above the 794 x 559 client area
        xdotool mousemove --sync $((fX + 40)) $((fY + barre + 56)) click --repeat 2 --delay 80 1
        for _ in $(seq 100); do
            xdotool getwindowname "$fenetre" | grep -q '^Orvalis: court\.txt' && break
            sleep 0.05
        done
        if xdotool getwindowname "$fenetre" | grep -q '^Orvalis: court\.txt'; then
            xdotool mousemove 0 0
            sleep 3 # the clock's first ticks set the cursor's blink going with them
            r=$(mesurerRepos "$orvalis")
            repos_v+=" ${r% *}" reveils_v+=" ${r#* }"
        else
            repos_erreur="the text did not open (title: $(xdotool getwindowname "$fenetre"))"
        fi
    fi
    kill "$orvalis" 2>/dev/null || true
    wait "$orvalis" 2>/dev/null || true
    orvalis=""
}
# The floor: a focused text box with the same text, a title once a second.
reposPlancher() {
    "$outils/orvalis_bench_repos" "$travail/c/velmo.zk/orvalis/textes/court.txt" >>"$travail/repos.log" 2>&1 &
    plancher=$!
    local r
    sleep 6 # Qt's coarse timers take up to five seconds to bring its title onto the blink
    r=$(mesurerRepos "$plancher")
    repos_n+=" ${r% *}" reveils_n+=" ${r#* }"
    kill "$plancher" 2>/dev/null || true
    wait "$plancher" 2>/dev/null || true
    plancher=""
}
for r in $(seq "$repetitions"); do
    if ((r % 2)); then reposPlancher; reposProgramme; else reposProgramme; reposPlancher; fi
done


# --- the class record book at a school's scale ---
if [[ -z "$taille_carnet" ]]; then
    ((repetitions == 1)) && taille_carnet=petit || taille_carnet=ecole
fi
case $taille_carnet in
# first opening on the share; the same, larger (and later); local; window memory; sort and filter
ecole) n_classe=2700 n_ecole=27000 n_local=100000 n_tri=30000 ;;
petit) n_classe=270 n_ecole=540 n_local=1000 n_tri=1000 ;;
*) echo "unknown --carnet $taille_carnet (ecole or petit)" >&2; exit 2 ;;
esac
nouveaux=20 # records written between two openings
# The openings of the larger record book take up to a minute each with a
# sequential reader: three of them at most.
lentes=$((repetitions < 3 ? repetitions : 3))
carnet="$travail/carnet"
mkdir -p "$carnet"
# FUSE: the program built, the device there, and a first mount that works.
fuse=0 sans_fuse=""
if [[ ! -x "$outils/orvalis_bench_fusedelay" ]]; then
    sans_fuse="orvalis_bench_fusedelay was not built (libfuse3-dev, pkg-config)"
elif ! command -v fusermount3 >/dev/null || [[ ! -e /dev/fuse ]]; then
    sans_fuse="fuse3 or /dev/fuse is missing"
else
    mkdir -p "$carnet/essai"
    fuse=1
    monter "$carnet/essai"
    mountpoint -q "$lecteur" || { fuse=0 sans_fuse="this account cannot mount FUSE: $(tail -n 1 "$carnet/fusedelay.log" 2>/dev/null)"; }
    demonter
fi
sur_partage="share 0.5 ms" ou=share
((fuse)) || sur_partage="LOCAL, no FUSE" ou=LOCAL

echo "record book: writing $n_local records..." >&2
ecrireCarnet() { # FOLDER FROM TO: records FROM to TO - 1 into FOLDER's record book
    "$outils/orvalis_bench_carnet" generer "$1/velmo.zk/orvalis/carnet" "$2" "$3" 2>>"$carnet/carnet.log"
}
dossierCarnet() { echo "$1/velmo.zk/orvalis/carnet"; }
# Each larger record book holds the smaller one (hard links: the same files).
ecrireCarnet "$carnet/classe" 0 "$n_classe" &&
    cp -al "$carnet/classe" "$carnet/ecole" && ecrireCarnet "$carnet/ecole" "$n_classe" "$n_ecole" &&
    cp -al "$carnet/ecole" "$carnet/tri" && ecrireCarnet "$carnet/tri" "$n_ecole" "$n_tri" &&
    cp -al "$carnet/tri" "$carnet/local" && ecrireCarnet "$carnet/local" "$n_tri" "$n_local" ||
    echo "the record books could not be written ($carnet/carnet.log)" >&2
prochain=$n_local # the next record's number, for those added later

mesureCarnet() { # ETIQUETTE MODE ARGUMENTS...: each line of the output, its name prefixed
    local etiquette=$1
    shift
    "$outils/orvalis_bench_carnet" "$@" 2>>"$carnet/carnet.log" | sed "s/^/$etiquette-/" >>"$carnet/mesures.txt" || true
}
# A fresh copy of a record book (hard links), as it was written: what one
# opening leaves behind (a cache, records gathered) is not the next one's.
copieFraiche() { rm -rf "$carnet/lu"; cp -al "$carnet/$1" "$carnet/lu"; }
sansCache() { rm -rf "$XDG_CACHE_HOME/orvalis"; }
: >"$carnet/mesures.txt"
premiereOuverture() { # ETIQUETTE BOOK NUMBER: the window, then lireCarnet alone, each cold
    copieFraiche "$2"; sansCache; monter "$carnet/lu"
    mesureCarnet "$1" fenetre "$lecteur" "$3"
    demonter
    copieFraiche "$2"; sansCache; monter "$carnet/lu"
    mesureCarnet "$1" lire "$(dossierCarnet "$lecteur")" "$3"
    demonter
}
sequentielle() { # ETIQUETTE BOOK NUMBER: today's reader, file after file, cold
    copieFraiche "$2"; monter "$carnet/lu"
    mesureCarnet "$1" sequentiel "$(dossierCarnet "$lecteur")" "$3"
    demonter
}
echo "record book: first openings of $n_classe ($sur_partage)..." >&2
for r in $(seq "$repetitions"); do
    if ((r % 2)); then sequentielle a "classe" "$n_classe"; premiereOuverture a "classe" "$n_classe"
    else premiereOuverture a "classe" "$n_classe"; sequentielle a "classe" "$n_classe"; fi
done
echo "record book: first openings of $n_ecole ($sur_partage)..." >&2
sequentielle b "ecole" "$n_ecole" # once: a minute at a school's scale
for r in $(seq "$lentes"); do
    copieFraiche ecole; sansCache; monter "$carnet/lu"
    mesureCarnet b fenetre "$lecteur" "$n_ecole"
    demonter
done
# The same school's folder as the teacher's window leaves it after a year:
# its closed months gathered. A first opening on another teacher's machine.
echo "record book: first openings of $n_ecole, months gathered ($sur_partage)..." >&2
rm -rf "$carnet/recueilli"
cp -al "$carnet/ecole" "$carnet/recueilli" &&
    "$outils/orvalis_bench_carnet" recueillir "$(dossierCarnet "$carnet/recueilli")" 2>>"$carnet/carnet.log" ||
    echo "the record book could not be gathered ($carnet/carnet.log)" >&2
for r in $(seq "$repetitions"); do
    copieFraiche recueilli; sansCache; monter "$carnet/lu"
    mesureCarnet g fenetre "$lecteur" "$n_ecole"
    demonter
done
# The book as the last first opening left it (its cache, what it gathered),
# a few new records each time, as the pupils of the day write them.
echo "record book: later openings of $n_ecole ($sur_partage)..." >&2
n_plus=$n_ecole
for r in $(seq "$lentes"); do
    for mode in fenetre lire; do
        ecrireCarnet "$carnet/lu" "$prochain" $((prochain + nouveaux)) || true # then a count that is not met says so
        prochain=$((prochain + nouveaux)) n_plus=$((n_plus + nouveaux))
        monter "$carnet/lu"
        if [[ $mode == fenetre ]]; then mesureCarnet c fenetre "$lecteur" "$n_plus"
        else mesureCarnet c lire "$(dossierCarnet "$lecteur")" "$n_plus"; fi
        demonter
    done
done
echo "record book: $n_local records on the local disk..." >&2
sansCache
mesureCarnet d sequentiel "$(dossierCarnet "$carnet/local")" "$n_local" # today's reader, on the files as written
# Then the folder as it stands after a year of the teacher's window: every
# closed month gathered, and this machine's cache made once.
"$outils/orvalis_bench_carnet" recueillir "$(dossierCarnet "$carnet/local")" 2>>"$carnet/carnet.log" ||
    echo "the record book could not be gathered ($carnet/carnet.log)" >&2
"$outils/orvalis_bench_carnet" lire "$(dossierCarnet "$carnet/local")" "$n_local" >/dev/null 2>>"$carnet/carnet.log" || true
for r in $(seq "$repetitions"); do
    mesureCarnet d fenetre "$carnet/local" "$n_local"
    mesureCarnet d lire "$(dossierCarnet "$carnet/local")" "$n_local"
done
echo "record book: memory and sorting..." >&2
mkdir -p "$carnet/vide/velmo.zk/orvalis/carnet"
for r in $(seq "$repetitions"); do
    if ((r % 2)); then mesureCarnet v memoire "$carnet/vide" 0; mesureCarnet e memoire "$carnet/local" "$n_local"
    else mesureCarnet e memoire "$carnet/local" "$n_local"; mesureCarnet v memoire "$carnet/vide" 0; fi
done
mesureCarnet f trier "$carnet/tri" "$n_tri" "$repetitions"
carnetValeurs() { awk -v n="$1" '$1 == n { $1 = ""; printf "%s", $0 } END { print "" }' "$carnet/mesures.txt"; }
# "e-memoire PEAK RESIDENT" with the records, "v-memoire ..." with none.
memoireCarnet() { awk -v n="$1-memoire" -v c="$2" '$1 == n { printf " %s", ($2 == "n/a") ? "n/a" : $c }' "$carnet/mesures.txt"; }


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
contre "11. $(nombre $n_classe) $ou, 1st open, window" "$(carnetValeurs a-fenetre)" "$(carnetValeurs a-sequentiel)" s 1 2 "<" 2
contre "    the same, lireCarnet alone" "$(carnetValeurs a-lire)" "$(carnetValeurs a-sequentiel)" s 1 2 "<" 2
aLire "    the same, longest freeze (window)" "$(carnetValeurs a-gel)" ms 1000 0
contre "12. $(nombre $n_ecole) $ou, 1st open, window" "$(carnetValeurs b-fenetre)" "$(carnetValeurs b-sequentiel)" s 1 2 "<" 15
aLire "    the same, longest freeze (window)" "$(carnetValeurs b-gel)" ms 1000 0
contre "    the same, closed months gathered" "$(carnetValeurs g-fenetre)" "$(carnetValeurs b-sequentiel)" s 1 2 "<" 15
contre "13. The same later, +$nouveaux, $ou, window" "$(carnetValeurs c-fenetre)" "$(carnetValeurs b-sequentiel)" s 1 2 "<" 1
contre "    the same, lireCarnet alone" "$(carnetValeurs c-lire)" "$(carnetValeurs b-sequentiel)" s 1 2 "<" 1
contre "14. $(nombre $n_local) local disk, later, window" "$(carnetValeurs d-fenetre)" "$(carnetValeurs d-sequentiel)" s 1 2 "<" 1
contre "    the same, lireCarnet alone" "$(carnetValeurs d-lire)" "$(carnetValeurs d-sequentiel)" s 1 2 "<" 1
contre "15. Window, $(nombre $n_local) records, peak" "$(memoireCarnet e 2)" "$(memoireCarnet v 2)" MB 0.001024 0 "<" 200
contre "    the same, resident" "$(memoireCarnet e 3)" "$(memoireCarnet v 3)" MB 0.001024 0 "<" 200
contre "16. Sort, $(nombre $n_tri) rows, slowest column" "$(carnetValeurs f-tri)" "$(carnetValeurs f-tri-nu)" ms 1 1 "<" 100
contre "17. Filter, $(nombre $n_tri) rows, pupil or text" "$(carnetValeurs f-filtre)" "" ms 1 1 "<" 100
lignesQuestionnaires
echo
echo "Reference: 1 and 3 a bare Qt 6 program showing a QInputDialog, built alongside;"
echo "2 a bare program showing a window with the same controls and fonts after the same dialog;"
echo "4 and 5 a bare window, a focused text box with the same text and a title changed once a"
echo "second by Qt's coarse timer, on the same X server as the program, turn about, each alone;"
echo "6 a bare QPlainTextEdit::setPlainText of the same decoded text, in the same process."
echo "11 to 14 (record book: $taille_carnet sizes; 11 to 13 $sur_partage) the teacher's window, from"
echo "its construction to the end of its reading, then lireCarnet alone, each in a process of its own,"
echo "cold: a fresh mount, a fresh copy of the folder, no cache (11, 12), against today's reader"
echo "(DossierCarnet::lire, file after file) in the same conditions; 12's reference and 12 and 13"
echo "at most 3 times. 12's second line: the same folder with its closed months gathered, as the"
echo "teacher's window leaves it (its files fewer and larger), first opened on a machine without cache."
echo "13: the cache the earlier opening left, against 12's reference. 14 and 15: the folder with"
echo "its closed months gathered and this machine's cache made, against today's reader on the files"
echo "as written."
echo "15 the process's peak (VmHWM) and resident memory, the window shown, filled and scrolled,"
echo "against the same window on an empty record book; MB of 10^6 bytes."
echo "16 sorting the window's table on each column both ways, drawn, the slowest, against a bare"
echo "QSortFilterProxyModel on DisplayRole over the same model; 17 a pupil, then a text, chosen and"
echo "cleared in the window's lists, the slowest."
notesQuestionnaires
echo "Each pair is timed turn about, each program first in turn."
echo "Spread: largest minus smallest run of the program, as a share of its median."
grep -h 'n/a' "$travail/fenetre.txt" >&2 || true
grep -h 'n/a' "$travail/carnet/mesures.txt" >&2 || true
grep -h 'n/a' "$travail/questionnaires.txt" >&2 || true
[[ -z "$sans_fuse" ]] || echo "record book: measured on the local disk, $sans_fuse" >&2
[[ -z "$repos_erreur" ]] || echo "idle: $repos_erreur" >&2
[[ -s "$travail/guetteur.log" ]] && { echo "watcher:" >&2; sort -u "$travail/guetteur.log" >&2; }
echo "(work folder: $travail)" >&2
exit $echec
