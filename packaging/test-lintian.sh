#!/bin/bash
# The package as a Debian maintainer checks it: lintian must report no error
# and no warning (information tags are printed, not counted).
#
#   test-lintian.sh <build folder> <source folder>
set -euo pipefail

construction=$(realpath "${1:?usage: test-lintian.sh <dossier de construction> <dossier des sources>}")
sources=$(realpath "${2:?usage: test-lintian.sh <dossier de construction> <dossier des sources>}")
if ! command -v lintian >/dev/null; then
    echo "test-lintian: lintian n'est pas installé (scripts/installer-dependances.sh test) : test sauté."
    exit 77
fi

paquet=$(bash "$sources/packaging/construire-paquet.sh" "$construction/paquet" "$sources")
echo "Paquet : $paquet"
code=0
sortie=$(lintian --fail-on error,warning --display-info "$paquet" 2>&1) || code=$?
# Root is warned about, not refused; the tags are what counts.
grep -v '^running with root privileges' <<<"$sortie" || true
if ((code != 0)); then
    echo "ÉCHEC: lintian signale des erreurs ou des avertissements (voir plus haut)." >&2
    exit 1
fi
echo "lintian : aucune erreur, aucun avertissement."
