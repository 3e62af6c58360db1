#!/usr/bin/env bash
# Checks that the window tests guard Form1's wiring. In a copy of the tree
# (a git worktree of HEAD in a temporary folder, with its own build folder),
# window/Form1.cpp is changed one way at a time: each connect commented out,
# each event handler's body emptied, and each override that returns a value
# (event, eventFilter...) handing the event straight to its base class. After
# each change the window tests (the programs built on the tests' window
# fixture, FenetreDeTest) are rebuilt and run once, and each change must make
# one of them fail. The working tree and its build folder are never touched;
# the copy goes at the end, even on failure or Ctrl-C.
#   scripts/mutations-form1.sh        (MUTATIONS_JOBS: parallel jobs, 3 by default)
set -euo pipefail

racine=$(cd "$(dirname "$0")/.." && pwd)
jobs=${MUTATIONS_JOBS:-3}
temporaire=$(mktemp -d "${TMPDIR:-/tmp}/orvalis-mutations.XXXXXX")
arbre=$temporaire/arbre
construction=$temporaire/build
nettoyer() {
    git -C "$racine" worktree remove --force "$arbre" >/dev/null 2>&1 || true
    rm -rf "$temporaire"
    git -C "$racine" worktree prune >/dev/null 2>&1 || true
}
trap nettoyer EXIT
trap 'exit 130' INT TERM

debut=$SECONDS
if [[ -n "$(git -C "$racine" status --porcelain -- window tests)" ]]; then
    echo "note: what is not committed in window/ and tests/ is not in the copy" >&2
fi
git -C "$racine" worktree add --detach --quiet "$arbre" HEAD
echo "copy of $(git -C "$arbre" log -1 --format='%h %s') in $arbre"
source="$arbre/window/Form1.cpp"
entete="$arbre/window/Form1.h"
original="$temporaire/Form1.cpp"
cp "$source" "$original"

# The window tests: every test program that uses the fixture.
tests=()
for f in "$arbre"/tests/test_*.cpp; do
    grep -q '#include "FenetreDeTest.h"' "$f" && tests+=("$(basename "$f" .cpp)")
