/*
 * Makes the benchmark's input and puts it on disk. The prose comes back already encoded in
 * Windows-1252, while the questionnaire stays a QString, to be parsed in memory or encoded before
 * ecrire(). Both depend on their arguments alone, so runs can be compared.
 */
#include "Mesures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

using namespace Qt::StringLiterals;

namespace orvalis::banc {

QByteArray proseFrancaise1252(qsizetype octets)
{
    static const QStringList phrases = {
        u"Léa traverse chaque matin le petit pont de bois qui enjambe la rivière."_s,
        u"Au bord de l'eau, un héron guette les truites, immobile comme une statue."_s,
        u"La maîtresse a écrit au tableau : « Aujourd'hui, nous étudierons les saisons. »"_s,
        u"Les élèves ont noté les dates de l'été, de l'automne, de l'hiver et du printemps."_s,
        u"Après la récréation, François a prêté son cœur de pain d'épice à sa sœur Chloé."_s,
        u"Le vent d'octobre fait tourbillonner les feuilles rousses au-dessus des champs de blé."_s,
        u"Dans la forêt, on entend le pic-vert frapper l'écorce des chênes centenaires."_s,
        u"Où donc est passé le chat ? Il s'est caché sous l'établi, près des outils du grand-père."_s,
        u"Le boulanger vend sa baguette un euro, soit 1 € ; les croissants coûtent davantage."_s,
        u"À la fin de l'après-midi, tout le monde rentre à la maison en chantant gaiement."_s,
    };
    QStringEncoder windows1252("windows-1252");
    QString texte;
    texte.reserve(octets + 200);
    quint32 graine = 12345; // the same text at every run
    QString ligne;
    int phrasesDuParagraphe = 0;
    // Counts characters, each a single byte in Windows-1252. Only finished lines enter the text;
    // words still in `ligne` at the end are dropped.
    while (texte.size() < octets) {
        graine = graine * 1103515245u + 12345u;
        // The high bits choose the sentence, as the low bits of such a generator repeat quickly.
        const QStringList mots = phrases[(graine >> 16) % phrases.size()].split(u' ');
        for (const QString &mot : mots) {
            // The 1 is the joining space: after 65 characters a 4-letter word fits, a 5-letter one
            // starts a new line.
            if (!ligne.isEmpty() && ligne.size() + 1 + mot.size() > 70) {
                texte += ligne + u"\r\n"_s;
                ligne.clear();
            }
            ligne += ligne.isEmpty() ? mot : u' ' + mot;
        }
        if (++phrasesDuParagraphe == 6) {
            texte += ligne + u"\r\n\r\n"_s;
            ligne.clear();
            phrasesDuParagraphe = 0;
        }
    }
    return windows1252.encode(texte);
}

QString questionnaire(int questions, int reponses)
{
    QString texte = QString::number(questions) + u"\r\n"_s;
    for (int q = 1; q <= questions; ++q) {
        texte += u"Que fait Léa devant le pont, à la question numéro %1 ?\r\n"_s.arg(q);
        texte += QString::number(reponses) + u"\r\n"_s;
        for (int r = 1; r <= reponses; ++r)
            texte += u"Elle regarde le héron n°%1 qui pêche près de la rivière\r\n"_s.arg(r);
        // Stays within 1 to `reponses`, which must not be 0: with 10 answers, question 9 gives 10
        // and question 10 gives 1. unTour() counts on this formula for its replies.
        texte += QString::number(1 + q % reponses) + u"\r\n"_s;
    }
    return texte;
}

bool ecrire(const QString &chemin, const QByteArray &octets)
{
    // Opening a file does not create its missing folders.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile fichier(chemin);
    return fichier.open(QIODevice::WriteOnly) && fichier.write(octets) == octets.size();
}

} // namespace orvalis::banc
