#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Orvalis need,
# only those that are missing. Quiet when there is nothing to do.
set -euo pipefail

paquets=(
    qt6-base-dev qt6-charts-dev qt6-translations-l10n cmake g++ make
    fonts-liberation fonts-comic-neue
    cups printer-driver-cups-pdf poppler-utils
    xvfb xdotool x11-utils imagemagick openbox wmctrl libx11-dev libxcb1-dev
    clang libclang-rt-14-dev
    debootstrap desktop-file-utils dpkg-dev
)

manquants=()
for p in "${paquets[@]}"; do
    etat=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
    [[ "$etat" == installed ]] || manquants+=("$p")
done
((${#manquants[@]} == 0)) && exit 0

if ((EUID != 0)); then
    echo "Paquets manquants : ${manquants[*]}" >&2
    echo "Installez-les avec :" >&2
    echo "sudo apt-get install -y ${manquants[*]}" >&2
    exit 1
fi

echo "Installation de : ${manquants[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y "${manquants[@]}"
