/*
 * Gives screen readers names for controls looked up by object name in a window already built. The
 * fixed names are set first; in carnet(), the tab pages then take their tab's text only where no
 * name is set yet, so an earlier name wins.
 */
#include "NomsAccessibles.h"

#include <QTabWidget>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace orvalis::NomsAccessibles {

namespace {

void nommer(QWidget &fenetre, const QString &objet, const QString &nom, const QString &description = QString())
{
    // The search goes down through nested children; an object name not found is passed over
    // silently.
    if (auto *controle = fenetre.findChild<QWidget *>(objet)) {
        controle->setAccessibleName(nom);
        // Without a description given, the empty default replaces one set before.
        controle->setAccessibleDescription(description);
    }
}

} // namespace

void carnet(QWidget &fenetre)
{
    nommer(fenetre, u"table"_s, u"Résultats de la classe"_s,
           u"Une ligne par questionnaire ; un clic sur la tête d'une colonne la trie"_s);
    nommer(fenetre, u"detail"_s, u"Détail du résultat choisi"_s,
           u"Chaque question : les réponses tapées, leurs verdicts et les secondes passées"_s);
    nommer(fenetre, u"filtreEleve"_s, u"Élève"_s, u"Élève : les résultats montrés"_s);
    nommer(fenetre, u"filtreTexte"_s, u"Texte"_s, u"Texte : les résultats montrés"_s);
    // Each tab's page, the chart's among them, is named after its tab.
    for (auto *onglets : fenetre.findChildren<QTabWidget *>())
        for (int n = 0; n < onglets->count(); ++n)
            if (QWidget *page = onglets->widget(n); page->accessibleName().isEmpty())
                page->setAccessibleName(onglets->tabText(n));
}

void adaptations(QWidget &fenetre)
{
    nommer(fenetre, u"eleves"_s, u"Élèves"_s, u"Les élèves qui ont des aides à la lecture"_s);
    nommer(fenetre, u"apercu"_s, u"Aperçu de la zone de texte"_s);
}

} // namespace orvalis::NomsAccessibles
