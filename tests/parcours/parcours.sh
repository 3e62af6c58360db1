#!/usr/bin/env bash
# The whole road of a pupil and of the teacher, in the real program on a real
# X display, driven only with the keyboard and the mouse as a person would,
# up to the teacher printing a record book longer than a sheet. (The window
# under a window manager, on screens of 1024x768, 800x600 and 640x480, is the
# gestionnaire test's.)
# Usage: parcours.sh PROGRAM WORK_FOLDER
# Needs DISPLAY (an Xvfb server), xdotool, xwininfo, ImageMagick's import,
# and for the printed pages a default PDF printer writing into
# ORVALIS_PDF_DIR, read back with pdftotext and pdfinfo.
set -euo pipefail

programme=$1
travail=$2
ici=$(cd "$(dirname "$0")" && pwd)

[[ -n "${DISPLAY:-}" ]] || { echo "SKIP: no X display (run under scripts/environnement-test.sh)"; exit 77; }
command -v xdotool >/dev/null || { echo "SKIP: xdotool is missing"; exit 77; }

rm -rf "$travail"
mkdir -p "$travail/config/orvalis" "$travail/data" "$travail/captures"
c="$travail/c"
textes="$c/velmo.zk/orvalis/textes"
mkdir -p "$textes"
cp -r "$ici/textes/." "$textes/"
printf '[General]\nteacherName=Tuteur\ndriveC=%s\n' "$c" >"$travail/config/orvalis/orvalis.conf"
export XDG_CONFIG_HOME="$travail/config" XDG_DATA_HOME="$travail/data" XDG_CACHE_HOME="$travail/cache"
# The teacher's password in a school's settings file, set as an
# administrator sets it, from a script.
ecole="$travail/ecole/orvalis/orvalis.conf"
mkdir -p "$(dirname "$ecole")"
export XDG_CONFIG_DIRS="$travail/ecole"
printf '%s\n%s\n' "craie verte" "craie verte" |
    "$programme" --definir-mot-de-passe "$ecole" >"$travail/mot-de-passe.log" 2>&1 ||
    { echo "FAIL: --definir-mot-de-passe: $(cat "$travail/mot-de-passe.log")" >&2; exit 1; }
grep -q '^teacherPassword="\$argon2id\$' "$ecole" ||
    { echo "FAIL: no password hash in the school's settings: $(cat "$ecole")" >&2; exit 1; }
! grep -q "craie" "$ecole" || { echo "FAIL: the password itself is in the file" >&2; exit 1; }
unset QT_QPA_PLATFORM

