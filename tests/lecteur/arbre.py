#!/usr/bin/python3
# The pupil's road as a screen reader follows it, through AT-SPI: the program,
# started here once the listener is in place, is driven by its accessible
# actions and one double-click, and what the screen reader would read is checked on the way,
# the names of the controls, the text of the print surface, and each verdict
# and the end's summary as they are announced.
# Usage: arbre.py PROGRAM LOG-FILE [DUMP-FILE]   (exit 1 with the reason on failure)
import atexit
import sys
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import pyatspi  # noqa: E402

programme = sys.argv[1]
journal = sys.argv[2]
sortie = sys.argv[3] if len(sys.argv) > 3 else None
DELAI = 30  # seconds for anything to appear, however loaded the machine
# The dump, in the order the road meets it.
recit = [
    "Le parcours d'un élève tel qu'un lecteur d'écran le lit par AT-SPI : [rôle] « nom », description,",
    "texte (les lignes qui commencent par « | »), et ce qui est annoncé après chaque réponse.",
]
annonces = []  # (event type, source role, source name, text)


def echec(raison):
    print("FAIL: " + raison, file=sys.stderr)
    for a in annonces[-15:]:
        print("  event:", a, file=sys.stderr)
    if sortie:
        ecrire_recit()
    sys.exit(1)


def noter(ligne=""):
    recit.append(ligne)


def ecrire_recit():
    with open(sortie, "w", encoding="utf-8") as f:
        f.write("\n".join(recit) + "\n")


def pomper():
    contexte = GLib.MainContext.default()
    while contexte.pending():
        contexte.iteration(False)


def attendre(condition, quoi, delai=DELAI):
    fin = time.monotonic() + delai
    while time.monotonic() < fin:
        pomper()
        try:
            resultat = condition()
        except GLib.Error:
            resultat = None  # an object went away while it was read
        if resultat:
            return resultat
        time.sleep(0.05)
    echec("waited %d s for %s" % (delai, quoi))


def sur_evenement(evenement):
    try:
        source = evenement.source
        texte = evenement.any_data
        # Qt 6.4 sends the object itself with a new description, not the
        # text: a screen reader reads it from the object, as here.
        if evenement.type.startswith("object:property-change:accessible-description"):
            texte = source.description
        annonces.append((evenement.type, source.getRoleName(), source.name or "", texte))
    except GLib.Error:
        pass


# Before the program starts: its bridge asks which events have listeners when
# it starts, and one registered while it starts may never be sent a thing.
pyatspi.Registry.registerEventListener(
    sur_evenement, "object:text-changed:insert", "object:property-change:accessible-description"
)
with open(journal, "wb") as j:
    processus = subprocess.Popen([programme], stdout=j, stderr=subprocess.STDOUT)
pid = processus.pid


@atexit.register
def arreter():
    processus.kill()
    processus.wait()


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            # Read each property afresh: the window changes them as the road goes.
            app.set_cache_mask(Atspi.Cache.NONE)
            return app
    return None


def enfants(objet):
    return [objet.getChildAtIndex(i) for i in range(objet.childCount)]


def visible(objet):
    return objet.getState().contains(pyatspi.STATE_SHOWING)


def chercher(depuis, role=None, nom=None, debut=None, caches=False):
    """The first object below `depuis` with that role and name, showing unless `caches`."""
    pile = enfants(depuis)
    while pile:
        objet = pile.pop(0)
        if objet is None or not (caches or visible(objet)):
            continue
        if (role is None or objet.getRoleName() == role) and (nom is None or objet.name == nom) and (
            debut is None or (objet.name or "").startswith(debut)
        ):
            return objet
        pile.extend(enfants(objet))
    return None


def fenetre(debut):
    app = application()
    if app is None:
        return None
    for f in enfants(app):
        if f is not None and (f.name or "").startswith(debut) and visible(f):
            return f
    return None


def texte_de(objet):
    try:
        t = objet.queryText()
    except NotImplementedError:
        return None
    return t.getText(0, -1)


