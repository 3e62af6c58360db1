/*
 * Keeps the drives with their current folders in m_lecteurs, whose order is that of the combo box
 * entries, so that m_affiche indexes both. Entry 0 is "c:", which relire() carries over while it
 * rebuilds the others from the volume source. The user's choice and placerLecteur() both end in
 * choisir(), which tests the drive before showing it.
 */
#include "ListeLecteurs.h"

#include <QSignalBlocker>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace orvalis {

ListeLecteurs::ListeLecteurs(const QString &driveC, QWidget *parent, SourceVolumes source)
    : ListeDeroulanteAffichable(parent), m_source(std::move(source))
{
    const QString racineC = cheminPropre(driveC);
    // Must come before relire(), which reads the first entry and the one shown.
    m_lecteurs.append({u"c:"_s, racineC, racineC});
    relire();
    connect(this, &QComboBox::activated, this, &ListeLecteurs::choisir);
}

void ListeLecteurs::prendreVolumes(SourceVolumes source)
{
    m_source = std::move(source);
    relire();
}

void ListeLecteurs::showPopup()
{
    relire();
    QComboBox::showPopup();
}

void ListeLecteurs::relire()
{
    // A copy, because m_lecteurs is replaced below.
    const Lecteur affiche = courant();
    QList<Lecteur> lecteurs{m_lecteurs.first()};
    for (const Volume &volume : m_source ? m_source() : QList<Volume>()) {
        const QString racine = cheminPropre(volume.racine);
        Lecteur lecteur{volume.nom, racine, racine};
        for (const Lecteur &ancien : std::as_const(m_lecteurs)) {
            // "c:" is skipped: a volume with the same root keeps a folder of its own.
            if (ancien.racine == racine && &ancien != &m_lecteurs.first())
                lecteur.courant = ancien.courant;
        }
        lecteurs.append(lecteur);
    }
    int index = 0;
    for (int i = 1; i < lecteurs.size(); ++i) {
        if (lecteurs.at(i).racine == affiche.racine && m_affiche != 0)
            index = i;
    }
    // A volume taken away while shown stays in the list until another drive is chosen.
    if (m_affiche != 0 && index == 0) {
        lecteurs.append(affiche);
        index = int(lecteurs.size()) - 1;
    }
    m_lecteurs = lecteurs;
    m_affiche = index;

    // The refill moves the current index, to -1 once cleared; no signal tells of it.
    const QSignalBlocker silence(this);
    clear();
    for (const Lecteur &l : std::as_const(m_lecteurs))
        addItem(l.nom);
    setCurrentIndex(m_affiche);
}

QString ListeLecteurs::lecteur() const
{
    return courant().nom;
}

const Lecteur &ListeLecteurs::courant() const
{
    return m_lecteurs.at(m_affiche);
}

void ListeLecteurs::placerLecteur(const QString &nom)
{
    for (int i = 0; i < m_lecteurs.size(); ++i) {
        if (m_lecteurs.at(i).nom.compare(nom, Qt::CaseInsensitive) == 0) {
            choisir(i);
            return;
        }
    }
    emit refus(u"Le lecteur %1 n'est pas prêt."_s.arg(nom));
}

bool ListeLecteurs::pret(const Lecteur &lecteur) const
{
    return dossierLisible(lecteur.courant);
}

void ListeLecteurs::choisir(int index)
{
    if (index == m_affiche) {
        setCurrentIndex(index); // the user reselected the drive shown
        return;
    }
    Lecteur &voulu = m_lecteurs[index];
    // A current folder removed since leaves the drive at its top.
    if (!pret(voulu) && dossierLisible(voulu.racine))
        voulu.courant = voulu.racine;
    if (!pret(voulu)) {
        // After a click the box already shows the refused drive, so the former one is put back.
        setCurrentIndex(m_affiche);
        emit refus(u"Le lecteur %1 n'est pas prêt."_s.arg(voulu.nom));
        return;
    }
    // Set before changement(), so that its handlers find the new drive in courant().
    m_affiche = index;
    setCurrentIndex(index);
    emit changement();
}

const Lecteur &ListeLecteurs::lecteurDe(const QString &dossier) const
{
    const QString chemin = cheminPropre(dossier);
    if (courant().contient(chemin))
        return courant();
    const Lecteur *meilleur = &m_lecteurs.first();
    int longueur = -1;
    for (const Lecteur &l : m_lecteurs) {
        // For "/home/x", "/home" (5 characters) beats "/" (1). Between equal roots the earlier
        // entry wins, and "c:" is the answer when no root fits.
        if (l.contient(chemin) && l.racine.size() > longueur) {
            meilleur = &l;
            longueur = int(l.racine.size());
        }
    }
    return *meilleur;
}

void ListeLecteurs::noterDossier(const QString &dossier)
{
    const QString chemin = cheminPropre(dossier);
    const Lecteur &proprietaire = lecteurDe(chemin);
    for (Lecteur &l : m_lecteurs) {
        // lecteurDe() returns a const reference into the list, so the entry to change is found by
        // its address.
        if (&l == &proprietaire)
            l.courant = chemin;
    }
}

} // namespace orvalis
