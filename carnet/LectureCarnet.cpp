#include "LectureCarnet.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace orvalis {

DossierCarnet::Lecture lireCarnet(const QString &dossier, const QString &fichierCache, const SuiviLecture &suivi)
{
    Q_UNUSED(fichierCache);
    DossierCarnet::Lecture lecture = DossierCarnet(dossier).lire();
    if (suivi.progres)
        suivi.progres(int(lecture.enregistrements.size()), int(lecture.enregistrements.size()));
    if (suivi.lot)
        suivi.lot(std::exchange(lecture.enregistrements, {}));
    return lecture;
}

QString cacheParDefaut(const QString &dossier)
{
    const QByteArray cle = QCryptographicHash::hash(QFile::encodeName(QDir(dossier).absolutePath()),
                                                    QCryptographicHash::Sha256).toHex().left(24);
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/orvalis/carnet-"_s
        + QString::fromLatin1(cle) + u".cache"_s;
}

} // namespace orvalis
