#include "Reglages.h"

#include <QSettings>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace orvalis {

QString Reglages::dossierTextes() const
{
    return driveC + u"/velmo.zk/orvalis/textes"_s;
}

QString Reglages::dossierQuestionnaires() const
{
    return dossierTextes() + u"/qcm"_s;
}

QString Reglages::fichierManuel() const
{
    return driveC + u"/velmo.zk/orvalis/manuel.txt"_s;
}

QString Reglages::dossierCarnet() const
{
    return driveC + u"/velmo.zk/orvalis/carnet"_s;
}

Reglages Reglages::lire(const QString &fichierIni)
{
    QSettings ini(fichierIni, QSettings::IniFormat);
    Reglages reglages;
    reglages.teacherName = ini.value(u"teacherName"_s, teacherNameParDefaut()).toString();
    reglages.driveC = ini.value(u"driveC"_s, driveCParDefaut()).toString();
    reglages.carnet = ini.value(u"carnet"_s, true).toBool();
    while (reglages.driveC.size() > 1 && reglages.driveC.endsWith(u'/'))
        reglages.driveC.chop(1);
    return reglages;
}

QString Reglages::fichierParDefaut()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + u"/orvalis/orvalis.conf"_s;
}

QString Reglages::teacherNameParDefaut()
{
    return u"Tuteur"_s;
}

QString Reglages::driveCParDefaut()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/orvalis/c"_s;
}

} // namespace orvalis
