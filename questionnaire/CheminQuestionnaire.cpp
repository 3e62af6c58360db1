#include "CheminQuestionnaire.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// The text without its last `nombre` characters, a surrogate pair counting as one.
QString sansDerniersCaracteres(const QString &texte, int nombre)
{
    qsizetype fin = texte.size();
    for (int n = 0; n < nombre && fin > 0; ++n) {
        --fin;
        if (fin > 0 && texte[fin].isLowSurrogate() && texte[fin - 1].isHighSurrogate())
            --fin;
    }
    return texte.first(fin);
}

// The one entry of its folder, of the kinds `filtres` lets through, whose
// name matches the path's without regard to case; "" when none does.
QString retrouverSansCasse(const QString &chemin, QDir::Filters filtres)
{
    const QFileInfo info(chemin);
    const QString nom = info.fileName();
    const QDir dossier = info.dir();
    if (nom.isEmpty() || !dossier.exists())
        return {};
    // Two candidates differing only in case: the first in code order, the
    // same on every run and in every locale.
    QString trouve;
    const QStringList candidats = dossier.entryList(filtres | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString &candidat : candidats) {
        if (candidat.compare(nom, Qt::CaseInsensitive) == 0 && (trouve.isEmpty() || candidat < trouve))
            trouve = candidat;
    }
    return trouve.isEmpty() ? QString() : chemin.first(chemin.size() - nom.size()) + trouve;
}

} // namespace

QString cheminDans(const QString &dossier, const QString &nom)
{
    return dossier.endsWith(u'/') ? dossier + nom : dossier + u'/' + nom;
}

QString cheminQuestionnaire(const QString &dossier, const QString &fichier)
{
    // The rule takes a name with a dot and a three-letter extension for granted,
    // and drops four characters whatever they are.
    return sansDerniersCaracteres(cheminDans(dossier, u"qcm/"_s + fichier), 4) + u".qst"_s;
}

QString retrouverSansCasse(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (info.exists())
        return chemin;
    // A folder copied from Windows ("QCM") differs in case as often as its
    // files: it is looked up the same way, one level up only.
    QString essai = chemin;
    if (!info.dir().exists()) {
        const QString dossier = retrouverSansCasse(info.path(), QDir::Dirs | QDir::NoDotAndDotDot);
        if (dossier.isEmpty())
            return chemin;
        essai = dossier + u'/' + info.fileName();
    }
    const QString trouve = retrouverSansCasse(essai, QDir::Files);
    return trouve.isEmpty() ? chemin : trouve;
}

} // namespace orvalis
