/*
 * Works out which paths the editor and the export use from what was chosen in a list or dialog.
 * The functions keep no state and write nothing, but some look at the disk to find a file whatever
 * its case or to see whether it exists.
 */
#include "CheminsEdition.h"

#include "CheminQuestionnaire.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvalis {

CheminsEdition cheminsPourEditer(const QString &dossier, const QString &fichier)
{
    if (fichier.isEmpty())
        return {};
    if (fichier.endsWith(u".qst"_s, Qt::CaseInsensitive)) {
        // A questionnaire of a qcm folder: its text is one level up, named as it is.
        const QString chemin = cheminDans(dossier, fichier);
        // Dropping the four characters of ".qst" turns "x.qst" into "x.txt"; cleanPath then
        // resolves the "../".
        const QString texte = QDir::cleanPath(cheminDans(dossier, u"../"_s) + fichier.chopped(4) + u".txt"_s);
        const QString trouve = retrouverSansCasse(texte);
        return {QFileInfo(trouve).isFile() ? trouve : QString(), chemin};
    }
    return {cheminDans(dossier, fichier), retrouverSansCasse(cheminQuestionnaire(dossier, fichier))};
}

QString dossierPourEditer(const QString &dossierListe, const QString &cheminOuvert, const QString &fichier)
{
    const QFileInfo ouvert(cheminOuvert);
    // An empty list folder counts as not holding the file.
    if (!cheminOuvert.isEmpty() && ouvert.fileName() == fichier
        && (dossierListe.isEmpty() || !QFileInfo::exists(cheminDans(dossierListe, fichier))))
        return ouvert.path();
    return dossierListe;
}

CheminExport cheminExport(const QString &choisi, bool filtreMoodleXml)
{
    const QString suffixe = QFileInfo(choisi).suffix().toLower();
    if (suffixe == u"xml"_s)
        return {choisi, true};
    if (suffixe == u"gift"_s || suffixe == u"txt"_s)
        return {choisi, false};
    // Any other suffix is kept as part of the name: "cours.v2" becomes "cours.v2.gift" or
    // "cours.v2.xml".
    return {choisi + (filtreMoodleXml ? u".xml"_s : u".gift"_s), filtreMoodleXml};
}

} // namespace orvalis