etape() { echo "--- $*"; }
echec() {
    echo "FAIL: $*" >&2
    capture echec
    exit 1
}
capture() { /usr/bin/import -window root "$travail/captures/$1.png" 2>/dev/null || true; }
attendre_fenetre() { # REGEX -> window id
    local id
    id=$(timeout 30 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [[ -n "$id" ]] || echec "no window titled like '$1'"
    echo "$id"
}
attendre_disparition() { # REGEX
    for _ in $(seq 150); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.1
    done
    echec "the window '$1' is still open"
}
# A key for the main window, sent again if it did not arrive (a busy machine
# may still be handing the keyboard back after a dialog); prints the window
# it was meant to open.
touche_puis_fenetre() { # KEY REGEX
    local id
    for _ in 1 2 3; do
        xdotool windowfocus "$fenetre" 2>/dev/null || true
        xdotool key "$1"
        id=$(timeout 5 xdotool search --sync --onlyvisible --name "$2" 2>/dev/null | head -n 1) || true
        [[ -n "$id" ]] && { echo "$id"; return 0; }
    done
    echec "$1 opened no window titled like '$2'"
}
attendre_titre() { # ID REGEX
    for _ in $(seq 100); do
        xdotool getwindowname "$1" 2>/dev/null | grep -Eq "$2" && return 0
        sleep 0.05
    done
    echec "title '$(xdotool getwindowname "$1")' does not match '$2'"
}
# Clicks at a point of the window's client area, given in pixels of the
# 800x600 design (the client area starts below the menu bar).
cliquer() { # X Y [REPEAT]
    local x=$((fx + $1)) y=$((fy + barre + $2))
    # No --sync: it would wait forever when the pointer is already there.
    xdotool mousemove "$x" "$y" sleep 0.1 click --repeat "${3:-1}" --delay 80 1
}
numero=0
repondre() { # ANSWER
    local id
    id=$(attendre_fenetre '^Question n°')
    numero=$((numero + 1))
    capture "04-question-$numero"
    xdotool windowfocus "$id" 2>/dev/null || true
    xdotool key --clearmodifiers ctrl+a
    xdotool type --delay 20 "$1"
    xdotool key Return
    sleep 0.3
}
pdf_avant() { ls "$ORVALIS_PDF_DIR" >"$travail/avant.txt" 2>/dev/null || true; }
attendre_pdf() { # TEXT-FILE PATTERN -> the new PDF whose text holds PATTERN
    # Ours is the new PDF that holds the pattern: another test may print too.
    local nouveau f
    for _ in $(seq 300); do
        for nouveau in $(ls "$ORVALIS_PDF_DIR" 2>/dev/null | grep -vxFf "$travail/avant.txt"); do
            f="$ORVALIS_PDF_DIR/$nouveau"
            tail -c 8 "$f" 2>/dev/null | grep -q '%%EOF' || continue
            pdftotext -layout "$f" "$1" 2>/dev/null || continue
            grep -q "$2" "$1" && { echo "$f"; return; }
        done
        sleep 0.1
    done
}
signer_tuteur() { # [WRONG-PASSWORD]: F1, the teacher's name and password, her greeting closed
    local nom
    nom=$(touche_puis_fenetre F1 '^Orvalis 3\.0$')
    nom_du_tuteur "$nom" "${1:-}"
}
# A visible window titled like REGEX other than ID: the dialog that comes
# after another of the same title.
autre_fenetre() { # REGEX ID -> window id
    local id
    for _ in $(seq 300); do
        for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
            [[ "$id" != "$2" ]] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    echec "no new window titled like '$1'"
}
mot_de_passe="craie verte"
# NAME-DIALOG [WRONG-PASSWORD]: the teacher's name typed there, then her
# password (after a wrong one and the wait it brings, when given), her
# greeting closed.
nom_du_tuteur() {
    local bonjour secret nom refus
    xdotool windowfocus "$1" 2>/dev/null || true
    xdotool type --delay 20 "Tuteur"
    xdotool key Return
    secret=$(autre_fenetre '^Orvalis 3\.0$' "$1")
    if [[ -n "${2:-}" ]]; then
        capture 07-mot-de-passe
        xdotool windowfocus "$secret" 2>/dev/null || true
        xdotool type --delay 20 "$2"
        xdotool key Return
        refus=$(attendre_fenetre '^Orvalis 3$') # "Mot de passe incorrect."
        capture 07-mot-de-passe-incorrect
        xdotool windowfocus "$refus" 2>/dev/null || true
        xdotool key Return
        attendre_disparition '^Orvalis 3$'
        nom=$(autre_fenetre '^Orvalis 3\.0$' "$secret") # the name dialog again
        xdotool windowfocus "$nom" 2>/dev/null || true
        xdotool type --delay 20 "Tuteur"
        xdotool key Return
        secret=$(autre_fenetre '^Orvalis 3\.0$' "$nom")
        capture 07-mot-de-passe-attente # "nouvel essai possible dans 1 s."
        sleep 1.5
    fi
    xdotool windowfocus "$secret" 2>/dev/null || true
    xdotool type --delay 20 "$mot_de_passe"
    xdotool key Return
    bonjour=$(attendre_fenetre '^Orvalis: édition$')
    xdotool windowfocus "$bonjour" 2>/dev/null || true
    xdotool key Return
    attendre_disparition '^Orvalis: édition$'
}

quitter_par_f12() { # F12 in the main window, and the program is gone
    xdotool windowfocus "$fenetre" 2>/dev/null || true
    xdotool key F12
    for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    ! kill -0 $pid 2>/dev/null || echec "the program is still running after F12"
    trap - EXIT
}

"$programme" >"$travail/orvalis.log" 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

etape "sign in as a pupil"
dialogue=$(attendre_fenetre '^Orvalis 3\.0$')
capture 01-nom
xdotool windowfocus "$dialogue" 2>/dev/null || true
xdotool type --delay 20 "Julie"
xdotool key Return

etape "the window and its list of texts"
fenetre=$(attendre_fenetre '^Orvalis: ')
eval "$(xdotool getwindowgeometry --shell "$fenetre" | sed 's/^/f/')"
fx=$fX fy=$fY
barre=$((fHEIGHT - 559)) # the menu bar above the 794 x 559 client area
((barre >= 0 && barre < 60)) || echec "unexpected window height $fHEIGHT"
attendre_titre "$fenetre" '^Orvalis:        [0-9]{2}:[0-9]{2} s          Utilisateur: Julie$'
capture 02-liste

etape "double-click the text"
cliquer 40 56 2 # first name of the file list
attendre_titre "$fenetre" '^Orvalis: pont\.txt       00:0[0-9] s          Utilisateur: Julie$'
capture 03-texte

etape "answer: right, wrong, out of range then right; the first by the mouse, the others by the keyboard"
# Once a reply is graded the keyboard is on the button: Return, Space and
# the keypad's Enter ask the next question, as a click does.
reponses=(2 3 9 2)
touches=("" Return space KP_Enter)
for n in 0 1 2 3; do
    if ((n == 0)); then
        cliquer 136 312 # "Questions", then "Question  n" at the same place
    else
        touche_puis_fenetre "${touches[n]}" '^Question n°' >/dev/null
    fi
    repondre "${reponses[n]}"
done
capture 04-question-fin

etape "Fin"
cliquer 136 312
boite=$(attendre_fenetre '^Fin de questionnaire$')
capture 05-fin
xdotool windowfocus "$boite" 2>/dev/null || true
xdotool key Return
attendre_disparition '^Fin de questionnaire$'

# Under the test environment the PDF printer is there and the page must come out.
if [[ -n "${ORVALIS_PDF_DIR:-}" ]]; then
    etape "print the results"
    mkdir -p "$ORVALIS_PDF_DIR"
    pdf_avant
    xdotool windowfocus "$fenetre" 2>/dev/null || true
    xdotool key alt+i
    sleep 0.5
    xdotool key Return
    page=$(attendre_pdf "$travail/page.txt" 'Texte: pont.txt')
    [[ -n "$page" ]] || echec "no page of ours came out of the PDF printer"
    capture 06-impression
    for ligne in 'Orvalis:' 'Texte: pont.txt' '3 +questions' 'Résultats de:' 'Julie' \
        'Temps de travail: 00:[0-9]{2} s' 'Réponses justes: 2 sur 3' 'Erreurs: 1' 'Divers: 1' \
        'Réussite: 66 %' 'V=juste +F=faux +\?=autre' 'VF\?V'; do
        grep -Eq "$ligne" "$travail/page.txt" || echec "the page lacks '$ligne': $(cat "$travail/page.txt")"
    done

    # Only on the tests' own print server, reached through its socket.
    if [[ "${CUPS_SERVER:-}" == /* && -n "${PRINTER:-}" ]]; then
        etape "the printer refuses the page: the pupil's PDF goes to the results folder, no file dialog"
        cupsreject "$PRINTER" || echec "cupsreject $PRINTER failed"
        xdotool windowfocus "$fenetre" 2>/dev/null || true
        xdotool key alt+i
        sleep 0.5
        xdotool key Return
        offre=$(attendre_fenetre '^Orvalis: impression$')
        capture 06-offre-pdf
        xdotool windowfocus "$offre" 2>/dev/null || true
        xdotool key Return # "Oui"
        resultats="$c/velmo.zk/orvalis/resultats"
        pdf=""
        for _ in $(seq 100); do
            pdf=$(ls "$resultats"/Julie\ -\ pont\ -\ *.pdf 2>/dev/null | head -n 1) || true
            [[ -n "$pdf" ]] && break
            sleep 0.1
        done
        cupsaccept "$PRINTER" || true
        [[ -n "$pdf" ]] || echec "no PDF in $resultats"
        head -c 5 "$pdf" | grep -q '%PDF-' || echec "$pdf is not a PDF"
        ouvertes=""
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            ouvertes+="$(xdotool getwindowname "$id" 2>/dev/null)|"
        done
        grep -qi 'enregistrer\|fichier' <<<"$ouvertes" && echec "a file dialog was shown to the pupil: $ouvertes"
        boite=$(attendre_fenetre '^Orvalis: impression$') # where the page is
        capture 06-pdf-enregistre
        xdotool windowfocus "$boite" 2>/dev/null || true
        xdotool key Return
        attendre_disparition '^Orvalis: impression$'
    fi
else
    echo "(no test print server: printing not tried)"
fi

etape "sign in as the teacher: a wrong password, the wait, her password"
signer_tuteur "craie rouge"

etape "browse, open the text in edit mode, type, save"
xdotool windowfocus "$fenetre" 2>/dev/null || true
xdotool key alt+f
sleep 0.5
xdotool key p
sleep 0.5
capture 07-edition
cliquer 40 56 # the text chosen by the mouse, opened by the keyboard
xdotool key Return
attendre_titre "$fenetre" '^Orvalis: pont\.txt '
cliquer 550 300 # into the text box
xdotool key ctrl+End
xdotool type --delay 20 "Le héron s'envole."
xdotool key alt+f
sleep 0.5
xdotool key s
sleep 1
capture 08-sauvegarde
attendu=$(mktemp)
{ cat "$ici/textes/pont.txt"; printf 'Le h\xe9ron s'"'"'envole.\r\n'; } >"$attendu"
cmp "$attendu" "$textes/pont.txt" || echec "the saved file differs: $(od -c "$textes/pont.txt" | tail -n 5)"

etape "the teacher signs in again: Sauver writes nothing over the text"
signer_tuteur
xdotool windowfocus "$fenetre" 2>/dev/null || true
xdotool key alt+f
sleep 0.5
xdotool key s
refus=$(attendre_fenetre '^Orvalis 3$') # the message box, with the program's title
capture 09-rien-a-sauver
xdotool windowfocus "$refus" 2>/dev/null || true
xdotool key Return
attendre_disparition '^Orvalis 3$'
cmp "$attendu" "$textes/pont.txt" || echec "Sauver wrote over the text after a new sign-in: $(od -c "$textes/pont.txt" | tail -n 5)"

etape "F12 ends the program"
quitter_par_f12
echo "OK: the pupil's and the teacher's roads; screenshots in $travail/captures"

etape "the class record book from the command line, with no display"
csv="$travail/carnet.csv"
env -u DISPLAY -u WAYLAND_DISPLAY "$programme" --exporter-carnet "$csv" 2>"$travail/export.err" ||
    echec "--exporter-carnet failed: $(cat "$travail/export.err")"
[[ "$(head -c 3 "$csv" | od -An -tx1 | tr -d ' ')" == efbbbf ]] || echec "the CSV has no byte order mark"
entete=$'\xef\xbb\xbf''Élève;Texte;Date;Heure;Questions;Justes;Erreurs;Divers;Réussite;Suivi;Temps de travail;Temps de lecture;Mots;Mots par minute;État'$'\r'
[[ "$(head -n 1 "$csv")" == "$entete" ]] || echec "CSV header: $(head -n 1 "$csv" | od -c | head -n 3)"
(($(wc -l <"$csv") == 2)) || echec "the CSV should hold one record: $(cat "$csv")"
ligne="^Julie;pont\.txt;$(date +%Y-%m-%d);[0-9]{2}:[0-9]{2}:[0-9]{2};3;2;1;1;66;VF\?V;[0-9]+:[0-9]{2}:[0-9]{2};[0-9]+:[0-9]{2}:[0-9]{2};[0-9]+;[0-9]*;terminé"$'\r'"$"
sed -n 2p "$csv" | grep -Eq "$ligne" || echec "the pupil's record: $(sed -n 2p "$csv")"
echo "OK: the record book holds the pupil's questionnaire"

# The teacher prints the record book of a whole term: 155 results planted as
# record files beside the pupil's, more than a sheet holds.
if [[ -n "${ORVALIS_PDF_DIR:-}" ]]; then
    etape "the teacher prints a record book of 156 results: every row, over several pages"
    carnet="$c/velmo.zk/orvalis/carnet"
    for ((n = 1; n <= 155; n++)); do
        printf '{"version":1,"eleve":"Élève %03d","texte":"pont.txt","date":"2026-09-%02d","heure":%d,"questions":3,"justes":2,"erreurs":1,"divers":0,"reussite":66,"suivi":"VFV","tempsTravail":95,"tempsLecture":40,"mots":60,"etat":"terminé","details":[]}\n' \
            "$n" $((n % 28 + 1)) $((8 * 3600 + n)) >"$carnet/2026-09-parcours-$(printf %03d "$n").json"
    done
    "$programme" >"$travail/orvalis-carnet.log" 2>&1 &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    dialogue=$(attendre_fenetre '^Orvalis 3\.0$')
    nom_du_tuteur "$dialogue"
    fenetre=$(attendre_fenetre 'Utilisateur: Tuteur')
    xdotool windowfocus "$fenetre" 2>/dev/null || true
    xdotool key alt+f
    sleep 0.5
    xdotool key c # "Carnet de la classe..."
    vue=$(attendre_fenetre '^Orvalis: carnet de la classe$')
    sleep 0.5
    capture 10-carnet
    pdf_avant
    # "Imprimer", the second button of the bottom row, 137 px from the left
    # edge of the 780 x 560 window and 23 px above its bottom.
    read -r vx vy < <(xwininfo -id "$vue" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
    read -r _ vh < <(xwininfo -id "$vue" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')
    xdotool mousemove "$((vx + 137))" "$((vy + vh - 23))" sleep 0.1 click 1
    carnet_pdf=$(attendre_pdf "$travail/carnet.txt" 'Orvalis: carnet de la classe')
    [[ -n "$carnet_pdf" ]] || echec "no record book came out of the PDF printer"
    capture 11-carnet-imprime
    pages=$(pdfinfo "$carnet_pdf" | awk '/^Pages:/ {print $2}')
    echo "the record book on $pages pages"
    ((pages >= 5)) || echec "156 rows on $pages page(s)"
    for ((p = 1; p <= pages; p++)); do
        pdftotext -f "$p" -l "$p" -layout "$carnet_pdf" "$travail/carnet-$p.txt"
        for ligne in 'Orvalis: carnet de la classe' 'Justes / +Temps de +Mots par' \
            'Élève +Texte +Date +Réussite +Questions +travail +minute +Suivi +État' "Page $p sur $pages\$"; do
            grep -Eq "$ligne" "$travail/carnet-$p.txt" || echec "page $p lacks '$ligne': $(cat "$travail/carnet-$p.txt")"
        done
    done
    cat "$travail"/carnet-*.txt >"$travail/carnet-pages.txt"
    for ((n = 1; n <= 155; n++)); do
        nom=$(printf 'Élève %03d' "$n")
        (($(grep -c "^ *$nom  *pont\.txt" "$travail/carnet-pages.txt") == 1)) || echec "'$nom' is not printed once"
    done
    grep -Eq '^ *Julie +pont\.txt +[0-9/]+ [0-9:]+ +66 % +2 / 3' "$travail/carnet-pages.txt" ||
        echec "the pupil's own row is not printed"
    rm -f "$carnet_pdf"
    xdotool windowfocus "$vue" 2>/dev/null || true
    xdotool key Escape
    attendre_disparition '^Orvalis: carnet de la classe$'
    quitter_par_f12
    echo "OK: the record book printed whole, $pages pages"
fi
