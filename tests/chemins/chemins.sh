#!/usr/bin/env bash
# The library search paths (RPATH, RUNPATH) of the program and its modules,
# as built and as installed: none may hold an empty entry, which the dynamic
# loader takes for the folder the program was started from, so that a
# library left in that folder would be loaded in place of the system's.
# Usage: chemins.sh BUILD_FOLDER WORK_FOLDER BINARY...
set -euo pipefail

construction=$1
travail=$2
shift 2

command -v readelf >/dev/null || { echo "SKIP: readelf is missing (binutils)"; exit 77; }

echecs=0
verifier() {
    local fichier=$1 chemins
    # One line per tag: "... (RUNPATH)  Library runpath: [a:b]".
    chemins=$(readelf -d "$fichier" | sed -n 's/.*(\(RPATH\|RUNPATH\)).*\[\(.*\)\]$/\1 \2/p')
    while read -r etiquette chemin; do
        [[ -n "$etiquette" ]] || continue
        if [[ -z "$chemin" || "$chemin" == :* || "$chemin" == *: || "$chemin" == *::* ]]; then
            echo "ÉCHEC: $fichier : $etiquette avec une entrée vide : [$chemin]" >&2
            echecs=$((echecs + 1))
        else
            echo "$fichier : $etiquette [$chemin]"
        fi
    done <<<"$chemins"
}

for fichier in "$@"; do
    verifier "$fichier"
done

# As installed: the same files after the install step rewrote their paths.
rm -rf "$travail"
mkdir -p "$travail"
cmake --install "$construction" --prefix "$travail/racine" >"$travail/installation.log"
installes=0
while IFS= read -r -d '' fichier; do
    if [[ "$(head -c 4 "$fichier" | od -An -c | tr -d ' ')" == '177ELF' ]]; then
        verifier "$fichier"
        installes=$((installes + 1))
    fi
done < <(find "$travail/racine" -type f -print0)
if ((installes < $# )); then
    echo "ÉCHEC: $installes programmes ou modules installés, $# attendus" >&2
    echecs=$((echecs + 1))
fi
rm -rf "$travail"

((echecs == 0)) || exit 1
echo "Aucune entrée vide dans les chemins de recherche des bibliothèques."