def decrire(objet, profondeur=0):
    """One line per showing object: role, name, description, text."""
    if objet is None or (profondeur > 0 and not visible(objet)):
        return
    ligne = "  " * profondeur + "[%s] « %s »" % (objet.getRoleName(), objet.name or "")
    if objet.description:
        ligne += "  description: « %s »" % objet.description
    if objet.getState().contains(pyatspi.STATE_FOCUSED):
        ligne += "  (focus)"
    noter(ligne)
    if objet.getRole() in (pyatspi.ROLE_CANVAS, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT):
        texte = texte_de(objet)
        if texte:
            for l in texte.split("\n")[:12]:
                noter("  " * profondeur + "    | " + l)
    if objet.getRole() == pyatspi.ROLE_LIST:
        noter("  " * profondeur + "    éléments : " + ", ".join((e.name or "") for e in enfants(objet)[:12]))
        return
    for enfant in enfants(objet):
        decrire(enfant, profondeur + 1)


def appuyer(bouton):
    action = bouton.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "Press", "click"):
            action.doAction(i)
            return
    action.doAction(0)


def exiger(condition, raison):
    if not condition:
        echec(raison)


def etape(titre):
    print("--- " + titre)
    noter()
    noter("=== " + titre)


def annonce_recue(type_, texte, depuis):
    """The index of the first announcement from `depuis` on of that type and text."""
    for i in range(depuis, len(annonces)):
        if annonces[i][0].startswith(type_) and texte in (annonces[i][3] or ""):
            return i + 1
    return None


def noter_annonces(depuis):
    # A description is read when its event is handled: the one emptied just
    # before it was set reads the same. Each is written once.
    vus = set()
    for type_, role, nom, texte in annonces[depuis:]:
        if texte and (type_, role, nom, texte) not in vus:
            vus.add((type_, role, nom, texte))
            noter("  %s  sur [%s] « %s » : « %s »" % (type_, role, nom, texte.replace("\n", " / ")))


def repondre(reponse, attendu):
    """Opens the next question by its button, types the reply, and checks its verdict's announcement."""
    principale = fenetre("Orvalis: ")
    bouton = attendre(lambda: chercher(principale, "push button", debut="Question"), "the Question button")
    etape("« %s » : la question, et la réponse « %s »" % (bouton.name, reponse))
    appuyer(bouton)
    dialogue = attendre(lambda: fenetre("Question n°"), "the reply dialog")
    champ = attendre(lambda: chercher(dialogue, "text"), "the reply field")
    exiger(champ.name == "Votre réponse", "the reply field is named « %s »" % champ.name)
    decrire(dialogue)
    surface = chercher(principale, "canvas", "Écran des questions")
    noter("  La surface derrière le dialogue :")
    for l in (texte_de(surface) or "").split("\n"):
        noter("    | " + l)
    champ.queryEditableText().setTextContents(reponse)
    depuis = len(annonces)
    appuyer(chercher(dialogue, "push button", "OK"))
    attendre(lambda: fenetre("Question n°") is None, "the reply dialog to close")
    # The description of the surface, and of the button the keyboard reaches next.
    attendre(lambda: annonce_recue("object:property-change:accessible-description", attendu, depuis),
             "the verdict « %s » announced" % attendu)
    attendre(lambda: surface.description == attendu, "the surface to describe « %s »" % attendu)
    # The keyboard is on the button that goes on, which a screen reader reads
    # with its description: the verdict.
    def bouton_au_clavier():
        for b in (chercher(principale, "push button", debut="Question"), chercher(principale, "push button", "Fin")):
            if b is not None and b.getState().contains(pyatspi.STATE_FOCUSED):
                return b
        return None
    suivant = attendre(bouton_au_clavier, "the keyboard on the Question or Fin button")
    exiger(suivant.description == attendu, "the focused « %s » describes « %s »" % (suivant.name, suivant.description))
    noter("  Annoncé :")
    noter_annonces(depuis)
    return surface, depuis


# --- The name dialog -----------------------------------------------------------------
etape("Le dialogue du nom")
nom = attendre(lambda: fenetre("Orvalis 3.0"), "the name dialog")
champ = attendre(lambda: chercher(nom, "text"), "the name field")
decrire(nom)
exiger(champ.name == "Votre nom", "the name field is named « %s », not « Votre nom »" % champ.name)
champ.queryEditableText().setTextContents("Julie")
appuyer(chercher(nom, "push button", "OK"))