done
((${#tests[@]} > 0)) || { echo "no test program includes FenetreDeTest.h" >&2; exit 1; }
filtre="^($(IFS='|'; echo "${tests[*]}"))\$"
echo "window tests: ${tests[*]}"

# Writes mutation number $1 of the original to stdout and its name to stderr;
# exits 1 when there is no such mutation. Perl is part of every Debian system.
muter() {
    perl -e '
        my ($n, $fichier, $entete) = @ARGV;
        local $/;
        open my $f, "<", $fichier or die; my $texte = <$f>;
        open my $h, "<", $entete or die; my $decl = <$h>;
        my ($base) = $decl =~ /class\s+Form1\s*:\s*public\s+(\w+)/ or die "no base class of Form1";
        my %surcharges = map { $_ => 1 } $decl =~ /(\w+)\s*\([^()]*\)\s*(?:const\s*)?override\s*;/g;
        # From position $_[0] just past an opening bracket, the position of
        # its closing one.
        sub fermante {
            my ($i, $ouvre, $ferme) = @_;
            my $prof = 1;
            while ($prof > 0) {
                die "unbalanced" if $i >= length $texte;
                my $c = substr($texte, $i++, 1);
                $prof++ if $c eq $ouvre;
                $prof-- if $c eq $ferme;
            }
            return $i - 1;
        }
        my @m;
        # Every connect statement, lambdas and all, one at a time.
        while ($texte =~ /^[ \t]*((?:QObject::)?connect\()/mg) {
            my $debut = $-[1];
            my $fin = fermante($+[1], "(", ")");
            pos($texte) = $fin + 1;
            $texte =~ /\G\s*;/gc or next;
            my $apres = pos($texte);
            my $appel = substr($texte, $debut, $fin + 1 - $debut) =~ s/\s+/ /gr;
            $appel = substr($appel, 0, 90) . "..." if length $appel > 93;
            push @m, ["connect: $appel", $debut, $apres, "/* mutation */;"];
        }
        # Every member defined here: a handler (void) emptied, an override that
        # returns a value given back to the base class; the set-up is left alone.
        while ($texte =~ /^([^\n#\/]*?)\bForm1::([^\s(~]+)\(([^()]*)\)[ \t]*(const)?\s*\{/mg) {
            my ($type, $nom, $parametres) = ($1, $2, $3);
            my $ouvre = $+[0];
            my $ferme = fermante($ouvre, "{", "}");
            pos($texte) = $ferme;
            next if $nom =~ /^(creerControles|creerMenus|enchainer|montrerAuCentre)$/;
            $type =~ s/^\s+|\s+$//g;
            if ($type eq "void") {
                push @m, ["empty handler: $nom", $ouvre, $ferme, " "];
            } elsif ($type ne "" && $surcharges{$nom}) {
                my @noms = map { /(\w+)\s*$/ ? $1 : () } split /,/, $parametres;
                my $appel = "${base}::$nom(" . join(", ", @noms) . ")";
                push @m, ["$nom gives all to $appel", $ouvre, $ferme, " return $appel; "];
            }
        }
        exit 1 if $n >= @m;
        my ($nom, $debut, $fin, $par) = @{$m[$n]};
        print STDERR "$nom\n";
        print substr($texte, 0, $debut), $par, substr($texte, $fin);
    ' "$1" "$original" "$entete"
}

# Builds the window tests; on failure prints the compiler's first errors.
construire() {
    cmake --build "$construction" --target "${tests[@]}" -j"$jobs" >"$temporaire/construction.log" 2>&1 && return 0
    grep -m 5 -E 'error|Error' "$temporaire/construction.log" | sed 's/^/        /'
    return 1
}

# Runs each window test once; prints the names of those that fail, then
# their first failures, indented.
echecs() {
    if ctest --test-dir "$construction" -R "$filtre" -j"$jobs" --timeout 120 --output-on-failure \
        >"$temporaire/tests.log" 2>&1; then
        # As many programs as there are window tests, or some were not run.
        grep -q "tests passed, 0 tests failed out of ${#tests[@]}\$" "$temporaire/tests.log" && return 0
    fi
    local noms
    noms=$(grep -oE '^[[:space:]]*[0-9]+ - [[:alnum:]_]+ \([^)]*\)' "$temporaire/tests.log" \
        | sed -E 's/^[[:space:]]*[0-9]+ - //; s/ \(Failed\)$//' | paste -sd ' ')
    echo "${noms:-ctest, which ran not all of them}"
    grep -E '^FAIL!  : ' "$temporaire/tests.log" | head -4 | sed -E 's/^FAIL!  : /        /; s/\) .*/)/'
}

# The whole tree once, then the tests on the file as it is, or nothing below
# means anything.
cmake -S "$arbre" -B "$construction" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$temporaire/configuration.log" 2>&1 \
    || { cat "$temporaire/configuration.log" >&2; exit 1; }
cmake --build "$construction" -j"$jobs" >"$temporaire/construction.log" 2>&1 \
    || { tail -30 "$temporaire/construction.log" >&2; exit 1; }
avant=$(echecs) || true
if [[ -n "$avant" ]]; then
    echo "the window tests fail before any change: $avant" >&2
    exit 1
fi
echo "built and passing in $((SECONDS - debut)) s; the mutations:"

survivants=0
n=0
while muter "$n" >"$temporaire/mute.cpp" 2>"$temporaire/nom"; do
    nom=$(cat "$temporaire/nom")
    cp "$temporaire/mute.cpp" "$source"
    if ! erreurs=$(construire); then
        echo "BUILD FAILED  $nom"
        echo "$erreurs"
        survivants=$((survivants + 1))
    else
        resultat=$(echecs) || true
        if [[ -n "$resultat" ]]; then
            echo "caught by ${resultat%%$'\n'*}:  $nom"
            [[ "$resultat" == *$'\n'* ]] && echo "${resultat#*$'\n'}"
        else
            echo "SURVIVED      $nom"
            survivants=$((survivants + 1))
        fi
    fi
    cp "$original" "$source"
    n=$((n + 1))
done
echo "$n mutations, $survivants not caught, in $((SECONDS - debut)) s"
((survivants == 0))
