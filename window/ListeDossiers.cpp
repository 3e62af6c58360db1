/*
 * Shows one folder as its indented path, with its sub-folders below. Activating a line and calling
 * placerDossier() take the same route: the path is cleaned, compared with the folder held, tested
 * for reading and stored; then remplir() rebuilds the lines from it and changement() goes out.
 */
#include "ListeDossiers.h"

#include "DelegueAffichable.h"

#include <QApplication>
#include <QDir>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace orvalis {

ListeDossiers::ListeDossiers(LecteurDe lecteurDe, QWidget *parent)
    : QListWidget(parent), m_lecteurDe(std::move(lecteurDe))
{
    // A folder's name shows with nothing that could disguise it.
    setItemDelegate(new DelegueAffichable(this));
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        // The path is copied out of the item first, since the clear() in remplir() deletes that
        // item.
        placerDossier(item->data(roleChemin).toString());
    });
}

void ListeDossiers::placerDossier(const QString &dossier)
{
    const QString chemin = cheminPropre(dossier);
    // The same folder again emits nothing, so a handler of changement() that sets it back does not
    // loop.
    if (chemin == m_dossier)
        return;
    if (!dossierLisible(chemin)) {
        emit refus(u"Le dossier %1 ne peut pas être lu."_s.arg(chemin));
        return;
    }
    m_dossier = chemin;
    remplir();
    emit changement();
}

void ListeDossiers::remplir()
{
    clear();
    const Lecteur lecteur = m_lecteurDe(m_dossier);
    const QIcon ouvert = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon ferme = style()->standardIcon(QStyle::SP_DirClosedIcon);

    // The path from the drive's top, one step of indent a level.
    QStringList etapes;
    QString haut = lecteur.racine;
    if (lecteur.contient(m_dossier)) {
        // With root "/home" and folder "/home/x/doc", "/x/doc" is left, giving the steps "x" and
        // "doc".
        const QString reste = m_dossier.mid(haut.size());
        etapes = reste.split(u'/', Qt::SkipEmptyParts);
    } else {
        // A folder outside the drive is shown from "/" instead.
        haut = u"/"_s;
        etapes = m_dossier.split(u'/', Qt::SkipEmptyParts);
    }
    auto ajouter = [this](const QIcon &icone, int niveau, const QString &nom, const QString &chemin) {
        auto *item = new QListWidgetItem(icone, QString(niveau * 2, u' ') + nom, this);
        item->setData(roleChemin, chemin);
        return item;
    };
    QString chemin = haut;
    QListWidgetItem *actuel = ajouter(ouvert, 0, lecteur.contient(m_dossier) ? lecteur.nom : haut, chemin);
    for (int n = 0; n < etapes.size(); ++n) {
        // A top of "/" already ends in a slash; a second one would give "//home".
        chemin = (chemin == u"/" ? chemin : chemin + u'/') + etapes.at(n);
        actuel = ajouter(ouvert, n + 1, etapes.at(n), chemin);
    }
    const QString base = m_dossier == u"/" ? QString() : m_dossier;
    const QStringList enfants = QDir(m_dossier).entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                          QDir::Name | QDir::IgnoreCase);
    for (const QString &enfant : enfants)
        ajouter(ferme, int(etapes.size()) + 1, enfant, base + u'/' + enfant);
    setCurrentItem(actuel);
}

} // namespace orvalis
