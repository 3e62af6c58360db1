#!/bin/bash
# The manual pages orvalis(1), French and English: man renders each without a
# warning, as lintian checks it, and each shows every command-line option of
# the program in its SYNOPSIS and in its OPTIONS.
#
#   test-pages-manuel.sh <source folder> <program>
set -euo pipefail

usage="usage: test-pages-manuel.sh <dossier des sources> <programme>"
sources=$(realpath "${1:?$usage}")
programme=${2:?$usage}
if ! command -v man >/dev/null; then
    echo "test-pages-manuel: man n'est pas installé : test sauté."
    exit 77
fi
# Every option the program takes, short and long, as its own --help lists
# them (the lines of its option table start with a dash).
mapfile -t options < <("$programme" --help | grep -E '^ +-' | grep -oE '(^|[ ,])-{1,2}[a-z][a-z-]*' | tr -d ' ,')
((${#options[@]} >= 4)) || { echo "ÉCHEC: « $programme --help » ne liste pas les options." >&2; exit 1; }

echecs=0
echec() { echo "ÉCHEC: $*" >&2; echecs=$((echecs + 1)); }

# The text of one section of a rendered page: from its heading, at the
# margin, to the next heading.
section() { # section <rendered page> <heading>
    awk -v titre="$2" '/^[^ ]/ { dedans = ($0 == titre); next } dedans' <<<"$1"
}

declare -A sections=([fr]="SYNOPSIS|OPTIONS|TOUCHES|STATUT DE SORTIE" [en]="SYNOPSIS|OPTIONS|KEYS|EXIT STATUS")
for langue in fr en; do
    page=$sources/packaging/man/$langue/orvalis.1
    [[ -f $page ]] || { echec "$page manque."; continue; }
    avant=$echecs
    # lintian's own check (manpages): warnings go to the error output.
    avertissements=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null) \
        || echec "$langue : man ne rend pas la page."
    [[ -z $avertissements ]] || echec "$langue : man avertit :"$'\n'"$avertissements"
    rendu=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E UTF-8 -l "$page" 2>/dev/null | col -bx)
    IFS='|' read -r -a titres <<<"${sections[$langue]}"
    for titre in "${titres[@]}"; do
        [[ -n $(section "$rendu" "$titre") ]] || echec "$langue : pas de section $titre."
    done
    for titre in SYNOPSIS OPTIONS; do
        texte=$(section "$rendu" "$titre")
        for option in "${options[@]}"; do
            grep -qE -- "(^|[ |,])$option([ ,]|$)" <<<"$texte" || echec "$langue : $titre ne montre pas $option."
        done
    done
    ((echecs > avant)) || echo "$langue : rendue sans avertissement ; SYNOPSIS et OPTIONS montrent ${options[*]}."
done
# The English page translates the French one: the same sections and the same
# entries in each.
structure() { grep -cE "^\\.$1( |$)" "$sources/packaging/man/$2/orvalis.1"; }
for macro in SH SS TP; do
    fr=$(structure $macro fr)
    en=$(structure $macro en)
    ((fr == en)) || echec "la page anglaise a $en .$macro, la française $fr."
done
((echecs == 0)) || exit 1
echo "Pages de manuel : aucun avertissement, toutes les options, la même structure en français et en anglais."
