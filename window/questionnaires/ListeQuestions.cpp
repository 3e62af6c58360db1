/*
 * Keeps one list line per question and redraws it from the checks run by verifierQuestion. montrer
 * rebuilds the whole list after questions came or went, and montrerQuestion redraws one line after
 * an edit; both pass through decrire, so a line looks the same either way. The list holds no copy
 * of the questions: the caller passes them in each time, and row n is question n, shown as n + 1.
 */
#include "ListeQuestions.h"

#include "TexteAffichable.h"
#include "VerificationQuestionnaire.h"

#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace orvalis {

namespace {

void decrire(QListWidgetItem &ligne, const QuestionLue &question, int numero)
{
    const QList<Probleme> problemes = verifierQuestion(question, numero);
    bool bloquant = false;
    QStringList raisons;
    for (const Probleme &p : problemes) {
        bloquant = bloquant || p.bloquant;
        raisons << p.texte();
    }
    const QString texte = question.texte.trimmed().isEmpty() ? u"(sans texte)"_s : ligneAffichable(question.texte);
    const QString marque = problemes.isEmpty() ? QString() : bloquant ? u"✗ "_s : u"! "_s;
    // The question's text goes in last, so a "%1" typed by the teacher is not taken for a place
    // marker.
    ligne.setText(u"%1%2. %3"_s.arg(marque).arg(numero).arg(texte));
    ligne.setToolTip(raisons.join(u'\n'));
    // Heard as words, not as a mark.
    const QString etat = problemes.isEmpty() ? QString() : bloquant ? u", à corriger"_s : u", à vérifier"_s;
    ligne.setData(Qt::AccessibleTextRole, u"Question %1%2 : %3"_s.arg(numero).arg(etat, texte));
    ligne.setForeground(bloquant ? QColor(0xB0, 0x00, 0x00) : QBrush());
}

} // namespace

ListeQuestions::ListeQuestions(QWidget *parent) : QListWidget(parent)
{
    setObjectName(u"questions"_s);
    setAccessibleName(u"Questions"_s);
    setTextElideMode(Qt::ElideRight);
    setUniformItemSizes(true);
}

void ListeQuestions::montrer(const QList<QuestionLue> &questions, int courante)
{
    // Read before lines are removed, since removing them can move the current row.
    const int avant = courante >= 0 ? courante : currentRow();
    {
        // Filled again without telling anyone; the current line is told once, below.
        const QSignalBlocker blocage(this);
        while (count() > questions.size())
            delete takeItem(count() - 1);
        while (count() < questions.size())
            addItem(new QListWidgetItem);
        for (int n = 0; n < questions.size(); ++n)
            decrire(*item(n), questions.at(n), n + 1);
        // Cleared while signals are blocked, so that the call below is a real change and is
        // signalled even when the row number is the same.
        setCurrentRow(-1);
    }
    // With row 4 current and 3 questions left, the clamp gives row 2; no current row (-1) gives
    // row 0.
    setCurrentRow(questions.isEmpty() ? -1 : std::clamp(avant, 0, int(questions.size()) - 1));
}

void ListeQuestions::montrerQuestion(const QList<QuestionLue> &questions, int question)
{
    if (question >= 0 && question < count() && question < questions.size())
        decrire(*item(question), questions.at(question), question + 1);
}

} // namespace orvalis
