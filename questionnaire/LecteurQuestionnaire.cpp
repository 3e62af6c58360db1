#include "LecteurQuestionnaire.h"

#include "Etat.h"
#include "NombreDecimal.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

constexpr qsizetype longueurCitee = 60; // a found text longer than this is cut in messages

bool estBlanc(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool estFinDeLigne(QChar c)
{
    return c == u'\r' || c == u'\n';
}

QStringView sansBlancs(QStringView texte)
{
    while (!texte.isEmpty() && estBlanc(texte.front()))
        texte = texte.sliced(1);
    while (!texte.isEmpty() && estBlanc(texte.back()))
        texte.chop(1);
    return texte;
}

// A plain decimal number and nothing else.
bool estNombreDecimal(QStringView texte)
{
    return !texte.isEmpty() && longueurNombreDecimal(texte) == texte.size();
}

// The value of a numeric field, blanks and enclosing quotes removed; nothing
// when it is not a finite decimal number.
std::optional<double> valeurChamp(QStringView champ)
{
    champ = sansBlancs(champ);
    if (champ.size() >= 2 && champ.front() == u'"' && champ.back() == u'"')
        champ = sansBlancs(champ.sliced(1, champ.size() - 2));
    if (!estNombreDecimal(champ))
        return std::nullopt;
    // Counts and answer numbers are nearly always a few plain digits: their
    // value is exact without the general conversion.
    if (champ.size() <= 9 && std::all_of(champ.begin(), champ.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) {
        int entier = 0;
        for (QChar c : champ)
            entier = entier * 10 + (c.unicode() - u'0');
        return double(entier);
    }
    // Too small a number reads as 0, too large as infinite, which no
    // questionnaire can mean.
    const double valeur = QLocale::c().toDouble(champ);
    if (!std::isfinite(valeur))
        return std::nullopt;
    return valeur;
}

// Walks the text record by record, counting lines from 1.
class Curseur
{
public:
    explicit Curseur(QStringView texte) : m_texte(texte) {}

    bool aLaFin() const { return m_pos >= m_texte.size(); }
    int ligne() const { return m_ligne; }
    qsizetype position() const { return m_pos; }
    // Just after the characters of the field last read, before the comma or
    // line end that ended it.
    qsizetype finChamp() const { return m_finChamp; }

    // Everything up to the line end, which is consumed.
    QStringView ligneEntiere()
    {
        const qsizetype debut = m_pos;
        while (m_pos < m_texte.size() && !estFinDeLigne(m_texte[m_pos]))
            ++m_pos;
        m_finChamp = m_pos;
        const QStringView lu = m_texte.sliced(debut, m_pos - debut);
        passerFinDeLigne();
        return lu;
    }

    // Leading blanks skipped, up to the next comma or line end, which is consumed.
    QStringView champNumerique()
    {
        while (m_pos < m_texte.size() && estBlanc(m_texte[m_pos]))
            ++m_pos;
        const qsizetype debut = m_pos;
        while (m_pos < m_texte.size() && m_texte[m_pos] != u',' && !estFinDeLigne(m_texte[m_pos]))
            ++m_pos;
        m_finChamp = m_pos;
        const QStringView lu = m_texte.sliced(debut, m_pos - debut);
        if (m_pos < m_texte.size() && m_texte[m_pos] == u',')
            ++m_pos;
        else
            passerFinDeLigne();
        return lu;
    }

    // The whole text of the current line, for messages.
    QString ligneCourante() const
    {
        qsizetype fin = m_debutLigne;
        while (fin < m_texte.size() && !estFinDeLigne(m_texte[fin]))
            ++fin;
        return m_texte.sliced(m_debutLigne, fin - m_debutLigne).toString();
    }

private:
    // A line that runs to the end of the text counts as ended, so that a
    // read past it reports the next line number.
    void passerFinDeLigne()
    {
        if (m_pos < m_texte.size() && m_texte[m_pos] == u'\r') {
            ++m_pos;
            if (m_pos < m_texte.size() && m_texte[m_pos] == u'\n')
                ++m_pos; // CR LF is one line end
        } else if (m_pos < m_texte.size() && m_texte[m_pos] == u'\n') {
            ++m_pos;
        }
        ++m_ligne;
        m_debutLigne = m_pos;
    }

    QStringView m_texte;
    qsizetype m_pos = 0;
    qsizetype m_debutLigne = 0;
    qsizetype m_finChamp = 0;
    int m_ligne = 1;
};

// The records in order; the first read that fails leaves its error and
// stops every later read.
class Lecteur
{
public:
    explicit Lecteur(QStringView texte) : m_curseur(texte) {}

    std::optional<QList<QuestionLue>> lireTout()
    {
        const qsizetype debutEntete = m_curseur.position();
        const auto nombre = lireCompte([] { return u"un nombre de questions"_s; }, maxQuestions,
                                       [] { return u"un nombre de questions entier de 0 à %1"_s.arg(maxQuestions); });
        m_entete = etendueDepuis(debutEntete);
        QList<QuestionLue> questions;
        questions.reserve(nombre.value_or(0));
        m_etendues.reserve(nombre.value_or(0));
        for (int k = 1; nombre && k <= *nombre; ++k) {
            const qsizetype debut = m_curseur.position();
            questions.append(lireQuestion(k));
            m_etendues.append(etendueDepuis(debut));
        }
        if (m_erreur)
            return std::nullopt;
        return questions;
    }

    ErreurLecture erreur() const { return m_erreur.value_or(ErreurLecture{}); }
    Etendue entete() const { return m_entete; }
    QList<Etendue> etendues() const { return m_etendues; }

private:
    // A record that started at `debut` and whose last field was just read.
    Etendue etendueDepuis(qsizetype debut) const
    {
        return {debut, m_curseur.finChamp(), m_curseur.position()};
    }

    QuestionLue lireQuestion(int k)
    {
        QuestionLue question;
        question.texte = lireLigne([k] { return u"le texte de la question %1"_s.arg(k); }).value_or(QString());
        const auto reponses = lireCompte([] { return u"un nombre de réponses"_s; }, maxReponses,
                                         [] { return u"un nombre de réponses entier de 0 à %1"_s.arg(maxReponses); });
        question.reponses.reserve(reponses.value_or(0));
        for (int a = 1; reponses && a <= *reponses; ++a) {
            question.reponses.append(
                lireLigne([a, k] { return u"la réponse %1 de la question %2"_s.arg(a).arg(k); }).value_or(QString()));
        }
        question.bonne = lireNombre([] { return u"le numéro de la bonne réponse"_s; }).value_or(0);
        return question;
    }

    // What was expected is only worded when the read fails: wording it for
    // every line took most of the time of a read.
    template<typename Attendu>
    std::optional<QString> lireLigne(Attendu attendu)
    {
        if (m_erreur)
            return std::nullopt;
        if (m_curseur.aLaFin())
            return echec(m_curseur, attendu());
        return m_curseur.ligneEntiere().toString();
    }

    template<typename Attendu>
    std::optional<double> lireNombre(Attendu attendu)
    {
        if (m_erreur)
            return std::nullopt;
        const Curseur avant = m_curseur;
        if (m_curseur.aLaFin())
            return echec(m_curseur, attendu());
        const auto valeur = valeurChamp(m_curseur.champNumerique());
        if (!valeur)
            return echec(avant, attendu());
        return valeur;
    }

    template<typename Attendu, typename HorsLimites>
    std::optional<int> lireCompte(Attendu attendu, int maximum, HorsLimites horsLimites)
    {
        const Curseur avant = m_curseur;
        const auto valeur = lireNombre(attendu);
        if (!valeur)
            return std::nullopt;
        if (*valeur < 0 || *valeur > maximum || *valeur != std::floor(*valeur))
            return echec(avant, horsLimites());
        return static_cast<int>(*valeur);
    }

    // Notes the error at the cursor's place; the result reads as "nothing".
    std::nullopt_t echec(const Curseur &ou, const QString &attendu)
    {
        ErreurLecture erreur;
        erreur.ligne = ou.ligne();
        erreur.attendu = attendu;
        erreur.finDuFichier = ou.aLaFin();
        if (!erreur.finDuFichier)
            erreur.trouve = ou.ligneCourante();
        m_erreur = erreur;
        return std::nullopt;
    }

    Curseur m_curseur;
    std::optional<ErreurLecture> m_erreur;
    Etendue m_entete;
    QList<Etendue> m_etendues;
};

// A found text as it can stand in a message: control characters made visible,
// cut after a few dozen characters.
QString citation(const QString &texte)
{
    const bool coupee = texte.size() > longueurCitee;
    qsizetype fin = coupee ? longueurCitee : texte.size();
    if (coupee && texte[fin - 1].isHighSurrogate())
        --fin; // keep an emoji whole or not at all
    QString cite = texte.first(fin);
    for (QChar &c : cite) {
        if (c.category() == QChar::Other_Control && c != u'\t')
            c = QChar::ReplacementCharacter;
    }
    if (coupee)
        cite += u'…';
    return cite;
}

} // namespace

QString ErreurLecture::description() const
{
    // "la réponse 2 ... était attendue", "un nombre ... était attendu"
    const QString accord = attendu.startsWith(u"la "_s) ? u"attendue"_s : u"attendu"_s;
    const QString vu = finDuFichier  ? u"la fin du fichier"_s
                       : trouve.isEmpty() ? u"une ligne vide"_s
                                          : u"« %1 »"_s.arg(citation(trouve));
    return u"ligne %1 : %2 était %3, trouvé %4"_s.arg(ligne).arg(attendu, accord, vu);
}

ResultatLecture lireQuestionnaire(QStringView contenu)
{
    Lecteur lecteur(contenu);
    ResultatLecture resultat;
    resultat.questions = lecteur.lireTout();
    if (resultat.questions) {
        resultat.entete = lecteur.entete();
        resultat.etendues = lecteur.etendues();
    } else {
        resultat.erreur = lecteur.erreur();
    }
    return resultat;
}

} // namespace orvalis
