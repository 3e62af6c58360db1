#!/bin/bash
# The package as a software centre reads it: its AppStream entry passes
# `appstreamcli validate --pedantic`, alone and with the desktop entry it
# names, and `appstreamcli compose` on the package's files gives the
# component, with its icon, and no error or warning.
#
#   test-appstream.sh <build folder> <source folder>
#
# Never uses the network (--no-net): the screenshots' addresses are not
# fetched. The package is built by packaging/construire-paquet.sh in the
# build folder of the package tests (<build folder>/paquet).
set -euo pipefail

usage="usage: test-appstream.sh <dossier de construction> <dossier des sources>"
construction=$(realpath "${1:?$usage}")
sources=$(realpath "${2:?$usage}")
id=org.orvalis.Orvalis

echec() { echo "ÉCHEC: $*" >&2; exit 1; }
for outil in appstreamcli desktop-file-validate dpkg-deb; do
    if ! command -v $outil >/dev/null; then
        echo "test-appstream: $outil manque (scripts/installer-dependances.sh test) : test sauté."
        exit 77
    fi
done
if [[ ! -x /usr/libexec/appstreamcli-compose ]]; then
    echo "test-appstream: appstreamcli compose manque (paquet appstream-compose) : test sauté."
    exit 77
fi

paquet=$(bash "$sources/packaging/construire-paquet.sh" "$construction/paquet" "$sources")
echo "Paquet : $paquet"
dossier=$(mktemp -d)
trap 'rm -rf "$dossier"' EXIT
arbre=$dossier/arbre
dpkg-deb -x "$paquet" "$arbre"

fiche=$arbre/usr/share/metainfo/$id.metainfo.xml
entree=$arbre/usr/share/applications/$id.desktop
[[ -f $fiche ]] || echec "la fiche AppStream /usr/share/metainfo/$id.metainfo.xml manque au paquet."
[[ -f $entree ]] || echec "l'entrée de bureau /usr/share/applications/$id.desktop manque au paquet."
desktop-file-validate "$entree" || echec "l'entrée de bureau n'est pas valide."

# Every remark counts but one: the id is in capitals as the desktop entry's
# name and the program's own desktop file name are, which the pedantic
# validator only mentions.
remarques() { # remarques <validator's output>: the remarks that count
    grep -E '^[EWIP]: ' <<<"$1" | grep -v '^P: [^ ]* cid-contains-uppercase-letter ' || true
}
for commande in validate validate-tree; do
    cible=$fiche
    [[ $commande == validate-tree ]] && cible=$arbre
    code=0
    sortie=$(appstreamcli $commande --pedantic --no-net --no-color "$cible" 2>&1) || code=$?
    echo "appstreamcli $commande --pedantic --no-net :"
    sed 's/^/  /' <<<"$sortie"
    ((code == 0)) || echec "appstreamcli $commande refuse la fiche (code $code)."
    [[ -z $(remarques "$sortie") ]] || echec "appstreamcli $commande fait des remarques sur la fiche."
done

# What a distribution's catalogue makes of the package.
code=0
rapport=$(cd "$dossier" && appstreamcli compose --no-net --print-report=full --origin=orvalis \
    --result-root="$dossier/sortie" --hints-dir="$dossier/indices" "$arbre" 2>&1) || code=$?
rapport=$(sed 's/\x1b\[[0-9;]*m//g' <<<"$rapport") # colours, even into a pipe
echo "appstreamcli compose :"
sed 's/^/  /' <<<"$rapport"
((code == 0)) || echec "appstreamcli compose échoue (code $code)."
grep -qE '^ *[EW]: ' <<<"$rapport" && echec "appstreamcli compose signale une erreur ou un avertissement."

catalogue=$dossier/sortie/usr/share/swcatalog/xml/orvalis.xml.gz
[[ -f $catalogue ]] || echec "compose n'a pas écrit de catalogue ($catalogue)."
icones=$dossier/sortie/usr/share/swcatalog/icons/orvalis
/usr/bin/python3 - "$catalogue" "$icones" "$id" <<'EOF' || echec "le composant du catalogue n'est pas celui attendu."
import gzip, struct, sys
import xml.etree.ElementTree as ET

catalogue, icones, ident = sys.argv[1:]
LANG = '{http://www.w3.org/XML/1998/namespace}lang'
composants = ET.fromstring(gzip.open(catalogue).read()).findall('component')
erreurs = []
def verifier(condition, texte):
    if not condition:
        erreurs.append(texte)

verifier(len(composants) == 1, f'{len(composants)} composants au lieu d\'un')
c = composants[0]
verifier(c.findtext('id') == ident, f'identifiant {c.findtext("id")!r}')
verifier(c.findtext('launchable') == ident + '.desktop', f'lançable {c.findtext("launchable")!r}')
verifier([e.text for e in c.findall('provides/binary')] == ['orvalis'], 'provides/binary')
verifier('Education' in [e.text for e in c.findall('categories/category')], 'catégorie Education')
langues = {e.get(LANG) for e in c.findall('summary')}
verifier({None, 'fr'} <= langues, f'résumés en {langues}')
for p in (None, 'fr'):
    verifier(any(e.get(LANG) == p for e in c.findall('description/p')) or
             c.find(f'description[@{LANG}="{p}"]') is not None, f'description en {p or "anglais"}')
captures = c.findall('screenshots/screenshot')
verifier(len(captures) >= 1 and all({e.get(LANG) for e in s.findall('caption')} >= {None, 'fr'} for s in captures),
         'légendes des captures en anglais et en français')
verifier(c.find('content_rating') is not None, 'classement par âge (OARS)')
# The icon, taken from the package's own files and kept in the catalogue.
caches = [e for e in c.findall('icon') if e.get('type') == 'cached']
verifier(caches, 'aucune icône en cache')
for e in caches:
    taille = int(e.get('width'))
    chemin = f'{icones}/{taille}x{taille}/{e.text}'
    try:
        octets = open(chemin, 'rb').read(24)
        verifier(octets[:8] == b'\x89PNG\r\n\x1a\n' and struct.unpack('>II', octets[16:24]) == (taille, taille),
                 f'{chemin} n\'est pas une image PNG de {taille}x{taille}')
    except OSError:
        erreurs.append(f'icône en cache absente : {chemin}')
for texte in erreurs:
    print('  ' + texte, file=sys.stderr)
print(f'Composant {ident} : {len(caches)} icône(s) en cache, {len(captures)} capture(s) légendée(s).')
sys.exit(1 if erreurs else 0)
EOF
echo "Fiche AppStream valide, composée avec son icône."
