#!/usr/bin/env python3
"""Draws the window's three pictures as XPM files, pixel by pixel.

Run it from this folder after changing a drawing: python3 dessiner.py
Only colours of the standard 16-colour palette are used.
"""

import math

COULEURS = {
    'k': '#000000', 'b': '#000080', 'B': '#0000FF', 'g': '#808080', 'G': '#C0C0C0',
    'y': '#FFFF00', 'r': '#FF0000', 'w': '#FFFFFF', 'R': '#800000', 'o': '#808000',
}


def toile(largeur, hauteur, fond):
    return [[fond] * largeur for _ in range(hauteur)]


def tuile(largeur, hauteur):
    """A grey tile with a raised border: light top and left, dark bottom and right."""
    img = toile(largeur, hauteur, 'G')
    for x in range(largeur):
        img[0][x] = 'w'
        img[hauteur - 1][x] = 'k'
        img[hauteur - 2][x] = 'g'
    for y in range(hauteur):
        img[y][0] = 'w'
        img[y][largeur - 1] = 'k'
        img[y][largeur - 2] = 'g'
    img[hauteur - 1][0] = 'k'
    img[0][largeur - 1] = 'k'
    img[hauteur - 2][1] = 'g'
    img[1][largeur - 2] = 'g'
    return img


def disque(img, cx, cy, rayon, couleur, contour):
    for y in range(len(img)):
        for x in range(len(img[0])):
            d = math.hypot(x - cx, y - cy)
            if d <= rayon - 0.9:
                img[y][x] = couleur
            elif d <= rayon + 0.1:
                img[y][x] = contour


def arc(img, cx, cy, rayon, debut, fin, couleur):
    """An arc drawn point by point; angles in degrees, 0 to the right, 90 downwards."""
    pas = 2
    for a in range(debut, fin + 1, pas):
        t = math.radians(a)
        x = round(cx + rayon * math.cos(t))
        y = round(cy + rayon * math.sin(t))
        img[y][x] = couleur


def visage(couleur, content):
    img = tuile(24, 22)
    cx, cy = 11.5, 10.5
    disque(img, cx, cy, 8.3, couleur, 'k')
    for ox in (8, 14):           # eyes, two pixels tall
        img[7][ox] = img[8][ox] = 'k'
        img[7][ox + 1] = img[8][ox + 1] = 'k'
    if content:
        arc(img, cx, 10.0, 5.0, 30, 150, 'k')
    else:
        arc(img, cx, 18.5, 4.5, 215, 325, 'k')
    return img


def icone():
    img = toile(32, 32, 'B')
    # The page: white, a black edge, a folded corner at the top right.
    gauche, haut, droite, bas = 2, 3, 17, 28
    for y in range(haut, bas + 1):
        for x in range(gauche, droite + 1):
            bord = x in (gauche, droite) or y in (haut, bas)
            img[y][x] = 'k' if bord else 'w'
    for i in range(5):
        for j in range(5 - i):
            img[haut + i][droite - j] = 'B'
        img[haut + i][droite - (5 - i)] = 'k'
        img[haut + 5][droite - i] = 'k'
    for i in range(1, 5):
        img[haut + i][droite - 5 + i] = 'k'
    # Lines of text on the page.
    for n, y in enumerate(range(haut + 8, bas - 1, 3)):
        fin = droite - 2 - (n * 3) % 5
        for x in range(gauche + 2, fin):
            if (x * 7 + y) % 9 != 0:
                img[y][x] = 'b'
    # The question mark, yellow with a dark edge, to the right of the page.
    point_interro = [
        "..yyyyy..",
        ".yyyyyyy.",
        "yyy...yyy",
        "yyy...yyy",
        ".....yyy.",
        "....yyy..",
        "...yyy...",
        "...yyy...",
        ".........",
        "...yyy...",
        "...yyy...",
    ]
    ox, oy = 20, 6
    for j, ligne in enumerate(point_interro):
        for i, c in enumerate(ligne):
            if c == 'y':  # a dark yellow shadow down and to the right
                for dy in (1, 2):
                    if img[oy + 2 * j + dy][ox + i + 1] == 'B':
                        img[oy + 2 * j + dy][ox + i + 1] = 'o'
    for j, ligne in enumerate(point_interro):
        for i, c in enumerate(ligne):
            if c == 'y':
                img[oy + 2 * j][ox + i] = 'y'
                img[oy + 2 * j + 1][ox + i] = 'y'
    return img[:32]


def ecrire(nom, img):
    utilisees = sorted({c for ligne in img for c in ligne})
    with open(nom + '.xpm', 'w', encoding='ascii', newline='\n') as f:
        f.write('/* XPM */\n')
        f.write(f'static const char *{nom}[] = {{\n')
        f.write(f'"{len(img[0])} {len(img)} {len(utilisees)} 1",\n')
        for c in utilisees:
            f.write(f'"{c} c {COULEURS[c]}",\n')
        f.write(',\n'.join('"' + ''.join(ligne) + '"' for ligne in img))
        f.write('\n};\n')


if __name__ == '__main__':
    ecrire('content', visage('y', True))
    ecrire('mecontent', visage('r', False))
    ecrire('icone', icone())
