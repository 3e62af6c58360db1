#include "ChargeurModules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QPluginLoader>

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

QObject *ChargeurModules::instance(const QString &nom, const char *iid, QString &erreur)
{
    // By path: a module loaded stays loaded, whatever folder comes next.
    static std::map<QString, std::unique_ptr<QPluginLoader>> charges;
    const QString chemin = dossier() + u"/liborvalis_"_s + nom + u".so"_s;
    std::unique_ptr<QPluginLoader> &module = charges[chemin];
    if (!module)
        module = std::make_unique<QPluginLoader>(chemin);
    QObject *racine = module->instance();
    if (!racine) {
        // Of a file that is not there, Qt's plugin loader says only that it
        // was not found; its library loader names it, with the system's reason.
        QLibrary bibliotheque(chemin);
        erreur = !QFileInfo::exists(chemin) && !bibliotheque.load() ? bibliotheque.errorString() : module->errorString();
        return nullptr;
    }
    if (!racine->qt_metacast(iid)) {
        erreur = u"%1 n'offre pas l'interface %2"_s.arg(chemin, QLatin1StringView(iid));
        return nullptr;
    }
    return racine;
}

} // namespace orvalis
