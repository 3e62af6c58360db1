/*
 * Shows, for one chosen text, a read-only table with a line per question, under a message that
 * says what is seen. montrer does it all from its two arguments: it works out m_bilans again,
 * picks the message, then shows or hides the table and refills it. The view emits no signal and
 * watches nothing, so its owner must call montrer whenever the text or the results change.
 */
#include "VueParQuestion.h"

#include "DelegueAffichable.h"
#include "LigneDeTableau.h"
#include "TexteAffichable.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace orvalis {

VueParQuestion::VueParQuestion(QWidget *parent) : QWidget(parent)
{
    setObjectName(u"parQuestion"_s);
    m_message = new QLabel(this);
    m_message->setObjectName(u"parQuestionMessage"_s);
    m_message->setTextFormat(Qt::PlainText); // it names a file
    m_message->setWordWrap(true);
    m_table = new QTableWidget(0, int(tetesParQuestion().size()), this);
    m_table->setObjectName(u"parQuestionTable"_s);
    m_table->setAccessibleName(u"Par question"_s);
    m_table->setAccessibleDescription(
        u"Chaque question du texte choisi, la plus difficile d'abord : la part de justes du premier coup, "
        u"le nombre de réponses, le temps moyen et les erreurs les plus choisies"_s);
    m_table->setHorizontalHeaderLabels(tetesParQuestion());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setItemDelegate(new DelegueAffichable(m_table)); // questions and answers as the file holds them
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(m_table->fontMetrics().lineSpacing() + 8);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setWordWrap(false);
    m_table->setTabKeyNavigation(false);
    auto *mise = new QVBoxLayout(this);
    mise->setContentsMargins(2, 2, 2, 2);
    mise->addWidget(m_message);
    mise->addWidget(m_table, 1);
}

void VueParQuestion::montrer(const std::optional<QString> &texte, const QList<Enregistrement> &lignes)
{
    m_bilans = texte ? parQuestion(lignes, *texte) : QList<BilanQuestion>();
    // Three cases: no text asks for one, a text without answers says so, and a text with answers
    // is named above its table. Having no text also leaves m_bilans empty, so it must be tested
    // first or the second message would be given for it.
    if (!texte)
        m_message->setText(u"Choisissez un texte pour voir ce que la classe a répondu à chacune de ses questions."_s);
    else if (m_bilans.isEmpty())
        m_message->setText(u"Aucune réponse aux questions de « %1 » dans les résultats montrés."_s.arg(
            ligneAffichable(*texte)));
    else
        m_message->setText(u"Les questions de « %1 », la plus difficile d'abord. « Imprimer » imprime cette vue."_s.arg(
            ligneAffichable(*texte)));
    // A text without answers keeps its table, with headings and no rows; having no text hides it.
    m_table->setVisible(texte.has_value());
    m_table->setRowCount(int(m_bilans.size()));
    for (int n = 0; n < m_bilans.size(); ++n) {
        ecrireLigne(*m_table, n, cellulesParQuestion(m_bilans.at(n)), 1, 3);
    }
    for (int c = 1; c <= 3; ++c)
        m_table->resizeColumnToContents(c);
}

} // namespace orvalis
