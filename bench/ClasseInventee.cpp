#include "ClasseInventee.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace orvalis::banc {

namespace {

// A number drawn from the record's number and a purpose, the same at every run.
quint64 tirage(qint64 numero, quint64 but)
{
    quint64 x = quint64(numero) * 0x9E3779B97F4A7C15ull + but * 0xBF58476D1CE4E5B9ull;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Between 0 and 1.
double part(qint64 numero, quint64 but)
{
    return double(tirage(numero, but) >> 11) / double(1ull << 53);
}

const QStringList &prenoms()
{
    static const QStringList liste = {
        u"Zoé"_s,   u"Léa"_s,    u"Noé"_s,    u"Chloé"_s,  u"Maël"_s,    u"Inès"_s,   u"Hélène"_s,
        u"Jérôme"_s, u"Anaïs"_s, u"Loïc"_s,   u"Célia"_s,  u"Théo"_s,    u"Agnès"_s,  u"Rémi"_s,
        u"Maëlys"_s, u"Gaël"_s,  u"Océane"_s, u"Timothée"_s, u"Clément"_s, u"Bérénice"_s, u"Éloïse"_s,
        u"Joël"_s,   u"Aurélie"_s, u"Hugo"_s, u"Mélissa"_s, u"Raphaël"_s, u"Ysé"_s,
    };
    return liste;
}

// Titles of texts: each is read in several parts over the year.
const QStringList &titres()
{
    static const QStringList liste = {
        u"le-herisson-du-verger"_s, u"la-riviere-gelee"_s,  u"un-ete-a-la-ferme"_s, u"le-phare"_s,
        u"la-foret-en-automne"_s,   u"le-marche-du-samedi"_s, u"les-abeilles"_s,    u"la-tempete"_s,
        u"le-train-de-nuit"_s,      u"la-cabane-perchee"_s,  u"les-saisons"_s,      u"le-moulin"_s,
        u"la-lettre-perdue"_s,      u"le-chat-et-la-pie"_s,  u"une-nuit-au-musee"_s, u"le-potager"_s,
        u"la-course-de-velos"_s,    u"les-etoiles"_s,        u"le-boulanger"_s,     u"le-grand-depart"_s,
    };
    return liste;
}

const QStringList &lieux()
{
    static const QStringList liste = {
        u"Dans une grange"_s, u"Dans un arbre"_s,  u"Sous le pont"_s,      u"Au bord de l'étang"_s,
        u"Près du moulin"_s,  u"Dans la cuisine"_s, u"Derrière l'église"_s, u"Sur la colline"_s,
    };
    return liste;
}

// A date of the school year beginning on 1 September 2025, moved off the weekend.
QDate jourDeClasse(int jours)
{
    QDate d = QDate(2025, 9, 1).addDays(jours);
    while (d.dayOfWeek() > 5)
        d = d.addDays(1);
    return d;
}

} // namespace

Enregistrement resultatInvente(qint64 numero)
{
    const qint64 classe = numero / resultatsParClasse;
    const int dansLaClasse = int(numero % resultatsParClasse);
    const int eleve = dansLaClasse % elevesParClasse;
    const int texte = dansLaClasse / elevesParClasse;

    Enregistrement e;
    // The same first names in every class, told apart by the class's letter.
    e.eleve = u"%1 %2."_s.arg(prenoms().at(eleve), QChar(u'A' + int(classe % 26)));
    if (classe >= 26)
        e.eleve += QString::number(classe / 26);
    e.texte = u"%1-%2.txt"_s.arg(titres().at(texte % titres().size())).arg(texte / titres().size() + 1);
    // About one text every two school days, each pupil within three days of the others.
    e.date = jourDeClasse(texte * 290 / textesParAn + int(tirage(numero, 1) % 3));
    e.heure = 8 * 3600 + 30 * 60 + int(tirage(numero, 2) % (7 * 3600));
    e.questions = 7;
    e.mots = 150 + int(tirage(texte + 1, 3) % 450);
    // Some pupils read faster and answer better than others.
    const double aisance = 0.45 + 0.5 * part(classe * elevesParClasse + eleve, 4);
    const int motsParMinute = 60 + int(aisance * 120);
    const double aLaVolee = part(numero, 5);
    if (aLaVolee < 0.03)
        e.tempsLecture = 1 + int(tirage(numero, 6) % 4); // "Questions" clicked at once
    else
        e.tempsLecture = std::max(1, e.mots * 60 / motsParMinute + int(tirage(numero, 7) % 30));
    // One questionnaire in sixteen left before the end.
    const int passees = part(numero, 8) < 1.0 / 16 ? 1 + int(tirage(numero, 9) % 6) : e.questions;
    e.termine = passees == e.questions;

    int travail = *e.tempsLecture;
    for (int q = 0; q < e.questions; ++q) {
        QuestionNotee question;
        const QString &lieu = lieux().at((texte + q) % lieux().size());
        question.texte = u"Question %1 : où se passe la scène que raconte le paragraphe %2 ?"_s.arg(q + 1).arg(q + 1);
        // The right answer in any of the four places.
        const int tour = (texte * 7 + q) % 4;
        for (int c = 0; c < 4; ++c)
            question.choix << lieux().at((texte + q + ((c + tour) % 4) * 3) % lieux().size());
        question.bonne = 1 + int(std::find(question.choix.cbegin(), question.choix.cend(), lieu) - question.choix.cbegin());
        if (q < passees) {
            // A number out of range first, now and then: the question comes back.
            if (part(numero, 20 + q) < 0.08)
                question.reponses.append({QString::number(5 + int(tirage(numero, 30 + q) % 5)), u"?"_s});
            const double difficulte = 0.1 * ((texte + 3 * q) % 5);
            const bool juste = part(numero, 40 + q) < aisance + 0.25 - difficulte;
            const int saisie = juste ? question.bonne : 1 + (question.bonne + int(tirage(numero, 50 + q) % 3)) % 4;
            question.reponses.append({QString::number(saisie), juste ? u"V"_s : u"F"_s});
            question.secondes = 4 + int(tirage(numero, 60 + q) % 36);
            travail += question.secondes;
            for (const ReponseNotee &r : std::as_const(question.reponses)) {
                e.suivi += r.verdict;
                e.justes += r.verdict == u"V"_s;
                e.erreurs += r.verdict == u"F"_s;
                e.divers += r.verdict == u"?"_s;
            }
        }
        e.details.append(question);
    }
    // Counted as the program counts them at the end or on leaving.
    e.reussite = e.termine ? e.justes * 100 / e.questions : e.justes * 100 / passees;
    e.tempsTravail = travail + 5;
    return e;
}

} // namespace orvalis::banc
