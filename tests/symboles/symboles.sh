#!/usr/bin/env bash
# What the program and its modules export: a module only the two functions
# through which Qt's plugin loader reads its description and makes its one
# object, the program nothing. Anything else in their dynamic symbol tables
# (code copied from our static libraries, templates, typeinfo) could bind at
# load time to another library's copy of the same name.
# Usage: symboles.sh PROGRAM MODULE...
set -euo pipefail

command -v nm >/dev/null || { echo "SKIP: nm is missing (binutils)"; exit 77; }

# The linker defines these in every program and shared library it writes
# (the ends of the data and of the zeroed data), whatever the sources say.
editeur='^(__bss_start|_edata|_end)$'
# Qt's plugin loader looks these two up by name (Q_PLUGIN_METADATA).
plugin='^(qt_plugin_instance|qt_plugin_query_metadata_v2)$'

echecs=0
verifier() { # FILE ALLOWED_PATTERN
    local fichier=$1 permis=$2 exportes
    exportes=$(nm -D --defined-only -P "$fichier" | awk '{ print $1 }' | grep -Ev "$editeur" || true)
    local autres
    autres=$(grep -Ev "$permis" <<<"$exportes" | grep . || true)
    if [[ -n "$autres" ]]; then
        echo "ÉCHEC: $fichier exporte $(wc -l <<<"$autres") symboles de trop :" >&2
        c++filt <<<"$autres" | sed 's/^/    /' >&2
        echecs=$((echecs + 1))
    else
        echo "$fichier : $(grep -c . <<<"$exportes" || true) symboles exportés"
    fi
}

programme=$1
shift
verifier "$programme" '^$'
for module in "$@"; do
    verifier "$module" "$plugin"
    # Both entry points, or Qt's loader does not take it for a plugin.
    for point in qt_plugin_instance qt_plugin_query_metadata_v2; do
        if ! nm -D --defined-only -P "$module" | grep -q "^$point "; then
            echo "ÉCHEC: $module n'exporte pas $point" >&2
            echecs=$((echecs + 1))
        fi
    done
done

((echecs == 0)) || exit 1
echo "Le programme n'exporte rien, chaque module ses seuls points d'entrée."
