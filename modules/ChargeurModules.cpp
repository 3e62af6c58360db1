#include "ChargeurModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QString &dossierPlace()
{
    static QString dossier;
    return dossier;
}

} // namespace

QString ChargeurModules::dossier()
{
    if (!dossierPlace().isEmpty())
        return dossierPlace();
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + u"/../" ORVALIS_DOSSIER_MODULES ""_s);
}

void ChargeurModules::placerDossier(const QString &dossier)
{
    dossierPlace() = dossier;
}

QFunctionPointer ChargeurModules::fonction(const QString &nom, const char *symbole, QString &erreur)
{
    // By path: a module loaded stays loaded, whatever folder comes next.
    static std::map<QString, std::unique_ptr<QLibrary>> charges;
    const QString chemin = dossier() + u"/liborvalis_"_s + nom + u".so"_s;
    std::unique_ptr<QLibrary> &module = charges[chemin];
    if (!module)
        module = std::make_unique<QLibrary>(chemin);
    if (QFunctionPointer f = module->resolve(symbole))
        return f;
    erreur = module->errorString();
    return nullptr;
}

} // namespace orvalis
