#!/usr/bin/env bash
# Checks that the window tests guard Form1's wiring: each connect of
# window/Form1.cpp is commented out in turn, then each event handler's body
# is emptied in turn; after each change the window tests are rebuilt and run,
# and each change must make one of them fail. The file is put back at the end,
# even on failure or Ctrl-C.
#   scripts/mutations-form1.sh [BUILD_DIR]     (default: build, already configured)
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
construction=$(cd "${1:-$racine/build}" && pwd)
source="$racine/window/Form1.cpp"
tests=(test_commandes test_fenetre test_carnet_fenetre test_aides)
copie=$(mktemp)
cp "$source" "$copie"
remettre() { cp "$copie" "$source"; rm -f "$copie"; }
trap remettre EXIT
trap 'exit 130' INT TERM

# Writes mutation number $1 of the original to stdout and its name to stderr;
# exits 1 when there is no such mutation. Perl is part of every Debian system.
muter() {
    perl -e '
        my ($n, $fichier) = @ARGV;
        open my $f, "<", $fichier or die; local $/; my $texte = <$f>;
        my @m;
        # Every connect, one at a time.
        while ($texte =~ /^([ \t]*)(connect\([^;]*;)/mg) {
            my ($debut, $fin) = ($-[2], $+[2]);
            push @m, ["connect: " . ($2 =~ s/\s+/ /gr), $debut, $fin, "/* mutation */"];
        }
        # Every handler body: the events, closeEvent, refusListe; not the set-up.
        while ($texte =~ /^void Form1::([^\s(]+)\(([^)]*)\)\s*\{/mg) {
            my $nom = $1;
            next if $nom =~ /^(creerControles|creerMenus|enchainer|montrerAuCentre)$/;
            my $ouvre = $+[0];
            my ($prof, $i) = (1, $ouvre);
            while ($prof > 0) { my $c = substr($texte, $i++, 1); $prof++ if $c eq "{"; $prof-- if $c eq "}"; }
            push @m, ["empty handler: $nom", $ouvre, $i - 1, " "];
        }
        exit 1 if $n >= @m;
        my ($nom, $debut, $fin, $par) = @{$m[$n]};
        print STDERR "$nom\n";
        print substr($texte, 0, $debut), $par, substr($texte, $fin);
    ' "$1" "$copie"
}

# Runs the window tests; prints the ones that fail.
echecs() {
    local t
    for t in "${tests[@]}"; do
        (cd /tmp && timeout 120 "$construction/tests/$t" -silent >"$construction/mutation-$t.log" 2>&1) 2>/dev/null \
            || printf ' %s' "$t"
    done
}

# The tests must pass on the file as it is, or nothing below means anything.
cmake --build "$construction" --target "${tests[@]}" -j"$(nproc)" >"$construction/mutation.log" 2>&1
if [[ -n "$(echecs)" ]]; then
    echo "the window tests fail before any change:$(echecs)" >&2
    exit 1
fi

survivants=0
n=0
while muter "$n" >"$source.mute" 2>"$source.nom"; do
    nom=$(cat "$source.nom")
    mv "$source.mute" "$source"
    if ! cmake --build "$construction" --target "${tests[@]}" -j"$(nproc)" >"$construction/mutation.log" 2>&1; then
        echo "BUILD FAILED  $nom (see $construction/mutation.log)"
        survivants=$((survivants + 1))
    else
        echoue=$(echecs)
        if [[ -n "$echoue" ]]; then
            echo "caught by$echoue:  $nom"
            for t in $echoue; do
                grep -o '^FAIL!  : [^(]*([^)]*)' "$construction/mutation-$t.log" | head -4 | sed 's/^FAIL!  : /        /'
            done
        else
            echo "SURVIVED      $nom"
            survivants=$((survivants + 1))
        fi
    fi
    cp "$copie" "$source"
    n=$((n + 1))
done
rm -f "$source.mute" "$source.nom"
cp "$copie" "$source"
cmake --build "$construction" --target "${tests[@]}" -j"$(nproc)" >/dev/null
echo "$n mutations, $survivants not caught"
((survivants == 0))
