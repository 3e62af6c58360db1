/*
 * Saves one window's reading aids over a settings file that others may change meanwhile, by a
 * three-way merge. The copy in m_lues is the common base: enregistrer reads the file again, hands
 * the base, wanted and present states to fusionner, and writes the result over the very bytes it
 * compared. Each outcome past the reading replaces m_lues, so the next save starts from the state
 * found or written last. Callers therefore build their wanted list from lues().
 */
#include "FichierAdaptations.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Whether two lists give a pupil the same aids, or both none.
bool memesAides(const Adaptations::Eleve *a, const Adaptations::Eleve *b)
{
    // Two absent pupils are alike; an absent and a present one are not.
    if (!a || !b)
        return a == b;
    // Comments are left out, so an edited comment line alone never counts as a change.
    return a->adaptation == b->adaptation;
}

} // namespace

FichierAdaptations::FichierAdaptations(QString fichierIni) : m_fichierIni(std::move(fichierIni))
{
    relire();
}

const Adaptations &FichierAdaptations::relire()
{
    m_lues = Adaptations::lire(m_fichierIni);
    return m_lues;
}

std::optional<Adaptations> FichierAdaptations::fusionner(const Adaptations &lues, const Adaptations &voulues,
                                                         const Adaptations &actuelles, QStringList &enConflit)
{
    enConflit.clear();
    Adaptations fusion = actuelles;
    if (voulues.parDefaut != lues.parDefaut) {
        // The same change made on both sides is no conflict: with size 12 read, 14 wanted and 14
        // in the file, 14 stays.
        if (actuelles.parDefaut != lues.parDefaut && actuelles.parDefaut != voulues.parDefaut)
            enConflit << u"(tous les autres élèves)"_s;
        fusion.parDefaut = voulues.parDefaut;
    }

    // The pupils this window added, changed or removed.
    QStringList touches;
    for (const auto &e : lues.eleves)
        if (!memesAides(&e, voulues.eleve(e.nom)))
            touches << e.nom;
    for (const auto &e : voulues.eleves)
        if (!lues.eleve(e.nom))
            touches << e.nom;
    // The file must still give each what this window saw, or already what it wants.
    for (const QString &nom : std::as_const(touches)) {
        const Adaptations::Eleve *maintenant = actuelles.eleve(nom);
        // A pupil deleted elsewhere but changed here matches neither list, and is a conflict.
        if (!memesAides(maintenant, lues.eleve(nom)) && !memesAides(maintenant, voulues.eleve(nom)))
            enConflit << nom;
    }
    if (!enConflit.isEmpty())
        return std::nullopt;

    for (const QString &nom : std::as_const(touches)) {
        const Adaptations::Eleve *voulu = voulues.eleve(nom);
        if (!voulu)
            continue;
        auto place = std::find_if(fusion.eleves.begin(), fusion.eleves.end(),
                                  [&nom](const Adaptations::Eleve &e) { return e.nom == nom; });
        if (place != fusion.eleves.end()) {
            place->adaptation = voulu->adaptation;
            continue;
        }
        // A new name in the place of one this window removed is that pupil
        // renamed: it takes the old one's place and comments.
        const qsizetype rang = voulu - voulues.eleves.constData();
        // With Léa, Tom read and Léa, Tim wanted, Tim has rank 1, where Tom stood; Tom is gone
        // from the wanted list, so his entry becomes Tim's.
        const Adaptations::Eleve *remplace = rang < lues.eleves.size() ? &lues.eleves.at(rang) : nullptr;
        if (remplace && !voulues.eleve(remplace->nom)) {
            place = std::find_if(fusion.eleves.begin(), fusion.eleves.end(),
                                 [remplace](const Adaptations::Eleve &e) { return e.nom == remplace->nom; });
            if (place != fusion.eleves.end()) {
                place->nom = nom;
                place->adaptation = voulu->adaptation;
                continue;
            }
        }
        fusion.eleves.append({nom, voulu->adaptation, voulu->commentaires});
    }
    // Removal comes last: done earlier, it would delete the entry that a renamed pupil takes over.
    // An old name already replaced is simply not found.
    for (const QString &nom : std::as_const(touches))
        if (!voulues.eleve(nom))
            fusion.retirer(nom);
    return fusion;
}

bool FichierAdaptations::enregistrer(const Adaptations &voulues, QString &raison)
{
    const std::optional<QByteArray> lus = Adaptations::avantReecriture(m_fichierIni, raison);
    if (!lus)
        return false;
    const QByteArray &octets = *lus;
    const Adaptations actuelles = Adaptations::depuisOctets(octets);
    QStringList enConflit;
    const std::optional<Adaptations> fusion = fusionner(m_lues, voulues, actuelles, enConflit);
    if (!fusion) {
        // The base moves to the file's present state, so a later save is not refused again for the
        // same outside change.
        m_lues = actuelles;
        QStringList noms;
        for (const QString &nom : std::as_const(enConflit))
            noms << u"« %1 »"_s.arg(nom);
        raison = u"Rien n'a été enregistré : depuis l'ouverture de cette fenêtre, les adaptations de %1 ont été "
                 u"changées dans le fichier de réglages, par une autre fenêtre des adaptations ou un autre "
                 u"poste. La liste montre maintenant le fichier ; refaites la modification si elle vaut toujours."_s
                     .arg(noms.join(u", "_s));
        return false;
    }
    if (!fusion->enregistrerSur(m_fichierIni, octets, raison)) {
        m_lues = actuelles;
        return false;
    }
    m_lues = *fusion;
    return true;
}

bool reecrivable(const QString &fichierIni)
{
    // Asked of the system for this very account, groups and access lists included.
    auto peut = [](const QString &chemin, int droits) {
        return ::faccessat(AT_FDCWD, QFile::encodeName(chemin).constData(), droits, AT_EACCESS) == 0;
    };
    const QFileInfo fichier(fichierIni);
    // Adding an entry to a folder takes search permission as well as write permission.
    return peut(fichier.absolutePath(), W_OK | X_OK) && (!fichier.exists() || peut(fichierIni, W_OK));
}

} // namespace orvalis
