#pragma once

#include "Enregistrement.h"
#include "ParQuestion.h"

#include <QWidget>

#include <optional>

class QLabel;
class QTableWidget;

namespace orvalis {

// "Par question": for the text chosen, what each question taught the class,
// the hardest first (ParQuestion); with no text chosen, a line asking for one.
class VueParQuestion : public QWidget
{
    Q_OBJECT

public:
    explicit VueParQuestion(QWidget *parent = nullptr);

    void montrer(const std::optional<QString> &texte, const QList<Enregistrement> &lignes);
    // What it shows, as it was last worked out.
    const QList<BilanQuestion> &bilans() const { return m_bilans; }

    QLabel *message() const { return m_message; }
    QTableWidget *table() const { return m_table; }

private:
    QLabel *m_message;
    QTableWidget *m_table;
    QList<BilanQuestion> m_bilans;
};

} // namespace orvalis
