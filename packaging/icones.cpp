// Draws the program's icon at the sizes a desktop asks for, from the window's
// own 32x32 picture: icones <image.xpm> <folder> <size>...
// writes <folder>/<size>x<size>/orvalis.png for each size.
//
// Growing keeps each drawn pixel a sharp square (nearest neighbour), so the
// 16-colour picture stays crisp. Shrinking averages the pixels instead, since
// dropping every other row would erase the one-pixel lines of the page.
#include <QDir>
#include <QImage>
#include <QTextStream>

#include <cstdlib>

int main(int argc, char *argv[])
{
    QTextStream erreur(stderr);
    if (argc < 4) {
        erreur << "usage: icones <image.xpm> <dossier> <taille>...\n";
        return 2;
    }
    const QImage dessin = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (dessin.isNull()) {
        erreur << "icones: impossible de lire " << QString::fromLocal8Bit(argv[1]) << '\n';
        return 1;
    }
    const QString dossier = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i) {
        const int taille = std::atoi(argv[i]);
        if (taille <= 0) {
            erreur << "icones: taille invalide " << argv[i] << '\n';
            return 2;
        }
        const Qt::TransformationMode mode =
            taille >= dessin.width() ? Qt::FastTransformation : Qt::SmoothTransformation;
        const QImage icone = dessin.scaled(taille, taille, Qt::IgnoreAspectRatio, mode);
        const QString sousDossier = QStringLiteral("%1/%2x%2").arg(dossier).arg(taille);
        if (!QDir().mkpath(sousDossier) || !icone.save(sousDossier + QStringLiteral("/orvalis.png"), "PNG")) {
            erreur << "icones: impossible d'écrire dans " << sousDossier << '\n';
            return 1;
        }
    }
    return 0;
}