# --- The window and its lists --------------------------------------------------------
etape("La fenêtre : le choix du texte")
principale = attendre(lambda: fenetre("Orvalis: "), "the main window")
liste = attendre(lambda: chercher(principale, "list", "Textes"), "the file list « Textes »")
texte = attendre(lambda: chercher(principale, "text", "Texte à lire"), "the text box « Texte à lire »")
attendre(lambda: any(e.name == "etang.txt" for e in enfants(liste)), "etang.txt in the list")
# The folder and drive lists are the teacher's: hidden from a pupil, named all the same.
exiger(chercher(principale, "list", "Dossiers", caches=True) is not None, "no folder list « Dossiers »")
lecteurs = chercher(principale, "combo box", caches=True)
exiger(lecteurs is not None and lecteurs.description.startswith("Lecteurs"), "no drive list described « Lecteurs »")
decrire(principale)

# A double-click on the text's line, as the pupil does.
element = [e for e in enfants(liste) if e.name == "etang.txt"][0]
x, y, largeur, hauteur = element.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
subprocess.run(["xdotool", "mousemove", str(x + largeur // 2), str(y + hauteur // 2), "sleep", "0.1",
                "click", "--repeat", "2", "--delay", "80", "1"], check=True)
attendre(lambda: (fenetre("Orvalis: etang.txt") is not None), "the text opened (its title)")
attendre(lambda: (texte_de(texte) or "").startswith("La mare"), "the text in « Texte à lire »")
etape("Le texte ouvert")
decrire(fenetre("Orvalis: "))

# --- The questions -------------------------------------------------------------------
surface, depuis = repondre("3", "ERREUR !")
exiger(annonce_recue("object:text-changed:insert", "ERREUR !", depuis), "no text inserted on the surface: ERREUR !")
bouton = chercher(principale, "push button", debut="Question")
exiger(bouton.description == "ERREUR !", "the Question button describes « %s »" % bouton.description)
exiger(chercher(principale, "image", "Faux") is not None, "no picture « Faux »")
exiger((texte_de(surface) or "").strip() == "ERREUR !", "the surface reads « %s »" % texte_de(surface))
decrire(principale)

repondre("9", "Numéro non proposé : la question sera posée de nouveau.")
exiger(texte_de(surface) == "", "the surface should be empty, reads « %s »" % texte_de(surface))

surface, depuis = repondre("1", "C'est exact!.... BRAVO.")
exiger(annonce_recue("object:text-changed:insert", "C'est exact!....  BRAVO.", depuis),
       "no text inserted on the surface: C'est exact")
exiger(chercher(principale, "image", "Juste") is not None, "no picture « Juste »")
decrire(principale)

surface, depuis = repondre("1", "C'est exact!.... BRAVO.")
fin = attendre(lambda: chercher(principale, "push button", "Fin"), "the Fin button")
exiger(fin.description == "C'est exact!.... BRAVO.", "the Fin button describes « %s »" % fin.description)

# --- The end screen ------------------------------------------------------------------
etape("« Fin » : l'écran de fin")
depuis = len(annonces)
appuyer(fin)
boite = attendre(lambda: fenetre("Fin de questionnaire"), "the « Travail terminé. » box")
resume = "Résultats de Julie. Réussite : 66 %. Réponses justes : 2 sur 3. Erreurs : 1. Divers : 1. Temps : "
attendre(lambda: annonce_recue("object:property-change:accessible-description", resume, depuis),
         "the end's summary announced")
noter("  Annoncé :")
noter_annonces(depuis)
lignes = (texte_de(surface) or "").split("\n")
exiger(any(l.startswith("Temps= ") and "Suivi: F?VV" in l for l in lignes), "the surface lacks the track: %r" % lignes)
exiger(any("Réussite:" in l and "66" in l for l in lignes), "the surface lacks the rate: %r" % lignes)
exiger(any(l.strip() == "Julie" for l in lignes), "the surface lacks the name: %r" % lignes)
decrire(principale)
decrire(boite)
appuyer(chercher(boite, "push button", "OK"))
attendre(lambda: fenetre("Fin de questionnaire") is None, "the box to close")

print("OK: the names, the surface's text, the verdicts and the summary reach AT-SPI")
if sortie:
    ecrire_recit()
