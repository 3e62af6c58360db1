// Replays every file of the fuzzer's corpus through its entry point, with the
// ordinary compiler and without libFuzzer: a broken promise aborts, after the
// name of the file has been printed. Each file's outcome (its encoding, the
// questions read or the reason for refusing it) must also be the one written
// in corpus.attendu, so that a change in what the reader makes of a known
// input fails the tests too. `rejeu_corpus --ecrire` prints that list afresh.
#include "Encodage.h"
#include "LecteurQuestionnaire.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>

#include <cstdint>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace orvalis;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *donnees, std::size_t taille);

namespace {

// Control characters spelled out, so that every outcome stays on one line.
QString lisible(const QString &texte)
{
    QString t;
    for (QChar c : texte)
        t += c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) ? u"\\x%1"_s.arg(uint(c.unicode()), 2, 16, QChar(u'0')) : QString(c);
    return t;
}

QString resume(const QByteArray &octets)
{
    const TexteDecode decode = decoderTexte(octets);
    const ResultatLecture lu = lireQuestionnaire(normaliserFinsDeLigne(decode.texte));
    QString texte = decode.encodage == Encodage::Windows1252 ? u"Windows-1252"_s
        : decode.encodage == Encodage::Utf8                  ? u"UTF-8"_s
                                                             : u"UTF-8 avec BOM"_s;
    if (!lu.questions)
        return texte + u" ; refusé : "_s + lisible(lu.erreur.description());
    texte += u" ; %1 question(s)"_s.arg(lu.questions->size());
    for (const QuestionLue &q : *lu.questions)
        texte += u" | "_s + lisible(q.texte) + u" ["_s + lisible(q.reponses.join(u" / "_s)) + u"] = "_s
            + QString::number(q.bonne);
    return texte;
}

} // namespace

int main(int argc, char **argv)
{
    const bool ecrire = argc > 1 && std::strcmp(argv[1], "--ecrire") == 0;
    const QString dossier = QStringLiteral(ORVALIS_CORPUS);
    const QFileInfoList fichiers = QDir(dossier).entryInfoList(QDir::Files, QDir::Name);
    if (fichiers.isEmpty()) {
        std::fprintf(stderr, "aucun fichier dans le corpus %s\n", qPrintable(dossier));
        return 1;
    }

    QMap<QString, QString> attendus;
    QFile liste(QStringLiteral(ORVALIS_CORPUS_ATTENDU));
    if (!ecrire) {
        if (!liste.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "illisible : %s\n", qPrintable(liste.fileName()));
            return 1;
        }
        for (const QString &ligne : QString::fromUtf8(liste.readAll()).split(u'\n', Qt::SkipEmptyParts))
            attendus.insert(ligne.section(u'\t', 0, 0), ligne.section(u'\t', 1));
    }

    int ecarts = 0;
    for (const QFileInfo &info : fichiers) {
        QFile fichier(info.filePath());
        if (!fichier.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "illisible : %s\n", qPrintable(info.filePath()));
            return 1;
        }
        const QByteArray octets = fichier.readAll();
        std::fprintf(stderr, "%s (%lld octets)\n", qPrintable(info.fileName()), static_cast<long long>(octets.size()));
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t *>(octets.constData()), std::size_t(octets.size()));

        const QString vu = resume(octets);
        if (ecrire) {
            std::printf("%s\t%s\n", info.fileName().toUtf8().constData(), vu.toUtf8().constData());
        } else if (!attendus.contains(info.fileName())) {
            std::fprintf(stderr, "  rien d'attendu pour ce fichier dans %s\n", qPrintable(liste.fileName()));
            ++ecarts;
        } else if (attendus.value(info.fileName()) != vu) {
            std::fprintf(stderr, "  attendu : %s\n  obtenu  : %s\n", attendus.value(info.fileName()).toUtf8().constData(),
                         vu.toUtf8().constData());
            ++ecarts;
        }
    }
    std::fprintf(stderr, "%lld fichiers rejoués, %d écart(s)\n", static_cast<long long>(fichiers.size()), ecarts);
    return ecarts == 0 ? 0 : 1;
}
