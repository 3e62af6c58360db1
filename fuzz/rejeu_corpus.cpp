// Replays every file of the fuzzer's corpus through its entry point, with the
// ordinary compiler and without libFuzzer, so that a change that breaks the
// reader on a known input fails the tests. A broken promise aborts, after the
// name of the file has been printed.
#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille);

int main(int argc, char **argv)
{
    const QString dossier = argc > 1 ? QFile::decodeName(argv[1]) : QStringLiteral(ORVALIS_CORPUS);
    const QFileInfoList fichiers = QDir(dossier).entryInfoList(QDir::Files, QDir::Name);
    if (fichiers.isEmpty()) {
        std::fprintf(stderr, "aucun fichier dans le corpus %s\n", qPrintable(dossier));
        return 1;
    }
    for (const QFileInfo &info : fichiers) {
        QFile fichier(info.filePath());
        if (!fichier.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "illisible : %s\n", qPrintable(info.filePath()));
            return 1;
        }
        const QByteArray octets = fichier.readAll();
        std::fprintf(stderr, "%s (%lld octets)\n", qPrintable(info.fileName()), static_cast<long long>(octets.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(octets.constData()), std::size_t(octets.size()));
    }
    std::fprintf(stderr, "%lld fichiers rejoués\n", static_cast<long long>(fichiers.size()));
    return 0;
}
