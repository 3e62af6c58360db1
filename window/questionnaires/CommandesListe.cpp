/*
 * Builds the four buttons that edit a list, enables and names them after the current item, and
 * words how full the list is. The buttons are children of the given parent, but the grid starts
 * without one: the owner must put it in a layout. The owner also calls mettreAJour after each
 * change of the current item or of the count, since nothing here watches the list.
 */
#include "CommandesListe.h"

#include <QGridLayout>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QPushButton *bouton(QWidget *parent, const QString &nom, const QString &legende)
{
    auto *b = new QPushButton(legende, parent);
    b->setObjectName(nom);
    b->setAutoDefault(false); // Enter in a line changes nothing
    return b;
}

} // namespace

CommandesListe::CommandesListe(QWidget *parent, const NomsCommandes &noms)
    : ajouter(bouton(parent, u"ajouter"_s + noms.objet, noms.ajouter)),
      supprimer(bouton(parent, u"supprimer"_s + noms.objet, noms.supprimer)),
      monter(bouton(parent, u"monter"_s + noms.objet, noms.monter)),
      descendre(bouton(parent, u"descendre"_s + noms.objet, noms.descendre)),
      m_article(noms.article),
      m_grille(new QGridLayout)
{
    ajouter->setAccessibleName(noms.ajouterLu);
    m_grille->addWidget(ajouter, 0, 0);
    m_grille->addWidget(supprimer, 0, 1);
    m_grille->addWidget(monter, 1, 0);
    m_grille->addWidget(descendre, 1, 1);
    // Until the owner's first update no item is current, and the add button alone is enabled.
    mettreAJour(-1, 0, true);
}

void CommandesListe::mettreAJour(int courante, int nombre, bool peutAjouter)
{
    // A command that cannot be done is greyed, the limit first of all.
    ajouter->setEnabled(peutAjouter);
    supprimer->setEnabled(courante >= 0);
    monter->setEnabled(courante > 0);
    // In a list of 3, index 2 is the last: 2 < 2 fails, so moving down is greyed, while the names
    // below say number 3, counted from 1.
    descendre->setEnabled(courante >= 0 && courante < nombre - 1);
    const QString laquelle = courante >= 0 ? u" %1"_s.arg(courante + 1) : QString();
    supprimer->setAccessibleName(u"Supprimer "_s + m_article + laquelle);
    monter->setAccessibleName(u"Monter "_s + m_article + laquelle);
    descendre->setAccessibleName(u"Descendre "_s + m_article + laquelle);
}

QString nombreEtLimite(qsizetype nombre, int limite, const QString &singulier, const QString &pluriel,
                       const QString &contenant)
{
    // Tested first, so 22 items with a limit of 20 read as 20.
    if (nombre >= limite)
        return u"%1 %2 : %3 n'en a pas davantage."_s.arg(QString::number(limite), pluriel, contenant);
    if (nombre == 0)
        return u"Aucune %1, %2 au plus."_s.arg(singulier, QString::number(limite));
    if (nombre == 1)
        return u"1 %1, %2 au plus."_s.arg(singulier, QString::number(limite));
    return u"%1 %2, %3 au plus."_s.arg(QString::number(nombre), pluriel, QString::number(limite));
}

} // namespace orvalis
