#!/bin/bash
# Builds Orvalis's Debian package from the sources in a build folder of its
# own, never in the one the other tests run from, and prints its path.
#
#   construire-paquet.sh <folder> <source folder>
#
# The folder is kept between runs, so that only what changed is rebuilt; the
# package tests share it, one at a time.
set -euo pipefail

dossier=$(realpath -m "${1:?usage: construire-paquet.sh <dossier> <dossier des sources>}")
sources=$(realpath "${2:?usage: construire-paquet.sh <dossier> <dossier des sources>}")
construction=$dossier/construction
mkdir -p "$dossier"
exec 8>"$dossier/verrou"
flock 8

journal=$dossier/construction.log
{
    cmake -S "$sources" -B "$construction" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=OFF -DORVALIS_BENCH=OFF &&
        rm -f "$construction"/orvalis_*.deb &&
        cmake --build "$construction" -j"$(nproc)" --target package
} >"$journal" 2>&1 || {
    cat "$journal" >&2
    echo "ÉCHEC: le paquet ne se construit pas." >&2
    exit 1
}
shopt -s nullglob
paquets=("$construction"/orvalis_*_*.deb)
if ((${#paquets[@]} != 1)); then
    echo "ÉCHEC: un seul paquet attendu dans $construction, trouvés : ${paquets[*]:-aucun}" >&2
    exit 1
fi
echo "${paquets[0]}"
