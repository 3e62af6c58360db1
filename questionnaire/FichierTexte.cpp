#include "FichierTexte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

QString nomEncodage(Encodage encodage)
{
    return encodage == Encodage::Windows1252 ? u"Windows-1252"_s : u"UTF-8"_s;
}

} // namespace

std::optional<FichierLu> lireFichierTexte(const QString &chemin, QString &raison)
{
    const QFileInfo info(chemin);
    if (!info.exists()) {
        raison = u"le fichier n'existe pas"_s;
        return std::nullopt;
    }
    if (info.isDir()) {
        raison = u"c'est un dossier, pas un fichier"_s;
        return std::nullopt;
    }
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly)) {
        raison = info.isReadable() ? u"le fichier ne peut pas être ouvert"_s
                                   : u"la lecture de ce fichier n'est pas autorisée"_s;
        return std::nullopt;
    }
    const QByteArray octets = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) {
        raison = u"la lecture du fichier a échoué"_s;
        return std::nullopt;
    }
    TexteDecode decode = decoderTexte(octets);
    return FichierLu{normaliserFinsDeLigne(decode.texte), decode.encodage};
}

bool ecrireFichierTexte(const QString &chemin, const QString &texte, Encodage encodage, QString &raison)
{
    QString avecCrLf = texte;
    avecCrLf.replace(u'\n', u"\r\n"_s);
    const TexteEncode encode = encoderTexte(avecCrLf, encodage);
    if (!encode.ok) {
        raison = u"le caractère « %1 » de la ligne %2 ne peut pas être enregistré dans ce fichier, "
                 u"qui est au codage %3"_s.arg(encode.caractere).arg(encode.ligne).arg(nomEncodage(encodage));
        return false;
    }

    const QFileInfo info(chemin);
    if (!info.dir().exists()) {
        raison = u"son dossier n'existe plus"_s;
        return false;
    }
    // A replacing write would get past a read-only file: respect it, even for
    // an administrator whom the system would let write.
    if (info.exists() && (!info.isWritable() || !(info.permissions() & QFileDevice::WriteOwner))) {
        raison = u"le fichier est en lecture seule"_s;
        return false;
    }
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly)) {
        raison = u"l'écriture dans ce dossier n'est pas autorisée"_s;
        return false;
    }
    if (fichier.write(encode.octets) != encode.octets.size() || !fichier.commit()) {
        raison = u"l'écriture a échoué (le disque est peut-être plein)"_s;
        return false;
    }
    return true;
}

} // namespace orvalis
