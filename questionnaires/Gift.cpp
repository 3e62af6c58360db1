#include "Gift.h"

#include "LectureGift.h"
#include "VerificationQuestionnaire.h"

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

// Lines that belong to no question: comments, and categories, which a
// questionnaire does not have. They neither start nor end a question.
bool estHorsQuestion(QStringView ligne)
{
    const QStringView texte = ligne.trimmed();
    return texte.startsWith(u"//") || texte.startsWith(u"$CATEGORY:", Qt::CaseInsensitive);
}

// GIFT's own characters, each written after a backslash to stand for itself.
// A line break cannot stand in a text of ours; should one come, it is a blank,
// as the reader makes it.
QString echappe(const QString &texte)
{
    QString gift;
    gift.reserve(texte.size() + 8);
    for (const QChar c : texte) {
        if (c == u'\r' || c == u'\n') {
            gift.append(u' ');
            continue;
        }
        if (QStringView(u"~=#{}:\\").contains(c))
            gift.append(u'\\');
        gift.append(c);
    }
    return gift;
}

// One answer's line. An answer whose text starts as a credit ("%50%...") or a
// format marker ("[html]...") would be read as one: an explicit credit or
// marker comes first, after which Moodle reads the rest as text.
QString ligneReponse(const QString &reponse, bool bonne)
{
    const QString texte = reponse.trimmed();
    if (texte.startsWith(u'%'))
        return (bonne ? u"\t~%100%"_s : u"\t~%0%"_s) + echappe(texte);
    const QString debut = bonne ? u"\t="_s : u"\t~"_s;
    if (texte.startsWith(u'['))
        return debut + u"[plain]"_s + echappe(texte);
    return debut + echappe(texte);
}

} // namespace

Importation lireGift(QStringView texte)
{
    Importation importation;
    importation.format = FormatImporte::Gift;
    if (texte.startsWith(QChar(0xFEFF)))
        texte = texte.sliced(1);

    QString bloc;
    int ligneBloc = 0; // where the block's question starts, 0 when none yet
    auto finirBloc = [&] {
        if (ligneBloc == 0)
            return;
        const QString ou = u"ligne %1"_s.arg(ligneBloc);
        QuestionImportee lue = lireQuestionGift(bloc);
        if (lue.question) {
            importation.questions.append(std::move(*lue.question));
            importation.origines.append(ou);
        }
        for (QString &remarque : lue.remarques)
            importation.rapport.append({ou, std::move(remarque)});
        bloc.clear();
        ligneBloc = 0;
    };

    // Lines end with CR LF, LF or CR; a blank line ends a question.
    int numero = 0;
    qsizetype debut = 0;
    while (debut <= texte.size()) {
        qsizetype fin = debut;
        while (fin < texte.size() && texte[fin] != u'\r' && texte[fin] != u'\n')
            ++fin;
        const QStringView ligne = texte.sliced(debut, fin - debut);
        ++numero;
        if (ligne.trimmed().isEmpty()) {
            finirBloc();
        } else if (!estHorsQuestion(ligne)) {
            if (ligneBloc == 0)
                ligneBloc = numero;
            else
                bloc.append(u'\n');
            bloc.append(ligne);
        }
        if (fin < texte.size() && texte[fin] == u'\r' && fin + 1 < texte.size() && texte[fin + 1] == u'\n')
            ++fin;
        debut = fin + 1;
    }
    finirBloc();
    return importation;
}

std::optional<QByteArray> ecrireGift(const QList<QuestionLue> &questions, QString &raison)
{
    raison = refusEnregistrement(questions);
    if (!raison.isEmpty())
        return std::nullopt;

    // Plain text, said so: Moodle then shows each text as it is, with no
    // HTML, link or emoticon read into it, and the answers take that format
    // from the question.
    QString gift;
    for (qsizetype k = 0; k < questions.size(); ++k) {
        const QuestionLue &question = questions[k];
        if (k > 0)
            gift.append(u'\n');
        gift.append(u"::Q%1::[plain]"_s.arg(k + 1) + echappe(question.texte.trimmed()) + u" {\n"_s);
        for (qsizetype r = 0; r < question.reponses.size(); ++r)
            gift.append(ligneReponse(question.reponses[r], double(r + 1) == question.bonne) + u'\n');
        gift.append(u"}\n"_s);
    }
    return gift.toUtf8();
}

} // namespace orvalis
